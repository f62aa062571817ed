// The settings store: typed reading of single values and the file's own text form.

#include "settings/Einstellungsspeicher.h"
#include "support/Testdatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Fixtures = QStringLiteral(ELSTER_TESTDIR "/daten");

} // namespace

class TestEinstellungsspeicher : public QObject {
    Q_OBJECT

    QTemporaryDir mOrdner;
    QString Datei() const { return mOrdner.filePath(EinstellungenDateiname); }

private slots:
    void init()
    {
        QVERIFY(mOrdner.isValid());
        QFile::remove(Datei());
    }

    // Typed reading of single elements as a file written by hand may hold them.
    void lesen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QByteArray>("element"); // empty: element missing
        QTest::addColumn<QString>("erwartet");
        const auto e = [](const char* t) -> QByteArray { return QByteArray("<W>") + t + "</W>"; };
        QTest::newRow("text umlaut") << "S"
                                     << e("Gr\xc3\xbc\xc3\x9f"
                                          "e")
                                     << QStringLiteral("Grüße");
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
        QVERIFY(SchreibeTestdatei(Datei(),
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration><Einstellungen>"
                                  "<Setup><A>"
                                      + element + "</A></Setup></Einstellungen></Configuration>"));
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

    // What the store writes back: elements and attributes it does not know as they were read, the
    // characters a reader would change as references (CR, control characters; in attributes also
    // LF and tab), text beside child elements, comments and instructions left out, new elements
    // appended with their names made valid; CR LF and two blanks per level.
    void dateiform()
    {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/dateiform/TamrelElster.XML"), Datei()));
        XMLStorage s;
        s.setzeDateiname(Datei());
        QVERIFY(!s.Neuladen());
        s.setzeSpeichernAufschieben(true);
        const QString neu = QStringLiteral("Neu");
        QVERIFY(SchreibeString(s, neu, QStringLiteral("Wert"), QStringLiteral("x\r\ny \"z\" 'w' <&>")));
        QVERIFY(SchreibeFloat(s, neu, QStringLiteral("Betrag"), -1234.56));
        QVERIFY(SchreibeString(s, neu, QStringLiteral("Name mit Blank"), QStringLiteral("1")));
        // Saving was deferred: the file is untouched so far.
        QCOMPARE(LiesTestdatei(Datei()), LiesTestdatei(Fixtures + QStringLiteral("/dateiform/TamrelElster.XML")));
        const QByteArray erwartet = LiesTestdatei(Fixtures + QStringLiteral("/dateiform/erwartet.XML"));
        QCOMPARE(s.Text(), erwartet);
        s.Speichern();
        QCOMPARE(LiesTestdatei(Datei()), erwartet);

        // What was written reads back to the same values and the same text.
        XMLStorage t;
        t.setzeDateiname(Datei());
        QVERIFY(!t.Neuladen());
        QCOMPARE(LeseString(t, neu, QStringLiteral("Wert"), QString()), QStringLiteral("x\r\ny \"z\" 'w' <&>"));
        QCOMPARE(LeseString(t, QStringLiteral("Unternehmer"), QStringLiteral("Name"), QString()),
                 QStringLiteral("a\r\nb\tc\x01"
                                "d\x1f"
                                "e"));
        QCOMPARE(LeseString(t, QStringLiteral("Unternehmer"), QStringLiteral("Ort"), QString()),
                 QStringLiteral("<roh> & text"));
        QCOMPARE(LeseFloat(t, neu, QStringLiteral("Betrag"), 0), -1234.56);
        QCOMPARE(t.Text(), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestEinstellungsspeicher)
#include "test_einstellungsspeicher.moc"
