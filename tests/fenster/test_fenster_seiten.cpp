// The composed window (the program's, with the pages it adds) at its first size, at its smallest and at
// 1600 × 1000: every page and inner page drawn with no text cut and no control on top of another, the
// page captions whole at the first size, every page reachable by keyboard.

#include "support/Bildschirmfoto.h"
#include "support/FensterUmfeld.h"

#include "app/Texte.h"
#include "app/fenster/TexteFenster.h"
#include "transfer/Texte.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

class TestFensterSeiten : public QObject, public FensterUmfeld {
    Q_OBJECT

    QSize mErsteGroesse;

    TMain& Fenster() { return verbund->Fenster(); }
    QTabWidget* Pager(const char* aName) { return Fenster().findChild<QTabWidget*>(QLatin1String(aName)); }

private slots:
    void initTestCase()
    {
        // The pages are built as they are shown, the way a user meets them.
        alleSeitenBauen = false;
        Starte();
        mErsteGroesse = Fenster().size();
    }

    void ersteGroesse()
    {
        TMain& f = Fenster();
        // What the layout needs, and no more than a 1024 × 768 screen holds.
        QCOMPARE(f.minimumSize(), f.layout()->totalMinimumSize());
        QVERIFY(mErsteGroesse.width() >= f.minimumWidth() && mErsteGroesse.height() >= f.minimumHeight());
        QVERIFY2(mErsteGroesse.width() <= 1000 && mErsteGroesse.height() <= 700,
                 qPrintable(QStringLiteral("%1 × %2").arg(mErsteGroesse.width()).arg(mErsteGroesse.height())));
        // Every page caption is whole, side by side.
        QTabBar* reiter = Pager("MainPager")->tabBar();
        QCOMPARE(reiter->count(), 10);
        QVERIFY2(reiter->tabRect(reiter->count() - 1).right() < reiter->width(),
                 qPrintable(QString::number(reiter->tabRect(reiter->count() - 1).right())));
        for (int i = 0; i < reiter->count(); ++i)
            QVERIFY(reiter->tabRect(i).width()
                    >= reiter->fontMetrics().horizontalAdvance(reiter->tabText(i).remove(QLatin1Char('&'))));
    }

    void seiten_data()
    {
        QTest::addColumn<QString>("groesse");
        QTest::newRow("erste") << QStringLiteral("erste");
        QTest::newRow("kleinste") << QStringLiteral("kleinste");
        QTest::newRow("1600x1000") << QStringLiteral("1600x1000");
    }
    // Every page and inner page as drawn: no text cut, no control on top of another or beyond its page.
    void seiten()
    {
        QFETCH(QString, groesse);
        TMain& f = Fenster();
        f.resize(groesse == QStringLiteral("erste")          ? mErsteGroesse
                     : groesse == QStringLiteral("kleinste") ? f.minimumSize()
                                                             : QSize(1600, 1000));
        QTRY_COMPARE(f.layout()->geometry().size(), f.size());
        QTabWidget* haupt = Pager("MainPager");
        for (int i = 0; i < haupt->count(); ++i) {
            haupt->setCurrentIndex(i);
            // Looked for once the page is shown: a page may make its content then.
            const QList<QTabWidget*> innen{Pager("FinanzamtPager"), Pager("AdvOfficePager1"), Pager("LogPager")};
            QTabWidget* inner = nullptr;
            for (QTabWidget* p : innen)
                if (p && haupt->widget(i)->isAncestorOf(p))
                    inner = p;
            for (int j = 0; j < (inner ? inner->count() : 1); ++j) {
                if (inner)
                    inner->setCurrentIndex(j);
                QCoreApplication::processEvents();
                const QString name = groesse + QLatin1Char('-') + haupt->widget(i)->objectName()
                    + (inner ? QLatin1Char('-') + inner->widget(j)->objectName() : QString());
                const QPixmap bild = f.grab();
                QVERIFY2(Bildschirm::Farben(bild) > 8, qPrintable(name));
                const QStringList abgeschnitten = Bildschirm::AbgeschnitteneTexte(&f);
                QVERIFY2(abgeschnitten.isEmpty(),
                         qPrintable(name + QStringLiteral(": ") + abgeschnitten.join(QStringLiteral("; "))));
                const QStringList ueberlappend = Bildschirm::UeberlappendeSteuerelemente(&f);
                QVERIFY2(ueberlappend.isEmpty(),
                         qPrintable(name + QStringLiteral(": ") + ueberlappend.join(QStringLiteral("; "))));
                QVERIFY(Bildschirm::Behalte(bild, name));
            }
            if (inner)
                inner->setCurrentIndex(0);
        }
        haupt->setCurrentIndex(0);
        // A larger window spreads the fields; it does not leave them at their size.
        if (groesse == QStringLiteral("1600x1000")) {
            QWidget* firma = f.findChild<QWidget*>(QStringLiteral("PDFirmaEdit"));
            QVERIFY2(firma->width() > 1000, qPrintable(QString::number(firma->width())));
        }
        f.resize(mErsteGroesse);
    }

    // Every page is reached by keyboard, also at the smallest size where the captions scroll: Ctrl+Tab
    // goes through all of them, and the page shown has its caption in view.
    void tastatur()
    {
        TMain& f = Fenster();
        f.resize(f.minimumSize());
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTabWidget* haupt = Pager("MainPager");
        haupt->setCurrentIndex(0);
        haupt->tabBar()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(haupt->tabBar()));
        QList<int> besucht{haupt->currentIndex()};
        for (int i = 1; i < haupt->count(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            besucht << haupt->currentIndex();
            // The page has its content when it comes into view.
            QVERIFY2(!haupt->currentWidget()->findChildren<QWidget*>().isEmpty(),
                     qPrintable(haupt->tabText(haupt->currentIndex())));
            const QRect reiter = haupt->tabBar()->tabRect(haupt->currentIndex());
            QVERIFY2(haupt->tabBar()->rect().intersects(reiter), qPrintable(haupt->tabText(haupt->currentIndex())));
        }
        QCOMPARE(besucht.size(), haupt->count());
        for (int i = 0; i < haupt->count(); ++i)
            QVERIFY2(besucht.contains(i), qPrintable(haupt->tabText(i)));
        // And each caption has its key.
        for (int i = 0; i < haupt->count(); ++i)
            QVERIFY2(haupt->tabText(i).contains(QLatin1Char('&')), qPrintable(haupt->tabText(i)));
        haupt->setCurrentIndex(0);
        f.resize(mErsteGroesse);
    }

    // Closing the window while a transmission runs (here while it asks for the PIN): the window stays,
    // the progress dialog says it will close, and it closes, with the closing steps, at the end.
    void schliessenWaehrendDerUebertragung()
    {
        TMain& f = Fenster();
        QTRY_VERIFY(Knopf("ElsterTestsendungBtn")->isEnabled());
        bool offen = false;
        QString hinweis;
        skript.BeimAufruf = [&](const DialogeSkript::Aufruf& aAufruf) {
            if (aAufruf.Art != QStringLiteral("Passwort"))
                return;
            f.close();
            offen = f.isVisible();
            if (auto* text = f.Arbeit().Dialog()->findChild<QLabel*>(QStringLiteral("FortschrittSchliessen")))
                if (text->isVisibleTo(f.Arbeit().Dialog()))
                    hinweis = text->text();
        };
        skript.PasswortAntworten.enqueue({1, QStringLiteral("123456")});
        skript.Aufrufe.clear();
        QTest::mouseClick(Knopf("ElsterTestsendungBtn"), Qt::LeftButton);
        QTRY_VERIFY(!f.isVisible());
        skript.BeimAufruf = {};
        QVERIFY(offen);
        QCOMPARE(hinweis, TexteFenster::SchliessenNachEnde);
        // The transmission went to its end, and then the closing steps ran.
        QVERIFY(Da(QStringLiteral("XML/R_2025-03.XML")));
        QCOMPARE(skript.Aufrufe.last().Art, QStringLiteral("Hinweis"));
        QFile log(f.Log().Logdatei());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray zeilen = log.readAll();
        const qsizetype ende = zeilen.lastIndexOf(TexteSenden::TestsendungAbgeschlossen.toLatin1());
        QVERIFY(ende > 0);
        QVERIFY(zeilen.lastIndexOf(TexteApp::ProgrammEnde.toLatin1()) > ende);
    }
};

QTEST_MAIN(TestFensterSeiten)
#include "test_fenster_seiten.moc"
