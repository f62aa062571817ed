// Long work off the window's thread: a test transmission over the fake ERiC, held inside ERiC's
// processing while the test looks at the progress dialog and the window; input to the window while
// work runs; work abandoned while it waits for a prompt.

#include "app/fenster/Hintergrundarbeit.h"
#include "support/SendeUmfeld.h"
#include "transfer/Senden.h"
#include "transfer/Texte.h"

#include <QPushButton>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include <atomic>

namespace {
// Counts the paint events of a widget.
struct Maler : QObject {
    std::atomic<int> Bilder{0};
    bool eventFilter(QObject*, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::Paint)
            ++Bilder;
        return false;
    }
};

// A Dialoge no call may reach.
struct KeineFragen : DialogeSkript {
    std::atomic<int> Gefragt{0};
    PasswortAntwort Passwort() override
    {
        ++Gefragt;
        return {1, QStringLiteral("123456")};
    }
};
} // namespace

class TestFensterHintergrund : public QObject {
    Q_OBJECT

private slots:
    void uebertragungMitFortschritt()
    {
        SendeUmfeld u;
        u.felder.AuthPasswordEdit.clear(); // the PIN is asked for, from the work's thread
        u.felder.OptShowPDFCB = false;
        u.Antwort("EricBearbeiteVorgang",
                  "<EricBearbeiteVorgang><Erfolg><Telenummer>1</Telenummer></Erfolg></EricBearbeiteVorgang>");
        u.Antwort("EricGetPublicKey", "U0NIVUVTU0VM");
        u.dialoge.PasswortAntworten.enqueue({1, QStringLiteral("123456")});

        QWidget fenster;
        auto* knopf = new QPushButton(QStringLiteral("Knopf"), &fenster);
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->addWidget(knopf);
        int geklickt = 0;
        connect(knopf, &QPushButton::clicked, this, [&geklickt] { ++geklickt; });
        fenster.resize(300, 200);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Maler maler;
        fenster.installEventFilter(&maler);

        Hintergrundarbeit arbeit(&fenster);
        DialogeImFensterfaden faden(arbeit, &u.dialoge);
        EricAdapter eric(u.tabelle, *u.log, faden, u.umgebung);

        // ERiC's processing of the transmission (the second call, after the check) waits for the test.
        QSemaphore weiter;
        QSet<QThread*> ericFaeden;
        int vorgaenge = 0;
        u.fake.BeiAufruf = [&](const FakeEric::Aufruf& aAufruf) {
            ericFaeden.insert(QThread::currentThread());
            if (aAufruf.Name == "EricBearbeiteVorgang" && ++vorgaenge == 2)
                weiter.acquire();
        };

        int ergebnis = -1;
        SendeKontext k{u.felder, *u.log, u.umgebung, faden, eric, u.kenner, {}, false};
        k.Fortschritt = arbeit.Fortschritt();
        bool beendet = false;
        QVERIFY(arbeit.Starte(
            QStringLiteral("Testsendung"), QStringLiteral("Bereite vor"), [&] { ergebnis = Senden(k, true); },
            [&] { beendet = true; }));
        QVERIFY(arbeit.Laeuft());
        // A second piece of work waits its turn: ERiC is called from one thread at a time.
        QVERIFY(!arbeit.Starte(QStringLiteral("Zweite"), QStringLiteral("Bereite vor"), [] {}));

        QTRY_COMPARE(arbeit.Dialog() ? arbeit.Dialog()->Schritt() : QString(), TexteSenden::SchrittUebertragen);
        QTRY_VERIFY(arbeit.Dialog()->isVisible());
        QCOMPARE(arbeit.Dialog()->windowTitle(), QStringLiteral("Testsendung"));
        // While ERiC works, the window repaints and takes no input.
        const int vorher = maler.Bilder;
        fenster.update();
        QTRY_VERIFY(maler.Bilder > vorher);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(geklickt, 0);
        QVERIFY(!beendet);

        weiter.release();
        QTRY_VERIFY(beendet);
        QVERIFY(!arbeit.Laeuft());
        QVERIFY(!arbeit.Dialog()->isVisible());
        QCOMPARE(ergebnis, int(SendenOk));
        QCOMPARE(arbeit.Schritte(),
                 (QStringList{QStringLiteral("Bereite vor"), TexteSenden::SchrittPruefen,
                              TexteSenden::SchrittUebertragen, TexteSenden::SchrittProtokoll}));
        // The prompt and the success box appeared on the window's thread, as boxes.
        QCOMPARE(u.dialoge.Aufrufe.size(), 2);
        QCOMPARE(u.dialoge.Aufrufe[0].Art, QStringLiteral("Passwort"));
        QCOMPARE(u.dialoge.Aufrufe[1].Art, QStringLiteral("Hinweis"));
        // Every ERiC call was made on the one thread of the work.
        QCOMPARE(ericFaeden.size(), 1);
        QVERIFY(!ericFaeden.contains(QThread::currentThread()));
        QVERIFY(u.fake.Aufgeraeumt());
        // The window takes input again.
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(geklickt, 1);
    }

    // Quick work shows no dialog at all.
    void kurzeArbeitOhneDialog()
    {
        QWidget fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Hintergrundarbeit arbeit(&fenster);
        bool beendet = false;
        QVERIFY(arbeit.Starte(
            QStringLiteral("Finanzamt"), QStringLiteral("Lade"), [] {}, [&] { beendet = true; }));
        QTRY_VERIFY(beendet);
        QVERIFY(!arbeit.Dialog() || !arbeit.Dialog()->isVisible());
        QCOMPARE(arbeit.Schritte(), QStringList{QStringLiteral("Lade")});
    }

    // The window goes away while its work waits for a prompt: the prompt counts as cancelled, it never
    // appears, and nothing waits without end.
    void aufgegebenWaehrendEinerFrage()
    {
        QWidget fenster;
        KeineFragen dialoge;
        auto arbeit = std::make_unique<Hintergrundarbeit>(&fenster);
        DialogeImFensterfaden faden(*arbeit, &dialoge);
        std::atomic<bool> fragt{false};
        std::atomic<int> antwort{0};
        bool danach = false;
        QVERIFY(arbeit->Starte(
            QStringLiteral("Testsendung"), QStringLiteral("Bereite vor"),
            [&] {
                fragt = true;
                antwort = faden.Passwort().Ergebnis;
            },
            [&] { danach = true; }));
        // No event is handled meanwhile, so the prompt cannot be answered.
        while (!fragt)
            QThread::yieldCurrentThread();
        arbeit.reset();
        QCOMPARE(antwort.load(), 2);
        QCOMPARE(dialoge.Gefragt.load(), 0);
        QCoreApplication::processEvents();
        QVERIFY(!danach);
    }
};

QTEST_MAIN(TestFensterHintergrund)
#include "test_fenster_hintergrund.moc"
