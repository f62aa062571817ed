// The mapping between the settings file and Felder: LoadAction and SaveAction, passwords and the
// keychain, unreadable files, failed saves.

#include "support/DialogeSkript.h"
#include "support/Testdatei.h"
#include "basis/ElsterFehler.h"
#include "basis/Feldbezeichnung.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"
#include "settings/Verschleierung.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

const QString Fixtures = QStringLiteral(ELSTER_TESTDIR "/daten");

// Every text member that the file maps directly.
std::vector<QString Felder::*> Textfelder()
{
    return {&Felder::FASteuernummerEdit,
            &Felder::FAElsterSteuernummerEdit,
            &Felder::FAFinanzamtEdit,
            &Felder::FAErgaenzungEdit,
            &Felder::FAStrasseEdit,
            &Felder::FAPLZEdit,
            &Felder::FAOrtEdit,
            &Felder::FATelefonEdit,
            &Felder::FAFaxEdit,
            &Felder::FAEMailEdit,
            &Felder::FAURLEdit,
            &Felder::FAKontoinhaberEdit,
            &Felder::FABLZEdit,
            &Felder::FAKontoEdit,
            &Felder::FABankbezeichnungEdit,
            &Felder::FABICEdit,
            &Felder::FAIBANEdit,
            &Felder::FAOeffnungszeitenEdit,
            &Felder::AuthFileFNEdit,
            &Felder::PDWIdNrEdit,
            &Felder::ProxyHostEdit,
            &Felder::ProxyUserEdit};
}

} // namespace

class TestEinstellungen : public QObject {
    Q_OBJECT

    QTemporaryDir mOrdner;
    Umgebung mUmgebung;
    std::unique_ptr<ProgrammLog> mLog;
    DialogeSkript mDialoge;
    SpeicherSchluesselbund mSchluesselbund;
    QDate mHeute{2024, 3, 7};
    QStringList mAufrufe; // the selection callbacks in the order they ran

    // Einstellungen with selection callbacks that behave like ERiC's lists for state 9.
    std::unique_ptr<Einstellungen> Neu()
    {
        auto e = std::make_unique<Einstellungen>(mOrdner.path(), mUmgebung, *mLog, mSchluesselbund, mDialoge);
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
        mUmgebung.Programmordner = mOrdner.path();
        mUmgebung.Programmdatei = mOrdner.filePath(QStringLiteral("tamrel-elster"));
        mUmgebung.Jetzt = [this] { return QDateTime(mHeute, QTime(9, 30, 5)); };
        mLog = std::make_unique<ProgrammLog>(mUmgebung);
        mLog->setzeFName(QStringLiteral("TEST"));
        mDialoge.Aufrufe.clear();
        mSchluesselbund.Eintraege.clear();
        mSchluesselbund.Verfuegbar = true;
        mAufrufe.clear();
    }

    // A start without the ERiC library cannot fill the lists: closing keeps the stored state and office,
    // and the next start with the library selects them again. A state chosen anew is saved as chosen.
    void ohneListenBleibtDasAmt_data()
    {
        QTest::addColumn<bool>("landliste"); // the state list could be filled
        QTest::addColumn<int>("landIndex");  // the state chosen before closing
        QTest::addColumn<int>("land");       // what the next start selects
        QTest::addColumn<int>("amt");
        QTest::newRow("ohne ERiC") << false << -1 << 9 << 9201;
        QTest::newRow("Amtsliste leer, Land wie gespeichert") << true << 1 << 9 << 9201;
        QTest::newRow("anderes Land gewählt") << true << 0 << 8 << 0;
    }
    void ohneListenBleibtDasAmt()
    {
        QFETCH(bool, landliste);
        QFETCH(int, landIndex);
        QFETCH(int, land);
        QFETCH(int, amt);
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/voll/TamrelElster.XML"), Datei()));
        QFile::setPermissions(Datei(), QFile::ReadOwner | QFile::WriteOwner);
        {
            const auto e = Neu();
            Felder f;
            if (landliste)
                f = Leer();
            e->LoadAction(f);
            f.FALandIndex = landIndex;
            f.FAFinanzamtListe.clear();
            f.FAFinanzamtIndex = -1;
            e->SaveAction(f);
        }
        const auto e = Neu();
        Felder f = Leer();
        e->LoadAction(f);
        QCOMPARE(f.LandNummer(), land);
        QCOMPARE(f.FinanzamtNummer(), amt);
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
        QCOMPARE(f.Unternehmer.Firma, QStringLiteral("Bäckerei Öztürk & Söhne <GmbH>"));
        QCOMPARE(f.Unternehmer.EMail, QStringLiteral("umit@example.de"));
        QCOMPARE(f.PDWIdNrEdit, QStringLiteral("DE123456789"));
        QCOMPARE(f.Berater.Name, QStringLiteral(" "));
        QCOMPARE(f.Berater.EMail, QStringLiteral("joerg@example.de"));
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
        QCOMPARE(LiesTestdatei(Datei()), LiesTestdatei(Fixtures + QStringLiteral("/voll/erwartet.XML")));
        QCOMPARE(mSchluesselbund.Eintraege.value(e->ZertifikatEintrag()), QStringLiteral("Geheimnis-Ä€"));
        QCOMPARE(mSchluesselbund.Eintraege.value(e->ProxyEintrag()), QStringLiteral("prx!Ö"));

        const QByteArray log = LiesTestdatei(mLog->Logdatei());
        for (const char* zeile : {"Lade Einstellungen...", "Einstellungen laden beendet.", "Speichere Einstellungen...",
                                  "Einstellungen speichern beendet."})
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
        for (const Anschriftrolle rolle : Anschriftrollen)
            for (const Anschriftfeld& feld : Anschriftfelder(rolle))
                f.AnschriftVon(rolle).*feld.Wert = QStringLiteral("Wert äöüß€ ") + QString::number(++n);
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
        f.FensterBreite = 812;
        f.FensterHoehe = 533;
        f.OptLastschriftCB = true;
        f.OptDauerfristCB = true;
        f.DauerfristWiderrufenAm = QDateTime(QDate(2025, 6, 1), QTime(10, 30, 15));

        Neu()->SaveAction(f);
        const QByteArray datei = LiesTestdatei(Datei());
        QVERIFY(datei.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(datei.contains("<Passwort/>"));
        for (const QString& geheim :
             {f.AuthPasswordEdit, f.ProxyPassword1Edit, Verwuerfeln(f.AuthPasswordEdit, ZertifikatSchluesselVorgabe),
              Verwuerfeln(f.ProxyPassword1Edit, ProxySchluesselVorgabe)})
            QVERIFY2(!datei.contains(geheim.toUtf8()), qPrintable(geheim));

        Felder g = Leer();
        Neu()->LoadAction(g);
        for (QString Felder::*feld : Textfelder())
            QCOMPARE(g.*feld, f.*feld);
        for (const Anschriftrolle rolle : Anschriftrollen)
            QVERIFY(g.AnschriftVon(rolle) == f.AnschriftVon(rolle));
        QCOMPARE(g.FALandIndex, 1);
        QCOMPARE(g.FAFinanzamtIndex, 0);
        QCOMPARE(g.AuthPasswordEdit, f.AuthPasswordEdit);
        QCOMPARE(g.ProxyPassword1Edit, f.ProxyPassword1Edit);
        QCOMPARE(g.ProxyPassword2Edit, f.ProxyPassword1Edit);
        QCOMPARE(g.ProxyProtokollCombo, QStringLiteral("digest "));
        QCOMPARE(g.ProxyPortEdit, 8080);
        QCOMPARE(g.OptSVZEdit, QStringLiteral("1234,56"));
        QCOMPARE(g.FensterBreite, 812);
        QCOMPARE(g.FensterHoehe, 533);
        QVERIFY(g.OptLastschriftCB && g.OptDauerfristCB);
        QCOMPARE(g.DauerfristWiderrufenAm, f.DauerfristWiderrufenAm);
        QVERIFY(g.AuthActiveCB && !g.AuthActiveCBEnabled);
        QVERIFY(g.DatenLieferantRB2 && g.BeraterUseCB && g.ProxyUseCB && !g.OptShowPDFCB && g.OptPDFDuplexCB);

        Neu()->SaveAction(g);
        QCOMPARE(LiesTestdatei(Datei()), datei);
    }

    // What belongs to this return (the flags, the reason, the date of Kz70) is never written to the
    // settings file, and loading the file leaves it as the run set it.
    // Each role's table names a member once, under a key and a control of its own (entrepreneur and
    // adviser every member); an address filled alone comes back whole and leaves the other two empty.
    void anschriftJederRolle_data()
    {
        QTest::addColumn<int>("rolle");
        QTest::addColumn<bool>("alleMitglieder");
        QTest::newRow("Unternehmer") << int(Anschriftrolle::Unternehmer) << true;
        QTest::newRow("Datenlieferant") << int(Anschriftrolle::Datenlieferant) << false;
        QTest::newRow("Berater") << int(Anschriftrolle::Berater) << true;
    }
    void anschriftJederRolle()
    {
        QFETCH(int, rolle);
        QFETCH(bool, alleMitglieder);
        const auto r = Anschriftrolle(rolle);
        Felder f = Leer();
        Anschrift& a = f.AnschriftVon(r);
        for (const Anschriftfeld& feld : Anschriftfelder(r))
            a.*feld.Wert = QLatin1String(feld.Steuerelement) + QStringLiteral(" äß");
        for (const Anschriftfeld& feld : Anschriftfelder(r)) {
            // A member named twice keeps only the second value.
            QCOMPARE(a.*feld.Wert, QLatin1String(feld.Steuerelement) + QStringLiteral(" äß"));
            QVERIFY2(Feldbezeichnung(QLatin1String(feld.Steuerelement)) != QLatin1String(feld.Steuerelement),
                     feld.Steuerelement);
            for (const Anschriftrolle andere : Anschriftrollen)
                for (const Anschriftfeld& fremd : Anschriftfelder(andere))
                    QVERIFY2(&fremd == &feld || qstrcmp(fremd.Steuerelement, feld.Steuerelement) != 0,
                             feld.Steuerelement);
        }
        if (alleMitglieder)
            for (QString Anschrift::*wert :
                 {&Anschrift::Firma, &Anschrift::Name, &Anschrift::Vorname, &Anschrift::Strasse, &Anschrift::HNr,
                  &Anschrift::HNrZusatz, &Anschrift::PLZ, &Anschrift::Ort, &Anschrift::Telefon, &Anschrift::EMail})
                QVERIFY(!(a.*wert).isEmpty());

        // Two members under one key would come back with the same value.
        Neu()->SaveAction(f);
        Felder g = Leer();
        Neu()->LoadAction(g);
        for (const Anschriftrolle andere : Anschriftrollen)
            QVERIFY(g.AnschriftVon(andere) == f.AnschriftVon(andere));
    }

    void anmeldungsdatenNichtInDerDatei()
    {
        Felder f = Leer();
        f.Kz70Edit = QStringLiteral("01.07.2025");
        f.K10CB = f.K23CB = true;
        f.Kz23_BegruendungEdit = QStringLiteral("Umstellung zum Juli");
        Neu()->SaveAction(f);
        const QByteArray datei = LiesTestdatei(Datei());
        for (const char* teil : {"01.07.2025", "Kz70", "Wechsel", "Umstellung zum Juli", "Kz23", "K10"})
            QVERIFY2(!datei.contains(teil), teil);

        Felder g = Leer();
        g.Kz70Edit = QStringLiteral("15.03.2026");
        Neu()->LoadAction(g);
        QCOMPARE(g.Kz70Edit, QStringLiteral("15.03.2026"));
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
            QVERIFY(SchreibeTestdatei(Datei(), inhalt));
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
        QVERIFY(f.Unternehmer.Name.isEmpty() && f.AuthPasswordEdit.isEmpty());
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

    // North Rhine-Westphalia's old land number "5" still loads: the office number names the land (its
    // first two digits), and the next save writes that land's number.
    void altesLandAusDemFinanzamt()
    {
        QVERIFY(SchreibeTestdatei(Datei(),
                                  "<Configuration><Einstellungen><Setup><Steuernummer><Land>5</Land>"
                                  "<BuFa>5205</BuFa></Steuernummer></Setup></Einstellungen></Configuration>"));
        auto e = std::make_unique<Einstellungen>(mOrdner.path(), mUmgebung, *mLog, mSchluesselbund, mDialoge);
        e->FALandComboClick = [](Felder& f) {
            f.FAFinanzamtIndex = -1;
            f.FAFinanzamtListe.clear();
            if (f.LandNummer() == 52)
                f.FAFinanzamtListe = {{QStringLiteral("Bonn-Innenstadt"), 5205},
                                      {QStringLiteral("Bonn-Außenstadt"), 5206}};
        };
        Felder f;
        f.FALandListe = {{QStringLiteral("Nordrhein-Westfalen (51)"), 51},
                         {QStringLiteral("Nordrhein-Westfalen (52)"), 52},
                         {QStringLiteral("Nordrhein-Westfalen (53)"), 53}};
        e->LoadAction(f);
        QCOMPARE(f.LandNummer(), 52);
        QCOMPARE(f.FinanzamtNummer(), 5205);

        e->SaveAction(f);
        XMLStorage s;
        s.setzeDateiname(Datei());
        QVERIFY(!s.Neuladen());
        QCOMPARE(LeseInteger(s, QStringLiteral("Steuernummer"), QStringLiteral("Land"), 0), 52);
        QCOMPARE(LeseInteger(s, QStringLiteral("Steuernummer"), QStringLiteral("BuFa"), 0), 5205);
    }

    // An unreadable file: the error names the reason, the defaults load, and the file is kept aside
    // before the next save instead of being overwritten.
    void unlesbareDatei()
    {
        const QByteArray kaputt = "<?xml version=\"1.0\"?>\n<Configuration><Einstellungen><Setup>";
        QVERIFY(SchreibeTestdatei(Datei(), kaputt));
        QVERIFY(SchreibeTestdatei(Datei() + QStringLiteral(".defekt"), "alt"));
        const auto e = Neu();
        Felder f = Leer();
        e->LoadAction(f);
        QCOMPARE(mDialoge.Aufrufe.size(), 1);
        QCOMPARE(mDialoge.Aufrufe[0].Art, QStringLiteral("Fehler"));
        QVERIFY2(mDialoge.Aufrufe[0].Text.contains(QStringLiteral("XML-Fehler an Position")),
                 qPrintable(mDialoge.Aufrufe[0].Text));
        QVERIFY(f.AuthActiveCB && f.OptShowPDFCB);
        QCOMPARE(LiesTestdatei(Datei()), kaputt); // loading alone changes nothing

        f.Unternehmer.Name = QStringLiteral("Neu");
        e->SaveAction(f);
        QCOMPARE(LiesTestdatei(Datei() + QStringLiteral(".defekt.1")), kaputt);
        QCOMPARE(LiesTestdatei(Datei() + QStringLiteral(".defekt")), QByteArray("alt"));
        QVERIFY(LiesTestdatei(Datei()).contains("<Name>Neu</Name>"));

        // Well-formed XML of another kind is not overwritten either.
        QVERIFY(SchreibeTestdatei(Datei(), "<Andere><Wert>1</Wert></Andere>"));
        const auto e2 = Neu();
        e2->LoadAction(f);
        QCOMPARE(mDialoge.Aufrufe.size(), 2);
        e2->SaveAction(f);
        QCOMPARE(LiesTestdatei(Datei() + QStringLiteral(".defekt.2")), QByteArray("<Andere><Wert>1</Wert></Andere>"));
    }

    // A save that cannot finish (the file size limit hit mid-write, as on a full disk) raises an
    // error and leaves the previous file whole, with no stray temporary file.
    void abgebrochenesSpeichern()
    {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/voll/erwartet.XML"), Datei()));
        const QByteArray vorher = LiesTestdatei(Datei());
        const auto e = Neu();
        Felder f = Leer();
        e->LoadAction(f);
        f.Unternehmer.Name = QStringLiteral("Geändert");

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
        QCOMPARE(LiesTestdatei(Datei()), vorher);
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
        QCOMPARE(LiesTestdatei(Datei()), LiesTestdatei(Fixtures + QStringLiteral("/voll/erwartet.XML")));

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
        const Schluesselbund::Antwort a = bund.Lies(mOrdner.path() + QStringLiteral("|gibt-es-nicht-")
                                                    + QString::number(QDateTime::currentMSecsSinceEpoch()));
        QVERIFY2(a.Ergebnis == Schluesselbund::Status::NichtGefunden
                     || a.Ergebnis == Schluesselbund::Status::KeinSchluesselbund,
                 qPrintable(a.Fehlertext));
    }
};

QTEST_GUILESS_MAIN(TestEinstellungen)
#include "test_einstellungen.moc"
