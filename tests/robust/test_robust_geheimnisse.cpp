#include "Aufbau.h"

#include "settings/Einstellungen.h"
#include "settings/Verschleierung.h"

#include <QElapsedTimer>
#include <QtTest>

// After a whole test transmission with a certificate PIN and a proxy password, neither is found in
// any file of the program folder or the data folders, in any common encoding, nor in the argument
// list or environment of any process while the program runs.
class TestRobustGeheimnisse : public QObject {
    Q_OBJECT

    static constexpr char Pin[] = "Tamrel-Pin-5Xq9";
    static constexpr char ProxyPasswort[] = "Proxy-Geheimnis-8Kw2";

    // The forms in which a secret could end up in a file.
    static QList<QPair<QString, QByteArray>> Formen(const QByteArray& aGeheimnis)
    {
        const QString text = QString::fromUtf8(aGeheimnis);
        QByteArray utf16le(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QByteArray utf16be;
        for (const QChar c : text) {
            utf16be += char(c.unicode() >> 8);
            utf16be += char(c.unicode() & 0xFF);
        }
        return {{QStringLiteral("Bytes"), aGeheimnis},
                {QStringLiteral("UTF-16LE"), utf16le},
                {QStringLiteral("UTF-16BE"), utf16be},
                {QStringLiteral("Hex"), aGeheimnis.toHex()},
                {QStringLiteral("HEX"), aGeheimnis.toHex().toUpper()},
                {QStringLiteral("Base64"), aGeheimnis.toBase64()}};
    }

    // "file: form of secret" for every hit.
    static QStringList Fundstellen(const QList<QPair<QString, QByteArray>>& aDateien)
    {
        QStringList funde;
        for (const QByteArray& geheimnis : {QByteArray(Pin), QByteArray(ProxyPasswort)})
            for (const auto& [form, muster] : Formen(geheimnis))
                for (const auto& [pfad, inhalt] : aDateien)
                    if (inhalt.contains(muster))
                        funde << pfad + QStringLiteral(": ") + form + QStringLiteral(" von ")
                                + QString::fromUtf8(geheimnis);
        return funde;
    }

    // Every process's argument list and environment, as /proc shows them.
    static QList<QPair<QString, QByteArray>> Prozesse()
    {
        QList<QPair<QString, QByteArray>> liste;
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& pid : pids) {
            if (pid.toInt() <= 0)
                continue;
            for (const QString& teil : {QStringLiteral("cmdline"), QStringLiteral("environ")})
                liste.append({QStringLiteral("/proc/") + pid + QLatin1Char('/') + teil,
                              Aufbau::LiesDatei(QStringLiteral("/proc/") + pid + QLatin1Char('/') + teil)});
        }
        return liste;
    }

    // A certificate of our own, protected by Pin; the PIN reaches openssl through its environment.
    static bool ErzeugeZertifikat(const QString& aZiel)
    {
        QTemporaryDir arbeit;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ROBUST_PIN"), QString::fromUtf8(Pin));
        const QString schluessel = arbeit.path() + QStringLiteral("/schluessel.pem");
        const QString zertifikat = arbeit.path() + QStringLiteral("/zertifikat.pem");
        const QList<QStringList> aufrufe{
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), schluessel, QStringLiteral("-out"), zertifikat,
             QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"), QStringLiteral("/CN=Robust Test")},
            {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"), schluessel,
             QStringLiteral("-in"), zertifikat, QStringLiteral("-out"), aZiel, QStringLiteral("-passout"),
             QStringLiteral("env:ROBUST_PIN")}};
        for (const QStringList& argumente : aufrufe) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral("openssl"), argumente);
            if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                return false;
        }
        return true;
    }

private slots:
    void keinGeheimnisNachTestsendung()
    {
        Aufbau aufbau;
        QFile::remove(aufbau.Zertifikat());
        QVERIFY(ErzeugeZertifikat(aufbau.Zertifikat()));
        // A settings file of an older program keeps the proxy password scrambled; batch mode reads it.
        const QByteArray proxy = "<Proxy>\r\n        <Aktiv>TRUE</Aktiv>\r\n        <Host>127.0.0.1</Host>\r\n"
                                 "        <Port>3128</Port>\r\n        <User>tamrel</User>\r\n        <Passwort>"
            + Verwuerfeln(QString::fromUtf8(ProxyPasswort), ProxySchluesselVorgabe).toUtf8()
            + "</Passwort>\r\n        <Protokoll>basic </Protokoll>\r\n      </Proxy>";
        QVERIFY(aufbau.SchreibeEinstellungen(aufbau.EinstellungenMit("Proxy", proxy)));
        QVERIFY(Fundstellen(Aufbau::AlleDateien(aufbau.daten)).isEmpty());

        QProcess p;
        p.start(aufbau.programm.ordner + QStringLiteral("/tamrel-elster"),
                QStringList{QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")}
                    + aufbau.parameter);
        QVERIFY(p.waitForStarted());
        p.write(QByteArray(Pin) + '\n');
        p.closeWriteChannel();
        // Look at every process again and again while the program runs (bounded in count and time).
        QStringList prozessfunde;
        QElapsedTimer uhr;
        uhr.start();
        for (int runde = 0; runde < 2000 && uhr.elapsed() < 120000 && !p.waitForFinished(1); ++runde)
            prozessfunde << Fundstellen(Prozesse());
        if (p.state() != QProcess::NotRunning)
            QVERIFY(p.waitForFinished(120000));
        const QString standardfehler = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(standardfehler));
        QVERIFY2(prozessfunde.isEmpty(), qPrintable(prozessfunde.join(QLatin1Char('\n'))));

        // Both secrets were in use: the PIN opened the certificate, the password went to ERiC.
        QVERIFY(aufbau.Da(QStringLiteral("XML/R_2025-01.XML")));
        QVERIFY(aufbau.EricLog().contains(QStringLiteral("http.proxy_password = (nicht protokolliert)")));

        const QStringList funde = Fundstellen(
            Aufbau::AlleDateien(aufbau.programm.ordner) + Aufbau::AlleDateien(aufbau.daten)
            + QList<QPair<QString, QByteArray>>{{QStringLiteral("Standardfehler"), standardfehler.toUtf8()},
                                                {QStringLiteral("Standardausgabe"), p.readAllStandardOutput()}});
        QVERIFY2(funde.isEmpty(), qPrintable(funde.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestRobustGeheimnisse)
#include "test_robust_geheimnisse.moc"
