/*
 * Checks the fixed-point money type Waehrung, which holds an amount as a signed 64-bit count of
 * ten-thousandths of a euro. Text comes in through LiesDezimal, which takes a chosen decimal
 * separator, or through AusGeldfeld for the money field. Amounts go out through AlsGanzeEuro and
 * AlsCent. Each path is a data-driven Qt test whose rows pin down rounding, range and rejection.
 */
#include "figures/Waehrung.h"

#include <QtTest>

#include <limits>

class TestWaehrung : public QObject {
    Q_OBJECT

private slots:
    // Reading rounds to four decimals, half to even. 0,00005 is exactly half a unit and goes down
    // to 0, 0,00015 goes up to 2, and -2,00025 stays at -20002. Only a digit beyond the half, as
    // in 0,000050001, rounds up.
    void lies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<qint64>("zehntausendstel");
        QTest::addColumn<bool>("istNull");
        QTest::newRow("negativ") << QStringLiteral("-1000,50") << true << qint64(-10005000) << false;
        QTest::newRow("drei stellen") << QStringLiteral("12,345") << true << qint64(123450) << false;
        QTest::newRow("halb zu gerade ab") << QStringLiteral("0,00005") << true << qint64(0) << false;
        QTest::newRow("halb zu gerade auf") << QStringLiteral("0,00015") << true << qint64(2) << false;
        QTest::newRow("halb negativ") << QStringLiteral("-2,00025") << true << qint64(-20002) << false;
        QTest::newRow("über halb") << QStringLiteral("0,000050001") << true << qint64(1) << false;
        QTest::newRow("minus null") << QStringLiteral("-0") << true << qint64(0) << true;
        QTest::newRow("null mit stellen") << QStringLiteral("0,0000") << true << qint64(0) << true;
        // The exponent shifts the comma before rounding: 25E-5 is 0,00025, half of 2,5 units, so
        // it rounds to the even 2.
        QTest::newRow("exponent") << QStringLiteral("1,5E3") << true << qint64(15000000) << false;
        QTest::newRow("negativer exponent") << QStringLiteral("25E-5") << true << qint64(2) << false;
        QTest::newRow("blanks, plus") << QStringLiteral(" +3 ") << true << qint64(30000) << false;
        QTest::newRow("nur nachkomma") << QStringLiteral(",5") << true << qint64(5000) << false;
        // The largest qint64 divided by 10000 is the top readable value. One unit more overflows,
        // and so does ...58075, whose half rounds to the even ...5808.
        QTest::newRow("größter wert") << QStringLiteral("922337203685477,5807") << true
                                      << std::numeric_limits<qint64>::max() << false;
        QTest::newRow("zu groß") << QStringLiteral("922337203685477,5808") << false << qint64(0) << false;
        QTest::newRow("zu groß durch rundung")
            << QStringLiteral("922337203685477,58075") << false << qint64(0) << false;
        // With a comma as separator a point makes the text invalid. Empty text, a lone sign,
        // trailing letters and an exponent without digits are rejected too.
        QTest::newRow("punkt") << QStringLiteral("1.5") << false << qint64(0) << false;
        QTest::newRow("zwei kommas") << QStringLiteral("1,2,3") << false << qint64(0) << false;
        QTest::newRow("leer") << QString() << false << qint64(0) << false;
        QTest::newRow("nur zeichen") << QStringLiteral("-") << false << qint64(0) << false;
        QTest::newRow("text") << QStringLiteral("12a") << false << qint64(0) << false;
        QTest::newRow("exponent ohne ziffer") << QStringLiteral("1E") << false << qint64(0) << false;
    }
    void lies()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(qint64, zehntausendstel);
        QFETCH(bool, istNull);
        // The flag starts opposite to the expected answer, so the row passes only if LiesDezimal
        // writes it. The flag is true for a zero as written, but not for 0,00005, which only
        // rounds to zero.
        bool null = !istNull;
        const std::optional<Waehrung> w = Waehrung::LiesDezimal(text, QLatin1Char(','), &null);
        QCOMPARE(w.has_value(), gueltig);
        // The value and the flag are compared only for valid rows, since an empty optional carries
        // neither.
        if (gueltig) {
            QCOMPARE(w->Zehntausendstel(), zehntausendstel);
            QCOMPARE(null, istNull);
        }
    }

    // The money field: points are thousands separators only beside a decimal comma.
    void geldfeld_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<qint64>("zehntausendstel");
        QTest::newRow("Tausender") << QStringLiteral("1.234,56") << true << qint64(12345600);
        QTest::newRow("zwei Tausender") << QStringLiteral("1.000.000,00") << true << qint64(10000000000);
        QTest::newRow("ohne Punkt") << QStringLiteral("98765,49") << true << qint64(987654900);
        QTest::newRow("ganze Zahl") << QStringLiteral("500") << true << qint64(5000000);
        QTest::newRow("negativ") << QStringLiteral("-1.234,50") << true << qint64(-12345000);
        // A point is read as a thousands separator only beside a decimal comma; alone it is
        // rejected rather than guessed at.
        QTest::newRow("Punkt ohne Komma") << QStringLiteral("1.234") << false << qint64(0);
        QTest::newRow("leer") << QString() << false << qint64(0);
    }
    void geldfeld()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(qint64, zehntausendstel);
        const std::optional<Waehrung> w = Waehrung::AusGeldfeld(text);
        QCOMPARE(w.has_value(), gueltig);
        if (gueltig)
            QCOMPARE(w->Zehntausendstel(), zehntausendstel);
    }

    // AlsGanzeEuro drops the fraction toward zero, so 99950 (9.995 euro) gives 9 and -5000 gives 0
    // without a sign. AlsCent rounds half away from zero to two places, so 50 gives 0.01, -50
    // gives -0.01 and 99950 carries over to 10.00.
    void schreibe_data()
    {
        QTest::addColumn<qint64>("zehntausendstel");
        QTest::addColumn<QString>("euro");
        QTest::addColumn<QString>("cent");
        QTest::newRow("positiv") << qint64(12349900) << QStringLiteral("1234") << QStringLiteral("1234.99");
        QTest::newRow("negativ") << qint64(-12349900) << QStringLiteral("-1234") << QStringLiteral("-1234.99");
        QTest::newRow("halber cent") << qint64(50) << QStringLiteral("0") << QStringLiteral("0.01");
        QTest::newRow("halber cent negativ") << qint64(-50) << QStringLiteral("0") << QStringLiteral("-0.01");
        QTest::newRow("unter halb") << qint64(49) << QStringLiteral("0") << QStringLiteral("0.00");
        // Below half a cent a negative amount prints as 0.00, with no minus sign.
        QTest::newRow("unter halb negativ") << qint64(-49) << QStringLiteral("0") << QStringLiteral("0.00");
        QTest::newRow("null") << qint64(0) << QStringLiteral("0") << QStringLiteral("0.00");
        QTest::newRow("fünfzig cent negativ") << qint64(-5000) << QStringLiteral("0") << QStringLiteral("-0.50");
        QTest::newRow("aufrunden über euro") << qint64(99950) << QStringLiteral("9") << QStringLiteral("10.00");
        QTest::newRow("größter") << std::numeric_limits<qint64>::max() << QStringLiteral("922337203685477")
                                 << QStringLiteral("922337203685477.58");
        // The smallest qint64 has no positive counterpart, yet both formats must print it, cutting
        // .5808 to .58.
        QTest::newRow("kleinster") << std::numeric_limits<qint64>::min() << QStringLiteral("-922337203685477")
                                   << QStringLiteral("-922337203685477.58");
    }
    void schreibe()
    {
        QFETCH(qint64, zehntausendstel);
        QFETCH(QString, euro);
        QFETCH(QString, cent);
        const Waehrung w = Waehrung::ausZehntausendstel(zehntausendstel);
        QCOMPARE(w.AlsGanzeEuro(), euro);
        QCOMPARE(w.AlsCent(), cent);
    }
};

QTEST_GUILESS_MAIN(TestWaehrung)
#include "test_waehrung.moc"
