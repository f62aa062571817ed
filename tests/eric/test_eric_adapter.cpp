// The ERiC adapter against a table of fake functions (every answer and error number under the test's
// control), and once against the simulator loaded from a program folder like the real library.

#include "basis/ElsterFehler.h"
#include "eric/EricAntworten.h"
#include "eric/EricBibliothek.h"
#include "eric/Texte.h"
#include "support/EricUmfeld.h"

#include <cstddef>

using namespace Qt::StringLiterals;
using namespace EricTest;
using Aufrufe = QList<DialogeSkript::Aufruf>;
using Zeilen = QList<QByteArray>;

namespace {
// Turns every field of the tax-office record into a "Name=value" line, so a failing QCOMPARE
// between two records prints the lists and shows which field differs by name.
QStringList Beschreibe(const tFinanzamtsdatenstruktur& d)
{
    return {u"Version="_s + QString::number(d.Version),
            u"BUFA_NR="_s + d.BUFA_NR,
            u"Finanzamtsname="_s + d.Finanzamtsname,
            u"Ergaenzung_FAName="_s + d.Ergaenzung_FAName,
            u"Strasse="_s + d.Strasse,
            u"PLZ="_s + d.PLZ,
            u"Ort="_s + d.Ort,
            u"Telefon="_s + d.Telefon,
            u"FAX="_s + d.FAX,
            u"PLZ_Grosskunden="_s + d.PLZ_Grosskunden,
            u"PLZ_Postfach="_s + d.PLZ_Postfach,
            u"Postfach_Nr="_s + d.Postfach_Nr,
            u"BLZ_1="_s + d.BLZ_1,
            u"Kontonummer_1="_s + d.Kontonummer_1,
            u"Bankbezeichnung_1="_s + d.Bankbezeichnung_1,
            u"IBAN_1="_s + d.IBAN_1,
            u"BIC_1="_s + d.BIC_1,
            u"Kontoinhaber_1_BUFA_NR="_s + d.Kontoinhaber_1_BUFA_NR,
            u"BLZ_oertlich="_s + d.BLZ_oertlich,
            u"Kontonummer_oertlich="_s + d.Kontonummer_oertlich,
            u"Bankbezeichnung_oertlich="_s + d.Bankbezeichnung_oertlich,
            u"IBAN_oertlich="_s + d.IBAN_oertlich,
            u"BIC_oertlich="_s + d.BIC_oertlich,
            u"Kontoinhaber_oertlich_BUFA_NR="_s + d.Kontoinhaber_oertlich_BUFA_NR,
            u"Oeffnungszeiten="_s + d.Oeffnungszeiten,
            u"EMail_Adresse="_s + d.EMail_Adresse,
            u"URL="_s + d.URL,
            u"Bemerkung="_s + d.Bemerkung,
            u"Hauptstelle_BUFA_NR="_s + d.Hauptstelle_BUFA_NR,
            u"Hauptstelle_Aussenstellen="_s + d.Hauptstelle_Aussenstellen};
}

// A record with a few fields set away from their defaults: Version 9, a name, a street and a
// remark. Tests use it to see whether a call left the record as it was or reset it to a
// default-constructed one.
tFinanzamtsdatenstruktur Vorbelegt()
{
    tFinanzamtsdatenstruktur d;
    // Version 9 differs from the 3 a successful read sets and from a default record, so both an
    // overwrite and a reset show up in the comparison.
    d.Version = 9;
    d.Finanzamtsname = u"Altes Amt"_s;
    d.Strasse = u"Alte Straße 1"_s;
    d.Bemerkung = u"alt"_s;
    return d;
}

} // namespace

// The records as the library of today lays them out: print parameters version 4 without "ersteSeite",
// certificate parameters version 3 with nothing after the PIN.
static_assert(offsetof(eric_druck_parameter_t, vorschau) == sizeof(uint32_t));
// The duplex flag follows the preview flag directly, two uint32_t in, with no padding.
static_assert(offsetof(eric_druck_parameter_t, duplexDruck) == 2 * sizeof(uint32_t));
// pdfName starts after three uint32_t, rounded up to pointer alignment. With 4-byte integers and
// 8-byte pointers, 12 rounds up to 16; with 4-byte pointers it stays at 12.
static_assert(offsetof(eric_druck_parameter_t, pdfName)
              == alignof(const char*) * ((3 * sizeof(uint32_t) + alignof(const char*) - 1) / alignof(const char*)));
// The text pointers and the callback follow one another with no gap, so each offset is the one
// before plus its size.
static_assert(offsetof(eric_druck_parameter_t, fussText)
              == offsetof(eric_druck_parameter_t, pdfName) + sizeof(const char*));
static_assert(offsetof(eric_druck_parameter_t, pdfCallback)
              == offsetof(eric_druck_parameter_t, fussText) + sizeof(const char*));
static_assert(offsetof(eric_druck_parameter_t, pdfCallbackBenutzerdaten)
              == offsetof(eric_druck_parameter_t, pdfCallback) + sizeof(EricPdfCallback));
// The record ends right after the callback's user data. A further member would change sizeof and
// fail compilation here.
static_assert(sizeof(eric_druck_parameter_t)
              == offsetof(eric_druck_parameter_t, pdfCallbackBenutzerdaten) + sizeof(void*));
// The certificate handle follows the version field directly.
static_assert(offsetof(eric_verschluesselungs_parameter_t, zertifikatHandle) == sizeof(uint32_t));
// pin comes after two uint32_t rounded up to pointer alignment: 8 bytes, a multiple of both 4 and
// 8, so no padding on either pointer size.
static_assert(offsetof(eric_verschluesselungs_parameter_t, pin)
              == alignof(const char*) * ((2 * sizeof(uint32_t) + alignof(const char*) - 1) / alignof(const char*)));
// Nothing follows the PIN: the size ends at the end of the pin pointer.
static_assert(sizeof(eric_verschluesselungs_parameter_t)
              == offsetof(eric_verschluesselungs_parameter_t, pin) + sizeof(const char*));

// A Qt Test class. Each private slot is a test function, and each slot ending in _data supplies
// the rows that the slot of the same name fetches with QFETCH.
class TestEricAdapter : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function. Clearing ERICSIM_FEHLER here means no test
    // starts with a value set by the environment or by an earlier test.
    void init() { qunsetenv("ERICSIM_FEHLER"); }

    void ohneBibliothek();
    void initialisiereUndBeende_data();
    void initialisiereUndBeende();
    void holeFehlerText_data();
    void holeFehlerText();
    void meldeEricFehler_data();
    void meldeEricFehler();

    void verzeichnisFehler_data();
    void verzeichnisFehler();
    void finanzamtsdatenWalk();
    void finanzamtsdatenOhneDaten_data();
    void finanzamtsdatenOhneDaten();

    void transferHeader_data();
    void transferHeader();
    void bearbeiteVorgang_data();
    void bearbeiteVorgang();
    void pruefeVorgang_data();
    void pruefeVorgang();
    void bearbeiteVorgangFehler_data();
    void bearbeiteVorgangFehler();
    void serverAbweisung_data();
    void serverAbweisung();
    void datenartversionFehlt();
    void leseServerAntwort_data();
    void leseServerAntwort();
    void holePublicKey_data();
    void holePublicKey();
    void pinNichtAscii();
    void zertifikatEigenschaften_data();
    void zertifikatEigenschaften();
    void oeffneZertifikat_data();
    void oeffneZertifikat();
    void setProxy_data();
    void setProxy();
    void clearProxy_data();
    void clearProxy();

    void version_data();
    void version();
    void pruefModule();
    void ladenAusProgrammordner_data();
    void ladenAusProgrammordner();
    void simulatorDurchDenAdapter();
};

// ---------------------------------------------------------------------------------------------------
// Start, shutdown, error texts

void TestEricAdapter::ohneBibliothek()
{
    // Umfeld supplies the log, the dialog script and the environment the adapter needs, and holds
    // the fake library the other tests drive.
    Umfeld u;
    // A default-constructed function table, so the adapter has nothing to call.
    const EricFunktionen leer;
    EricAdapter adapter(leer, u.log, u.dialoge, u.umgebung);
    // Start and shutdown report -1 rather than throwing, while the error-text and country-list
    // lookups below throw ElsterFehler.
    QCOMPARE(adapter.InitialisiereEric(), -1);
    QCOMPARE(adapter.BeendeEric(), -1);
    QVERIFY_THROWS_EXCEPTION(ElsterFehler, adapter.HoleFehlerText(1));
    QList<Verzeichniseintrag> liste;
    QVERIFY_THROWS_EXCEPTION(ElsterFehler, adapter.ErmittleLaenderliste(liste));
}

void TestEricAdapter::initialisiereUndBeende_data()
{
    // ergebnis is what the fake EricInitialisiere returns and what InitialisiereEric must pass
    // through unchanged, including a nonzero number.
    QTest::addColumn<int>("ergebnis");
    // logOrdnerDa makes the Log folder before the start, holding a 3-byte file, to check that an
    // existing folder is kept with its contents.
    QTest::addColumn<bool>("logOrdnerDa");
    QTest::addColumn<QString>("pluginOrdner"); // made before the start; the one ERiC is handed
    QTest::newRow("gestartet, Ordner neu") << 0 << false << u"plugins2"_s;
    QTest::newRow("abgelehnt, Ordner mit Datei") << 610001082 << true << u"plugins2"_s;
    QTest::newRow("ERiC ab 42.1: plugins") << 0 << false << u"plugins"_s;
}

void TestEricAdapter::initialisiereUndBeende()
{
    QFETCH(int, ergebnis);
    QFETCH(bool, logOrdnerDa);
    QFETCH(QString, pluginOrdner);
    Umfeld u;
    const QString programm = u.umgebung.Programmordner;
    // A "plugins" folder made before the start makes the adapter hand that path to ERiC. Without
    // it, the adapter hands over "plugins2".
    if (pluginOrdner == u"plugins"_s)
        QVERIFY(QDir().mkpath(programm + u"/plugins"_s));
    if (logOrdnerDa) {
        QVERIFY(QDir().mkpath(programm + u"/Log"_s));
        // The file holds the 3 bytes "alt". The size check after the start shows the existing Log
        // folder was neither emptied nor recreated.
        QFile alt(programm + u"/Log/alt.LOG"_s);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    u.Antwort("EricInitialisiere", ergebnis);
    // Shutdown gets a nonzero number so the test can tell that BeendeEric returns the library's
    // result rather than 0.
    u.Antwort("EricBeende", 610001081);

    QCOMPARE(u.adapter.InitialisiereEric(), ergebnis);
    // The Log folder exists after the start in every row, whether it was made by the test or by
    // the adapter.
    QVERIFY(QFileInfo(programm + u"/Log"_s).isDir());
    if (logOrdnerDa)
        QCOMPARE(QFileInfo(programm + u"/Log/alt.LOG"_s).size(), 3);
    QCOMPARE(u.adapter.BeendeEric(), 610001081);

    // Exactly two library calls, in this order: no other function is called on start or shutdown.
    QCOMPARE(u.fake.Namen(), Zeilen({"EricInitialisiere", "EricBeende"}));
    // "plugins" when it is there, else "plugins2" (ERiC before 42.1).
    QCOMPARE(u.fake.Aufrufe[0].Argumente,
             Zeilen({QFile::encodeName(Nativ(programm + u"/"_s + pluginOrdner)),
                     QFile::encodeName(Nativ(programm + u"/Log"_s))}));
    QVERIFY(!QFileInfo::exists(programm + u"/plugins2"_s)); // ERiC's own folder, never made by us
    // Neither start nor shutdown writes to the program log or opens a dialog, even when the start
    // is refused.
    QCOMPARE(u.Log(), QStringList());
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
}

void TestEricAdapter::holeFehlerText_data()
{
    // antwortFehler is the error number the fake lookup returns along with antwortText.
    QTest::addColumn<int>("antwortFehler");
    QTest::addColumn<QByteArray>("antwortText");
    QTest::addColumn<QString>("erwartet");
    // With 0 the library's text comes through as it is.
    QTest::newRow("bekannt") << 0 << QByteArray("Ungültige Steuernummer.") << u"Ungültige Steuernummer."_s;
    // With a nonzero number, the buffer content "Parameter" is dropped and the fixed text
    // "Fehlerbezeichnung unbekannt" is returned instead.
    QTest::newRow("unbekannt") << 610001222 << QByteArray("Parameter") << u"Fehlerbezeichnung unbekannt"_s;
}

void TestEricAdapter::holeFehlerText()
{
    QFETCH(int, antwortFehler);
    QFETCH(QByteArray, antwortText);
    QFETCH(QString, erwartet);
    Umfeld u;
    // The key names the function together with the ID asked for, so only the lookup of 610001034
    // gets this answer.
    u.Antwort("EricHoleFehlerText:610001034", antwortFehler, antwortText);

    QCOMPARE(u.adapter.HoleFehlerText(610001034), erwartet);
    QCOMPARE(u.Log(), QStringList{u.S(u"Ermittle Fehlertext anhand ID:610001034"_s)});
    // One buffer for the one lookup.
    QCOMPARE(u.fake.PufferErzeugt, 1);
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::meldeEricFehler_data()
{
    QTest::addColumn<int>("antwortFehler");
    QTest::addColumn<QByteArray>("antwortText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("textzeilen");
    // A two-line text is split at the newline into log lines. The first line gets Blanks15 twice
    // in front, each later line gets it once.
    QTest::newRow("zweizeilig") << 0 << QByteArray("Erste Zeile\nZweite Zeile") << u"Erste Zeile\nZweite Zeile"_s
                                << QStringList{Blanks15 + Blanks15 + u"Erste Zeile"_s, Blanks15 + u"Zweite Zeile"_s};
    // A failed lookup logs the fixed text "Fehlerbezeichnung unbekannt" with the first-line
    // indentation, even though the buffer is empty.
    QTest::newRow("unbekannt") << 1 << QByteArray() << u"Fehlerbezeichnung unbekannt"_s
                               << QStringList{Blanks15 + Blanks15 + u"Fehlerbezeichnung unbekannt"_s};
}

void TestEricAdapter::meldeEricFehler()
{
    QFETCH(int, antwortFehler);
    QFETCH(QByteArray, antwortText);
    QFETCH(QString, text);
    QFETCH(QStringList, textzeilen);
    Umfeld u;
    // Registered under the bare function name, so this answer serves whatever ID is asked.
    u.Antwort("EricHoleFehlerText", antwortFehler, antwortText);

    u.adapter.MeldeEricFehler(610201106);
    // The expected log is the lookup line, the error number at level LogFehler, then the text
    // lines.
    const QStringList erwartet =
        QStringList{u.S(u"Ermittle Fehlertext anhand ID:610201106"_s), u.S(u"Fehler : 610201106"_s, LogFehler)}
        + textzeilen;
    QCOMPARE(u.Log(), erwartet);
    // The warning box joins the heading and the text with "\n\r", in that order, not "\r\n".
    QCOMPARE(u.dialoge.Aufrufe, (Aufrufe{{u"Warnung"_s, u"Fehler : 610201106\n\r"_s + text}}));
    PRUEFE_AUFGERAEUMT(u);
}

// ---------------------------------------------------------------------------------------------------
// Tax office directory and tax number

void TestEricAdapter::verzeichnisFehler_data()
{
    // art picks the call: 0 the country list, 1 the tax-office list for one state, 2 the data of
    // one tax office.
    QTest::addColumn<int>("art");
    QTest::addColumn<QByteArray>("funktion");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("box");
    // Built with the fixed clock of a fresh Umfeld.
    const Umfeld u;
    // Each row expects this lookup line twice: the error text is fetched once before the message
    // line and once after it.
    const QString fehlertext = u.S(u"Ermittle Fehlertext anhand ID:610001038"_s);
    QTest::newRow("Länderliste") << 0 << QByteArray("EricHoleFinanzamtLandNummern")
                                 << QStringList{u.S(u"Ermittle Länderliste über ERiC"_s),
                                                u.S(u"Fehler bei der Ermittlung der Länderliste : 610001038"_s,
                                                    LogFehler),
                                                fehlertext,
                                                u.K(u"   Meldung : Finanzamt unbekannt."_s),
                                                fehlertext,
                                                u.S(u"Ermittlung der Länderliste abgeschlossen"_s)}
                                 << u"Fehler beim Laden der Länderliste"_s;
    QTest::newRow("Finanzämter")
        << 1 << QByteArray("EricHoleFinanzaemter")
        << QStringList{u.S(u"Erstelle Liste der Finanzämter für : [9] - Bayern"_s),
                       u.S(u"Fehler bei der Ermittlung der Finanzämter. FehlerNr. : 610001038"_s, LogFehler),
                       fehlertext,
                       u.K(u"           Meldung : Finanzamt unbekannt."_s),
                       fehlertext,
                       u.S(u"Erstellen der Finanzämterliste abgeschlossen. Gefunden :0"_s)}
        << u"Fehler bei der Ermittlung der Finanzämter"_s;
    QTest::newRow("Finanzamtsdaten") << 2 << QByteArray("EricHoleFinanzamtsdaten")
                                     << QStringList{u.S(u"Fehler bei der Ermittlung der Finanzamtsdaten : 610001038"_s,
                                                        LogFehler),
                                                    fehlertext, u.K(u"   Meldung : Finanzamt unbekannt."_s), fehlertext,
                                                    u.S(u"Ermittlung der Finanzamtsdaten abgeschlossen"_s)}
                                     << u"Fehler beim Laden der Finanzamtsdaten"_s;
}

void TestEricAdapter::verzeichnisFehler()
{
    QFETCH(int, art);
    QFETCH(QByteArray, funktion);
    QFETCH(QStringList, log);
    QFETCH(QString, box);
    Umfeld u;
    // A text in the buffer despite the error must not reach any list.
    u.Antwort(funktion, 610001038, "<Liste><Eintrag><Name>X</Name></Eintrag></Liste>");
    // The answer is keyed to the failing number, so both lookups of it return "Finanzamt
    // unbekannt.".
    u.Antwort("EricHoleFehlerText:610001038", 0, "Finanzamt unbekannt.");

    // The list starts with one entry so the test can tell "emptied" from "left alone": art 0 and 1
    // must empty it, while art 2 does not touch it.
    QList<Verzeichniseintrag> liste{{u"alt"_s, 1}};
    // vorher keeps an untouched copy to compare against after the call.
    const tFinanzamtsdatenstruktur vorher = Vorbelegt();
    tFinanzamtsdatenstruktur daten = vorher;
    int32_t ergebnis = 0;
    if (art == 0)
        ergebnis = u.adapter.ErmittleLaenderliste(liste);
    else if (art == 1)
        ergebnis = u.adapter.ErstelleFinanzamtsliste(9, liste, u"Bayern"_s);
    else
        ergebnis = u.adapter.HoleFinanzamtsdaten(u"9181"_s, daten);

    // The call returns the library's error number unchanged.
    QCOMPARE(ergebnis, 610001038);
    QCOMPARE(u.Log(), log);
    // This error box joins heading, number and message with "\r\n", unlike the "\n\r" of the
    // warning and transfer boxes.
    QCOMPARE(u.dialoge.Aufrufe,
             (Aufrufe{{u"Fehler"_s, box + u"\r\nFehlernummer : 610001038\r\nMeldung : Finanzamt unbekannt."_s}}));
    QCOMPARE(liste, (art == 2 ? QList<Verzeichniseintrag>{{u"alt"_s, 1}} : QList<Verzeichniseintrag>{}));
    QCOMPARE(Beschreibe(daten), Beschreibe(vorher)); // an ERiC error leaves the record as it was
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::finanzamtsdatenWalk()
{
    Umfeld u;
    // Amtsdaten is a prepared answer from the support code. The expected record below lists every
    // field it fills, and all other fields must stay at their defaults.
    u.Antwort("EricHoleFinanzamtsdaten", 0, Amtsdaten);
    tFinanzamtsdatenstruktur daten;

    // daten is default-constructed, so any field the read does not set stays empty in the
    // comparison.
    QCOMPARE(u.adapter.HoleFinanzamtsdaten(u"9181"_s, daten), 0);
    tFinanzamtsdatenstruktur e;
    // The Version comes out as 3.
    e.Version = 3;
    e.BUFA_NR = u"9181"_s;
    e.Finanzamtsname = u"Finanzamt München"_s;
    e.PLZ = u"80335"_s; // the second Hausanschrift wins, and lacking Strasse it empties it
    e.Ort = u"München"_s;
    e.PLZ_Postfach = u"80002"_s;
    e.Postfach_Nr = u"12 34"_s;
    e.Telefon = u"089 3"_s;
    e.FAX = u"089 2"_s;
    e.EMail_Adresse = u"poststelle@example.org"_s;
    e.URL = u"https://example.org"_s;
    e.Bankbezeichnung_1 = u"Bundesbank"_s;
    e.IBAN_1 = u"DE01"_s;
    e.BIC_1 = u"MARKDEF1700"_s;
    e.Bankbezeichnung_oertlich = u"Stadtsparkasse"_s;
    e.IBAN_oertlich = u"DE02"_s;
    e.Oeffnungszeiten = u"Mo-Fr 8-12\r\nDo 14-18;Fr 13-15\r\n"_s;
    QCOMPARE(Beschreibe(daten), Beschreibe(e));
    // The tax office number is handed to the library as its text bytes.
    QCOMPARE(u.fake.Aufrufe.value(0).Argumente.value(0), QByteArray("9181"));
    // A successful read logs only the closing line.
    QCOMPARE(u.Log(), QStringList{u.S(u"Ermittlung der Finanzamtsdaten abgeschlossen"_s)});
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::finanzamtsdatenOhneDaten_data()
{
    QTest::addColumn<QByteArray>("antwort");
    // Plain text, not XML.
    QTest::newRow("kein XML") << QByteArray("Finanzamt München, Deroystraße 18");
    // Well-formed XML, but without the elements the reader takes the data from.
    QTest::newRow("ohne Finanzamtsdaten")
        << QByteArray("<Antwort version=\"3\"><Name>Finanzamt München</Name></Antwort>");
    // An empty buffer.
    QTest::newRow("leer") << QByteArray();
}

void TestEricAdapter::finanzamtsdatenOhneDaten()
{
    QFETCH(QByteArray, antwort);
    Umfeld u;
    u.Antwort("EricHoleFinanzamtsdaten", 0, antwort);
    // The record starts pre-filled, so the test can see it is reset.
    tFinanzamtsdatenstruktur daten = Vorbelegt();

    // None of these answers is an error: the call returns 0 and opens no box.
    QCOMPARE(u.adapter.HoleFinanzamtsdaten(u"9181"_s, daten), 0);
    // Unlike an ERiC error, a successful call with nothing to read leaves a default-constructed
    // record. Vorbelegt's Version 9 and texts are cleared.
    QCOMPARE(Beschreibe(daten), Beschreibe({}));
    QCOMPARE(u.Log(), QStringList{u.S(u"Ermittlung der Finanzamtsdaten abgeschlossen"_s)});
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
    PRUEFE_AUFGERAEUMT(u);
}

// ---------------------------------------------------------------------------------------------------
// Transfer

void TestEricAdapter::transferHeader_data()
{
    QTest::addColumn<bool>("test");
    QTest::addColumn<int>("fehler");
    // testmerker is how the fake prints the test-marker argument: the marker text, or "(null)" for
    // a null pointer.
    QTest::addColumn<QByteArray>("testmerker");
    QTest::addColumn<QString>("dokument");
    QTest::addColumn<QString>("uebergeben"); // what ERiC gets: no namespace declarations on Elster, DatenTeil
    QTest::addColumn<QStringList>("log");
    const Umfeld u;
    const QString schlicht = u"<Elster><DatenTeil><Name>Müster</Name></DatenTeil></Elster>"_s;
    // A successful call logs exactly two lines: the start and the success.
    const QStringList erfolg{u.S(u"Erstelle Header"_s), u.S(u"Erstellung des Headers erfolgreich"_s)};
    QTest::newRow("Testübertragung") << true << 0 << QByteArray("700000004") << schlicht << schlicht << erfolg;
    // A real transmission passes no test marker at all: a null pointer, not an empty text.
    QTest::newRow("echte Übertragung") << false << 0 << QByteArray("(null)") << schlicht << schlicht << erfolg;
    // The default namespace on Elster and the prefixed declaration on DatenTeil are removed. The
    // declaration line, DatenTeil's id attribute, the namespace on the nested element A and the
    // "ß" stay as they were.
    QTest::newRow("Namensräume entfernt")
        << true << 0 << QByteArray("700000004")
        << u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"
           u"<DatenTeil xmlns:x='urn:x' id=\"d\"><Nutzdaten><A xmlns=\"urn:a\">ß</A></Nutzdaten></DatenTeil></Elster>"_s
        << u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Elster>"
           u"<DatenTeil id=\"d\"><Nutzdaten><A xmlns=\"urn:a\">ß</A></Nutzdaten></DatenTeil></Elster>"_s
        << erfolg;
    // On refusal the log ends with the error line at LogFehler level; no success line follows.
    QTest::newRow("abgelehnt")
        << true << 610301006 << QByteArray("700000004") << schlicht << schlicht
        << QStringList{u.S(u"Erstelle Header"_s),
                       u.S(u"Bei der Erstellung des Headers ist ein Fehler aufgetreten. ID : 610301006"_s, LogFehler)};
}

void TestEricAdapter::transferHeader()
{
    QFETCH(bool, test);
    QFETCH(int, fehler);
    QFETCH(QByteArray, testmerker);
    QFETCH(QString, dokument);
    QFETCH(QString, uebergeben);
    QFETCH(QStringList, log);
    Umfeld u;
    // The document the fake returns on success: the input with a TransferHeader inserted.
    const QByteArray mitHeader =
        "<Elster><TransferHeader version=\"11\"/><DatenTeil><Name>Müster</Name></DatenTeil></Elster>";
    // On failure the fake returns other text in the buffer, which must not replace the caller's
    // document.
    u.Antwort("EricCreateTH", fehler, fehler == 0 ? mitHeader : QByteArray("Fehler im Dokument"));

    QString xml = dokument;
    QCOMPARE(u.adapter.ErstelleTransferHeader(xml, test, u"ElsterAnmeldung"_s, u"58213"_s, u"UStVA"_s,
                                              u"Tamrel ElStEr V3.10.3.0"_s),
             fehler);
    // The document is replaced by the library's result only when the call returns 0; on error the
    // caller keeps the input.
    QCOMPARE(xml, fehler == 0 ? QString::fromUtf8(mitHeader) : dokument);

    const Zeilen argumente = u.fake.AufrufeVon("EricCreateTH").value(0).Argumente;
    // The fake records ten arguments. The first nine are compared here and below; the tenth is
    // not.
    QCOMPARE(argumente.size(), 10);
    QCOMPARE(argumente.mid(0, 6),
             Zeilen({uebergeben.toUtf8(), "ElsterAnmeldung", "UStVA", "send-Auth", testmerker, "58213"}));
    // QVERIFY2 prints the vendor argument if it does not start as expected.
    QVERIFY2(argumente[6].startsWith("Tamrel Software GmbH; "), argumente[6].constData());
    // Every char text is UTF-8: "ß" as its two bytes.
    QCOMPARE(argumente[6],
             QByteArray("Tamrel Software GmbH; Hauptstra\xC3\x9F"
                        "e 1; 10115 Berlin"));
    // No transport key: the public key belongs to other procedures.
    QCOMPARE(argumente.mid(7, 2), Zeilen({"Tamrel ElStEr V3.10.3.0", "(null)"}));
    QCOMPARE(u.Log(), log);
    // A successful or refused header creation opens no dialog.
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::bearbeiteVorgang_data()
{
    QTest::addColumn<bool>("signiert");
    QTest::addColumn<bool>("duplex");
    // zertifikat is the fake's printout of the certificate parameters: version, handle and PIN, or
    // "(null)" when none are passed.
    QTest::addColumn<QByteArray>("zertifikat");
    // druck is the fake's printout of the print parameters. Version 4 with no preview and no
    // callback; only the duplex flag follows the test's argument.
    QTest::addColumn<QByteArray>("druck");
    QTest::newRow("unsigniert, einseitig")
        << false << false << QByteArray("(null)")
        << QByteArray("version=4 vorschau=0 duplexDruck=0 pdfCallback=(null) benutzerdaten=(null)");
    QTest::newRow("signiert, duplex")
        << true << true << QByteArray("version=3 handle=4711 pin=123456")
        << QByteArray("version=4 vorschau=0 duplexDruck=1 pdfCallback=(null) benutzerdaten=(null)");
}

void TestEricAdapter::bearbeiteVorgang()
{
    QFETCH(bool, signiert);
    QFETCH(bool, duplex);
    QFETCH(QByteArray, zertifikat);
    QFETCH(QByteArray, druck);
    Umfeld u;
    const QByteArray rueckgabe =
        "<EricBearbeiteVorgang xmlns=\"http://www.elster.de/EricXML/1.1/EricBearbeiteVorgang\"><Erfolg><Telenummer>T1N"
        "</Telenummer></Erfolg><Transfers><Transfer><TransferTicket>eh123abcdefghijkmnopqrstuvwxyz01</TransferTicket>"
        "</Transfer></Transfers></EricBearbeiteVorgang>";
    // Two texts: the first fills the result buffer, the second the server-answer buffer.
    u.Antwort("EricBearbeiteVorgang", 0, rueckgabe, "<Elster/>");
    // Version 3, handle 4711, PIN "123456": the values the signed row expects to see printed.
    const eric_verschluesselungs_parameter_t parameter{3, 4711, "123456"};

    QString xml = u"<Elster>Müster</Elster>"_s;
    // server starts non-empty, so the test sees it overwritten by the server answer.
    QString server = u"alt"_s;
    // Unsigned rows pass a null certificate pointer; the last argument is the optional
    // out-parameter for the server answer.
    QCOMPARE(u.adapter.BearbeiteVorgang(xml, signiert ? &parameter : nullptr, u"2024-01"_s, u"UStVA_2024"_s, duplex,
                                        &server),
             0);
    // On success the document is replaced by the library's result, here the XML with the ticket.
    QCOMPARE(xml, QString::fromUtf8(rueckgabe));
    QCOMPARE(server, u"<Elster/>"_s);

    const Zeilen a = u.fake.AufrufeVon("EricBearbeiteVorgang").value(0).Argumente;
    QCOMPARE(a.size(), 10);
    // The PDF path is the program folder, then "PDF", then the first text argument with ".PDF"
    // added: "2024-01" gives ".../PDF/2024-01.PDF".
    const QString pdf = u.umgebung.Programmordner + u"/PDF/2024-01.PDF"_s;
    // Validate, send, print (2 + 4 + 32), never the hints flag; no transfer handle outside data retrieval.
    QCOMPARE(a.mid(0, 8),
             Zeilen({u"<Elster>Müster</Elster>"_s.toUtf8(), "UStVA_2024", "38", druck, QFile::encodeName(Nativ(pdf)),
                     "(* Tamrel Software GmbH *)", zertifikat, "(null)"}));
    // The server answer buffer is freed first, then the result buffer.
    QCOMPARE(u.fake.Freigabefolge, (QList<int>{FakeEric::PufferNummer(a[9]), FakeEric::PufferNummer(a[8])}));
    // ERiC's own return stays in the log: the ticket and what "Erfolg" holds.
    QCOMPARE(u.Log(),
             (QStringList{u.S(u"Bearbeite Vorgang"_s), u.S(u"Übertragung erfolgreich"_s),
                          u.K(u"Transferticket : eh123abcdefghijkmnopqrstuvwxyz01"_s), u.K(u"Telenummer : T1N"_s)}));
    // A successful transmission opens no dialog.
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::pruefeVorgang_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QByteArray>("antwort");
    QTest::addColumn<QStringList>("log");
    const Umfeld u;
    // Return code 0 with an empty answer: the log says neither errors nor hints were found.
    QTest::newRow("ohne Befund") << 0 << QByteArray()
                                 << QStringList{u.S(u"Prüfe Datensatz"_s),
                                                u.S(u"Prüfung abgeschlossen: keine Fehler, keine Hinweise"_s)};
    // This nonzero code returns hints: the closing line is logged at the plain level and reports
    // hints.
    QTest::newRow("Hinweise")
        << 610001003
        << QByteArray(
               "<EricBearbeiteVorgang><Hinweis><Text>Bitte prüfen: Kz 83</Text></Hinweis></EricBearbeiteVorgang>")
        << QStringList{u.S(u"Prüfe Datensatz"_s), u.S(u"Prüfung abgeschlossen: Hinweise gefunden"_s)};
    // This code is a failure: the closing line is logged at LogFehler with the ID.
    QTest::newRow("Fehler") << 610001002
                            << QByteArray("<EricBearbeiteVorgang><FehlerRegelpruefung><Text>Straße "
                                          "fehlt</Text></FehlerRegelpruefung></EricBearbeiteVorgang>")
                            << QStringList{u.S(u"Prüfe Datensatz"_s),
                                           u.S(u"Prüfung fehlgeschlagen. ID:610001002"_s, LogFehler)};
}

void TestEricAdapter::pruefeVorgang()
{
    QFETCH(int, fehler);
    QFETCH(QByteArray, antwort);
    QFETCH(QStringList, log);
    Umfeld u;
    u.Antwort("EricBearbeiteVorgang", fehler, antwort);

    // ergebnis starts as "alt" so the test sees it replaced, by an empty text in the first row.
    QString ergebnis = u"alt"_s;
    // PruefeVorgang returns the library's code unchanged, including both nonzero ones.
    QCOMPARE(u.adapter.PruefeVorgang(u"<Elster>Grüße</Elster>"_s, u"UStVA_2025"_s, ergebnis), fehler);
    // The result buffer comes back as it is for every code, hints and errors included.
    QCOMPARE(ergebnis, QString::fromUtf8(antwort));
    const Zeilen a = u.fake.AufrufeVon("EricBearbeiteVorgang").value(0).Argumente;
    QCOMPARE(a.size(), 10);
    // Validate with hints (2 + 128): no send, no print, no certificate, no transfer handle.
    QCOMPARE(a.mid(0, 8),
             Zeilen({u"<Elster>Grüße</Elster>"_s.toUtf8(), "UStVA_2025", "130", "(null)", QByteArray(), QByteArray(),
                     "(null)", "(null)"}));
    // Only one library call: even a failing check fetches no error text.
    QCOMPARE(u.fake.Namen(), Zeilen({"EricBearbeiteVorgang"}));
    QCOMPARE(u.Log(), log);
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::bearbeiteVorgangFehler_data()
{
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<QStringList>("serverzeilen");
    const Umfeld u;
    // Each server-answer block starts with this header line at LogFehler level.
    const QString servermeldung = u.S(u"Servermeldung : "_s, LogFehler);
    // An XML answer adds its Code and Text from the TransferHeader as two lines.
    QTest::newRow("XML-Antwort") << QByteArray(
        "<Elster><TransferHeader><RC><Rueckgabe><Code>610101210</Code><Text>Transferheader abgewiesen."
        "</Text></Rueckgabe></RC></TransferHeader></Elster>")
                                 << QStringList{servermeldung, u.K(u"610101210"_s),
                                                u.K(u"Transferheader abgewiesen."_s)};
    // Text that is not XML is logged as one line.
    QTest::newRow("Text") << QByteArray("Gateway Timeout") << QStringList{servermeldung, u.K(u"Gateway Timeout"_s)};
    // An answer of only blanks and line breaks adds no lines, the same as an empty one.
    QTest::newRow("nur Leerraum") << QByteArray(" \r\n\t ") << QStringList{};
    QTest::newRow("leer") << QByteArray() << QStringList{};
}

void TestEricAdapter::bearbeiteVorgangFehler()
{
    QFETCH(QByteArray, server);
    QFETCH(QStringList, serverzeilen);
    Umfeld u;
    // The result buffer holds two lines of error text; the server buffer holds the row's answer.
    u.Antwort("EricBearbeiteVorgang", 610101210, "Fehler beim Senden.\nZweite Zeile", server);

    QString xml = u"<Elster/>"_s;
    // No out-parameter for the server answer: it is still read for the log.
    QCOMPARE(u.adapter.BearbeiteVorgang(xml, nullptr, u"2024-01"_s, u"UStVA_2024"_s, false), 610101210);
    // On failure the document stays as it was passed.
    QCOMPARE(xml, u"<Elster/>"_s);
    const QStringList erwartet =
        QStringList{u.S(u"Bearbeite Vorgang"_s), u.S(u"Übertragung fehlgeschlagen. ID:610101210"_s, LogOk),
                    u.K(u"Fehler beim Senden."_s), u.K(u"Zweite Zeile"_s)}
        + serverzeilen;
    QCOMPARE(u.Log(), erwartet);
    // The box joins heading and ID to the full result text with "\n\r"; the server answer does not
    // appear in it.
    QCOMPARE(u.dialoge.Aufrufe,
             (Aufrufe{{u"Fehler"_s,
                       u"Bei der Ausführung der Übertragung ist ein Fehler aufgetreten. "
                       u"ID : 610101210\n\rFehler beim Senden.\nZweite Zeile"_s}}));
    PRUEFE_AUFGERAEUMT(u);
}

// A refusal by the server: its code and text from EricGetErrormessagesFromXMLAnswer, the NutzdatenHeader's
// where it refused, else the TransferHeader's; when ERiC cannot read the answer, the same from the answer.
void TestEricAdapter::serverAbweisung_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<int>("leseFehler");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("meldung");
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QString>("box");
    // The list holds an entry with code 0 and one with code 200001. The first row expects the box
    // to show the nonzero entry.
    const QByteArray liste = "<EricGetErrormessagesFromXMLAnswer xmlns=\"http://www.elster.de/EricXML/1.0/"
                             "EricGetErrormessagesFromXMLAnswer\"><Fehler><Code>0</Code><Meldung>ok</Meldung></Fehler>"
                             "<Fehler><Code>200001</Code><Meldung>Steuerfall abgewiesen</Meldung></Fehler>"
                             "</EricGetErrormessagesFromXMLAnswer>";
    // code and meldung are the TransferHeader's values from the fake, "0" and "angenommen". The
    // refusal shown is the list's entry with code 200001.
    QTest::newRow("NutzdatenHeader") << 610101292 << 0 << QByteArray("0") << QByteArray("angenommen") << liste
                                     << TexteEric::Serverabweisung(u"200001"_s, u"Steuerfall abgewiesen"_s);
    // An empty list with a nonzero TransferHeader code: the box shows that code and text.
    QTest::newRow("TransferHeader") << 610101210 << 0 << QByteArray("100001") << QByteArray("Header falsch")
                                    << QByteArray("<EricGetErrormessagesFromXMLAnswer/>")
                                    << TexteEric::Serverabweisung(u"100001"_s, u"Header falsch"_s);
    // The reading call fails, so the box takes code 7 and its text from the NutzdatenHeader inside
    // the server answer itself.
    QTest::newRow("ERiC liest nicht: aus der Antwort")
        << 610101292 << 610301006 << QByteArray() << QByteArray() << QByteArray()
        << TexteEric::Serverabweisung(u"7"_s, u"Aus der Antwort"_s);
}

void TestEricAdapter::serverAbweisung()
{
    QFETCH(int, fehler);
    QFETCH(int, leseFehler);
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, meldung);
    QFETCH(QByteArray, liste);
    QFETCH(QString, box);
    Umfeld u;
    // The answer carries code 0 in its TransferHeader and code 7 in its NutzdatenHeader. The third
    // row needs this to tell the two apart.
    const QByteArray server =
        "<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\"><TransferHeader version=\"11\"><TransferTicket>"
        "eh123abcdefghijkmnopqrstuvwxyz01</TransferTicket><RC><Rueckgabe><Code>0</Code><Text>ok</Text></Rueckgabe></RC>"
        "</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\"><RC><Rueckgabe><Code>7</Code>"
        "<Text>Aus der "
        "Antwort</Text></Rueckgabe></RC></NutzdatenHeader><Nutzdaten/></Nutzdatenblock></DatenTeil></Elster>";
    u.Antwort("EricBearbeiteVorgang", fehler, "Fehler im Header", server);
    // The answer of the reading function: its error number, the list text, and the ticket, code
    // and message the fake hands back.
    FakeEric::Antwort lesen;
    lesen.Fehler = leseFehler;
    lesen.Text = liste;
    lesen.Ticket = "eh123abcdefghijkmnopqrstuvwxyz01";
    lesen.Code = code;
    lesen.Meldung = meldung;
    u.fake.Antworten["EricGetErrormessagesFromXMLAnswer"] = lesen;

    QString xml = u"<Elster/>"_s;
    QString antwort;
    // The transmission's own error number is returned, not that of the reading call.
    QCOMPARE(u.adapter.BearbeiteVorgang(xml, nullptr, u"2024-01"_s, u"UStVA_2024"_s, false, &antwort), fehler);
    // The caller receives the raw server answer.
    QCOMPARE(antwort, QString::fromUtf8(server));
    // The server answer is what the reading function is given to parse.
    QCOMPARE(u.fake.AufrufeVon("EricGetErrormessagesFromXMLAnswer").value(0).Argumente.value(0), server);
    QCOMPARE(u.dialoge.Aufrufe,
             (Aufrufe{{u"Fehler"_s,
                       u"Bei der Ausführung der Übertragung ist ein Fehler aufgetreten. ID : "_s
                           + QString::number(fehler) + u"\n\r"_s + box}}));
    // The log keeps the refusing header's code and text, not the answer's XML.
    QVERIFY2(u.Log().contains(u.K(u"7"_s)) && u.Log().contains(u.K(u"Aus der Antwort"_s)),
             qPrintable(u.Log().join(u'\n')));
    PRUEFE_AUFGERAEUMT(u);
}

// 610001042 from the library: the year it cannot check and what to install, in place of its opaque text.
void TestEricAdapter::datenartversionFehlt()
{
    Umfeld u;
    u.Antwort(
        "EricVersion", 0,
        "<EricVersion xmlns=\"http://www.elster.de/EricXML/1.0/EricVersion\"><Bibliothek><Name>libericapi.so</Name>"
        "<Produktversion>42, 4, 4, 0</Produktversion><Dateiversion>1</Dateiversion></Bibliothek></EricVersion>");
    u.Antwort("EricBearbeiteVorgang", 610001042, "Die übergebene Datenartversion ist unbekannt");
    QString version;
    QCOMPARE(u.adapter.HoleVersion(version), 0);
    QString xml = u"<Elster/>"_s;
    QCOMPARE(u.adapter.BearbeiteVorgang(xml, nullptr, u"2026-01"_s, u"UStVA_2026"_s, false), 610001042);
    // The expected text is built from the year and the version. The check below confirms it names
    // both and the data type version "UStVA_2026" passed to the call.
    const QString text = TexteEric::DatenartversionFehlt(2026, u"42.4.4.0"_s);
    QVERIFY(text.contains(u"2026"_s) && text.contains(u"42.4.4.0"_s) && text.contains(u"UStVA_2026"_s));
    QCOMPARE(u.dialoge.Aufrufe,
             (Aufrufe{{u"Fehler"_s,
                       u"Bei der Ausführung der Übertragung ist ein Fehler aufgetreten. "
                       u"ID : 610001042\n\r"_s
                           + text}}));
    // Fehlermeldung yields the same text for this ID and data type version without any library
    // call.
    QCOMPARE(u.adapter.Fehlermeldung(610001042, u"UStVA_2026"_s), text);
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::leseServerAntwort_data()
{
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("erwartet");
    const QString ohneText =
        u"<Elster><TransferHeader><RC><Rueckgabe><Code>0</Code></Rueckgabe></RC></TransferHeader></Elster>"_s;
    const QString ohneCode =
        u"<Elster><TransferHeader><RC><Rueckgabe><Text>ok</Text></Rueckgabe></RC></TransferHeader></Elster>"_s;
    const QString tiefer = u"<Elster><Huelle><TransferHeader><RC><Rueckgabe><Code>0</Code><Text>ok</Text></Rueckgabe>"
                           u"</RC></TransferHeader></Huelle></Elster>"_s;
    // XML cut off mid-text.
    const QString abgebrochen = u"<Elster><TransferHeader><RC><Rueckgabe><Code>0</Code><Text>ok"_s;
    // Only a complete document with Rueckgabe under the root's TransferHeader, holding both Code
    // and Text, is reduced to "code\r\ntext". The declaration and namespace do not stop this.
    QTest::newRow("XML")
        << u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"
           u"<TransferHeader version=\"11\"><RC><Rueckgabe><Code>0</Code><Text>Daten übernommen."
           u"</Text></Rueckgabe></RC></TransferHeader></Elster>"_s
        << u"0\r\nDaten übernommen."_s;
    // Every other row returns the input unchanged.
    QTest::newRow("kein XML") << u"Server nicht erreichbar"_s << u"Server nicht erreichbar"_s;
    QTest::newRow("ohne Text") << ohneText << ohneText;
    QTest::newRow("ohne Code") << ohneCode << ohneCode;
    QTest::newRow("Rueckgabe nicht unter der Wurzel") << tiefer << tiefer;
    QTest::newRow("abgebrochen") << abgebrochen << abgebrochen;
}

void TestEricAdapter::leseServerAntwort()
{
    QFETCH(QString, antwort);
    QFETCH(QString, erwartet);
    // A free function: no Umfeld or fake is needed.
    QCOMPARE(LeseServerAntwort(antwort), erwartet);
}

// ---------------------------------------------------------------------------------------------------
// Certificates and proxy

void TestEricAdapter::holePublicKey_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<Aufrufe>("boxen");
    const Umfeld u;
    // On success the buffer text becomes the key, and only the start line is logged.
    QTest::newRow("erhalten") << 0 << u"MIIBIjANBg=="_s << QStringList{u.S(u"Hole Public Key"_s)} << Aufrufe{};
    // On refusal the result stays empty. The buffer text is logged after 20 blanks and also ends
    // the box text.
    QTest::newRow("abgelehnt") << 610201016 << QString()
                               << QStringList{u.S(u"Hole Public Key"_s),
                                              u.S(u"Public Key holen fehlgeschlagen. ID:610201016"_s, LogFehler),
                                              u.K(QString(20, u' ') + u"MIIBIjANBg=="_s)}
                               << Aufrufe{{u"Fehler"_s,
                                           u"Bei der Erstellung des Public Keys ist ein Fehler "
                                           u"aufgetreten. ID : 610201016\n\rMIIBIjANBg=="_s}};
    // A wrong PIN is the caller's to say, who asks again: logged, no box.
    QTest::newRow("falsche PIN") << 610201106 << QString()
                                 << QStringList{u.S(u"Hole Public Key"_s),
                                                u.S(u"Public Key holen fehlgeschlagen. ID:610201106"_s, LogFehler),
                                                u.K(QString(20, u' ') + u"MIIBIjANBg=="_s)}
                                 << Aufrufe{};
}

// The key is not given to the caller on error.
void TestEricAdapter::holePublicKey()
{
    QFETCH(int, fehler);
    QFETCH(QString, schluessel);
    QFETCH(QStringList, log);
    QFETCH(Aufrufe, boxen);
    Umfeld u;
    u.Antwort("EricGetPublicKey", fehler, "MIIBIjANBg==");
    const eric_verschluesselungs_parameter_t parameter{3, 4711, "123456"};

    // ergebnis starts as "alt", so the empty result of the failing rows is visible.
    QString ergebnis = u"alt"_s;
    QCOMPARE(u.adapter.HolePublicKey(parameter, ergebnis), fehler);
    QCOMPARE(ergebnis, schluessel);
    // The parameters reach the library as passed: the fake prints version, handle and PIN.
    QCOMPARE(u.fake.AufrufeVon("EricGetPublicKey").value(0).Argumente.value(0),
             QByteArray("version=3 handle=4711 pin=123456"));
    QCOMPARE(u.Log(), log);
    QCOMPARE(u.dialoge.Aufrufe, boxen);
    PRUEFE_AUFGERAEUMT(u);
}

// ERiC takes the PIN in ASCII only: anything else is refused before the library is called.
void TestEricAdapter::pinNichtAscii()
{
    Umfeld u;
    QDateTime ablauf;
    QString text;
    // The "ä" makes the call return 610201211, with the fixed text in the out-parameter.
    QCOMPARE(u.adapter.HoleZertifikatEigenschaften(u"/daten/z.pfx"_s, u"1234ä"_s, ablauf, text), 610201211);
    QCOMPARE(text, TexteEric::PinNichtAscii);
    // Here the PIN arrives as bytes in the parameter record: "ß" is two UTF-8 bytes outside ASCII,
    // so this is refused as well.
    const QByteArray pin = u"Straße"_s.toUtf8();
    const eric_verschluesselungs_parameter_t parameter{3, 4711, pin.constData()};
    QString schluessel = u"alt"_s;
    QCOMPARE(u.adapter.HolePublicKey(parameter, schluessel), 610201211);
    // The key out-parameter is cleared on refusal.
    QVERIFY(schluessel.isEmpty());
    // Neither call reaches the library.
    QVERIFY(u.fake.Aufrufe.isEmpty());
    // Only the public-key call opens a box. The certificate call returns its text through the
    // out-parameter without one.
    QCOMPARE(u.dialoge.Aufrufe,
             (Aufrufe{{u"Fehler"_s,
                       u"Bei der Erstellung des Public Keys ist ein Fehler aufgetreten. "
                       u"ID : 610201211\n\r"_s
                           + TexteEric::PinNichtAscii}}));
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::zertifikatEigenschaften_data()
{
    QTest::addColumn<int>("handleFehler");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QByteArray>("antwort");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QDateTime>("gueltigBis");
    // geschlossen lists the handles the fake saw closed.
    QTest::addColumn<QList<uint>>("geschlossen");
    // 4711 is the handle the fake hands out for a successful open.
    const QList<uint> handle{4711};
    // "GueltigBis" as the schema types it: a moment, here in UTC.
    QTest::newRow("gelesen") << 0 << 0 << Zertifikatsantwort("20130115093000Z", "20160114120000Z") << 0
                             << u"Ausgestellt am : 15.01.2013\r\nGültig bis : 14.01.2016\r\n"_s
                             << QDateTime(QDate(2016, 1, 14), QTime(12, 0), Qt::UTC) << handle;
    // Two-digit years: "230817152116Z" reads as 17.08.2023 15:21:16 UTC.
    QTest::newRow("UTC-Form des Beispiels") << 0 << 0 << Zertifikatsantwort("220817152116Z", "230817152116Z") << 0
                                            << u"Ausgestellt am : 17.08.2022\r\nGültig bis : 17.08.2023\r\n"_s
                                            << QDateTime(QDate(2023, 8, 17), QTime(15, 21, 16), Qt::UTC) << handle;
    // "+0200" is an offset from UTC: 12:00:00.5 at +02:00 is 10:00:00.500 UTC. An hour-only form
    // with "+01" works for the issue date.
    QTest::newRow("mit Zeitzone") << 0 << 0 << Zertifikatsantwort("2013011509+01", "20160114120000.5+0200") << 0
                                  << u"Ausgestellt am : 15.01.2013\r\nGültig bis : 14.01.2016\r\n"_s
                                  << QDateTime(QDate(2016, 1, 14), QTime(10, 0, 0, 500), Qt::UTC) << handle;
    // Without a zone the result is a local-time QDateTime, not UTC.
    QTest::newRow("ohne Zeitzone") << 0 << 0 << Zertifikatsantwort("2013011509", "2016011412") << 0
                                   << u"Ausgestellt am : 15.01.2013\r\nGültig bis : 14.01.2016\r\n"_s
                                   << QDateTime(QDate(2016, 1, 14), QTime(12, 0)) << handle;
    // Month 13 is not a date: no text and no expiry, yet the call still returns 0.
    QTest::newRow("Monat 13") << 0 << 0 << Zertifikatsantwort("20131315093000Z", "20161314120000Z") << 0 << QString()
                              << QDateTime() << handle;
    // A failed open returns its error without asking for properties, and the fake sees handle 0
    // closed.
    QTest::newRow("Datei abgelehnt") << 610201105 << 0 << QByteArray() << 610201105 << QString() << QDateTime()
                                     << QList<uint>{0};
    // On a wrong PIN the buffer text is returned as the description, with no date.
    QTest::newRow("falsche PIN") << 0 << 610201106 << QByteArray("eSigner: Falsche PIN.") << 610201106
                                 << u"eSigner: Falsche PIN."_s << QDateTime() << handle;
    QTest::newRow("Wurzel ohne Kinder") << 0 << 0 << QByteArray("<Eigenschaften/>") << 0 << QString() << QDateTime()
                                        << handle;
    QTest::newRow("kein XML") << 0 << 0 << QByteArray("gültig") << 0 << QString() << QDateTime() << handle;
    // "20160231" is not a calendar day, so nothing is set.
    QTest::newRow("kein Kalendertag") << 0 << 0 << Zertifikatsantwort("20130115", "20160231") << 0 << QString()
                                      << QDateTime() << handle;
    // An issue date without an expiry date gives neither text nor date.
    QTest::newRow("ohne GueltigBis") << 0 << 0
                                     << QByteArray("<E><Signaturzertifikateigenschaften><AusgestelltAm>20130115"
                                                   "</AusgestelltAm></Signaturzertifikateigenschaften></E>")
                                     << 0 << QString() << QDateTime() << handle;
}

void TestEricAdapter::zertifikatEigenschaften()
{
    QFETCH(int, handleFehler);
    QFETCH(int, fehler);
    QFETCH(QByteArray, antwort);
    QFETCH(int, ergebnis);
    QFETCH(QString, beschreibung);
    QFETCH(QDateTime, gueltigBis);
    QFETCH(QList<uint>, geschlossen);
    Umfeld u;
    u.Antwort("EricGetHandleToCertificate", handleFehler);
    u.Antwort("EricHoleZertifikatEigenschaften", fehler, antwort);

    // ablauf starts as the current time, so a reset to a null QDateTime is visible.
    QDateTime ablauf = QDateTime::currentDateTime();
    QString text = u"alt"_s;
    // The path has a blank and an umlaut; the PIN "1234 !~" is all ASCII, blank included, so it
    // passes the check.
    QCOMPARE(
        u.adapter.HoleZertifikatEigenschaften(u.tmp.path() + u"/Zertifikat Müller.pfx"_s, u"1234 !~"_s, ablauf, text),
        ergebnis);
    QCOMPARE(text, beschreibung);
    QCOMPARE(ablauf, gueltigBis);
    QCOMPARE(u.fake.Geschlossen, geschlossen);
    // The path is handed on in native form and in the file-name encoding.
    QCOMPARE(u.fake.AufrufeVon("EricGetHandleToCertificate").value(0).Argumente.value(0),
             QFile::encodeName(Nativ(u.tmp.path() + u"/Zertifikat Müller.pfx"_s)));
    const QList<FakeEric::Aufruf> eigenschaften = u.fake.AufrufeVon("EricHoleZertifikatEigenschaften");
    if (handleFehler != 0) {
        QVERIFY(eigenschaften.isEmpty());
    } else {
        // The properties call gets the handle as a number and the PIN as its bytes.
        QCOMPARE(eigenschaften.value(0).Argumente.mid(0, 2), Zeilen({"4711", QByteArray("1234 !~")}));
        // The handle is closed before its buffer is freed.
        QCOMPARE(u.fake.Namen().last(), QByteArray("EricCloseHandleToCertificate"));
    }
    // A certificate read logs nothing and opens no dialog, in every row.
    QCOMPARE(u.Log(), QStringList());
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::oeffneZertifikat_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<uint>("handle");
    QTest::newRow("geöffnet") << 0 << 4711u;
    QTest::newRow("Datei fehlt") << 610201105 << 0u;
}

void TestEricAdapter::oeffneZertifikat()
{
    QFETCH(int, fehler);
    QFETCH(uint, handle);
    Umfeld u;
    u.Antwort("EricGetHandleToCertificate", fehler);
    {
        // The object lives only in this block, so its destruction at the closing brace is what
        // closes the handle.
        const std::unique_ptr<EricZertifikat> zertifikat = u.adapter.OeffneZertifikat(u"/daten/z.pfx"_s);
        // SetzePin itself takes non-ASCII text and stores it as UTF-8 bytes.
        zertifikat->SetzePin(u"12ä4"_s);
        // Ergebnis reports the error from opening the file.
        QCOMPARE(zertifikat->Ergebnis(), fehler);
        const eric_verschluesselungs_parameter_t& p = zertifikat->Parameter();
        QCOMPARE(p.version, 3u);
        // The handle is 4711 after a successful open and 0 after a failed one.
        QCOMPARE(p.zertifikatHandle, handle);
        // The PIN is a char text: UTF-8, "ä" as its two bytes.
        QCOMPARE(QByteArray(p.pin),
                 QByteArray("12\xC3\xA4"
                            "4"));

        // While the object lives, its handle stays open.
        QVERIFY(u.fake.Geschlossen.isEmpty());
    }
    // The owner closes the handle when the transmission is over, also one that was never obtained.
    QCOMPARE(u.fake.Geschlossen, QList<uint>{handle});
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::setProxy_data()
{
    QTest::addColumn<QByteArray>("fehlerBei");
    QTest::newRow("alle gesetzt") << QByteArray();
    // fehlerBei names the one setting whose call fails.
    QTest::newRow("Benutzer abgelehnt") << QByteArray("http.proxy_username");
}

void TestEricAdapter::setProxy()
{
    QFETCH(QByteArray, fehlerBei);
    Umfeld u;
    // The key is the function name and the setting name, so only that setting is refused.
    if (!fehlerBei.isEmpty())
        u.Antwort("EricEinstellungSetzen:" + fehlerBei, 610001861);
    // Host, port, user, password and auth scheme. The port 100000 and the trailing blank in "basic
    // " are passed on as they are.
    const EricProxy proxy{u"proxy.example.org"_s, 100000, u"jörg"_s, u"Geheimwort"_s, u"basic "_s};

    const int32_t ergebnis = u.adapter.SetProxy(proxy);
    // Any refused setting makes the whole call return nonzero.
    QCOMPARE(ergebnis != 0, !fehlerBei.isEmpty());
    // All five settings are attempted even when the third one fails.
    QCOMPARE(u.fake.Namen(), Zeilen(5, "EricEinstellungSetzen"));
    QList<Zeilen> argumente;
    for (const FakeEric::Aufruf& aufruf : u.fake.Aufrufe)
        argumente << aufruf.Argumente;
    // Each call gets the setting name and the value as text: the port as decimal digits, "ö" as
    // UTF-8 bytes.
    QCOMPARE(argumente,
             (QList<Zeilen>{{"http.proxy_host", "proxy.example.org"},
                            {"http.proxy_port", "100000"},
                            {"http.proxy_username", "j\xC3\xB6rg"}, // UTF-8
                            {"http.proxy_password", "Geheimwort"},
                            {"http.proxy_auth", "basic "}}));
    // Whatever happens, the password never reaches the log.
    for (const QString& zeile : u.Log())
        QVERIFY2(!zeile.contains(u"Geheimwort"_s), qPrintable(zeile));
    // A refused proxy setting opens no dialog.
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
}

void TestEricAdapter::clearProxy_data()
{
    QTest::addColumn<QByteArray>("fehlerBei");
    QTest::newRow("alle zurückgesetzt") << QByteArray();
    QTest::newRow("Host abgelehnt") << QByteArray("http.proxy_host");
}

void TestEricAdapter::clearProxy()
{
    QFETCH(QByteArray, fehlerBei);
    Umfeld u;
    // Here the first setting, the host, is the one refused.
    if (!fehlerBei.isEmpty())
        u.Antwort("EricEinstellungZuruecksetzen:" + fehlerBei, 610001860);

    // Any refused reset makes the call return nonzero.
    QCOMPARE(u.adapter.ClearProxy() != 0, !fehlerBei.isEmpty());
    Zeilen namen;
    for (const FakeEric::Aufruf& aufruf : u.fake.AufrufeVon("EricEinstellungZuruecksetzen"))
        namen << aufruf.Argumente;
    // All five resets are made, in this order, even when the first one fails.
    QCOMPARE(namen,
             Zeilen({"http.proxy_host", "http.proxy_port", "http.proxy_username", "http.proxy_password",
                     "http.proxy_auth"}));
    // Resetting the proxy logs nothing.
    QCOMPARE(u.Log(), QStringList());
}

// ---------------------------------------------------------------------------------------------------
// Loading from the program folder

namespace {
// Puts the simulator in the given folder as libericsim.so with an empty "plugins" folder beside
// it. The folder is made only if the copy succeeded, and QFile::copy fails if the target already
// exists.
bool KopiereSimulator(const QString& aOrdner)
{
#ifdef ERICSIM_DATEI
    return QFile::copy(QStringLiteral(ERICSIM_DATEI), aOrdner + u"/libericsim.so"_s)
        && QDir(aOrdner).mkdir(u"plugins"_s);
#else
    // Without a simulator built in, there is nothing to copy and the caller's QVERIFY fails.
    Q_UNUSED(aOrdner);
    return false;
#endif
}
} // namespace

void TestEricAdapter::version_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QByteArray>("antwort");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("angenommen");
    // Builds an answer with two Bibliothek entries: a fixed library with version "3, 2, 3, 0"
    // first, then the named one.
    const auto antwort = [](const QByteArray& aName, const QByteArray& aVersion) -> QByteArray {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EricVersion "
               "xmlns=\"http://www.elster.de/EricXML/1.0/EricVersion\">"
               "<Bibliothek><Name>libericxerces.so</Name><Produktversion>3, 2, 3, "
               "0</Produktversion><Dateiversion>1</Dateiversion></Bibliothek>"
               "<Bibliothek><Name>"
            + aName + "</Name><Produktversion>" + aVersion
            + "</Produktversion><Dateiversion>2025, 1, 1, 0</Dateiversion></Bibliothek>"
              "</EricVersion>";
    };
    QTest::newRow("heute") << 0 << antwort("libericapi.so", "42, 4, 4, 0") << u"42.4.4.0"_s << true;
    // The Windows name "ericapi.dll" counts too, and major version 41 is still accepted.
    QTest::newRow("älteste") << 0 << antwort("ericapi.dll", "41, 1, 0, 0") << u"41.1.0.0"_s << true;
    // Major version 40 is refused.
    QTest::newRow("zu alt") << 0 << antwort("libericapi.so", "40, 3, 2, 0") << u"40.3.2.0"_s << false;
    QTest::newRow("viel zu alt") << 0 << antwort("libericapi.so", "29, 8, 4, 0") << u"29.8.4.0"_s << false;
    // With no library named for ericapi, the first entry's version is taken, and 3 is refused.
    QTest::newRow("ohne ericapi: die erste") << 0 << antwort("libandere.so", "42, 0, 0, 0") << u"3.2.3.0"_s << false;
    // On a library error the version comes back empty and the error is returned.
    QTest::newRow("keine Antwort") << 610001081 << QByteArray() << QString() << false;
    // A non-XML answer returns 0 but no version.
    QTest::newRow("kein XML") << 0 << QByteArray("42.4.4.0") << QString() << false;
}

void TestEricAdapter::version()
{
    QFETCH(int, fehler);
    QFETCH(QByteArray, antwort);
    QFETCH(QString, version);
    QFETCH(bool, angenommen);
    Umfeld u;
    u.Antwort("EricVersion", fehler, antwort);

    // gelesen starts as "alt", so the empty version of the last two rows is visible.
    QString gelesen = u"alt"_s;
    QCOMPARE(u.adapter.HoleVersion(gelesen), fehler);
    QCOMPARE(gelesen, version);
    QCOMPARE(u.fake.Namen(), Zeilen({"EricVersion"}));
    PRUEFE_AUFGERAEUMT(u);

    // A fresh object with nothing loaded, used only to judge the version just read.
    ElsterERiC bibliothek;
    // NimmVersion decides acceptance; Version keeps the text even when it was refused.
    QCOMPARE(bibliothek.NimmVersion(gelesen), angenommen);
    QCOMPARE(bibliothek.Version(), gelesen);
    // The status shows "unbekannt" in place of an empty version.
    const QString anzeige = version.isEmpty() ? u"unbekannt"_s : version;
    if (angenommen) {
        QVERIFY2(bibliothek.Status().endsWith(u" (Version "_s + anzeige + u")"_s), qPrintable(bibliothek.Status()));
    } else {
        QVERIFY2(bibliothek.Status().startsWith(u"Die ERiC-Bibliothek \""_s), qPrintable(bibliothek.Status()));
        QVERIFY2(bibliothek.Status().contains(u"\" hat die Version "_s + anzeige
                                              + u". Dieses Programm braucht ERiC 41 oder neuer"_s),
                 qPrintable(bibliothek.Status()));
    }
    // After Verwerfen the object reports neither a loaded library nor the simulator.
    bibliothek.Verwerfen();
    QVERIFY(!bibliothek.Geladen());
    QVERIFY(!bibliothek.Simulation());
}

// The check modules EricVersion lists: the years the installed library can check.
void TestEricAdapter::pruefModule()
{
    Umfeld u;
    u.Antwort(
        "EricVersion", 0,
        "<EricVersion xmlns=\"http://www.elster.de/EricXML/1.0/EricVersion\"><Bibliothek><Name>libericapi.so</Name>"
        "<Produktversion>43, 0, 0, 0</Produktversion><Dateiversion>1</Dateiversion></Bibliothek>"
        "<Bibliothek><Name>libcheckUStVA_2025.so</Name><Produktversion>1</Produktversion><Dateiversion>1</Dateiversion>"
        "<PruefModul><Datenartversion>UStVA_2025</Datenartversion><Label>a</Label><Runtime>b</Runtime></PruefModul>"
        "<PruefModul><Datenartversion>UStVA_2026</Datenartversion><Label>a</Label><Runtime>b</Runtime></PruefModul>"
        "</Bibliothek></EricVersion>");
    QString version;
    // The list starts with one entry so the test sees it replaced, not appended to.
    QStringList module{u"alt"_s};
    // The optional second argument collects the data type versions of each PruefModul.
    QCOMPARE(u.adapter.HoleVersion(version, &module), 0);
    // The version comes from the libericapi.so entry, even with a check library listed after it.
    QCOMPARE(version, u"43.0.0.0"_s);
    // Both modules of the one check library, in document order.
    QCOMPARE(module, (QStringList{u"UStVA_2025"_s, u"UStVA_2026"_s}));
    QCOMPARE(u.fake.Namen(), Zeilen({"EricVersion"})); // read once
    PRUEFE_AUFGERAEUMT(u);
}

void TestEricAdapter::ladenAusProgrammordner_data()
{
    QTest::addColumn<bool>("simulator");
    QTest::addColumn<QByteArray>("echteBibliothek"); // contents of libericapi.so; null: none there
    QTest::addColumn<bool>("geladen");
    QTest::addColumn<QString>("statusAnfang");
    // The simulator alone loads, and the status names the simulator.
    QTest::newRow("Simulator") << true << QByteArray() << true
                               << u"ERiC-Simulator geladen (es wird nichts übertragen): "_s;
    // An empty libericapi.so next to the simulator is not passed over: the load fails and the
    // status is about that library.
    QTest::newRow("leere echte Bibliothek") << true << QByteArray("") << false << u"Die ERiC-Bibliothek \""_s;
    // The same holds for a file that starts like an ELF image but is broken.
    QTest::newRow("kaputte echte Bibliothek") << true
                                              << QByteArray("\x7f"
                                                            "ELF kaputt")
                                              << false << u"Die ERiC-Bibliothek \""_s;
    // With neither file present, the status is about the program folder.
    QTest::newRow("nichts da") << false << QByteArray() << false << u"Im Programmordner \""_s;
}

void TestEricAdapter::ladenAusProgrammordner()
{
    QFETCH(bool, simulator);
    QFETCH(QByteArray, echteBibliothek);
    QFETCH(bool, geladen);
    QFETCH(QString, statusAnfang);
#ifndef ERICSIM_DATEI
    QSKIP("built without the simulator");
#endif
    // The ".so" name only counts as a library on platforms that use that suffix.
    if (!QLibrary::isLibrary(u"libericsim.so"_s))
        QSKIP("not a platform with .so libraries");
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    if (simulator)
        QVERIFY(KopiereSimulator(ordner.path()));
    // isNull tells "no file" from "" (an empty file) in the rows.
    if (!echteBibliothek.isNull()) {
        QFile datei(ordner.path() + u"/libericapi.so"_s);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(echteBibliothek);
    }

    ElsterERiC eric;
    QCOMPARE(eric.Lade(ordner.path()), geladen);
    QCOMPARE(eric.Geladen(), geladen);
    // Here only the simulator can load, so a loaded library is always the simulator.
    QCOMPARE(eric.Simulation(), geladen);
    QVERIFY2(eric.Status().startsWith(statusAnfang), qPrintable(eric.Status()));
    // Vollstaendig reports whether the loaded function table is complete; that matches geladen in
    // every row.
    QCOMPARE(eric.Funktionen().Vollstaendig(), geladen);
    if (geladen)
        QCOMPARE(eric.Pfad(), ordner.path() + u"/libericsim.so"_s);
    else
        QVERIFY(eric.Pfad().isEmpty());
}

void TestEricAdapter::simulatorDurchDenAdapter()
{
#ifndef ERICSIM_DATEI
    QSKIP("built without the simulator");
#endif
    if (!QLibrary::isLibrary(u"libericsim.so"_s))
        QSKIP("not a platform with .so libraries");
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QVERIFY(KopiereSimulator(ordner.path()));
    ElsterERiC eric;
    QVERIFY2(eric.Lade(ordner.path()), qPrintable(eric.Status()));
    // The program folder and a second folder for the program's own data.
    const Umgebung umgebung{ordner.path(), ordner.path() + u"/tamrel-elster"_s};
    ProgrammLog log(umgebung);
    // setzeFName sets the name the log takes, here "2024-01".
    log.setzeFName(u"2024-01"_s);
    DialogeSkript dialoge;
    // The adapter gets the real function table from the loaded simulator instead of a fake.
    EricAdapter adapter(eric.Funktionen(), log, dialoge, umgebung);

    QCOMPARE(adapter.InitialisiereEric(), 0);
    QList<Verzeichniseintrag> laender;
    QCOMPARE(adapter.ErmittleLaenderliste(laender), 0);
    // At least 16 countries; the printed size explains a failure.
    QVERIFY2(laender.size() >= 16, qPrintable(QString::number(laender.size())));
    int land = -1;
    // Searches for number 91 rather than a position, so the order of the simulator's list does not
    // matter.
    for (qsizetype i = 0; i < laender.size(); ++i)
        if (laender[i].Nummer == 91)
            land = int(i);
    QVERIFY(land >= 0);
    QVERIFY(laender[land].Name.startsWith(u"Bayern"_s));

    QList<Verzeichniseintrag> aemter;
    // The state's number and name from the country list are passed as they are.
    QCOMPARE(adapter.ErstelleFinanzamtsliste(laender[land].Nummer, aemter, laender[land].Name), 0);
    QVERIFY(!aemter.isEmpty());
    int amt = -1;
    // The tax office 9181 must be in that state's list.
    for (qsizetype i = 0; i < aemter.size(); ++i)
        if (aemter[i].Nummer == 9181)
            amt = int(i);
    QVERIFY(amt >= 0);

    tFinanzamtsdatenstruktur daten;
    QCOMPARE(adapter.HoleFinanzamtsdaten(u"9181"_s, daten), 0);
    QCOMPARE(daten.BUFA_NR, u"9181"_s);
    // The name from the office data matches the one in the office list.
    QCOMPARE(daten.Finanzamtsname, aemter[amt].Name);
    QVERIFY(!daten.Strasse.isEmpty() && !daten.PLZ.isEmpty() && !daten.IBAN_1.isEmpty());

    QString elsterSteuernummer;
    // The state number, the office number 9181 and the formatted number "181/815/08155" give 13
    // digits. They are the office number 9181, then 0, then the last eight digits 815 and 08155.
    QCOMPARE(adapter.BerechneElsterSteuernummer(91, 9181, u"181/815/08155"_s, elsterSteuernummer), 0);
    QCOMPARE(elsterSteuernummer, u"9181081508155"_s);

    // The document still has its namespace; the header call strips it before the library sees it.
    QString xml =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"
        u"<DatenTeil><Nutzdatenblock/></DatenTeil></Elster>"_s;
    QString version;
    QCOMPARE(adapter.HoleVersion(version), 0);
    // The major version must be at least the oldest one ElsterERiC accepts.
    QVERIFY2(HauptVersion(version) >= ElsterERiC::AeltesteVersion, qPrintable(version));
    QVERIFY(eric.NimmVersion(version));
    QVERIFY2(eric.Status().endsWith(u" (Version "_s + version + u")"_s), qPrintable(eric.Status()));

    // A test transmission: the simulator must insert a TransferHeader carrying the test marker.
    QCOMPARE(adapter.ErstelleTransferHeader(xml, true, u"ElsterAnmeldung"_s, u"58213"_s, u"UStVA"_s,
                                            u"Tamrel ElStEr V3.10.3.0"_s),
             0);
    // The header, the test marker and the kept DatenTeil are all in the returned document.
    QVERIFY2(xml.contains(u"<TransferHeader"_s) && xml.contains(u"700000004"_s) && xml.contains(u"<DatenTeil>"_s),
             qPrintable(xml));

    QCOMPARE(adapter.BeendeEric(), 0);
    // The whole run through the simulator opens no dialog.
    QCOMPARE(dialoge.Aufrufe, Aufrufe());
    // ERiC was handed our Log folder for its own log.
    QVERIFY(QFileInfo::exists(ordner.path() + u"/Log/ERIC.Log"_s));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication and runs every test slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEricAdapter)
#include "test_eric_adapter.moc"
