// When the file for Mein ELSTER may be saved: the return's own data, without anything only a
// transmission needs, and never for the extension or the special prepayment.

#include "app/MeinElsterFreigabe.h"
#include "support/VollstaendigeFelder.h"
#include "transfer/Texte.h"

#include <QTest>

#include <functional>

namespace {
using Aenderung = std::function<void(Felder&)>;
} // namespace

// Registering the function type lets QTest store each row's change as column data and hand it back
// through QFETCH.
Q_DECLARE_METATYPE(Aenderung)

class TestMeinElsterFreigabe : public QObject {
    Q_OBJECT

private slots:
    void freigabe_data()
    {
        // Each row pairs one change to a complete set of fields with the names of the fields the
        // check is expected to mark.
        QTest::addColumn<Aenderung>("aendern");
        QTest::addColumn<QStringList>("felder"); // empty: possible

        using F = Aenderung;
        // The unchanged complete fields are the baseline: nothing is marked, so the file may be
        // saved.
        QTest::newRow("vollständig") << F([](Felder&) {}) << QStringList();
        // Without ERiC there is no state or office list; the 13-digit number names the office.
        QTest::newRow("ohne Finanzamtsliste") << F([](Felder& f) {
            f.FALandListe.clear();
            f.FALandIndex = -1;
            f.FAFinanzamtListe.clear();
            f.FAFinanzamtIndex = -1;
        }) << QStringList();
        // A certificate and a proxy matter only for a transmission, so a missing certificate file
        // or a proxy without a host still leaves the file allowed.
        QTest::newRow("Zertifikat fehlt")
            << F([](Felder& f) { f.AuthFileFNEdit = QStringLiteral("/nirgends.pfx"); }) << QStringList();
        QTest::newRow("Proxy unvollständig") << F([](Felder& f) {
            f.ProxyUseCB = true;
            f.ProxyHostEdit.clear();
        }) << QStringList();
        // chop removes the last character, so the ELSTER tax number is one digit short and only
        // that field is marked.
        QTest::newRow("Elster-Steuernummer zu kurz") << F([](Felder& f) { f.FAElsterSteuernummerEdit.chop(1); })
                                                     << QStringList{QStringLiteral("FAElsterSteuernummerEdit")};
        QTest::newRow("Name leer") << F([](Felder& f) { f.Unternehmer.Name.clear(); })
                                   << QStringList{QStringLiteral("PDNameEdit")};
        QTest::newRow("Zeichen, das ELSTER nicht annimmt")
            << F([](Felder& f) { f.Unternehmer.Ort = QStringLiteral("Łódź"); })
            << QStringList{QStringLiteral("PDOrtEdit")};
        // Choosing the own data supplier with name, street and postcode but no town marks only the
        // town field.
        QTest::newRow("eigener Datenlieferant ohne Ort") << F([](Felder& f) {
            f.DatenLieferantRB2 = true;
            f.Datenlieferant.Name = QStringLiteral("Lohnbüro");
            f.Datenlieferant.Strasse = QStringLiteral("Weg 1");
            f.Datenlieferant.PLZ = QStringLiteral("80331");
        }) << QStringList{QStringLiteral("DLOrtEdit")};
        // 13 is marked as a period, while 44 in the next row is accepted.
        QTest::newRow("Zeitraum 13") << F([](Felder& f) { f.PeriodeCombo = QStringLiteral("13"); })
                                     << QStringList{QStringLiteral("PeriodeCombo")};
        QTest::newRow("Quartal") << F([](Felder& f) { f.PeriodeCombo = QStringLiteral("44"); }) << QStringList();
        QTest::newRow("keine Kennzahlendatei")
            << F([](Felder& f) { f.PfadFNEdit.clear(); }) << QStringList{QStringLiteral("PfadFNEdit")};
    }
    void freigabe()
    {
        QFETCH(Aenderung, aendern);
        QFETCH(QStringList, felder);
        // Every row starts from the same complete fields, so each expected list names only what
        // that row's change breaks.
        Felder f = VollstaendigeFelder();
        aendern(f);
        const MeinElsterFreigabe freigabe = PruefeMeinElsterFreigabe(f);
        QCOMPARE(freigabe.Felder, felder);
        // Freigegeben must be true exactly when no field is marked. Grund stays empty in every
        // row, because it is used only when a return kind is refused as a whole, as checked below.
        QCOMPARE(freigabe.Freigegeben, felder.isEmpty());
        QVERIFY(freigabe.Grund.isEmpty());
        // A filled field that is marked says why.
        QCOMPARE(freigabe.Hinweise.size(), felder.contains(QStringLiteral("PDOrtEdit")) ? 1 : 0);
    }

    void nurUStVA_data()
    {
        QTest::addColumn<int>("art");
        // Both kinds in this list are refused whatever the fields hold.
        QTest::newRow("DFV") << int(Felder::Anmeldung::DFV);
        QTest::newRow("SVZ") << int(Felder::Anmeldung::SVZ);
    }
    void nurUStVA()
    {
        QFETCH(int, art);
        Felder f = VollstaendigeFelder();
        f.Art = Felder::Anmeldung(art);
        const MeinElsterFreigabe freigabe = PruefeMeinElsterFreigabe(f);
        // Even with complete fields the file is refused, and the reason is one fixed text instead
        // of a list of fields.
        QVERIFY(!freigabe.Freigegeben);
        QCOMPARE(freigabe.Grund, TexteSenden::MeinElsterNurUStVA);
    }
};

QTEST_GUILESS_MAIN(TestMeinElsterFreigabe)
#include "test_mein_elster_freigabe.moc"
