#include "basis/Latin9.h"

#include <QStringDecoder>
#include <QtTest>

// ISO 8859-15: the eight places where it differs from Latin-1 both ways, and a character it lacks
// refuses the whole text rather than turn into something else.
class TestLatin9 : public QObject {
    Q_OBJECT

private slots:
    void zeichen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("Kz83 <1.540,60>") << QByteArray("Kz83 <1.540,60>");
        QTest::newRow("Umlaute und ß") << QStringLiteral("Bäckerei Größe")
                                       << QByteArray("B\xE4"
                                                     "ckerei Gr\xF6\xDF"
                                                     "e");
        QTest::newRow("Euro") << QStringLiteral("€") << QByteArray("\xA4");
        QTest::newRow("die übrigen sieben") << QStringLiteral("ŠšŽžŒœŸ") << QByteArray("\xA6\xA8\xB4\xB8\xBC\xBD\xBE");
        QTest::newRow("Latin-1 oberhalb") << QStringLiteral("¡§ÿ") << QByteArray("\xA1\xA7\xFF");
    }
    void zeichen()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> kodiert = ZuLatin9(text);
        QVERIFY(kodiert);
        QCOMPARE(*kodiert, bytes);
        QCOMPARE(VonLatin9(bytes), text);
        // The same as the system's codec where it has one.
        QStringDecoder system("ISO-8859-15");
        if (system.isValid())
            QCOMPARE(QString(system.decode(bytes)), text);
    }

    void nichtDarstellbar_data()
    {
        QTest::addColumn<QString>("text");
        // The Latin-1 characters whose places ISO 8859-15 gave to € and the others.
        QTest::newRow("Währungszeichen") << QStringLiteral("¤");
        QTest::newRow("Bruch") << QStringLiteral("½");
        QTest::newRow("Akut") << QStringLiteral("´");
        QTest::newRow("polnisches l") << QStringLiteral("Łódź");
        QTest::newRow("typografisches Anführungszeichen") << QStringLiteral("„Anker“");
        QTest::newRow("außerhalb der Grundebene") << QString::fromUcs4(U"\U0001F600", 1);
    }
    void nichtDarstellbar()
    {
        QFETCH(QString, text);
        QVERIFY(!ZuLatin9(QStringLiteral("vorher ") + text));
    }
};

QTEST_GUILESS_MAIN(TestLatin9)
#include "test_latin9.moc"
