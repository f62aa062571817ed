// The 80-bit extended form of amounts in the settings file, both ways, to the bit.

#include "settings/Extended80.h"

#include <QtTest>

#include <bit>
#include <cmath>

class TestExtended80 : public QObject {
    Q_OBJECT
private slots:
    // Extended values that are no double: rounded half to even, too large ones become infinite.
    void extendedHexRundet()
    {
        QCOMPARE(*AusExtendedHex(QStringLiteral("0004000000000080FF3F")), 1.0);
        QCOMPARE(*AusExtendedHex(QStringLiteral("0104000000000080FF3F")), 1.0 + std::ldexp(1.0, -52));
        QCOMPARE(*AusExtendedHex(QStringLiteral("000C000000000080FF3F")), 1.0 + std::ldexp(1.0, -51));
        QVERIFY(std::isinf(*AusExtendedHex(QStringLiteral("0000000000000080FE7F"))));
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
};

QTEST_GUILESS_MAIN(TestExtended80)
#include "test_extended80.moc"
