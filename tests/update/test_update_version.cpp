/*
 * Data-driven Qt tests for three update helpers: version comparison, building the update URL from
 * a host and version, and checking whether a relative path is acceptable. Each test slot has a
 * matching _data slot whose rows QTest feeds to it one at a time through QFETCH.
 */
#include "update/Steuerdatei.h"
#include "update/UpdateVersion.h"

#include <QTest>

class TestUpdateVersion : public QObject {
    Q_OBJECT
private slots:
    void vergleich_data()
    {
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("rechts");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("gleich") << "3.10.3.0"
                                << "3.10.3.0" << 0;
        QTest::newRow("vierte Stelle") << "3.10.3.1"
                                       << "3.10.3.0" << 1;
        // The fields compare as numbers, so 9 < 10 gives -1, whereas a text comparison would put
        // "3.9" after "3.10".
        QTest::newRow("zweistellig, nicht als Text") << "3.9.9.9"
                                                     << "3.10.0.0" << -1;
        QTest::newRow("Hauptversion zählt vor allem") << "4.0.0.0"
                                                      << "3.99.99.99" << 1;
        QTest::newRow("führende Null") << "3.010.3.0"
                                       << "3.10.3.0" << 0;
        // Each malformed string in these rows is expected to rank below a valid version, in either
        // argument order, while two empty strings compare equal.
        QTest::newRow("nur drei Zahlen ist keine Version") << "3.11.0"
                                                           << "3.10.3.0" << -1;
        QTest::newRow("Buchstaben") << "3.11.0.0a"
                                    << "3.10.3.0" << -1;
        QTest::newRow("Vorzeichen") << "3.+11.0.0"
                                    << "3.10.3.0" << -1;
        QTest::newRow("leer gegen leer") << ""
                                         << "" << 0;
    }
    void vergleich()
    {
        QFETCH(QString, links);
        QFETCH(QString, rechts);
        QFETCH(int, erwartet);
        // qBound clamps the result to -1..1, so only its sign is checked; the second comparison
        // swaps the arguments and expects the negated sign.
        QCOMPARE(qBound(-1, VergleicheVersion(links, rechts), 1), erwartet);
        QCOMPARE(qBound(-1, VergleicheVersion(rechts, links), 1), -erwartet);
    }

    void adresse_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("url");
        QTest::newRow("3.10.3.0") << "3.10.3.0"
                                  << "https://update.example/ustva/v3.10/ustva.INF";
        QTest::newRow("4.0.1.0") << "4.0.1.0"
                                 << "https://update.example/ustva/v4.0/ustva.INF";
    }
    void adresse()
    {
        QFETCH(QString, version);
        QFETCH(QString, url);
        QCOMPARE(UpdateAdresse(QStringLiteral("update.example"), version), url);
    }

    void sichererPfad_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("sicher");
        QTest::newRow("Datei") << "tamrel-elster" << true;
        QTest::newRow("Unterordner") << "Vorlagen/2026.FR3" << true;
        // Rejected forms are a ".." segment anywhere, a leading slash, a drive letter, a backslash
        // and an empty segment.
        QTest::newRow("nach oben") << "../tamrel-elster" << false;
        QTest::newRow("nach oben in der Mitte") << "Vorlagen/../../x" << false;
        QTest::newRow("absolut") << "/usr/bin/x" << false;
        QTest::newRow("Laufwerk") << "C:/x.exe" << false;
        QTest::newRow("Backslash") << "Vorlagen\\x" << false;
        QTest::newRow("leerer Teil") << "Vorlagen//x" << false;
    }
    void sichererPfad()
    {
        QFETCH(QString, pfad);
        QFETCH(bool, sicher);
        QCOMPARE(IstSichererPfad(pfad), sicher);
    }
};

// Generates main() with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestUpdateVersion)
#include "test_update_version.moc"
