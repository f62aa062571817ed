#include "basis/Felder.h"
#include "figures/Formular.h"
#include "figures/Kenner.h"
#include "basis/ElsterFehler.h"
#include "support/Testdatei.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {
// "code/line number/ten-thousandths;..." so a whole list compares in one line.
QString Liste(const KennerArray& aKenner)
{
    QStringList teile;
    for (const tKenner& k : aKenner)
        teile.append(k.KennerTamrel + QLatin1Char('/') + k.KennerElster + QLatin1Char('/')
                     + QString::number(k.Wert.Zehntausendstel()));
    return teile.join(QLatin1Char(';'));
}

QByteArray MitBom(const QString& aText, QStringConverter::Encoding aKodierung)
{
    QStringEncoder encoder(aKodierung, QStringConverter::Flag::WriteBom);
    return encoder.encode(aText);
}
} // namespace

class TestKenner : public QObject {
    Q_OBJECT

    QTemporaryDir mOrdner;

    QString SchreibeDatei(const QByteArray& aInhalt)
    {
        return SchreibeTestdateiIn(mOrdner, QStringLiteral("Kennzahlen.txt"), aInhalt);
    }

private slots:
    // Kz09 is the manufacturer number of the build, not one built into the code.
    void herstellerAusDerKonfiguration() { QCOMPARE(GetKz09(), QStringLiteral(HERSTELLER_KONFIGURIERT)); }

    void laden_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("merker"); // ticked flag boxes, e.g. "10,23"
        QTest::addColumn<QString>("erwartet");
        const QString k83null = QStringLiteral("K83B/83/0");
        const QString maerz = QStringLiteral("03");
        QTest::newRow("leere datei") << QByteArray() << maerz << QString() << k83null;
        QTest::newRow("kurze zeilen") << QByteArray("\r\n1,2\r\n0,x\r\n") << maerz << QString() << k83null;
        QTest::newRow("nullbeträge") << QByteArray("0.00,x,K81A\r\n-0,x,K81B\r\n") << maerz << QString() << k83null;
        QTest::newRow("gelistet und K39B im dezember")
            << QByteArray("-1000.50,x,K81A\n50.00,x,K39B\n") << QStringLiteral("12") << QString()
            << QStringLiteral("K81A/81/10005000;K39B/39/500000;K83B/83/-500000");
        QTest::newRow("K83 aus B-zeilen, nur CR")
            << QByteArray("-190.00,x,K81B\r50.00,x,K39B") << QStringLiteral("12") << QString()
            << QStringLiteral("K81B/81/1900000;K39B/39/500000;K83B/83/1400000");
        for (const char* periode : {"11", "41"})
            QTest::addRow("K39B fällt weg in %s", periode)
                << QByteArray("100.00,x,K39B\r\n") << QString::fromLatin1(periode) << QString() << k83null;
        for (const char* periode : {"12", "44"})
            QTest::addRow("K39B bleibt in %s", periode)
                << QByteArray("100.00,x,K39B\r\n") << QString::fromLatin1(periode) << QString()
                << QStringLiteral("K39B/39/1000000;K83B/83/-1000000");
        QTest::newRow("drei nachkommastellen")
            << QByteArray("12.345,x,K35A") << maerz << QString() << QStringLiteral("K35A/35/-123450;K83B/83/0");
        QTest::newRow("halb zu gerade") << QByteArray("2.00025,x,K66A\r\n0.00005,x,K67A") << maerz << QString()
                                        << QStringLiteral("K66A/66/20002;K67A/67/0;K83B/83/0");
        QTest::newRow("K83B in der datei") << QByteArray("10.00,x,K83B") << maerz << QString() << k83null;
        QTest::newRow("code auf zwei zeilen")
            << QByteArray("-100.40,x,K81A\r\n5.00,x,K66B\r\n-0.70,x,K81A\r\n0.005,x,K66B") << maerz << QString()
            << QStringLiteral("K81A/81/1011000;K66B/66/50050;K83B/83/-50050");
        QTest::newRow("zeilen heben sich auf")
            << QByteArray("5.00,x,K66B\r\n-5.00,x,K66B") << maerz << QString() << QStringLiteral("K66B/66/0;K83B/83/0");
        QTest::newRow("K37B zählt nicht zu K83")
            << QByteArray("100.00,x,K66B\r\n12.50,x,K37B\r\n7.50,x,K37B\r\n300.00,x,K50A") << maerz << QString()
            << QStringLiteral("K66B/66/1000000;K37B/37/200000;K50A/50/3000000;K83B/83/-1000000");
        QTest::newRow("K65B und K69B geschuldet") << QByteArray("-30.00,x,K65B\r\n-20.00,x,K69B") << maerz << QString()
                                                  << QStringLiteral("K65B/65/300000;K69B/69/200000;K83B/83/500000");
        QTest::newRow("merker einmal, aus box und datei")
            << QByteArray("1,x,K10\r\n1,x,K22\r\n1,x,K22") << maerz << QStringLiteral("10")
            << QStringLiteral("K10/10/10000;K22/22/10000;K83B/83/0");
        QTest::newRow("merker zuerst") << QByteArray("5.00,x,K66A") << maerz << QStringLiteral("23,29,26,22,10")
                                       << QStringLiteral(
                                              "K10/10/10000;K22/22/10000;K26/26/10000;K29/29/10000;K23/23/10000;"
                                              "K66A/66/50000;K83B/83/0");
        QTest::newRow("kurzer code gelistet")
            << QByteArray("5.00,x,K21") << maerz << QString() << QStringLiteral("K21/21/-50000;K83B/83/0");
        QTest::newRow("leerer code") << QByteArray("100.00,x,") << maerz << QString()
                                     << QStringLiteral("//1000000;K83B/83/0");
        QTest::newRow("kleines b zählt nicht")
            << QByteArray("7.00,x,K66b") << maerz << QString() << QStringLiteral("K66b/66/70000;K83B/83/0");
        QTest::newRow("felder in anführungszeichen") << QByteArray("\"1.00\",\"a,\"\"b\",\"K66B\",rest") << maerz
                                                     << QString() << QStringLiteral("K66B/66/10000;K83B/83/-10000");
        QTest::newRow("blanks gehören zum feld")
            << QByteArray("1.00,x, K66A") << maerz << QString() << QStringLiteral(" K66A/K6/10000;K83B/83/0");
        QTest::newRow("ansi") << QByteArray("1.00,\xFC,K\xE4"
                                            "1A")
                              << maerz << QString() << QStringLiteral("Kä1A/ä1/10000;K83B/83/0");
        QTest::newRow("utf-8 mit bom") << QByteArray("\xEF\xBB\xBF"
                                                     "1.00,x,K\xC3\xA4"
                                                     "1A")
                                       << maerz << QString() << QStringLiteral("Kä1A/ä1/10000;K83B/83/0");
        QTest::newRow("utf-16 le") << MitBom(QStringLiteral("1.00,x,Kä1A\r\n"), QStringConverter::Utf16LE) << maerz
                                   << QString() << QStringLiteral("Kä1A/ä1/10000;K83B/83/0");
        QTest::newRow("utf-16 be") << MitBom(QStringLiteral("1.00,x,Kä1A\r\n"), QStringConverter::Utf16BE) << maerz
                                   << QString() << QStringLiteral("Kä1A/ä1/10000;K83B/83/0");
        QTest::newRow("zeichen außerhalb der codepage")
            << QByteArray("\xEF\xBB\xBF"
                          "1.00,x,K\xC5\x81"
                          "1A")
            << maerz << QString() << QStringLiteral("K?1A/?1/10000;K83B/83/0");
    }
    void laden()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, periode);
        QFETCH(QString, merker);
        QFETCH(QString, erwartet);
        Felder f;
        f.PfadFNEdit = SchreibeDatei(datei);
        f.PeriodeCombo = periode;
        const QStringList boxen = merker.split(QLatin1Char(','), Qt::SkipEmptyParts);
        f.K10CB = boxen.contains(QStringLiteral("10"));
        f.K22CB = boxen.contains(QStringLiteral("22"));
        f.K23CB = boxen.contains(QStringLiteral("23"));
        f.K26CB = boxen.contains(QStringLiteral("26"));
        f.K29CB = boxen.contains(QStringLiteral("29"));
        KennerArray kenner{{QStringLiteral("alt"), QStringLiteral("lt"), Waehrung()}};
        LadeKennerArray(kenner, f);
        QCOMPARE(Liste(kenner), erwartet);
    }

    void fehler_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bleibt");
        QTest::newRow("keine zahl") << QByteArray("5.00,x,K66A\r\n1.2.3,x,K81A\r\n7.00,x,K67A")
                                    << QStringLiteral("'1,2,3' ist kein gültiger Gleitkommawert")
                                    << QStringLiteral("K10/10/10000;K66A/66/50000");
        QTest::newRow("tausenderpunkt") << QByteArray("1.000.00,x,K81A")
                                        << QStringLiteral("'1,000,00' ist kein gültiger Gleitkommawert")
                                        << QStringLiteral("K10/10/10000");
        QTest::newRow("zu wenige felder") << QByteArray("5.00,x,K66A\r\n5.00,x\r\n")
                                          << QStringLiteral("Listenindex außerhalb des gültigen Bereichs (2)")
                                          << QStringLiteral("K10/10/10000;K66A/66/50000");
    }
    void fehler()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, text);
        QFETCH(QString, bleibt);
        Felder f;
        f.PfadFNEdit = SchreibeDatei(datei);
        f.PeriodeCombo = QStringLiteral("03");
        f.K10CB = true;
        KennerArray kenner;
        try {
            LadeKennerArray(kenner, f);
            QFAIL("kein Fehler");
        } catch (const ElsterFehler& e) {
            QCOMPARE(e.Text(), text);
        }
        QCOMPARE(Liste(kenner), bleibt);
    }

    void fehlendeDatei()
    {
        Felder f;
        f.PfadFNEdit = mOrdner.filePath(QStringLiteral("fehlt.txt"));
        KennerArray kenner;
        try {
            LadeKennerArray(kenner, f);
            QFAIL("kein Fehler");
        } catch (const ElsterFehler& e) {
            const QString anfang =
                QStringLiteral("Datei ") + f.PfadFNEdit + QStringLiteral(" kann nicht geöffnet werden. ");
            QVERIFY2(e.Text().startsWith(anfang) && e.Text().size() > anfang.size(), qPrintable(e.Text()));
        }
        QVERIFY(kenner.isEmpty());
    }

    void k83Ueberlauf()
    {
        const Waehrung gross = Waehrung::ausZehntausendstel(std::numeric_limits<qint64>::max() / 2 + 1);
        KennerArray kenner;
        AddKenner(kenner, QStringLiteral("K66B"), QStringLiteral("66"), -gross);
        AddKenner(kenner, QStringLiteral("K67B"), QStringLiteral("67"), -gross);
        QVERIFY_THROWS_EXCEPTION(ElsterFehler, BerechneK83(kenner));
        QCOMPARE(kenner.size(), 2);
    }

    void k83bWirdGemeldet()
    {
        Felder f;
        f.PfadFNEdit = SchreibeDatei("10.00,x,K83B\r\n5.00,x,K66B");
        f.PeriodeCombo = QStringLiteral("03");
        QStringList meldungen;
        KennerArray kenner;
        LadeKennerArray(kenner, f, [&meldungen](const QString& aText) { meldungen.append(aText); });
        QCOMPARE(Liste(kenner), QStringLiteral("K66B/66/50000;K83B/83/-50000"));
        QCOMPARE(meldungen,
                 QStringList{QStringLiteral(
                     "Zeile K83B (10,00) der Kennzahlendatei nicht übernommen: Kennzahl 83 wird berechnet")});
    }

    void sortieren_data()
    {
        QTest::addColumn<QStringList>("schluessel"); // line numbers; the code records the position
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("leer") << QStringList() << 2025 << QString();
        QTest::newRow("Kz90 nach Kz93") << QStringList{QStringLiteral("90"), QStringLiteral("93"), QStringLiteral("91"),
                                                       QStringLiteral("89")}
                                        << 2024 << QStringLiteral("3:89;2:91;1:93;0:90");
        QTest::newRow("merker und beträge")
            << QStringList{QStringLiteral("83"), QStringLiteral("29"), QStringLiteral("21"), QStringLiteral("10"),
                           QStringLiteral("37"), QStringLiteral("39"), QStringLiteral("50")}
            << 2025 << QStringLiteral("3:10;2:21;1:29;4:37;5:39;6:50;0:83");
        QTest::newRow("unbekannte ans ende, in ihrer reihenfolge")
            << QStringList{QStringLiteral("53"), QStringLiteral("81"), QString(), QStringLiteral("37")} << 2023
            << QStringLiteral("3:37;1:81;0:53;2:");
        QTest::newRow("2021 ohne Kz87 und Kz90")
            << QStringList{QStringLiteral("90"), QStringLiteral("87"), QStringLiteral("86")} << 2021
            << QStringLiteral("2:86;0:90;1:87");
        QTest::newRow("jahr ohne formular: unverändert")
            << QStringList{QStringLiteral("83"), QStringLiteral("10")} << 2020 << QStringLiteral("0:83;1:10");
    }
    void sortieren()
    {
        QFETCH(QStringList, schluessel);
        QFETCH(int, jahr);
        QFETCH(QString, erwartet);
        KennerArray kenner;
        for (qsizetype i = 0; i < schluessel.size(); ++i)
            kenner.append({QString::number(i), schluessel[i], Waehrung()});
        SortKennerArray(kenner, jahr);
        QStringList ist;
        for (const tKenner& k : std::as_const(kenner))
            ist.append(k.KennerTamrel + QLatin1Char(':') + k.KennerElster);
        QCOMPARE(ist.join(QLatin1Char(';')), erwartet);
    }

    // Long lists, equal codes and codes the form does not have among them, come out exactly as a plain
    // stable insertion by the form's order leaves them.
    void sortierenWieEinfuegen()
    {
        QStringList reihe;
        for (const Formularelement& e : FormularFuer(2025)->Elemente(Felder::Anmeldung::UStVA))
            reihe << e.Name;
        QStringList codes;
        for (const QString& element : reihe)
            if (element.startsWith(QStringLiteral("Kz")))
                codes << element.mid(2);
        codes << QStringLiteral("53") << QStringLiteral("99x");
        const auto rang = [&reihe](const tKenner& k) {
            const qsizetype i = reihe.indexOf(QStringLiteral("Kz") + k.KennerElster);
            return i < 0 ? reihe.size() : i;
        };
        QRandomGenerator zufall(4711);
        for (int runde = 0; runde < 200; ++runde) {
            KennerArray kenner;
            const int n = int(zufall.bounded(60));
            for (int i = 0; i < n; ++i)
                kenner.append({QString::number(i), codes[int(zufall.bounded(int(codes.size())))], Waehrung()});
            KennerArray erwartet;
            for (const tKenner& k : std::as_const(kenner)) {
                qsizetype platz = erwartet.size();
                while (platz > 0 && rang(erwartet[platz - 1]) > rang(k))
                    --platz;
                erwartet.insert(platz, k);
            }
            SortKennerArray(kenner, 2025);
            QStringList ist, soll;
            for (qsizetype i = 0; i < kenner.size(); ++i) {
                ist << kenner[i].KennerTamrel;
                soll << erwartet[i].KennerTamrel;
            }
            QCOMPARE(ist, soll);
        }
    }
};

QTEST_GUILESS_MAIN(TestKenner)
#include "test_kenner.moc"
