#include "support/DialogeSkript.h"
#include "app/fenster/Programmverbund.h"
#include "transfer/Texte.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The program with its window on the demo settings, ERiC simulated, every box answered by a script:
// a test transmission started from its button, and the real one declined at the confirmation.
class TestFensterSenden : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString programm;
    QString daten;
    DialogeSkript skript;
    std::unique_ptr<Programmverbund> verbund;
    QList<QUrl> pdfGeoeffnet; // what the PDF opener was handed; it has no program for PDF files

    static bool Kopiere(const QString& aVon, const QString& aNach) { return QFile::copy(aVon, aNach); }
    bool Da(const QString& aRelativ) const { return QFile::exists(programm + QLatin1Char('/') + aRelativ); }
    QToolButton* Knopf(const char* aName)
    {
        return verbund->Fenster().findChild<QToolButton*>(QLatin1String(aName));
    }

private slots:
    void initTestCase()
    {
        programm = dir.path() + QStringLiteral("/Programm");
        daten = dir.path() + QStringLiteral("/Daten");
        QVERIFY(QDir().mkpath(programm + QStringLiteral("/plugins2")));
        QVERIFY(QDir().mkpath(daten + QStringLiteral("/Einstellungen")));
        QVERIFY(QDir().mkpath(daten + QStringLiteral("/Zertifikat")));
        QVERIFY(Kopiere(QStringLiteral(ERICSIM_DATEI), programm + QStringLiteral("/libericsim.so")));
        QVERIFY(Kopiere(QStringLiteral(ELSTER_DEMO "/Kennzahlen.txt"), daten + QStringLiteral("/Kennzahlen.txt")));
        QVERIFY(Kopiere(QStringLiteral(ELSTER_DEMO "/Zertifikat/Demo-Zertifikat.pfx"),
                        daten + QStringLiteral("/Zertifikat/Demo-Zertifikat.pfx")));
        QFile ein(QStringLiteral(ELSTER_DEMO "/Einstellungen/TamrelElster.XML"));
        QVERIFY(ein.open(QIODevice::ReadOnly));
        QFile aus(daten + QStringLiteral("/Einstellungen/TamrelElster.XML"));
        QVERIFY(aus.open(QIODevice::WriteOnly));
        aus.write(ein.readAll().replace("@DEMO@", daten.toUtf8()));
        aus.close();

        Umgebung u;
        u.Programmordner = programm;
        u.Programmdatei = programm + QStringLiteral("/tamrel-elster");
        Programmverbund::Optionen optionen;
        optionen.VorDemStart = [this](TMain& aFenster) { aFenster.setzeDialoge(&skript); };
        optionen.Schluessel = std::make_unique<SpeicherSchluesselbund>();
        optionen.UpdatePruefen = false;
        optionen.OeffnePdf = [this](const QUrl& aAdresse) {
            pdfGeoeffnet << aAdresse;
            return false;
        };
        optionen.Updatedatenordner = dir.path() + QStringLiteral("/Updatedaten");
        verbund = std::make_unique<Programmverbund>(
            u,
            QStringList{QStringLiteral("2025"), daten + QStringLiteral("/Kennzahlen.txt"), QStringLiteral("1"),
                        QStringLiteral("032025"), daten + QStringLiteral("/Einstellungen")},
            std::move(optionen));
        QVERIFY(verbund->Erstellt());
        verbund->Fenster().show();
        QVERIFY(QTest::qWaitForWindowExposed(&verbund->Fenster()));
        QVERIFY(verbund->Fenster().windowTitle().endsWith(QStringLiteral(" [Simulation]")));
    }

    void testsendungUeberDenKnopf()
    {
        QTRY_VERIFY(Knopf("ElsterTestsendungBtn")->isEnabled());
        skript.Aufrufe.clear();
        skript.PasswortAntworten.enqueue({1, QStringLiteral("123456")});
        QTest::mouseClick(Knopf("ElsterTestsendungBtn"), Qt::LeftButton);
        QTRY_VERIFY(Da(QStringLiteral("XML/R_2025-03.XML")));
        QVERIFY(Da(QStringLiteral("XML/2025-03.XML")));
        QVERIFY(Da(QStringLiteral("PDF/2025-03.PDF")));
        QCOMPARE(skript.Aufrufe.size(), 2);
        QCOMPARE(skript.Aufrufe[0].Art, QStringLiteral("Passwort"));
        QCOMPARE(skript.Aufrufe[1].Art, QStringLiteral("Hinweis"));
        QVERIFY(skript.Aufrufe[1].Text.startsWith(TexteSenden::Erfolgreich));
        QVERIFY(skript.Aufrufe[1].Text.endsWith(TexteSenden::SimulationHinweis));
        QVERIFY(verbund->Fenster().isEnabled());
    }

    void sendenAbgelehnt()
    {
        skript.Aufrufe.clear();
        skript.JaNeinAntworten.enqueue(false);
        QTest::mouseClick(Knopf("ElsterSendenBtn"), Qt::LeftButton);
        QCOMPARE(skript.Aufrufe, (QList<DialogeSkript::Aufruf>{{QStringLiteral("Frage"), TexteSenden::Bestaetigung}}));
        QVERIFY(!Da(QStringLiteral("XML/2025-03-00001.XML")));
    }

    // The protocol is to be shown, but no program can: the hint, and the success box names the file.
    void testsendungOhnePdfProgramm()
    {
        auto* zeigen = verbund->Fenster().findChild<QCheckBox*>(QStringLiteral("OptShowPDFCB"));
        QVERIFY(zeigen);
        zeigen->setChecked(true);
        skript.Aufrufe.clear();
        skript.PasswortAntworten.enqueue({1, QStringLiteral("123456")});
        QTest::mouseClick(Knopf("ElsterTestsendungBtn"), Qt::LeftButton);
        QTRY_COMPARE(skript.Aufrufe.size(), 3);
        QCOMPARE(pdfGeoeffnet.size(), 1);
        const QString protokoll = pdfGeoeffnet[0].toLocalFile();
        QVERIFY2(protokoll.startsWith(programm + QStringLiteral("/PDF/2025-03")), qPrintable(protokoll));
        QVERIFY(QFile::exists(protokoll));
        QCOMPARE(skript.Aufrufe[1].Art, QStringLiteral("Fehler"));
        QVERIFY(skript.Aufrufe[1].Text.contains(QStringLiteral("PDF-Reader installieren")));
        QCOMPARE(skript.Aufrufe[2].Art, QStringLiteral("Hinweis"));
        QCOMPARE(skript.Aufrufe[2].Text,
                 TexteSenden::Erfolgreich + QDir::toNativeSeparators(protokoll) + TexteSenden::SimulationHinweis);
        zeigen->setChecked(false);
    }

    void schliessenSpeichertOhnePasswort()
    {
        auto* passwort = verbund->Fenster().findChild<QLineEdit*>(QStringLiteral("AuthPasswordEdit"));
        QVERIFY(passwort);
        passwort->setText(QStringLiteral("Kennwort-7Qx"));
        verbund->Fenster().close();
        QFile datei(daten + QStringLiteral("/Einstellungen/TamrelElster.XML"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        QVERIFY(inhalt.contains("Musterbäckerei Sommer"));
        QVERIFY(!inhalt.contains("Kennwort-7Qx"));
    }
};

QTEST_MAIN(TestFensterSenden)
#include "test_fenster_senden.moc"
