// The simulator's office directory and its tax number conversion, loaded by path like the program loads
// ERiC. The valid numbers are the printed examples of the states' documentation where their office still
// exists, and numbers worked out by hand with the state's published check digit procedure elsewhere
// (North Rhine-Westphalia's remainder procedure, Berlin's procedures A and B by office and district).

#include "Simulatorzugang.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "NULL" in a data row stands for a null pointer argument.
const char* Argument(const QByteArray& aWert)
{
    // An empty data cell stays a non-null pointer to an empty string. This lets rows tell an empty
    // argument ("Land und Amt leer") from a null one ("Land und Amt NULL"), and the two are
    // expected to give different errors.
    return aWert == "NULL" ? nullptr : aWert.constData();
}

// The IBAN must be "DE" followed by exactly 20 digits. The country code and check digits are moved
// behind the account part, and the whole digit string must leave remainder 1 modulo 97.
bool IbanGueltig(const QString& aIban)
{
    if (!QRegularExpression(QStringLiteral("^DE\\d{20}$")).match(aIban).hasMatch())
        return false;
    // "1314" is DE written as D=13 and E=14, so the string is the 18 account digits, then 1314,
    // then the two check digits: 24 digits in all.
    const QString umgestellt = aIban.mid(4) + QStringLiteral("1314") + aIban.mid(2, 2);
    int rest = 0;
    for (const QChar c : umgestellt)
        rest = (rest * 10 + c.digitValue()) % 97;
    return rest == 1;
}

} // namespace

// Loads the simulator library, resolves its entry points and then checks tax number conversion,
// the office lists per state and the details of single offices through that library.
class TestEricSimVerzeichnis : public QObject {
    Q_OBJECT

    QLibrary m_bibliothek{QStringLiteral(ERICSIM_PFAD)};
    // Deleted with the test object. It holds the plugins and Log folders created in initTestCase.
    QTemporaryDir m_ordner;
    // Both paths are in 8-bit file name encoding because the library takes char pointers. They are
    // members so that constData() stays valid for every init().
    QByteArray m_plugins, m_log;

    // Reads the whole log file in the Log folder. If the file does not exist the result is empty,
    // so a count taken before the first write is zero.
    QByteArray Log() const
    {
        QFile f(QString::fromUtf8(m_log) + QStringLiteral("/ERIC.Log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Regular offices of a state, number to name.
    QMap<QString, QString> Aemter(const char* aLand)
    {
        // Any nonzero result returns an empty map, so a caller fails on size or contains instead
        // of parsing an unfilled buffer.
        Puffer p;
        QMap<QString, QString> aemter;
        if (eric.EricHoleFinanzaemter(aLand, p) != 0)
            return aemter;
        const auto xml = Xml(p.text());
        for (const auto amt : xml.document_element().children("Finanzamt"))
            aemter.insert(Wert(amt, "BuFaNummer"), Wert(amt, "Name"));
        return aemter;
    }

private slots:
    // Runs once before all tests. LoeseAuf must yield null, and any text it returns becomes the
    // failure message. Every later test relies on the library, its entry points and both folders
    // set up here.
    void initTestCase()
    {
        QVERIFY2(m_bibliothek.load(), qPrintable(m_bibliothek.errorString()));
        const char* fehlt = LoeseAuf(m_bibliothek);
        QVERIFY2(!fehlt, fehlt);
        QVERIFY(m_ordner.isValid());
        m_plugins = QFile::encodeName(m_ordner.filePath(QStringLiteral("plugins")));
        m_log = QFile::encodeName(m_ordner.filePath(QStringLiteral("Log")));
        QVERIFY(QDir().mkpath(QString::fromUtf8(m_plugins)) && QDir().mkpath(QString::fromUtf8(m_log)));
    }

    // Each test function, and each data row, runs between a fresh initialise and end. The Log
    // folder is the same every time, which is why steuernummer compares refusal counts before and
    // after its own call instead of expecting a fixed number.
    void init() { QCOMPARE(eric.EricInitialisiere(m_plugins.constData(), m_log.constData()), 0); }
    void cleanup() { eric.EricBeende(); }

    void steuernummer_data()
    {
        // The columns are: the printed number, the land number, the office number, the expected
        // error (0 on success) and the expected 13-digit form, which is empty on refusal.
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QByteArray>("land");
        QTest::addColumn<QByteArray>("bufa");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QByteArray>("ergebnis");
        const auto gut = [](const char* name, const char* eingabe, const char* land, const char* bufa,
                            const char* ergebnis) {
            QTest::newRow(name) << QByteArray(eingabe) << QByteArray(land) << QByteArray(bufa) << 0
                                << QByteArray(ergebnis);
        };
        const auto schlecht = [](const char* name, const char* eingabe, const char* land, const char* bufa,
                                 int fehler) {
            QTest::newRow(name) << QByteArray(eingabe) << QByteArray(land) << QByteArray(bufa) << fehler
                                << QByteArray();
        };
        // These four codes are named after the refusal each row tests. The other codes in this
        // file are written inline.
        constexpr int Ungueltig = 610001034, LandUnbekannt = 610001037, Parameter = 610001222,
                      NullParameter = 610001526;

        // One valid number per state in the printed form, and the same with a wrong check digit.
        gut("BW", "93815/08152", "28", "2893", "2893081508152");
        schlecht("BW Prüfziffer", "93815/08153", "28", "2893", Ungueltig);
        // Bavaria's three parts map the same way: 9181, 0, 815, 08155.
        gut("BY München", "181/815/08155", "91", "9181", "9181081508155");
        schlecht("BY Prüfziffer", "181/815/08156", "91", "9181", Ungueltig);
        gut("BY Nürnberg", "241/815/08155", "92", "9241", "9241081508155");
        schlecht("BY Nürnberg Prüfziffer", "241/815/08154", "92", "9241", Ungueltig);
        // The same input reappears in "BE Tempelhof A" and, without its office digits, in "BE
        // Kurzform". All three rows must give 1121081508150.
        gut("BE ohne Amt", "21/815/08150", "11", "1121", "1121081508150");
        schlecht("BE ohne Amt Prüfziffer", "21/815/08151", "11", "1121", Ungueltig);
        gut("BE mit Amt", "37/815/08155", "11", "1137", "1137081508155");
        schlecht("BE mit Amt Prüfziffer", "37/815/08150", "11", "1137", Ungueltig);
        // A three-digit district keeps its leading 0 in the result: 1113, 0, 215, 08155.
        gut("BE mit Amt im Bezirk", "13/215/08155", "11", "1113", "1113021508155");
        schlecht("BE Verfahren ohne Amt im Bezirk", "13/215/08159", "11", "1113", Ungueltig);
        gut("BB", "048/815/08155", "30", "3048", "3048081508155");
        schlecht("BB Prüfziffer", "048/815/08150", "30", "3048", Ungueltig);
        gut("HB", "75 815 08152", "24", "2475", "2475081508152");
        schlecht("HB Prüfziffer", "75 815 08157", "24", "2475", Ungueltig);
        gut("HH", "17/815/08159", "22", "2217", "2217081508159");
        schlecht("HH Prüfziffer", "17/815/08158", "22", "2217", Ungueltig);
        gut("HE", "020 815 08154", "26", "2620", "2620081508154");
        schlecht("HE Prüfziffer", "020 815 08155", "26", "2620", Ungueltig);
        gut("MV", "079/815/08151", "40", "4079", "4079081508151");
        schlecht("MV Prüfziffer", "079/815/08152", "40", "4079", Ungueltig);
        gut("NI", "24/815/08151", "23", "2324", "2324081508151");
        schlecht("NI Prüfziffer", "24/815/08152", "23", "2324", Ungueltig);
        // FFF/BBBB/UUUP becomes 5, FFF, 0, BBBB, UUUP. Check: the digits 1,3,3,8,1,5,0,8,1,5 with
        // the weights of the next comment sum to 130, and 130 mod 11 = 9, the last digit.
        gut("NW", "133/8150/8159", "51", "5133", "5133081508159");
        schlecht("NW Prüfziffer", "133/8150/8158", "51", "5133", Ungueltig);
        // North Rhine-Westphalia: weights 3 2 1 7 6 5 4 3 2 1, the remainder itself is the check digit.
        gut("NW 52", "205/0815/0018", "52", "5205", "5205008150018");
        // The digits 3,0,4,1,2,3,4,5,6,7 weighted 3 2 1 7 6 5 4 3 2 1 give
        // 9+0+4+7+12+15+16+15+12+7 = 97. 97 mod 11 = 9, which matches the last digit.
        gut("NW 53", "304/1234/5679", "53", "5304", "5304012345679");
        // With 8 in place of 7, the sum becomes 98 and the remainder 10. No single digit can equal
        // 10, so the number must be refused.
        schlecht("NW Rest 10", "304/1234/5680", "53", "5304", Ungueltig);
        schlecht("NW 2er-Verfahren", "133/8150/8155", "51", "5133", Ungueltig);
        // Land "5" is rejected as unknown even though every North Rhine-Westphalia office number
        // begins with 5.
        schlecht("NW altes Land 5", "133/8150/8159", "5", "5133", LandUnbekannt);
        // An office that does not belong to the given land is a parameter error, not an invalid
        // number.
        schlecht("NW Amt im anderen Land", "133/8150/8159", "52", "5133", Parameter);
        // Land 54 is accepted here, while unbekannteAemter expects the office list for 54 to be
        // refused.
        gut("NW Testfinanzamt", "400/8150/8159", "54", "5400", "5400081508159");
        // The weights give 3+6+3+56+6+25 = 99, and 99 mod 11 = 0. The check digit 0 therefore
        // fits, so this row shows that the number 0000 is refused on its own grounds.
        schlecht("NW Unterscheidungsnummer 0000", "133/8150/0000", "51", "5133", Ungueltig);
        // Berlin A without the office's digits, B with them, by office and district.
        gut("BE Tempelhof A", "21/815/08150", "11", "1121", "1121081508150");
        gut("BE International B", "15/815/08155", "11", "1115", "1115081508155");
        schlecht("BE International nicht A", "15/815/08150", "11", "1115", Ungueltig);
        gut("BE Neukölln A", "16/815/08150", "11", "1116", "1116081508150");
        gut("BE Neukölln B", "16/880/08168", "11", "1116", "1116088008168");
        schlecht("BE Neukölln 880 nicht A", "16/880/08163", "11", "1116", Ungueltig);
        gut("BE Körperschaften A", "27/215/08159", "11", "1127", "1127021508159");
        gut("BE Spandau 680 B", "19/680/08168", "11", "1119", "1119068008168");
        schlecht("BE Spandau 680 nicht A", "19/680/08166", "11", "1119", Ungueltig);
        // Districts the states never give.
        schlecht("Bezirk 000", "93000/08152", "28", "2893", Ungueltig);
        schlecht("Bezirk 998", "181/998/08156", "91", "9181", Ungueltig);
        // These are the eleven digits of a valid Bavarian length, but with district 081. Bavarian
        // districts below 100 must be refused.
        schlecht("BY Bezirk unter 100", "181/081/50811", "91", "9181", Ungueltig);
        // Rhineland-Palatinate prints the check digit as a fourth part of its own.
        gut("RP", "22/815/0815/4", "27", "2722", "2722081508154");
        schlecht("RP Prüfziffer", "22/815/0815/5", "27", "2722", Ungueltig);
        gut("SL", "010/815/08182", "10", "1010", "1010081508182");
        schlecht("SL Prüfziffer", "010/815/08183", "10", "1010", Ungueltig);
        gut("SN", "202/815/08157", "32", "3202", "3202081508157");
        schlecht("SN Prüfziffer", "202/815/08158", "32", "3202", Ungueltig);
        gut("ST", "102/815/08151", "31", "3102", "3102081508151");
        schlecht("ST Prüfziffer", "102/815/08152", "31", "3102", Ungueltig);
        gut("SH", "29 815 08158", "21", "2129", "2129081508158");
        schlecht("SH Prüfziffer", "29 815 08159", "21", "2129", Ungueltig);
        gut("TH", "151/815/08156", "41", "4151", "4151081508156");
        schlecht("TH Prüfziffer", "151/815/08157", "41", "4151", Ungueltig);

        // Printed forms: other separators, none at all, the short forms of Bavaria and Berlin.
        gut("BY Leerzeichen", "181 815 08155", "91", "9181", "9181081508155");
        // Mixed separators and surrounding spaces are accepted. An empty office number is allowed
        // when the land number and the leading digits name the office.
        gut("BY gemischt", " 181/815 08155 ", "91", "", "9181081508155");
        // Without separators, the eleven digits are read as 181, 815, 08155.
        gut("BY ohne Trenner", "18181508155", "91", "", "9181081508155");
        gut("BW Leerzeichen", "93815 08152", "28", "", "2893081508152");
        gut("BY Kurzform", "815/08155", "91", "9181", "9181081508155");
        // An empty land is allowed when the office number alone names the state.
        gut("BY Kurzform nur Amt", "815/08155", "", "9181", "9181081508155");
        schlecht("BY Kurzform Prüfziffer", "815/08154", "91", "9181", Ungueltig);
        gut("BE Kurzform", "815/08150", "11", "1121", "1121081508150");
        schlecht("BE Kurzform Prüfziffer", "815/08151", "11", "1121", Ungueltig);
        // The short form carries no office digits. Without an office number this is a parameter
        // error, both for an empty value and for a null one.
        schlecht("BY Kurzform ohne Amt", "815/08155", "91", "", Parameter);
        schlecht("BE Kurzform ohne Amt", "815/08150", "11", "NULL", Parameter);
        // Baden-Württemberg has no short form, so eight digits are simply too few.
        schlecht("BW Kurzform gibt es nicht", "815/08152", "28", "2893", Ungueltig);
        gut("nur Amt", "133/8150/8159", "", "5133", "5133081508159");
        // Either argument may be null as long as the other one, together with the number,
        // identifies state and office.
        gut("Land NULL", "133/8150/8159", "NULL", "5133", "5133081508159");
        gut("Amt NULL", "133/8150/8159", "51", "NULL", "5133081508159");
        // Test office 1096 is accepted for conversion, even though testfinanzaemter expects it to
        // have no data and no place in any list.
        gut("Testfinanzamt", "096/815/08152", "10", "1096", "1096081508152");

        // Forms that are no tax number of the state, or belong to another office.
        schlecht("zu kurz", "9381/08152", "28", "2893", Ungueltig);
        schlecht("zu lang", "133/8150/81590", "51", "5133", Ungueltig);
        schlecht("Buchstabe", "93A15/08152", "28", "2893", Ungueltig);
        schlecht("Bindestrich", "93815-08152", "28", "2893", Ungueltig);
        schlecht("leer", "", "28", "2893", Ungueltig);
        // Differs from the valid Hesse row only in its first digit, 1 instead of 0.
        schlecht("feste Ziffer falsch", "120 815 08154", "26", "2620", Ungueltig);
        // The number is valid for 9181. Naming another office of the same state makes it invalid,
        // whereas an office of another state is a parameter error (last row).
        schlecht("anderes Amt", "181/815/08155", "91", "9143", Ungueltig);
        // 013 with land 26 is office 2613, which unbekannteAemter also expects to be unknown.
        schlecht("Amt aufgelöst", "013 815 08153", "26", "", Ungueltig);
        schlecht("Amt gibt es nicht", "190/815/08150", "91", "", Ungueltig);

        // The state, and the parameters.
        schlecht("Land unbekannt", "181/815/08155", "99", "", LandUnbekannt);
        schlecht("Land Text", "181/815/08155", "BY", "", LandUnbekannt);
        // The office's first two digits, 01, match no state number.
        schlecht("Land zum Amt unbekannt", "181/815/08155", "", "0181", LandUnbekannt);
        schlecht("Steuernummer NULL", "NULL", "91", "9181", NullParameter);
        // Both values null is a null-parameter error, but both empty, or null with empty, is a
        // plain parameter error.
        schlecht("Land und Amt NULL", "181/815/08155", "NULL", "NULL", NullParameter);
        schlecht("Land und Amt leer", "181/815/08155", "", "", Parameter);
        schlecht("Land NULL Amt leer", "181/815/08155", "NULL", "", Parameter);
        // The office number must be exactly four digits.
        schlecht("Amt dreistellig", "181/815/08155", "91", "918", Parameter);
        schlecht("Amt mit Buchstabe", "181/815/08155", "91", "91a1", Parameter);
        schlecht("Amt anderes Land", "181/815/08155", "28", "9181", Parameter);
    }
    void steuernummer()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QByteArray, land);
        QFETCH(QByteArray, bufa);
        QFETCH(int, fehler);
        QFETCH(QByteArray, ergebnis);
        // Counting matches, rather than reading the last line, keeps earlier rows' entries in the
        // same log from counting.
        const qsizetype vorher = Log().count("EricMakeElsterStnr abgewiesen: ");
        Puffer p;
        QCOMPARE(eric.EricMakeElsterStnr(Argument(eingabe), Argument(land), Argument(bufa), p), fehler);
        const QByteArray log = Log();
        if (fehler == 0) {
            // A success must produce exactly the expected digits and add no refusal line.
            QCOMPARE(p.text(), ergebnis);
            QCOMPARE(log.count("EricMakeElsterStnr abgewiesen: "), vorher);
        } else {
            // every refusal leaves its reason and the call's error number in the log
            QCOMPARE(log.count("EricMakeElsterStnr abgewiesen: "), vorher + 1);
            // On refusal the buffer holds the reason. The log must end with the call's code and
            // that same text, and on failure the last 300 bytes of the log are shown.
            const QByteArray zeile = "Fehler " + QByteArray::number(fehler) + " - " + p.text();
            QVERIFY2(log.trimmed().endsWith(zeile), log.right(300).constData());
        }
    }

    void pruefzifferImLog()
    {
        Puffer p;
        // The valid BW number ends in 2, so this one fails only on its check digit.
        QCOMPARE(eric.EricMakeElsterStnr("93815/08153", "28", "2893", p), 610001034);
        // The log must name the procedure that rejected the check digit.
        QVERIFY(Log().contains("Prüfziffer von \"93815/08153\" falsch (2er-Verfahren)"));
    }

    void aemterJeLand_data()
    {
        QTest::addColumn<QByteArray>("land");
        QTest::addColumn<int>("mindestens");
        QTest::addColumn<int>("hoechstens");
        QTest::addColumn<QString>("einAmt");
        // Every land number gets a plausible range of office counts and one office it must list.
        // Bavaria has two land numbers (91, 92) and North Rhine-Westphalia three (51 to 53).
        QTest::newRow("BW") << QByteArray("28") << 60 << 100 << QStringLiteral("2893");
        QTest::newRow("BY München") << QByteArray("91") << 40 << 70 << QStringLiteral("9181");
        QTest::newRow("BY Nürnberg") << QByteArray("92") << 25 << 50 << QStringLiteral("9241");
        QTest::newRow("BE") << QByteArray("11") << 15 << 30 << QStringLiteral("1121");
        QTest::newRow("BB") << QByteArray("30") << 10 << 20 << QStringLiteral("3048");
        QTest::newRow("HB") << QByteArray("24") << 3 << 6 << QStringLiteral("2475");
        QTest::newRow("HH") << QByteArray("22") << 12 << 25 << QStringLiteral("2217");
        QTest::newRow("HE") << QByteArray("26") << 30 << 60 << QStringLiteral("2620");
        QTest::newRow("MV") << QByteArray("40") << 8 << 15 << QStringLiteral("4079");
        QTest::newRow("NI") << QByteArray("23") << 40 << 70 << QStringLiteral("2324");
        QTest::newRow("NW 51") << QByteArray("51") << 25 << 45 << QStringLiteral("5133");
        QTest::newRow("NW 52") << QByteArray("52") << 15 << 30 << QStringLiteral("5205");
        QTest::newRow("NW 53") << QByteArray("53") << 35 << 60 << QStringLiteral("5304");
        QTest::newRow("RP") << QByteArray("27") << 15 << 30 << QStringLiteral("2722");
        QTest::newRow("SL") << QByteArray("10") << 5 << 12 << QStringLiteral("1010");
        QTest::newRow("SN") << QByteArray("32") << 15 << 30 << QStringLiteral("3202");
        QTest::newRow("ST") << QByteArray("31") << 10 << 20 << QStringLiteral("3102");
        QTest::newRow("SH") << QByteArray("21") << 25 << 45 << QStringLiteral("2129");
        QTest::newRow("TH") << QByteArray("41") << 8 << 16 << QStringLiteral("4151");
    }
    void aemterJeLand()
    {
        QFETCH(QByteArray, land);
        QFETCH(int, mindestens);
        QFETCH(int, hoechstens);
        QFETCH(QString, einAmt);
        const auto aemter = Aemter(land.constData());
        QVERIFY2(aemter.size() >= mindestens && aemter.size() <= hoechstens,
                 qPrintable(QString::number(aemter.size())));
        QVERIFY(aemter.contains(einAmt));
        // A land number is the first two digits of its offices' numbers.
        const QString praefix = QString::fromLatin1(land);
        for (auto it = aemter.cbegin(); it != aemter.cend(); ++it) {
            // Every key must be four characters and begin with the land number. No listed name may
            // be a test office.
            QVERIFY2(it.key().size() == 4 && it.key().startsWith(praefix), qPrintable(it.key()));
            QVERIFY(!it.value().isEmpty());
            QVERIFY2(!it.value().contains(QStringLiteral("Testfinanzamt")), qPrintable(it.value()));
        }
    }

    void alleAemterHabenDaten()
    {
        Puffer laender;
        // The land numbers come from the library itself, so this test covers every state it
        // reports.
        QCOMPARE(eric.EricHoleFinanzamtLandNummern(laender), 0);
        const auto xml = Xml(laender.text());
        int gesamt = 0;
        for (const auto land : xml.document_element().children("FinanzamtLand")) {
            // The UTF-8 temporary lives until the end of this full expression, which covers the
            // whole Aemter call.
            const auto aemter = Aemter(Wert(land, "FinanzamtLandNummer").toUtf8().constData());
            gesamt += int(aemter.size());
            for (auto it = aemter.cbegin(); it != aemter.cend(); ++it) {
                Puffer daten;
                QCOMPARE(eric.EricHoleFinanzamtsdaten(it.key().toUtf8().constData(), daten), 0);
                // Each listed office must have details, and their name must equal the name in the
                // list.
                QCOMPARE(Wert(Xml(daten.text()).document_element().child("Finanzamtsdaten"), "Name"), it.value());
            }
        }
        // The office total across all states must be above 500.
        QVERIFY2(gesamt > 500, qPrintable(QString::number(gesamt)));
    }

    void testfinanzaemter_data()
    {
        QTest::addColumn<QByteArray>("land");
        QTest::addColumn<QByteArray>("bufa");
        QTest::newRow("Saarland") << QByteArray("10") << QByteArray("1096");
        QTest::newRow("Berlin") << QByteArray("11") << QByteArray("1197");
        QTest::newRow("Hamburg") << QByteArray("22") << QByteArray("2293");
        QTest::newRow("Bayern") << QByteArray("91") << QByteArray("9198");
        QTest::newRow("Nordrhein-Westfalen") << QByteArray("51") << QByteArray("5195");
    }
    void testfinanzaemter()
    {
        QFETCH(QByteArray, land);
        QFETCH(QByteArray, bufa);
        // known (no office data, as ERiC has none for test offices), but in no state's list
        Puffer daten;
        // Test offices get a different code from the unknown offices in unbekannteAemter.
        QCOMPARE(eric.EricHoleFinanzamtsdaten(bufa.constData(), daten), 610001008);
        // A test office must not appear in its own state's list.
        QVERIFY(!Aemter(land.constData()).contains(QString::fromLatin1(bufa)));
    }

    void unbekannteAemter()
    {
        Puffer p;
        // Unknown office numbers and unknown land numbers are refused with different codes.
        QCOMPARE(eric.EricHoleFinanzamtsdaten("9999", p), 610001038);
        QCOMPARE(eric.EricHoleFinanzamtsdaten("2613", p), 610001038); // dissolved office
        QCOMPARE(eric.EricHoleFinanzaemter("99", p), 610001404);
        QCOMPARE(eric.EricHoleFinanzaemter("", p), 610001404);
        // A single digit is refused even though it is the first digit of North Rhine-Westphalia's
        // land numbers.
        QCOMPARE(eric.EricHoleFinanzaemter("5", p), 610001404);  // no land number any more
        QCOMPARE(eric.EricHoleFinanzaemter("54", p), 610001404); // test offices only
    }

    void einAmtVollstaendig()
    {
        Puffer p;
        QCOMPARE(eric.EricHoleFinanzamtsdaten("9181", p), 0);
        const auto xml = Xml(p.text());
        // The root element carries the function's name, and the office record sits under
        // Finanzamtsdaten.
        QCOMPARE(QString::fromUtf8(xml.document_element().name()), QStringLiteral("EricHoleFinanzamtsdaten"));
        const auto fa = xml.document_element().child("Finanzamtsdaten");
        QCOMPARE(Wert(fa, "BuFaNr"), QStringLiteral("9181"));
        const QString name = QStringLiteral("Finanzamt München (181) Überschusseinkünfte");
        QCOMPARE(Wert(fa, "Name"), name);

        const auto adressen = fa.child("AdresseListe");
        // Addresses are told apart by their typ attribute, one street address and one post box
        // address.
        const auto haus = adressen.find_child_by_attribute("Adresse", "typ", "Hausanschrift");
        QVERIFY(!Wert(haus, "Strasse").isEmpty());
        // A five-digit postcode beginning with 8.
        QVERIFY(QRegularExpression(QStringLiteral("^8\\d{4}$")).match(Wert(haus, "PLZ")).hasMatch());
        QCOMPARE(Wert(haus, "Ort"), QStringLiteral("München"));
        const auto postfach = adressen.find_child_by_attribute("Adresse", "typ", "Postfachadresse");
        QVERIFY(!Wert(postfach, "Postfachnummer").isEmpty());
        QCOMPARE(Wert(postfach, "Ort"), QStringLiteral("München"));

        // QMap sorts the keys, so the comparison holds whatever order the XML uses. A repeated
        // Bezeichnung would collapse into one key.
        QMap<QString, QString> kontakte;
        for (const auto k : fa.child("KontaktListe").children("Kontakt"))
            kontakte.insert(Wert(k, "Bezeichnung"), Wert(k, "Inhalt"));
        QCOMPARE(
            kontakte.keys(),
            QStringList({QStringLiteral("Fax"), QStringLiteral("Mail"), QStringLiteral("Tel"), QStringLiteral("URL")}));
        QVERIFY(kontakte[QStringLiteral("Tel")].startsWith(QStringLiteral("089 ")));
        QVERIFY(kontakte[QStringLiteral("Mail")].contains(QLatin1Char('@')));

        int banken = 0;
        // Each account must belong to the office under its full name, carry an IBAN that passes
        // the remainder check and a BIC of 8 or 11 characters. There must be exactly two accounts.
        for (const auto b : fa.child("BankverbindungListe").children("Bankverbindung")) {
            ++banken;
            QCOMPARE(Wert(b, "Kontoinhaber"), name);
            QVERIFY(Wert(b, "Finanzinstitut").endsWith(QStringLiteral("München")));
            QVERIFY2(IbanGueltig(Wert(b, "IBAN")), qPrintable(Wert(b, "IBAN")));
            QVERIFY(QRegularExpression(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"))
                        .match(Wert(b, "BIC"))
                        .hasMatch());
        }
        QCOMPARE(banken, 2);
        // Requires a non-empty Oeffnungszeit under OeffnungszeitListe.
        QVERIFY(!Wert(fa.child("OeffnungszeitListe"), "Oeffnungszeit").isEmpty());
    }
};

// Runs the tests without a GUI application object. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEricSimVerzeichnis)
#include "test_ericsim_verzeichnis.moc"
