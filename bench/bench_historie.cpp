// The history of a busy office: an index of 100 000 transmissions read, shown as text and searched by
// the guard, as `--batch history` and every real send do. Run with -median N for a median.
#include "transfer/Historie.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class BenchHistorie : public QObject {
    Q_OBJECT

    QTemporaryDir mOrdner;
    Umgebung mUmgebung;
    static constexpr int Eintraege = 100000;

private slots:
    void initTestCase()
    {
        QVERIFY(mOrdner.isValid());
        mUmgebung.Programmordner = mOrdner.path();
        // Two hundred clients, each month and quarter of the years, real and test, now and then refused.
        QByteArray index =
            "Zeit\tArt\tZeitraum\tJahr\tSteuernummer\tTest/Echt\tErgebnis\tTicket/Fehlernummer\tKz83\tDateiname\r\n";
        for (int i = 0; i < Eintraege; ++i) {
            const int monat = i % 12 + 1;
            const int jahr = 2000 + i / 4000;
            const QByteArray zeitraum = QByteArray::number(monat).rightJustified(2, '0');
            const QByteArray basis =
                QByteArray::number(jahr) + '-' + zeitraum + '-' + QByteArray::number(i).rightJustified(5, '0');
            const bool angenommen = i % 53 != 0;
            index += QByteArray::number(jahr) + '-' + zeitraum
                + "-10 08:" + QByteArray::number(i % 60).rightJustified(2, '0') + ":00\tUStVA\t" + zeitraum + '\t'
                + QByteArray::number(jahr) + "\t91810" + QByteArray::number(81508155 + i % 200) + '\t'
                + (i % 7 == 0 ? "Test" : "Echt") + '\t'
                + (angenommen ? QByteArray("angenommen\tet" + QByteArray::number(i, 16).rightJustified(12, '0'))
                              : QByteArray("abgelehnt\t610301200"))
                + '\t' + QByteArray::number(i % 5000) + ".00\t" + basis + "\r\n";
        }
        QFile datei(Indexdatei(mUmgebung));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QCOMPARE(datei.write(index), index.size());
        datei.close();
        const QList<Uebermittlung> liste = LiesHistorie(mUmgebung);
        QCOMPARE(liste.size(), Eintraege);
        QVERIFY(liste.first().Lesbar && liste.last().Lesbar);
    }

    // `--batch history`: read, sorted newest first, as aligned text.
    void historie()
    {
        qsizetype laenge = 0;
        QBENCHMARK
        {
            laenge = HistorieAlsText(LiesHistorie(mUmgebung)).size();
        }
        QVERIFY(laenge > 0);
    }

    // The guard before a real filing: read and search for the period of one client.
    void wache()
    {
        bool gefunden = false;
        QBENCHMARK
        {
            gefunden = FruehereAnmeldung(LiesHistorie(mUmgebung), QStringLiteral("UStVA"),
                                         QStringLiteral("9181081508155"), QStringLiteral("01"), 2000)
                           .has_value();
        }
        QVERIFY(gefunden);
    }
};

QTEST_GUILESS_MAIN(BenchHistorie)
#include "bench_historie.moc"
