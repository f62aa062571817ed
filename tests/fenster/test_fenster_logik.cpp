// Mail to the tax office, map search and web address as pure functions.

#include "app/fenster/Fensterlogik.h"

#include <QtTest>

// Tests the window's pure text and address builders with no widgets shown, so QTEST_GUILESS_MAIN
// at the end is enough; each _data function feeds rows to the test of the same name.
class TestFensterLogik : public QObject {
    Q_OBJECT
private slots:
    void mailText_data();
    void mailText();
    void mailBetreff();
    void kartenSuchtext_data();
    void kartenSuchtext();
    void kartenAdresse();
    void webAdresse_data();
    void webAdresse();
};

// The columns are the company's address members plus the whole expected mail body. Every expected
// body ends in the same tail, built from the tax number that mailText sets on each row.
void TestFensterLogik::mailText_data()
{
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("strasse");
    QTest::addColumn<QString>("hnr");
    QTest::addColumn<QString>("zusatz");
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("ort");
    QTest::addColumn<QString>("erwartet");

    // The tail is a blank line, the "Steuernummer : " line with the plain tax number, then two
    // more empty lines, all with CRLF line ends.
    const QString ende = QStringLiteral("\r\n\r\nSteuernummer : 123/456/789\r\n\r\n\r\n");
    // Full address, traced: the company line, then first name before surname ("Max Muster"), then
    // street, house number and addition joined by single blanks ("Am Markt 1 a"), then postcode
    // and town. Each line is indented by two blanks and ends in CRLF.
    QTest::newRow("vollstaendig")
        << "Muster GmbH"
        << "Muster"
        << "Max"
        << "Am Markt"
        << "1"
        << "a"
        << "12345"
        << "Musterstadt"
        << QString(QStringLiteral(
                       "Absender : \r\n  Muster GmbH\r\n  Max Muster\r\n  Am Markt 1 a\r\n  12345 Musterstadt\r\n")
                   + ende);
    // With every member empty, only the "Absender : " header stays before the tail; no empty
    // indented lines appear.
    QTest::newRow("leer") << ""
                          << ""
                          << ""
                          << ""
                          << ""
                          << ""
                          << ""
                          << "" << QString(QStringLiteral("Absender : \r\n") + ende);
    // An addition of blanks only leaves no trailing blank ("Am Markt 1"). An empty first name
    // leaves "Muster" with no leading blank, and an empty postcode leaves "Musterstadt" alone on
    // its line.
    QTest::newRow("zusatz nur blanks, keine Firma")
        << ""
        << "Muster"
        << ""
        << "Am Markt"
        << "1"
        << "   "
        << ""
        << "Musterstadt"
        << QString(QStringLiteral("Absender : \r\n  Muster\r\n  Am Markt 1\r\n  Musterstadt\r\n") + ende);
    // " Firma " is kept as typed, so its line shows three leading blanks (two of indent, one of
    // its own). The tab after "Muster" is cut, an empty house number leaves "Weg", and an empty
    // town leaves "12345".
    QTest::newRow("steuerzeichen werden abgeschnitten, Firma bleibt wie sie ist")
        << " Firma "
        << "Muster\t"
        << ""
        << "Weg"
        << ""
        << ""
        << "12345"
        << "" << QString(QStringLiteral("Absender : \r\n   Firma \r\n  Muster\r\n  Weg\r\n  12345\r\n") + ende);
    // A first name with no surname produces no name line at all.
    QTest::newRow("nur Vorname zaehlt nicht") << ""
                                              << ""
                                              << "Max"
                                              << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "" << QString(QStringLiteral("Absender : \r\n") + ende);
}

void TestFensterLogik::mailText()
{
    QFETCH(QString, firma);
    QFETCH(QString, name);
    QFETCH(QString, vorname);
    QFETCH(QString, strasse);
    QFETCH(QString, hnr);
    QFETCH(QString, zusatz);
    QFETCH(QString, plz);
    QFETCH(QString, ort);
    QFETCH(QString, erwartet);
    Felder f;
    f.Unternehmer.Firma = firma;
    f.Unternehmer.Name = name;
    f.Unternehmer.Vorname = vorname;
    f.Unternehmer.Strasse = strasse;
    f.Unternehmer.HNr = hnr;
    f.Unternehmer.HNrZusatz = zusatz;
    f.Unternehmer.PLZ = plz;
    f.Unternehmer.Ort = ort;
    // The 13-digit number is set as well, to show that the body only ever uses the plain tax
    // number; "9999999999999" appears in no expected row.
    f.FASteuernummerEdit = QStringLiteral("123/456/789");
    f.FAElsterSteuernummerEdit = QStringLiteral("9999999999999");
    QCOMPARE(MailText(f), erwartet);
}

// The subject carries the plain tax number in the same "Steuernummer : " form as the body, never
// the 13-digit one.
void TestFensterLogik::mailBetreff()
{
    Felder f;
    f.FASteuernummerEdit = QStringLiteral("21/815/08150");
    f.FAElsterSteuernummerEdit = QStringLiteral("2181508150");
    QCOMPARE(MailBetreff(f), QStringLiteral("Steuernummer : 21/815/08150"));
}

// The expected text is "street, postcode town", percent-encoded, with the comma left literal. It
// is empty as soon as street or town is missing, but a missing postcode is not treated that way.
void TestFensterLogik::kartenSuchtext_data()
{
    QTest::addColumn<QString>("strasse");
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("ort");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("beispiel") << "Am Markt 1"
                              << "12345"
                              << "Musterstadt"
                              << "Am%20Markt%201,%2012345%20Musterstadt";
    QTest::newRow("ohne strasse") << ""
                                  << "12345"
                                  << "Musterstadt"
                                  << "";
    QTest::newRow("ohne ort") << "Am Markt 1"
                              << "12345"
                              << ""
                              << "";
    // Traced without a postcode: "Hauptstr.%203" + "," + "%20" + "" + "%20" + "Bonn", which gives
    // two encoded blanks in a row.
    QTest::newRow("ohne plz") << "Hauptstr. 3"
                              << ""
                              << "Bonn"
                              << "Hauptstr.%203,%20%20Bonn";
    // Characters with a meaning in a query (&, #, +, ?, =) are encoded, so the text cannot split
    // into several query items or cut off the URL.
    QTest::newRow("sonderzeichen") << "A&B #2+3"
                                   << "1"
                                   << "X?y=z"
                                   << "A%26B%20%232%2B3,%201%20X%3Fy%3Dz";
    // Letters outside ASCII are encoded as their UTF-8 bytes, e.g. "ß" becomes %C3%9F and "ü"
    // becomes %C3%BC.
    QTest::newRow("umlaute") << "Schloßstraße 5"
                             << "80331"
                             << "München"
                             << "Schlo%C3%9Fstra%C3%9Fe%205,%2080331%20M%C3%BCnchen";
}

void TestFensterLogik::kartenSuchtext()
{
    QFETCH(QString, strasse);
    QFETCH(QString, plz);
    QFETCH(QString, ort);
    QFETCH(QString, erwartet);
    QCOMPARE(KartenSuchtext(strasse, plz, ort), erwartet);
}

// The search text, already encoded, goes in as the q value of the service's base address.
// FullyEncoded output shows that it is not encoded a second time ("%26" does not become "%2526").
void TestFensterLogik::kartenAdresse()
{
    const QString such = KartenSuchtext(QStringLiteral("A&B 1"), QStringLiteral("12345"), QStringLiteral("Ort"));
    const QUrl url = KartenAdresse(QUrl(QStringLiteral("https://karten.example/suche")), such);
    QCOMPARE(url.toString(QUrl::FullyEncoded),
             QStringLiteral("https://karten.example/suche?q=A%26B%201,%2012345%20Ort"));
    // The ampersand stays part of the value: the query has exactly one key.
    QCOMPARE(QUrlQuery(url).queryItems().size(), 1);
}

void TestFensterLogik::webAdresse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet"); // empty: nothing is opened
    QTest::newRow("ohne schema") << "www.finanzamt-bonn.de"
                                 << "http://www.finanzamt-bonn.de";
    QTest::newRow("https") << "https://www.finanzamt.bayern.de/Muenchen/"
                           << "https://www.finanzamt.bayern.de/Muenchen/";
    QTest::newRow("blanks") << "  http://fa.example  "
                            << "http://fa.example";
    QTest::newRow("leer") << ""
                          << "";
    QTest::newRow("datei") << "file:///etc/passwd"
                           << "";
    QTest::newRow("lokaler pfad") << "/usr/bin/xterm"
                                  << "";
    QTest::newRow("skript") << "javascript:alert(1)"
                            << "";
    QTest::newRow("anderes schema") << "smb://server/freigabe"
                                    << "";
}

// An invalid QUrl stands for "open nothing", so it is mapped to the empty string that the data
// rows expect.
void TestFensterLogik::webAdresse()
{
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    const QUrl url = WebAdresse(text);
    QCOMPARE(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), erwartet);
}

QTEST_GUILESS_MAIN(TestFensterLogik)
#include "test_fenster_logik.moc"
