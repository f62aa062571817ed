#include "support/DialogeSkript.h"
#include "basis/ElsterFehler.h"
#include "log/ProgrammLog.h"
#include "settings/Elster_Utils.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <cmath>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

QByteArray Lies(const QString& aPfad)
{
    QFile f(aPfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

bool Schreibe(const QString& aPfad, const QByteArray& aInhalt)
{
    QFile f(aPfad);
    return f.open(QIODevice::WriteOnly) && f.write(aInhalt) == aInhalt.size();
}

const QString Fixtures = QStringLiteral(ELSTER_TESTDIR "/daten");

// Every text member that the file maps directly.
std::vector<QString Felder::*> Textfelder()
{
    return {&Felder::FASteuernummerEdit, &Felder::FAElsterSteuernummerEdit, &Felder::FAFinanzamtEdit,
            &Felder::FAErgaenzungEdit, &Felder::FAStrasseEdit, &Felder::FAPLZEdit, &Felder::FAOrtEdit,
            &Felder::FATelefonEdit, &Felder::FAFaxEdit, &Felder::FAEMailEdit, &Felder::FAURLEdit,
            &Felder::FAKontoinhaberEdit, &Felder::FABLZEdit, &Felder::FAKontoEdit, &Felder::FABankbezeichnungEdit,
            &Felder::FABICEdit, &Felder::FAIBANEdit, &Felder::FAOeffnungszeitenEdit, &Felder::AuthFileFNEdit,
            &Felder::PDFirmaEdit, &Felder::PDNameEdit, &Felder::PDVornameEdit, &Felder::PDStrasseEdit,
            &Felder::PDHNrEdit, &Felder::PDHNrZusatzEdit, &Felder::PDPLZEdit, &Felder::PDOrtEdit,
            &Felder::PDTelefonEdit, &Felder::PDEmailEdit, &Felder::DLNameEdit, &Felder::DLStrasseEdit,
            &Felder::DLPLZEdit, &Felder::DLOrtEdit, &Felder::DLTelefonEdit, &Felder::DLEMailEdit,
            &Felder::BeraterFirmaEdit, &Felder::BeraterNameEdit, &Felder::BeraterVornameEdit,
            &Felder::BeraterStrasseEdit, &Felder::BeraterHNrEdit, &Felder::BeraterHnrZusatzEdit,
            &Felder::BeraterPLZEdit, &Felder::BeraterOrtEdit, &Felder::BeraterTelefonEdit,
            &Felder::BeraterEMailEdit, &Felder::ProxyHostEdit, &Felder::ProxyUserEdit};
}

} // namespace

class TestEinstellungen : public QObject {
    Q_OBJECT

    QTemporaryDir mOrdner;
    std::unique_ptr<ProgrammLog> mLog;
    DialogeSkript mDialoge;
    SpeicherSchluesselbund mSchluesselbund;
    QDate mHeute{2024, 3, 7};
    QStringList mAufrufe; // the selection callbacks in the order they ran

    // Einstellungen with selection callbacks that behave like ERiC's lists for state 9.
    std::unique_ptr<Einstellungen> Neu()
    {
        auto e = std::make_unique<Einstellungen>(mOrdner.path(), *mLog, mSchluesselbund, mDialoge);
        e->FALandComboClick = [this](Felder& f) {
            mAufrufe << QStringLiteral("Land ") + QString::number(f.LandNummer());
            f.FAFinanzamtIndex = -1;
            f.FAFinanzamtListe.clear();
            if (f.LandNummer() == 9)
                f.FAFinanzamtListe = {{QStringLiteral("München"), 9143}, {QStringLiteral("Passau"), 9201}};
        };
        e->FAFinanzamtComboClick = [this](Felder& f) {
            mAufrufe << QStringLiteral("Amt ") + QString::number(f.FinanzamtNummer());
            f.FAFinanzamtEdit = QStringLiteral("aus ERiC");
            f.FAKontoEdit.clear();
        };
        return e;
    }
    static Felder Leer()
    {
        Felder f;
        f.FALandListe = {{QStringLiteral("Baden-Württemberg"), 8}, {QStringLiteral("Bayern"), 9}};
        return f;
    }
    QString Datei() const { return mOrdner.filePath(QStringLiteral("TamrelElster.XML")); }

private slots:
    void init()
    {
        QVERIFY(mOrdner.isValid());
        for (const QString& n : QDir(mOrdner.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(mOrdner.filePath(n));
        mHeute = QDate(2024, 3, 7);
        Umgebung u;
        u.Programmordner = mOrdner.path();
        u.Programmdatei = mOrdner.filePath(QStringLiteral("tamrel-elster"));
        u.Jetzt = [this] { return QDateTime(mHeute, QTime(9, 30, 5)); };
        mLog = std::make_unique<ProgrammLog>(u);
        mLog->setzeFName(QStringLiteral("TEST"));
        mDialoge.Aufrufe.clear();
        mSchluesselbund.Eintraege.clear();
        mSchluesselbund.Verfuegbar = true;
        mAufrufe.clear();
    }

    void extendedHex_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("hex");
        QTest::newRow("0") << 0.0 << QStringLiteral("00000000000000000000");
        QTest::newRow("100") << 100.0 << QStringLiteral("00000000000000C80540");
        QTest::newRow("1") << 1.0 << QStringLiteral("0000000000000080FF3F");
        QTest::newRow("-2.5") << -2.5 << QStringLiteral("00000000000000A000C0");
        QTest::newRow("0.01") << 0.01 << QStringLiteral("00D8A3703D0AD7A3F83F");
        QTest::newRow("1e15") << 1e15 << QStringLiteral("000000A031A95FE33040");
        QTest::newRow("-1234.56") << -1234.56 << QStringLiteral("0050B81E85EB519A09C0");
        QTest::newRow("subnormal") << 1.5e-320 << QStringLiteral("000000000000C0BDD83B");
    }
    void extendedHex()
    {
        QFETCH(double, wert);
        QFETCH(QString, hex);
        QCOMPARE(ExtendedHex(wert), hex);
        const std::optional<double> zurueck = AusExtendedHex(hex.toLower());
        QVERIFY(zurueck);
        QCOMPARE(std::bit_cast<quint64>(*zurueck), std::bit_cast<quint64>(wert));
    }

    // Extended values that are no double: rounded half to even, too large ones become infinite.
    void extendedHexRundet()
    {
        QCOMPARE(*AusExtendedHex(QStringLiteral("0004000000000080FF3F")), 1.0);
        QCOMPARE(*AusExtendedHex(QStringLiteral("0104000000000080FF3F")), 1.0 + std::ldexp(1.0, -52));
        QCOMPARE(*AusExtendedHex(QStringLiteral("000C000000000080FF3F")), 1.0 + std::ldexp(1.0, -51));
        QVERIFY(std::isinf(*AusExtendedHex(QStringLiteral("0000000000000080FE7F"))));
    }

    // Typed reading of single elements as a file written by hand may hold them.
    void lesen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QByteArray>("element"); // empty: element missing
        QTest::addColumn<QString>("erwartet");
        const auto e = [](const char* t) -> QByteArray { return QByteArray("<W>") + t + "</W>"; };
        QTest::newRow("text umlaut") << "S" << e("Gr\xc3\xbc\xc3\x9f" "e") << QStringLiteral("Grüße");
        QTest::newRow("text crlf roh") << "S" << e("a\r\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("text blank") << "S" << e(" ") << QStringLiteral(" ");
        QTest::newRow("text leer") << "S" << QByteArray("<W/>") << QString();
        QTest::newRow("text fehlt") << "S" << QByteArray() << QStringLiteral("vorgabe");
        QTest::newRow("zahl") << "I" << e("-42") << QStringLiteral("-42");
        QTest::newRow("zahl keine") << "I" << e("12a") << QStringLiteral("-1");
        QTest::newRow("zahl leer") << "I" << QByteArray("<W/>") << QStringLiteral("-1");
        QTest::newRow("zahl fehlt") << "I" << QByteArray() << QStringLiteral("7");
        QTest::newRow("ja Y") << "B" << e("Y") << QStringLiteral("1");
        QTest::newRow("ja yes") << "B" << e("yes") << QStringLiteral("1");
        QTest::newRow("nein NO") << "B" << e("NO") << QStringLiteral("0");
        QTest::newRow("nein N") << "B" << e("N") << QStringLiteral("0");
        QTest::newRow("ja/nein unbekannt") << "B" << e("0") << QStringLiteral("1"); // the default
        QTest::newRow("betrag") << "F" << e("00000000000000C80540") << QStringLiteral("100");
        QTest::newRow("betrag 19 stellen") << "F" << e("0000000000000C80540") << QStringLiteral("5");
        QTest::newRow("betrag kein hex") << "F" << e("00000000000000C8054X") << QStringLiteral("5");
    }
    void lesen()
    {
        QFETCH(QString, art);
        QFETCH(QByteArray, element);
        QFETCH(QString, erwartet);
        QVERIFY(Schreibe(Datei(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration><Einstellungen>"
                                  "<Setup><A>" + element + "</A></Setup></Einstellungen></Configuration>"));
        XMLStorage s;
        s.setzeDateiname(Datei());
        QVERIFY(!s.Neuladen());
        const QString a = QStringLiteral("A"), w = QStringLiteral("W");
        QString gelesen;
        if (art == u"S")
            gelesen = LeseString(s, a, w, QStringLiteral("vorgabe"));
        else if (art == u"I")
            gelesen = QString::number(LeseInteger(s, a, w, 7));
        else if (art == u"B")
            gelesen = QString::number(LeseBoolean(s, a, w, true));
        else
            gelesen = QString::number(LeseFloat(s, a, w, 5.0));
        QCOMPARE(gelesen, erwartet);
    }

    void verwuerfeln()
    {
        const QString schluessel = QStringLiteral("{ABCDEFGH-1234-5678-9ABC-DEF012345678}");
        const QString text = Verwuerfeln(QStringLiteral("Pässwort"), schluessel);
        QCOMPARE(text.size(), 2 * QStringLiteral("Pässwort").toUtf8().size());
        QCOMPARE(text, text.toLower());
        QCOMPARE(*Entwuerfeln(text.toUpper(), schluessel), QStringLiteral("Pässwort"));
        QCOMPARE(Verwuerfeln(QStringLiteral("A"), schluessel), QStringLiteral("3a")); // 'A' ^ '{'
        QCOMPARE(Verwuerfeln(QString(), schluessel), QString());
        QVERIFY(!Entwuerfeln(QStringLiteral("abc"), schluessel));
    }

    // A folder written by hand: every value arrives, the passwords move to the keychain, and the
    // file saved back equals the expected file without passwords.
    void handgeschriebenerOrdner()
    {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/voll/TamrelElster.XML"), Datei()));
        const auto e = Neu();
        Felder f = Leer();
        e->LoadAction(f);

        QCOMPARE(mAufrufe, QStringList({QStringLiteral("Land 9"), QStringLiteral("Amt 9201")}));
        QCOMPARE(f.FALandIndex, 1);
        QCOMPARE(f.FAFinanzamtIndex, 1);
        QCOMPARE(f.FAFinanzamtEdit, QStringLiteral("Finanzamt Passau mit Außenstellen")); // stored text wins
        QCOMPARE(f.FAKontoEdit, QStringLiteral("75001507"));
        QCOMPARE(f.FAOeffnungszeitenEdit, QStringLiteral("Mo-Do 7:30-15:00\r\nFr 7:30-12:00\r\n"));
        QCOMPARE(f.AuthPasswordEdit, QStringLiteral("Geheimnis-Ä€"));
        QCOMPARE(f.PDFirmaEdit, QStringLiteral("Bäckerei Öztürk & Söhne <GmbH>"));
        QCOMPARE(f.PDEmailEdit, QStringLiteral("umit@example.de"));
        QCOMPARE(f.BeraterNameEdit, QStringLiteral(" "));
        QCOMPARE(f.BeraterEMailEdit, QStringLiteral("joerg@example.de"));
        QVERIFY(f.DatenLieferantRB2 && f.BeraterUseCB && f.ProxyUseCB);
        QCOMPARE(f.ProxyPortEdit, 3128);
        QCOMPARE(f.ProxyPassword1Edit, QStringLiteral("prx!Ö"));
        QCOMPARE(f.ProxyPassword2Edit, QStringLiteral("prx!Ö"));
        QCOMPARE(f.ProxyProtokollCombo, QStringLiteral("ntlm "));
        QVERIFY(!f.OptShowPDFCB);
        QVERIFY(f.OptPDFDuplexCB);
        QCOMPARE(f.OptSVZEdit, QStringLiteral("-1234,56"));
        QVERIFY(mDialoge.Aufrufe.isEmpty());

        e->SaveAction(f);
        QCOMPARE(Lies(Datei()), Lies(Fixtures + QStringLiteral("/voll/erwartet.XML")));
        QCOMPARE(mSchluesselbund.Eintraege.value(e->ZertifikatEintrag()), QStringLiteral("Geheimnis-Ä€"));
        QCOMPARE(mSchluesselbund.Eintraege.value(e->ProxyEintrag()), QStringLiteral("prx!Ö"));

        const QByteArray log = Lies(mLog->Logdatei());
        for (const char* zeile : {"Lade Einstellungen...", "Einstellungen laden beendet.",
                                  "Speichere Einstellungen...", "Einstellungen speichern beendet."})
            QVERIFY2(log.contains(QByteArray(QByteArray(":)  09:30:05 : ") + zeile + "\r\n")), zeile);
    }

    // Every field through save and load; passwords never reach the file and come back from the
    // keychain; saving what was loaded gives the same file.
    void rundreise()
    {
        Felder f = Leer();
        f.FALandIndex = 1;
        f.FAFinanzamtListe = {{QStringLiteral("München"), 9143}, {QStringLiteral("Passau"), 9201}};
        f.FAFinanzamtIndex = 0;
        int n = 0;
        for (QString Felder::*feld : Textfelder())
            f.*feld = QStringLiteral("Wert äöüß€ ") + QString::number(++n);
        f.FAOeffnungszeitenEdit = QStringLiteral("Mo 8-12\r\nDi <zu> & \"frei\"\r\n");
        f.AuthActiveCB = true;
        f.AuthPasswordEdit = QStringLiteral("Zertifikats-Passwört");
        f.DatenLieferantRB2 = true;
        f.BeraterUseCB = true;
        f.ProxyUseCB = true;
        f.ProxyPortEdit = 8080;
        f.ProxyPassword1Edit = QStringLiteral("Proxy-Geheim");
        f.ProxyPassword2Edit = QStringLiteral("anders"); // the confirmation is not kept
        f.ProxyProtokollCombo = QStringLiteral("digest ");
        f.OptShowPDFCB = false;
        f.OptPDFDuplexCB = true;
        f.OptSVZEdit = QStringLiteral("1.234,56");

        Neu()->SaveAction(f);
        const QByteArray datei = Lies(Datei());
        QVERIFY(datei.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(datei.contains("<Passwort/>"));
        for (const QString& geheim : {f.AuthPasswordEdit, f.ProxyPassword1Edit,
                                      Verwuerfeln(f.AuthPasswordEdit, ZertifikatSchluesselVorgabe),
                                      Verwuerfeln(f.ProxyPassword1Edit, ProxySchluesselVorgabe)})
            QVERIFY2(!datei.contains(geheim.toUtf8()), qPrintable(geheim));

        Felder g = Leer();
        Neu()->LoadAction(g);
        for (QString Felder::*feld : Textfelder())
            QCOMPARE(g.*feld, f.*feld);
        QCOMPARE(g.FALandIndex, 1);
        QCOMPARE(g.FAFinanzamtIndex, 0);
        QCOMPARE(g.AuthPasswordEdit, f.AuthPasswordEdit);
        QCOMPARE(g.ProxyPassword1Edit, f.ProxyPassword1Edit);
        QCOMPARE(g.ProxyPassword2Edit, f.ProxyPassword1Edit);
        QCOMPARE(g.ProxyProtokollCombo, QStringLiteral("digest "));
        QCOMPARE(g.ProxyPortEdit, 8080);
        QCOMPARE(g.OptSVZEdit, QStringLiteral("1234,56"));
        QVERIFY(g.AuthActiveCB && !g.AuthActiveCBEnabled);
        QVERIFY(g.DatenLieferantRB2 && g.BeraterUseCB && g.ProxyUseCB && !g.OptShowPDFCB && g.OptPDFDuplexCB);

        Neu()->SaveAction(g);
        QCOMPARE(Lies(Datei()), datei);
    }

    // No file or an empty one gives the defaults; the authentication box follows the date rule.
    void vorgaben_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // "-": no file
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<bool>("aktivEnabled");
        const QByteArray nein = "<Configuration><Einstellungen><Setup><Sicherheit><Aktiv>FALSE</Aktiv>"
                                "</Sicherheit><Steuernummer><Land>x</Land></Steuernummer><Proxy><Protokoll>"
                                "NTLM</Protokoll></Proxy></Setup></Einstellungen></Configuration>";
        QTest::newRow("keine datei") << QByteArray("-") << QDate(2024, 3, 7) << true << false;
        QTest::newRow("leere datei") << QByteArray() << QDate(2024, 3, 7) << true << false;
        QTest::newRow("nein vor stichtag") << nein << QDate(2013, 6, 30) << false << true;
        QTest::newRow("nein am stichtag") << nein << QDate(2013, 7, 1) << true << false;
        QTest::newRow("vorgabe vor stichtag") << QByteArray("-") << QDate(2013, 6, 30) << true << true;
    }
    void vorgaben()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QDate, heute);
        QFETCH(bool, aktiv);
        QFETCH(bool, aktivEnabled);
        mHeute = heute;
        if (inhalt != "-")
            QVERIFY(Schreibe(Datei(), inhalt));
        Felder f = Leer();
        f.ProxyPortEdit = 99;
        Neu()->LoadAction(f);
        QCOMPARE(f.AuthActiveCB, aktiv);
        QCOMPARE(f.AuthActiveCBEnabled, aktivEnabled);
        QCOMPARE(f.FALandIndex, -1);
        QCOMPARE(f.FAFinanzamtIndex, -1);
        QCOMPARE(f.ProxyPortEdit, 0);
        QCOMPARE(f.ProxyProtokollCombo, QString()); // "NTLM" is no entry: "ntlm " has its blank
        QCOMPARE(f.OptSVZEdit, QStringLiteral("0,00"));
        QVERIFY(f.OptShowPDFCB);
        QVERIFY(!f.OptPDFDuplexCB && !f.DatenLieferantRB2 && !f.BeraterUseCB && !f.ProxyUseCB);
        QVERIFY(f.PDNameEdit.isEmpty() && f.AuthPasswordEdit.isEmpty());
        QVERIFY(mDialoge.Aufrufe.isEmpty());

        // Nothing selected saves 0 for state and office.
        Neu()->SaveAction(f);
        XMLStorage s;
        s.setzeDateiname(Datei());
        QVERIFY(!s.Neuladen());
        QCOMPARE(LeseInteger(s, QStringLiteral("Steuernummer"), QStringLiteral("Land"), 5), 0);
        QCOMPARE(LeseInteger(s, QStringLiteral("Steuernummer"), QStringLiteral("BuFa"), 5), 0);
        QCOMPARE(LeseString(s, QStringLiteral("Optionen"), QStringLiteral("SVZBetrag"), QString()),
                 QStringLiteral("00000000000000000000"));
    }

    // An unreadable file: the error names the reason, the defaults load, and the file is kept aside
    // before the next save instead of being overwritten.
    void unlesbareDatei()
    {
        const QByteArray kaputt = "<?xml version=\"1.0\"?>\n<Configuration><Einstellungen><Setup>";
        QVERIFY(Schreibe(Datei(), kaputt));
        QVERIFY(Schreibe(Datei() + QStringLiteral(".defekt"), "alt"));
        const auto e = Neu();
        Felder f = Leer();
        e->LoadAction(f);
        QCOMPARE(mDialoge.Aufrufe.size(), 1);
        QCOMPARE(mDialoge.Aufrufe[0].Art, QStringLiteral("Fehler"));
        QVERIFY2(mDialoge.Aufrufe[0].Text.contains(QStringLiteral("XML-Fehler an Position")),
                 qPrintable(mDialoge.Aufrufe[0].Text));
        QVERIFY(f.AuthActiveCB && f.OptShowPDFCB);
        QCOMPARE(Lies(Datei()), kaputt); // loading alone changes nothing

        f.PDNameEdit = QStringLiteral("Neu");
        e->SaveAction(f);
        QCOMPARE(Lies(Datei() + QStringLiteral(".defekt.1")), kaputt);
        QCOMPARE(Lies(Datei() + QStringLiteral(".defekt")), QByteArray("alt"));
        QVERIFY(Lies(Datei()).contains("<Name>Neu</Name>"));

        // Well-formed XML of another kind is not overwritten either.
        QVERIFY(Schreibe(Datei(), "<Andere><Wert>1</Wert></Andere>"));
        const auto e2 = Neu();
        e2->LoadAction(f);
        QCOMPARE(mDialoge.Aufrufe.size(), 2);
        e2->SaveAction(f);
        QCOMPARE(Lies(Datei() + QStringLiteral(".defekt.2")), QByteArray("<Andere><Wert>1</Wert></Andere>"));
    }

    // A save that cannot finish (the file size limit hit mid-write, as on a full disk) raises an
    // error and leaves the previous file whole, with no stray temporary file.
    void abgebrochenesSpeichern()
    {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/voll/erwartet.XML"), Datei()));
        const QByteArray vorher = Lies(Datei());
        const auto e = Neu();
        Felder f = Leer();
        e->LoadAction(f);
        f.PDNameEdit = QStringLiteral("Geändert");

        rlimit alt{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &alt), 0);
        const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        // Every log line is checked now: the log starts empty, so that its line fits below the limit
        // and the settings file is the one that fails.
        QVERIFY(QFile::resize(mLog->Logdatei(), 0));
        rlimit knapp = alt;
        knapp.rlim_cur = 200;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &knapp), 0);
        QString fehler;
        try {
            e->SaveAction(f);
        } catch (const ElsterFehler& x) {
            fehler = x.Text();
        }
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altesSignal);
        QVERIFY2(fehler.startsWith(QStringLiteral("Die Einstellungen konnten nicht in")), qPrintable(fehler));
        QCOMPARE(Lies(Datei()), vorher);
        QCOMPARE(QDir(mOrdner.path()).entryList({QStringLiteral("TamrelElster*")}, QDir::Files),
                 QStringList{QStringLiteral("TamrelElster.XML")});
    }

    // Without a keychain the passwords last for this run only and nothing of them reaches the file.
    void ohneSchluesselbund()
    {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/voll/TamrelElster.XML"), Datei()));
        mSchluesselbund.Verfuegbar = false;
        const auto e = Neu();
        Felder f = Leer();
        e->LoadAction(f);
        QCOMPARE(f.AuthPasswordEdit, QStringLiteral("Geheimnis-Ä€")); // still read from the old file
        e->SaveAction(f);
        QCOMPARE(Lies(Datei()), Lies(Fixtures + QStringLiteral("/voll/erwartet.XML")));

        Felder g = Leer();
        const auto e2 = Neu();
        e2->LoadAction(g);
        QVERIFY(e2->PasswoerterNurFuerDiesenLauf());
        QCOMPARE(g.AuthPasswordEdit, QString());
        QCOMPARE(g.ProxyPassword1Edit, QString());

        // With a keychain, clearing a password removes its entry.
        mSchluesselbund.Verfuegbar = true;
        const auto e3 = Neu();
        f.AuthPasswordEdit = QStringLiteral("x");
        e3->SaveAction(f);
        QVERIFY(!e3->PasswoerterNurFuerDiesenLauf());
        QCOMPARE(mSchluesselbund.Eintraege.value(e3->ZertifikatEintrag()), QStringLiteral("x"));
        f.AuthPasswordEdit.clear();
        e3->SaveAction(f);
        QVERIFY(!mSchluesselbund.Eintraege.contains(e3->ZertifikatEintrag()));
    }

    // The system keychain answers a lookup (found nothing, or has no backend) instead of hanging or
    // reporting a plain error; without a secret service that is the "no keychain" answer.
    void systemSchluesselbund()
    {
        SystemSchluesselbund bund;
        const Schluesselbund::Antwort a =
            bund.Lies(mOrdner.path() + QStringLiteral("|gibt-es-nicht-") + QString::number(QDateTime::currentMSecsSinceEpoch()));
        QVERIFY2(a.Ergebnis == Schluesselbund::Status::NichtGefunden
                     || a.Ergebnis == Schluesselbund::Status::KeinSchluesselbund,
                 qPrintable(a.Fehlertext));
    }
};

QTEST_GUILESS_MAIN(TestEinstellungen)
#include "test_einstellungen.moc"
