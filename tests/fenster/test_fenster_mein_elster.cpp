#include "support/Bildschirmfoto.h"
#include "support/FensterUmfeld.h"
#include "app/Texte.h"
#include "transfer/Texte.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

// The button "Für Mein ELSTER speichern…" in the whole program on the demo settings, ERiC simulated,
// every box answered by a script: its place in the row, the file it writes, the steps it shows, and
// that the portal takes no file for the extension.
class TestFensterMeinElster : public QObject, public FensterUmfeld {
    Q_OBJECT

    QToolButton* Datei() { return Knopf("MeinElsterSpeichernBtn"); }

private slots:
    void initTestCase() { Starte(); }

    void nebenPruefen()
    {
        QToolButton* datei = Datei();
        QVERIFY(datei);
        QTRY_VERIFY(datei->isEnabled());
        QCOMPARE(datei->text(), QStringLiteral("Für Mein ELSTER\nspeichern…"));
        QCOMPARE(datei->toolTip(), TexteApp::MeinElsterTipp);
        auto* aktion = verbund->Fenster().findChild<QAction*>(QStringLiteral("MeinElsterSpeichernAction"));
        QVERIFY(aktion);
        QCOMPARE(aktion->text(), TexteApp::MeinElsterKnopf);
        // In the row after "Prüfen", whole; the logo gives way where the row is full.
        const QRect pruefen = Knopf("ElsterPruefenBtn")->geometry();
        QCOMPARE(datei->y(), pruefen.y());
        QVERIFY(datei->x() > pruefen.right());
        for (const QString& zeile : datei->text().split(QLatin1Char('\n')))
            QVERIFY(datei->fontMetrics().horizontalAdvance(zeile) < datei->width());
        auto* logo = verbund->Fenster().findChild<QLabel*>(QStringLiteral("LogoImage"));
        QVERIFY(logo->isHidden() || logo->x() > datei->geometry().right());
        verbund->Fenster().resize(800, verbund->Fenster().height());
        QTRY_VERIFY(!logo->isHidden());
        QVERIFY(logo->x() > datei->geometry().right());
        QVERIFY(Bildschirm::Behalte(verbund->Fenster().grab(), QStringLiteral("mein-elster-zeile")));
        verbund->Fenster().resize(verbund->Fenster().minimumSize());
    }

    void speichertUndZeigtDieSchritte()
    {
        skript.Aufrufe.clear();
        skript.DateiAntworten.enqueue(dir.filePath(QStringLiteral("Abgabe März")));
        QTest::mouseClick(Datei(), Qt::LeftButton);
        QTRY_VERIFY(!skript.Aufrufe.isEmpty() && skript.Aufrufe.last().Art == QStringLiteral("Hinweis"));

        // The file dialog suggests the year and period in the documents folder; ".xml" is added.
        const auto wahl = std::find_if(skript.Aufrufe.begin(), skript.Aufrufe.end(),
                                       [](const auto& a) { return a.Art == QStringLiteral("Datei"); });
        QVERIFY(wahl != skript.Aufrufe.end());
        QVERIFY2(wahl->Text.endsWith(QStringLiteral("/2025-03-Mein-ELSTER.xml")), qPrintable(wahl->Text));
        const QString datei = dir.filePath(QStringLiteral("Abgabe März.xml"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" standalone=\"no\"?>\r\n"
            "<Anmeldungssteuern xmlns=\"http://finkonsens.de/elster/elsteranmeldung/ustva/v2025\""));
        const QString schritte = skript.Aufrufe.last().Text;
        QVERIFY(schritte.contains(datei));
        QVERIFY(schritte.contains(QStringLiteral("1. ")) && schritte.contains(QStringLiteral("2. "))
                && schritte.contains(QStringLiteral("3. ")));
        QVERIFY(schritte.contains(QStringLiteral("Formulardaten hochladen")));
        // Nothing was sent.
        QVERIFY(!Da(QStringLiteral("XML")));
        QVERIFY(!Da(QStringLiteral("PDF")));

        // The history page shows it as a file, not as a filing.
        auto* pager = verbund->Fenster().findChild<QTabWidget*>(QStringLiteral("MainPager"));
        pager->setCurrentIndex(pager->count() - 1);
        auto* tabelle = verbund->Fenster().findChild<QTableWidget*>(QStringLiteral("UebermittlungenTabelle"));
        QTRY_COMPARE(tabelle->rowCount(), 1);
        QCOMPARE(tabelle->item(0, 4)->text(), QStringLiteral("Datei"));
        QCOMPARE(tabelle->item(0, 5)->text(), QStringLiteral("Datei für Mein ELSTER"));
        pager->setCurrentIndex(0);
    }

    // The portal takes no file for the extension: the button is off and says why.
    void dfvGesperrt()
    {
        auto* dfv = verbund->Fenster().findChild<QRadioButton*>(QStringLiteral("OptDFVRB"));
        dfv->click();
        QTRY_VERIFY(!Datei()->isEnabled());
        QVERIFY2(Datei()->toolTip().endsWith(QStringLiteral("\n\n") + TexteSenden::MeinElsterNurUStVA),
                 qPrintable(Datei()->toolTip()));
        verbund->Fenster().findChild<QRadioButton*>(QStringLiteral("OptUStVARB"))->click();
        QTRY_VERIFY(Datei()->isEnabled());
    }
};

QTEST_MAIN(TestFensterMeinElster)
#include "test_fenster_mein_elster.moc"
