/*
 * Injects failures into the ERiC calls and checks how the program reacts: exit code, exact
 * standard error, program log lines in order and the simulator's own log. The batch rows start the
 * program through Aufbau, with the failure given in the environment list of the run. The other
 * tests load the simulator into this process through the Simulator helper and drive the adapter
 * the way the window would. Injektion sets the failure only around the call under test, so loading
 * and initialising succeed first. The buffer tests instead replace single entries of the function
 * table, because those calls cannot be made to fail by number.
 */
#include "Aufbau.h"
#include "Pruefungen.h"

#include "support/DialogeSkript.h"
#include "app/FinanzamtAktionen.h"
#include "eric/EricBibliothek.h"
#include "eric/Texte.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"

#include <QRegularExpression>

#include <QtTest>

// Every ERiC function the program calls, made to fail through the simulator's ERICSIM_FEHLER: the
// result code, the log lines and boxes of that failure, and a program that still ends by itself.
class TestRobustFehlerinjektion : public QObject {
    Q_OBJECT

    static QByteArray ProxyEinstellungen()
    {
        // Settings fragment stored under the key Proxy, for rows whose proxy column is true. The
        // EricEinstellungSetzen row expects the simulator log to show http.proxy_auth = "any",
        // which lines up with the Protokoll value here.
        return "<Proxy>\r\n        <Aktiv>TRUE</Aktiv>\r\n        <Host>127.0.0.1</Host>\r\n"
               "        <Port>3128</Port>\r\n        <User>tamrel</User>\r\n"
               "        <Protokoll>any</Protokoll>\r\n      </Proxy>";
    }

private slots:
    // Each _data slot fills the rows that QtTest then runs, one at a time, through the slot of the
    // same name without the suffix.
    void batchlauf_data();
    void batchlauf();
    void steuernummerBerechnen();
    void zertifikatPruefen();
    void pufferfunktionen_data();
    void pufferfunktionen();
};

// Texts of the simulator for the numbers used here.
namespace {
// These texts are spliced into the expected standard error and log lines, so a changed simulator
// text needs changing only here.
const QString Fehlerhaft = QStringLiteral("Verarbeitung fehlerhaft.");
const QString NichtErreichbar = QStringLiteral("Der ELSTER-Server ist nicht erreichbar.");
const QString Ungueltig = QStringLiteral("Ungültiger Parameter.");
const QString ZertifikatPfad = QStringLiteral("eSigner: Der Pfad zum Zertifikat ist ungültig oder die Datei fehlt.");
const QString Pkcs12 = QStringLiteral("eSigner: Die PKCS#12-Datei kann nicht gelesen werden.");
const QString NichtLesbar =
    QStringLiteral("Die XML-Daten konnten nicht gelesen werden (nicht wohlgeformt oder falsches Wurzelelement).");
// Standard error of a successful test transmission. batchlauf fills @TICKET@ from the real output
// through a pattern, and @PDF@ with the protocol path inside the program folder.
const QString Erfolg = QStringLiteral(
    "Hinweis: Testsendung erfolgreich. Eine Testsendung hat keine steuerliche Wirkung: die Anmeldung gilt nicht als "
    "abgegeben.\r\n\r\nUmsatzsteuervoranmeldung 01/2025\r\nVorauszahlung 1.540,60 € (Kz83)\r\nTransferticket : "
    "@TICKET@\r\n\r\nDas Übertragungsprotokoll befindet sich im Verzeichnis :\r\n@PDF@\r\n\r\nSimulation: Die Daten "
    "wurden nicht an das Finanzamt übertragen.\n");
} // namespace

void TestRobustFehlerinjektion::batchlauf_data()
{
    // The fehler column is the ERICSIM_FEHLER value as Name=Number pairs, with commas between
    // pairs. The code column is the program's expected exit code.
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("standardfehler"); // exactly; @PDF@ stands for the protocol's path
    QTest::addColumn<QStringList>("log");        // in this order, see Pruefung::LogMuster
    QTest::addColumn<QString>("ericLog");        // a line of the simulator's own log

    // These two strings are the batch subcommands. check runs with nothing on standard input;
    // test-send needs the PIN.
    const QString test = QStringLiteral("test-send");
    const QString check = QStringLiteral("check");

    // A failed start is reported with its own number and text; no ERiC call follows it.
    QTest::newRow("EricInitialisiere")
        << check << false << QStringLiteral("EricInitialisiere=610001001") << 20
        << QStringLiteral("Fehler: ERiC konnte nicht gestartet werden. Fehlernummer : 610001001\r\nMeldung : ")
            + Fehlerhaft + QLatin1Char('\n')
        << QStringList{QStringLiteral("T|:)|Ermittle Fehlertext anhand ID:610001001"),
                       QStringLiteral("T|:@|ERiC konnte nicht gestartet werden. Fehlernummer : 610001001"),
                       QStringLiteral("T|:)|Programm wird beendet")}
        << QString();
    // The failure comes only when ERiC is shut down after a successful send. Exit code 0 and the
    // success text stay, and only the simulator log records the failure.
    QTest::newRow("EricBeende") << test << false << QStringLiteral("EricBeende=610001001") << 0 << Erfolg
                                << QStringList{QStringLiteral("T|:)|Testsendung abgeschlossen"),
                                               QStringLiteral("T|:)|Programm wird beendet")}
                                << QStringLiteral("EricBeende(): Fehler 610001001");
    // Only asked after another failure; its own failure gives the fixed text.
    QTest::newRow("EricHoleFehlerText")
        << test << false << QStringLiteral("EricBearbeiteVorgang=610101278,EricHoleFehlerText=610001001") << 7
        << QStringLiteral("Fehler: Bei der Ausführung der Übertragung ist ein Fehler aufgetreten. ID : 610101278\n\r")
            + NichtErreichbar
            + QStringLiteral("\nFehler: Es ist ein Fehler bei der Übertragung aufgetreten.\r\nFehlernummer : "
                             "610101278\r\nMeldung : Fehlerbezeichnung unbekannt\n")
        << QStringList{QStringLiteral("T|:)|Ermittle Fehlertext anhand ID:610101278"),
                       QStringLiteral("T|:@|Fehler bei der Übertragung an das Finanzamt. Fehlernummer : 610101278"),
                       QStringLiteral("F|               Meldung : Fehlerbezeichnung unbekannt"),
                       QStringLiteral("T|:)|Testsendung abgeschlossen"), QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricHoleFehlerText(610101278): Fehler 610001001");
    // Exits with 20, like a failed start. The log still closes the list step and shows the program
    // ending by itself.
    QTest::newRow("EricHoleFinanzamtLandNummern")
        << check << false << QStringLiteral("EricHoleFinanzamtLandNummern=610001001") << 20
        << QStringLiteral("Fehler: Fehler beim Laden der Länderliste\r\nFehlernummer : 610001001\r\nMeldung : ")
            + Fehlerhaft + QLatin1Char('\n')
        << QStringList{QStringLiteral("T|:)|Ermittle Länderliste über ERiC"),
                       QStringLiteral("T|:@|Fehler bei der Ermittlung der Länderliste : 610001001"),
                       QStringLiteral("F|   Meldung : ") + Fehlerhaft,
                       QStringLiteral("T|:)|Ermittlung der Länderliste abgeschlossen"),
                       QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricHoleFinanzamtLandNummern(): Fehler 610001001");
    // The simulator log names Land 91, so the state list was fetched before this call failed. With
    // zero offices found, the step still logs its closing line.
    QTest::newRow("EricHoleFinanzaemter")
        << check << false << QStringLiteral("EricHoleFinanzaemter=610001001") << 20
        << QStringLiteral("Fehler: Fehler bei der Ermittlung der Finanzämter\r\nFehlernummer : 610001001\r\nMeldung : ")
            + Fehlerhaft + QLatin1Char('\n')
        << QStringList{QStringLiteral("T|:@|Fehler bei der Ermittlung der Finanzämter. FehlerNr. : 610001001"),
                       QStringLiteral("F|           Meldung : ") + Fehlerhaft,
                       QStringLiteral("T|:)|Erstellen der Finanzämterliste abgeschlossen. Gefunden :0"),
                       QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricHoleFinanzaemter(Land 91): Fehler 610001001");
    // This row expects exit code 0 even though the error is printed on standard error and logged.
    QTest::newRow("EricHoleFinanzamtsdaten")
        << check << false << QStringLiteral("EricHoleFinanzamtsdaten=610001001") << 0
        << QStringLiteral("Fehler: Fehler beim Laden der Finanzamtsdaten\r\nFehlernummer : 610001001\r\nMeldung : ")
            + Fehlerhaft + QLatin1Char('\n')
        << QStringList{QStringLiteral("T|:@|Fehler bei der Ermittlung der Finanzamtsdaten : 610001001"),
                       QStringLiteral("F|   Meldung : ") + Fehlerhaft,
                       QStringLiteral("T|:)|Ermittlung der Finanzamtsdaten abgeschlossen"),
                       QStringLiteral("T|:)|Finanzamtdaten laden beendet"),
                       QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricHoleFinanzamtsdaten(Finanzamt 9181): Fehler 610001001");
    // Header refused: its number and text in the log and on standard error.
    QTest::newRow("EricCreateTH")
        << test << false << QStringLiteral("EricCreateTH=610301006") << 6
        << QStringLiteral(
               "Fehler: Bei der Erstellung des Headers ist ein Fehler aufgetreten.\r\nFehlernummer : 610301006\r\n"
               "Meldung : ")
            + NichtLesbar + QLatin1Char('\n')
        << QStringList{QStringLiteral("T|:)|Erstelle Header"),
                       QStringLiteral("T|:@|Bei der Erstellung des Headers ist ein Fehler aufgetreten. ID : 610301006"),
                       QStringLiteral("T|:@|Fehler beim Erstellen der XML-Exportdatei"),
                       QStringLiteral("T|:)|Ermittle Fehlertext anhand ID:610301006"),
                       QStringLiteral("F|               Fehlernummer : 610301006"),
                       QStringLiteral("F|               Meldung : ") + NichtLesbar,
                       QStringLiteral("T|:)|Testsendung abgeschlossen"),
                       QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricCreateTH(ElsterAnmeldung, UStVA, send-Auth, Testmerker 700000004): Fehler 610301006");
    // Standard error carries the server text twice: once from the failed call and once from the
    // closing report. The simulator log line is matched with contains, so only its beginning is
    // given.
    QTest::newRow("EricBearbeiteVorgang")
        << test << false << QStringLiteral("EricBearbeiteVorgang=610101278") << 7
        << QStringLiteral("Fehler: Bei der Ausführung der Übertragung ist ein Fehler aufgetreten. ID : 610101278\n\r")
            + NichtErreichbar
            + QStringLiteral("\nFehler: Es ist ein Fehler bei der Übertragung aufgetreten.\r\nFehlernummer : "
                             "610101278\r\nMeldung : ")
            + NichtErreichbar + QLatin1Char('\n')
        << QStringList{QStringLiteral("T|:)|Bearbeite Vorgang"),
                       QStringLiteral("T|:)|Übertragung fehlgeschlagen. ID:610101278"),
                       QStringLiteral("F|") + NichtErreichbar,
                       QStringLiteral("T|:@|Fehler bei der Übertragung an das Finanzamt. Fehlernummer : 610101278"),
                       QStringLiteral("F|               Meldung : ") + NichtErreichbar,
                       QStringLiteral("T|:)|Testsendung abgeschlossen"),
                       QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricBearbeiteVorgang(UStVA_2025, Flags 38");
    // The handle's own error is reported with its text; no public key is asked for without a handle.
    QTest::newRow("EricGetHandleToCertificate")
        << test << false << QStringLiteral("EricGetHandleToCertificate=610201105") << 5
        << QStringLiteral(
               "Fehler: Das Zertifikat kann nicht geöffnet werden.\r\nFehlernummer : 610201105\r\nMeldung : ")
            + ZertifikatPfad + QLatin1Char('\n')
        << QStringList{QStringLiteral("T|:@|Fehler beim Öffnen des Zertifikats. Fehler-Nr. : 610201105"),
                       QStringLiteral("T|:)|Ermittle Fehlertext anhand ID:610201105"),
                       QStringLiteral("F|               Fehlernummer : 610201105"),
                       QStringLiteral("F|               Meldung : ") + ZertifikatPfad,
                       QStringLiteral("T|:)|Testsendung abgeschlossen"),
                       QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("/Demo-Zertifikat.pfx): Fehler 610201105");
    // Closing the certificate handle fails after a finished send. Exit code 0 and the success text
    // stay unchanged.
    QTest::newRow("EricCloseHandleToCertificate")
        << test << false << QStringLiteral("EricCloseHandleToCertificate=610001001") << 0 << Erfolg
        << QStringList{QStringLiteral("T|:)|Testsendung abgeschlossen"), QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricCloseHandleToCertificate(Handle 1): Fehler 610001001");
    // The message is indented by 20 spaces in the first log line and by 15 in the later one.
    // Standard error shows an error followed by a warning for the same number.
    QTest::newRow("EricGetPublicKey")
        << test << false << QStringLiteral("EricGetPublicKey=610201111") << 5
        << QStringLiteral("Fehler: Bei der Erstellung des Public Keys ist ein Fehler aufgetreten. ID : 610201111\n\r")
            + Pkcs12 + QStringLiteral("\nWarnung: Fehler : 610201111\n\r") + Pkcs12 + QLatin1Char('\n')
        << QStringList{QStringLiteral("T|:)|Hole Public Key"),
                       QStringLiteral("T|:@|Public Key holen fehlgeschlagen. ID:610201111"),
                       QStringLiteral("F|") + QString(20, QLatin1Char(' ')) + Pkcs12,
                       QStringLiteral("T|:@|Fehler beim Erfassen des Public-Key. Fehler-Nr. : 610201111"),
                       QStringLiteral("T|:)|Ermittle Fehlertext anhand ID:610201111"),
                       QStringLiteral("T|:@|Fehler : 610201111"),
                       QStringLiteral("F|") + QString(15, QLatin1Char(' ')) + Pkcs12,
                       QStringLiteral("T|:)|Testsendung abgeschlossen"),
                       QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricGetPublicKey(Handle 1): Fehler 610201111");
    // Proxy failures end the transmission with ERiC's number and text.
    QTest::newRow("EricEinstellungSetzen")
        << test << true << QStringLiteral("EricEinstellungSetzen=610001861") << 1
        << QStringLiteral("Fehler: Die Proxy-Einstellungen können nicht an ERiC übergeben werden.\r\nFehlernummer : "
                          "610001861\r\nMeldung : Der Wert der Einstellung ist ungültig.\n")
        << QStringList{QStringLiteral("T|:@|Fehler beim Setzen der Proxy-Einstellungen"),
                       QStringLiteral("F|               Fehlernummer : 610001861"),
                       QStringLiteral("F|               Meldung : Der Wert der Einstellung ist ungültig."),
                       QStringLiteral("T|:)|Testsendung abgeschlossen"), QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricEinstellungSetzen(http.proxy_auth = \"any\"): Fehler 610001861");
    // Runs without proxy settings, yet the reset call is still made and its failure gives exit 1,
    // the same as a failed set.
    QTest::newRow("EricEinstellungZuruecksetzen")
        << test << false << QStringLiteral("EricEinstellungZuruecksetzen=610001860") << 1
        << QStringLiteral("Fehler: Die Proxy-Einstellungen können nicht an ERiC übergeben werden.\r\nFehlernummer : "
                          "610001860\r\nMeldung : Der Name der Einstellung ist ungültig.\n")
        << QStringList{QStringLiteral("T|:@|Fehler beim Setzen der Proxy-Einstellungen"),
                       QStringLiteral("F|               Fehlernummer : 610001860"),
                       QStringLiteral("F|               Meldung : Der Name der Einstellung ist ungültig."),
                       QStringLiteral("T|:)|Testsendung abgeschlossen"), QStringLiteral("T|:)|Programm wird beendet")}
        << QStringLiteral("EricEinstellungZuruecksetzen(http.proxy_auth): Fehler 610001860");
}

// One program run per row. Checked in order: a clean standard error, the exit code, the exact text
// with the ticket masked, the log lines, the simulator log, and whether an answer file exists.
void TestRobustFehlerinjektion::batchlauf()
{
    QFETCH(QString, aktion);
    QFETCH(bool, proxy);
    QFETCH(QString, fehler);
    QFETCH(int, code);
    QFETCH(QString, standardfehler);
    QFETCH(QStringList, log);
    QFETCH(QString, ericLog);

    // A new Aufbau per row. Proxy settings are written before the run so the program reads them
    // when it starts.
    Aufbau aufbau;
    if (proxy)
        QVERIFY(aufbau.SchreibeEinstellungen(aufbau.EinstellungenMit("Proxy", ProxyEinstellungen())));
    // The failure spec reaches the program only through this environment list. check gets no
    // standard input. Proxy rows give the PIN line and then the password line. All other rows go
    // through Testsendung with the PIN only.
    const QStringList umgebung{QStringLiteral("ERICSIM_FEHLER=") + fehler};
    // Without a keychain the proxy password comes from the line after the PIN.
    const auto e = aktion == QLatin1String("check") ? aufbau.Batch({QStringLiteral("--batch"), aktion}, {}, umgebung)
        : proxy ? aufbau.Batch({QStringLiteral("--batch"), aktion, QStringLiteral("--pin-stdin"),
                                QStringLiteral("--proxy-password-stdin")},
                               "123456\nProxy-Passwort\n", umgebung)
                : aufbau.Testsendung("123456\n", umgebung);

    // Standard error must first pass Pruefung::OhneBefund. On failure the whole output is printed.
    QVERIFY2(Pruefung::OhneBefund(e.stderr_), qPrintable(e.stderr_));
    QCOMPARE(e.code, code);
    // Path substituted for @PDF@, e.g. the program folder followed by /PDF/2025-01.PDF.
    const QString protokoll = aufbau.programm.ordner + QStringLiteral("/PDF/2025-01.PDF");
    // The ticket of a transmission is ERiC's own: only its documented form is compared.
    QString gelesen = e.stderr_;
    // Matches "eh", then three digits, then 27 characters from 0-9 and a-z without l: 32
    // characters in all. Every match, not only the first, becomes @TICKET@.
    gelesen.replace(QRegularExpression(QStringLiteral("eh[0-9]{3}[0-9a-km-z]{27}")), QStringLiteral("@TICKET@"));
    // replace works in place, so it runs on a copy of the expected text.
    QCOMPARE(gelesen, QString(standardfehler).replace(QStringLiteral("@PDF@"), protokoll));
    // A transmission that failed closes with the failure mark.
    if (code != 0)
        log.replaceInStrings(QStringLiteral("T|:)|Testsendung abgeschlossen"),
                             QStringLiteral("T|:@|Testsendung abgeschlossen"));
    // FehltImLog returns an empty string when all expected lines are found. Otherwise it names
    // what is missing, and the full log is printed with it.
    const QString programmlog = aufbau.Log();
    const QString fehlt = Pruefung::FehltImLog(programmlog, log);
    QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt + QStringLiteral("\n--- Log:\n") + programmlog));
    // Only the EricInitialisiere row leaves this empty, matching its comment that no ERiC call
    // follows a failed start.
    if (!ericLog.isEmpty())
        QVERIFY2(aufbau.EricLog().contains(ericLog), qPrintable(aufbau.EricLog()));
    // Only a transmission ERiC accepted leaves an answer.
    QCOMPARE(aufbau.Da(QStringLiteral("XML/R_2025-01.XML")), aktion == QLatin1String("test-send") && code == 0);
}

namespace {
// The simulator loaded from a program folder of its own, with an adapter on top, as the window uses it.
struct Simulator {
    // Declared first, so it is destroyed last. The adapter, declared last, goes first, before the
    // log, dialogs and table it was built on.
    QTemporaryDir ordner;
    ElsterERiC bibliothek;
    // Held by pointer because it needs the Umgebung that only Lade builds.
    std::unique_ptr<ProgrammLog> log;
    // Records each box the adapter opens. The tests compare its Aufrufe list against the expected
    // title and text.
    DialogeSkript dialoge;
    // Function table held by value. pufferfunktionen replaces entries here after the adapter is
    // built and expects the adapter's calls to go through them.
    EricFunktionen tabelle;
    std::unique_ptr<EricAdapter> adapter;

    // Stops at the first failing step and returns false. Callers print bibliothek.Status() on
    // failure.
    bool Lade()
    {
        // The library is copied as libericsim.so into the fresh folder, with a plugins subfolder
        // beside it, before the folder is loaded.
        if (!QFile::copy(QStringLiteral(ERICSIM_DATEI), ordner.path() + QStringLiteral("/libericsim.so"))
            || !QDir(ordner.path()).mkdir(QStringLiteral("plugins")) || !bibliothek.Lade(ordner.path()))
            return false;
        // Program folder and a subfolder path of it. The same Umgebung goes to both the log and
        // the adapter.
        const Umgebung umgebung{ordner.path(), ordner.path() + QStringLiteral("/tamrel-elster")};
        log = std::make_unique<ProgrammLog>(umgebung);
        log->setzeFName(QStringLiteral("2025-01"));
        tabelle = bibliothek.Funktionen();
        adapter = std::make_unique<EricAdapter>(tabelle, *log, dialoge, umgebung);
        // Succeeds only if initialisation returns 0. Injektion comes after Lade in every test, so
        // the start itself never fails here.
        return adapter->InitialisiereEric() == 0;
    }
    // Reads the whole log as Latin-1. A missing file yields an empty string, so the contains
    // checks fail instead of crashing.
    QString Log() const
    {
        QFile f(log->Logdatei());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Shuts ERiC down only if Lade got as far as creating the adapter. This runs before any member
    // is destroyed.
    ~Simulator()
    {
        if (adapter)
            adapter->BeendeEric();
    }
};

// Sets ERICSIM_FEHLER for the lifetime of the guard; the simulator reads it at every call.
struct Injektion {
    // Set in this process, since the simulator is loaded here.
    explicit Injektion(const QByteArray& aWert) { qputenv("ERICSIM_FEHLER", aWert); }
    // Unset afterwards so later tests in the same process start without a failure.
    ~Injektion() { qunsetenv("ERICSIM_FEHLER"); }
};

// The tax office of the demo settings, selected as the window would.
bool WaehleDemoFinanzamt(EricAdapter& aAdapter, Felder& aFelder)
{
    // Fetches the state list first, as the window does, and then selects state 91.
    if (GetLaenderAction(aAdapter, aFelder) != 0)
        return false;
    // Picks the entry with number 91. If the number appears twice, the last match wins; if it is
    // missing, the index keeps the value Felder gave it.
    for (qsizetype i = 0; i < aFelder.FALandListe.size(); ++i)
        if (aFelder.FALandListe[i].Nummer == 91)
            aFelder.FALandIndex = int(i);
    // The office list is built for the state selected above.
    if (GetAemterAction(aAdapter, aFelder) != 0)
        return false;
    for (qsizetype i = 0; i < aFelder.FAFinanzamtListe.size(); ++i)
        if (aFelder.FAFinanzamtListe[i].Nummer == 9181)
            aFelder.FAFinanzamtIndex = int(i);
    // Returns true only if the office index is non-negative. If 9181 was never found, this depends
    // on the starting value in Felder.
    return aFelder.FAFinanzamtIndex >= 0;
}
} // namespace

// Not reachable in batch mode (the button "berechnen" only): through the adapter on the simulator.
void TestRobustFehlerinjektion::steuernummerBerechnen()
{
    // ERiC starts and the office is chosen before the failure is set, so only the number
    // conversion is hit.
    Simulator sim;
    QVERIFY2(sim.Lade(), qPrintable(sim.bibliothek.Status()));
    Felder felder;
    QVERIFY(WaehleDemoFinanzamt(*sim.adapter, felder));
    felder.FASteuernummerEdit = QStringLiteral("181/815/08155");
    // Filled in advance so the test can show that a failed calculation clears it.
    felder.FAElsterSteuernummerEdit = QStringLiteral("9181081508155");
    const Injektion injektion("EricMakeElsterStnr=610001034");
    // The click handler returns the injected number itself.
    QCOMPARE(FASteuernummerEditClickBtn(*sim.adapter, felder), 610001034);
    QVERIFY(felder.FAElsterSteuernummerEdit.isEmpty());
    const QString text = QStringLiteral("Ungültige Steuernummer.");
    // Exactly one box, titled Fehler. Its text is the ID and the simulator's text, joined by \n\r.
    QCOMPARE(sim.dialoge.Aufrufe,
             (QList<DialogeSkript::Aufruf>{
                 {QStringLiteral("Fehler"),
                  QStringLiteral("Fehler beim Ermitteln der Steuernummer. ID : 610001034\n\r") + text}}));
    // These lines must appear in this order: the calculation step, the text lookup, and the error
    // line.
    const QString fehlt =
        Pruefung::FehltImLog(sim.Log(),
                             {QStringLiteral("T|:)|Berechne Elster-Steuernummer"),
                              QStringLiteral("T|:)|Ermittle Fehlertext anhand ID:610001034"),
                              QStringLiteral("T|:@|Fehler beim Ermitteln der Steuernummer. ID : 610001034")});
    QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt + QLatin1Char('\n') + sim.Log()));
    // The simulator's text reaches the log as well as the box.
    QVERIFY(sim.Log().contains(text));
}

// Only the window's "Zertifikat prüfen" asks for the certificate's properties.
void TestRobustFehlerinjektion::zertifikatPruefen()
{
    Simulator sim;
    QVERIFY2(sim.Lade(), qPrintable(sim.bibliothek.Status()));
    // The demo certificate with PIN 123456 is used, so only the injected number decides the
    // result.
    const QString zertifikat = Aufbau::DemoOrdner() + QStringLiteral("/Zertifikat/Demo-Zertifikat.pfx");
    const Injektion injektion("EricHoleZertifikatEigenschaften=610201106");
    const Zertifikatspruefung p = sim.adapter->CheckZertifikat(zertifikat, QStringLiteral("123456"));
    // The injected failure turns into the verdict NichtGueltig, carrying its number, with no
    // expiry date.
    QCOMPARE(p.Ergebnis, Zertifikatspruefung::Urteil::NichtGueltig);
    QCOMPARE(p.Fehler, 610201106);
    QVERIFY(!p.GueltigBis.isValid());
    // A wrong PIN says nothing of the certificate itself.
    const QString box = TexteEric::PinFalschNichtGeprueft + QStringLiteral("610201106]\r\neSigner: Falsche PIN.");
    QCOMPARE(sim.dialoge.Aufrufe, (QList<DialogeSkript::Aufruf>{{QStringLiteral("Fehler"), box}}));
    // The log needs both the failure mark and the same prefixed text as the box.
    QVERIFY2(sim.Log().contains(QStringLiteral(":@  ")), qPrintable(sim.Log()));
    QVERIFY2(sim.Log().contains(TexteEric::PinFalschNichtGeprueft + QStringLiteral("610201106]")),
             qPrintable(sim.Log()));
}

// The three buffer calls return no error number the simulator could inject; a table with one of them
// replaced shows that a failing buffer call ends in an ERiC error or an empty answer, not a crash.
namespace {
// Global because the replacement below has no context argument. pufferfunktionen stores the real
// function here before swapping it out.
EricRueckgabepufferFreigebenFn EchtesFreigeben = nullptr;
// Stands in for buffer creation and returns no buffer.
EricRueckgabepufferHandle ERIC_AUFRUF KeinPuffer()
{
    return nullptr;
}
// Stands in for reading a buffer and returns no content.
const char* ERIC_AUFRUF KeinInhalt(EricRueckgabepufferHandle)
{
    return nullptr;
}
// Frees the buffer for real and then reports a failure number.
int32_t ERIC_AUFRUF FreigebenMitFehler(EricRueckgabepufferHandle aPuffer)
{
    EchtesFreigeben(aPuffer);
    return 610001222;
}
} // namespace

void TestRobustFehlerinjektion::pufferfunktionen_data()
{
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<int>("ergebnis"); // of GetLaenderAction
    QTest::addColumn<int>("laender");  // entries in the state list
    QTest::addColumn<int>("boxen");
    // No buffer is a NULL where ERiC takes none.
    QTest::newRow("EricRueckgabepufferErzeugen")
        << QStringLiteral("EricRueckgabepufferErzeugen") << 610001526 << 0 << 1;
    // With no content, the list stays empty, yet the call returns 0 and opens no box.
    QTest::newRow("EricRueckgabepufferInhalt") << QStringLiteral("EricRueckgabepufferInhalt") << 0 << 0 << 0;
    // The 19 states survive a failed release, so the list is read before the buffer is freed, and
    // no box is opened.
    QTest::newRow("EricRueckgabepufferFreigeben") << QStringLiteral("EricRueckgabepufferFreigeben") << 0 << 19 << 0;
}

void TestRobustFehlerinjektion::pufferfunktionen()
{
    QFETCH(QString, funktion);
    QFETCH(int, ergebnis);
    QFETCH(int, laender);
    QFETCH(int, boxen);
    Simulator sim;
    QVERIFY2(sim.Lade(), qPrintable(sim.bibliothek.Status()));
    // Set before any entry is replaced, so FreigebenMitFehler can still reach the real release.
    EchtesFreigeben = sim.tabelle.EricRueckgabepufferFreigeben;
    // Only the entry named by the row is replaced; the other two stay real.
    if (funktion == QLatin1String("EricRueckgabepufferErzeugen"))
        sim.tabelle.EricRueckgabepufferErzeugen = KeinPuffer;
    else if (funktion == QLatin1String("EricRueckgabepufferInhalt"))
        sim.tabelle.EricRueckgabepufferInhalt = KeinInhalt;
    else
        sim.tabelle.EricRueckgabepufferFreigeben = FreigebenMitFehler;
    Felder felder;
    // Runs on an empty Felder, so the state count comes only from this call.
    QCOMPARE(GetLaenderAction(*sim.adapter, felder), ergebnis);
    QCOMPARE(felder.FALandListe.size(), laender);
    QCOMPARE(sim.dialoge.Aufrufe.size(), boxen);
    // In every row the step still logs its closing line.
    QVERIFY(sim.Log().contains(QStringLiteral("Ermittlung der Länderliste abgeschlossen")));
}

// Runs the test without a GUI. The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_GUILESS_MAIN(TestRobustFehlerinjektion)
#include "test_robust_fehlerinjektion.moc"
