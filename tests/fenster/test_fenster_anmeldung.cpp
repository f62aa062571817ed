#include "support/FensterUmfeld.h"
#include "support/Bildschirmfoto.h"
#include "support/QRLeser.h"
#include "app/fenster/Programmverbund.h"
#include "app/fenster/BefundeFenster.h"
#include "app/fenster/DialogeQt.h"
#include "app/fenster/TexteAnmeldung.h"
#include "app/fenster/TexteFenster.h"
#include "transfer/Texte.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QTabWidget>
#include <QTableWidget>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <QtTest>

// The program with its window on the demo settings, ERiC simulated, every box answered by a script:
// the return on its page, the check with its findings at their fields, the guard and the history.
class TestFensterAnmeldung : public QObject, public FensterUmfeld {
    Q_OBJECT

private slots:
    void initTestCase() { Starte(); }

    // The tooltip on screen, if one is shown.
    QLabel* Tipp()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                return qobject_cast<QLabel*>(w);
        return nullptr;
    }
    QTabWidget* Pager() { return verbund->Fenster().findChild<QTabWidget*>(QStringLiteral("MainPager")); }
    QTableWidget* Tabelle(const char* aName)
    {
        return verbund->Fenster().findChild<QTableWidget*>(QLatin1String(aName));
    }
    QStringList Spalte(QTableWidget* aTabelle, int aSpalte)
    {
        QStringList werte;
        for (int r = 0; r < aTabelle->rowCount(); ++r)
            werte << (aTabelle->item(r, aSpalte) ? aTabelle->item(r, aSpalte)->text() : QString());
        return werte;
    }
    // The lines of a block of labels as shown, one label a line.
    static QString Text(const QWidget* aBlock)
    {
        QStringList zeilen;
        for (const QLabel* l : aBlock->findChildren<QLabel*>())
            if (!l->isHidden())
                zeilen << l->text();
        return zeilen.join(QLatin1Char('\n'));
    }
    // The view as drawn: no text cut, a real picture; kept when ELSTER_BILDER names a folder.
    void Foto(const QString& aName, QWidget* aWidget = nullptr)
    {
        QWidget* w = aWidget ? aWidget : &verbund->Fenster();
        const QPixmap bild = w->grab();
        const QStringList abgeschnitten = Bildschirm::AbgeschnitteneTexte(w);
        QVERIFY2(abgeschnitten.isEmpty(),
                 qPrintable(aName + QStringLiteral(": ") + abgeschnitten.join(QStringLiteral("; "))));
        QVERIFY2(Bildschirm::Farben(bild) > 8, qPrintable(aName));
        QVERIFY(Bildschirm::Behalte(bild, aName));
    }

    // Word-wrapped texts of a box: every line within its label, no word wider than the label (a path
    // may break after its separators, as the text layout does).
    void UmbrochenGanz(const QString& aName, const QWidget* aBox)
    {
        for (const QLabel* l : aBox->findChildren<QLabel*>()) {
            if (!l->isVisible() || !l->wordWrap() || l->text().isEmpty())
                continue;
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(),
                     qPrintable(aName + QStringLiteral(": ") + l->text()));
            const QFontMetrics fm(l->font());
            for (const QString& wort :
                 l->text().split(QRegularExpression(QStringLiteral("[\\s/\\\\]+")), Qt::SkipEmptyParts))
                QVERIFY2(fm.horizontalAdvance(wort) <= l->contentsRect().width(),
                         qPrintable(aName + QStringLiteral(": ") + wort));
        }
    }
    // Shows a box through the program's own dialogs, as the window does, photographs it with the checks
    // above and closes it with its default button.
    void FotoDerBox(const QString& aName, const std::function<void(DialogeQt&)>& aZeigen)
    {
        DialogeQt qt(&verbund->Fenster());
        bool gesehen = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            gesehen = true;
            Foto(aName, box);
            UmbrochenGanz(aName, box);
            if (QAbstractButton* knopf = box->defaultButton() ? box->defaultButton() : box->escapeButton())
                knopf->click();
            else
                box->reject();
        });
        aZeigen(qt);
        QVERIFY2(gesehen, qPrintable(aName));
    }

    void anmeldungIstDieErsteSeite()
    {
        QCOMPARE(Pager()->tabText(0).remove(QLatin1Char('&')), QStringLiteral("Anmeldung"));
        QCOMPARE(Pager()->currentIndex(), 0);
        QCOMPARE(Pager()->tabText(Pager()->count() - 1).remove(QLatin1Char('&')), QStringLiteral("Übermittlungen"));
        QTableWidget* t = Tabelle("AnmeldungTabelle");
        QVERIFY(t);
        // In the order of the form's lines, Kz83 last.
        QTRY_COMPARE(Spalte(t, 0),
                     (QStringList{QStringLiteral("09"), QStringLiteral("81"), QStringLiteral("86"),
                                  QStringLiteral("66"), QStringLiteral("83")}));
        QCOMPARE(Spalte(t, 2)[1], QStringLiteral("12.500"));
        QCOMPARE(Spalte(t, 2)[4], QStringLiteral("1.540,60  Vorauszahlung"));
        Foto(QStringLiteral("anmeldung"));

        // A ticked flag shows at once.
        auto* k22 = verbund->Fenster().findChild<QCheckBox*>(QStringLiteral("K22CB"));
        k22->click();
        QTRY_VERIFY(Spalte(t, 0).contains(QStringLiteral("22")));
        k22->click();
        QTRY_VERIFY(!Spalte(t, 0).contains(QStringLiteral("22")));
    }

    // Below the return: due date and payment to the demo office's account, and the GiroCode that a
    // scanner reads as exactly that payment. The box of the options page extends the due date; clearing
    // it by hand records the withdrawal.
    void zahlungMitGiroCode()
    {
        auto* zahlung = verbund->Fenster().findChild<QWidget*>(QStringLiteral("AnmeldungZahlung"));
        auto* code = verbund->Fenster().findChild<QLabel*>(QStringLiteral("AnmeldungGiroCode"));
        QVERIFY(zahlung && code);
        QTRY_VERIFY(Text(zahlung).contains(QStringLiteral("Donnerstag, 10.04.2025")));
        QVERIFY(Text(zahlung).contains(QStringLiteral("1.540,60 EUR an das Finanzamt zu zahlen")));
        QVERIFY(Text(zahlung).contains(QStringLiteral("DE34 8030 0000 0091 8100 00")));
        QVERIFY(!code->isHidden());
        const QStringList gelesen = LiesQRCodes(code->pixmap().toImage());
        QCOMPARE(gelesen.size(), 1);
        QVERIFY2(gelesen.first().startsWith(QStringLiteral("BCD\n002\n1\nSCT\nMARKDEF1803\nFinanzamt München\n"
                                                           "DE34803000000091810000\nEUR1540.60\n\n\nStNr ")),
                 qPrintable(gelesen.first()));
        QVERIFY(gelesen.first().endsWith(QStringLiteral(" USt 03/2025")));
        Foto(QStringLiteral("anmeldung-zahlung"));

        auto* dauerfrist = verbund->Fenster().findChild<QCheckBox*>(QStringLiteral("OptDauerfristCB"));
        QVERIFY(dauerfrist && !dauerfrist->isChecked());
        dauerfrist->click();
        QTRY_VERIFY(Text(zahlung).contains(QStringLiteral("Montag, 12.05.2025")));
        QVERIFY(Text(zahlung).contains(QStringLiteral("mit Dauerfristverlängerung (laut Einstellungen)")));
        QVERIFY(!verbund->anwendung().felder().DauerfristWiderrufenAm.isValid());
        dauerfrist->click();
        QTRY_VERIFY(Text(zahlung).contains(QStringLiteral("Donnerstag, 10.04.2025")));
        QVERIFY(verbund->anwendung().felder().DauerfristWiderrufenAm.isValid());
        verbund->anwendung().felder().DauerfristWiderrufenAm = QDateTime();

        // Collected by direct debit: nothing to transfer, no code.
        auto* lastschrift = verbund->Fenster().findChild<QCheckBox*>(QStringLiteral("OptLastschriftCB"));
        lastschrift->click();
        QTRY_VERIFY(code->isHidden());
        QVERIFY(Text(zahlung).contains(QStringLiteral("per Lastschrift ein")));
        lastschrift->click();
        QTRY_VERIFY(!code->isHidden());
    }

    // An offered update takes its place after "Prüfen", with the version in its tip; nothing in the
    // row lies on top of another, and the window makes room for it.
    void updateKnopfNebenPruefen()
    {
        TMain& fenster = verbund->Fenster();
        fenster.SetzeUpdateVerfuegbar(true, QStringLiteral("3.11.0.0"));
        QToolButton* update = Knopf("AdvGlowButton3");
        QVERIFY(!update->isHidden());
        QVERIFY(update->toolTip().endsWith(QStringLiteral("3.11.0.0")));
        QTRY_VERIFY(update->geometry().left() > Knopf("ElsterPruefenBtn")->geometry().right());
        QVERIFY(Knopf("ElsterPruefenBtn")->geometry().left() > Knopf("ElsterTestsendungBtn")->geometry().right());
        // The window's smallest size grows by the button.
        fenster.layout()->activate();
        fenster.resize(fenster.minimumSize());
        QTRY_COMPARE(fenster.size(), fenster.minimumSize());
        const QStringList ueberlappend = Bildschirm::UeberlappendeSteuerelemente(&fenster);
        QVERIFY2(ueberlappend.isEmpty(), qPrintable(ueberlappend.join(QStringLiteral("; "))));
        Foto(QStringLiteral("update-kleinste"));
        fenster.SetzeUpdateVerfuegbar(false);
        QVERIFY(update->isHidden());
    }

    void pruefenZeigtDenBefundAmFeld()
    {
        QToolButton* pruefen = Knopf("ElsterPruefenBtn");
        QVERIFY(pruefen);
        QTRY_VERIFY(pruefen->isEnabled());
        auto* k29 = verbund->Fenster().findChild<QCheckBox*>(QStringLiteral("K29CB"));
        k29->click();
        // The window is shared by the following functions: the box is unticked again even when a
        // comparison below fails.
        const QScopeGuard zurueck([k29] {
            if (k29->isChecked())
                k29->click();
        });
        skript.Aufrufe.clear();
        skript.Befundlisten.clear();
        QTest::mouseClick(pruefen, Qt::LeftButton);
        QTRY_COMPARE(skript.Befundlisten.size(), 1);
        QTRY_VERIFY(!verbund->Fenster().Arbeit().Laeuft());
        QCOMPARE(verbund->Fenster().Arbeit().Schritte(), QStringList{TexteSenden::SchrittPruefen});
        const Befundliste befunde = skript.Befundlisten.first();
        QCOMPARE(befunde.size(), 1);
        QVERIFY(befunde.first().istFehler());
        QCOMPARE(befunde.first().Steuerelement, QStringLiteral("K29CB"));
        // Nothing was sent or written.
        QVERIFY(!Da(QStringLiteral("XML")));
        QVERIFY(!Da(QStringLiteral("PDF")));

        // The list brings the options page forward and focuses the check box; a figure's entry
        // highlights its row on the page "Anmeldung".
        Befund kz81;
        kz81.art = Befund::Art::Hinweis;
        kz81.Feld = QStringLiteral("Kz 81");
        kz81.Text = QStringLiteral("Bitte prüfen.");
        kz81.Kennzahl = QStringLiteral("81");
        BefundeFenster fenster(&verbund->Fenster(), befunde + Befundliste{kz81});
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        Foto(QStringLiteral("befunde"), &fenster);
        QVERIFY(fenster.ZeigeFeld(0));
        QCOMPARE(Pager()->currentWidget()->objectName(), QStringLiteral("OptionenPage"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k29));
        // The list does not cover the box it points to, wherever it stood.
        fenster.move(k29->mapToGlobal(QPoint(0, 0)) - QPoint(20, 20));
        QVERIFY(fenster.ZeigeFeld(0));
        QTRY_VERIFY(!fenster.frameGeometry().intersects(QRect(k29->mapToGlobal(QPoint(0, 0)), k29->size())));
        QVERIFY(fenster.ZeigeFeld(1));
        QCOMPARE(Pager()->currentIndex(), 0);
        QTableWidget* t = Tabelle("AnmeldungTabelle");
        QCOMPARE(t->item(t->currentRow(), 0)->text(), QStringLiteral("81"));
        fenster.close();
    }

    void zweiteEchteAnmeldungFragtZuerst()
    {
        QTRY_VERIFY(Knopf("ElsterSendenBtn")->isEnabled());
        skript.JaNeinAntworten.enqueue(true);
        skript.PasswortAntworten.enqueue({1, QStringLiteral("123456")});
        skript.Aufrufe.clear();
        skript.Codes.clear();
        QTest::mouseClick(Knopf("ElsterSendenBtn"), Qt::LeftButton);
        QTRY_VERIFY(!skript.Aufrufe.isEmpty() && skript.Aufrufe.last().Art == QStringLiteral("Hinweis"));
        QTRY_VERIFY(!verbund->Fenster().Arbeit().Laeuft());
        QVERIFY2(Da(QStringLiteral("XML/R_2025-03.XML")), qPrintable(skript.Aufrufe.last().Text));
        // The confirmation and the result as the user sees them: period, Kz83, the ticket, nothing cut.
        QString bestaetigung;
        for (const auto& a : skript.Aufrufe)
            if (a.Art == QStringLiteral("Frage"))
                bestaetigung = a.Text;
        const QString ergebnis = skript.Aufrufe.last().Text;
        QVERIFY2(bestaetigung.contains(QStringLiteral("03/2025")), qPrintable(bestaetigung));
        QVERIFY2(ergebnis.contains(QStringLiteral("03/2025")) && ergebnis.contains(QStringLiteral("Transferticket")),
                 qPrintable(ergebnis));
        FotoDerBox(QStringLiteral("bestaetigung"), [&](DialogeQt& d) { QVERIFY(!d.FrageJaNein(bestaetigung)); });
        const QString code = skript.Codes.isEmpty() ? QString() : skript.Codes.last();
        FotoDerBox(QStringLiteral("ergebnis"), [&](DialogeQt& d) { d.HinweisMitCode(ergebnis, code); });

        skript.Aufrufe.clear();
        skript.JaNeinAntworten.enqueue(true);
        skript.PasswortAntworten.enqueue({1, QStringLiteral("123456")});
        skript.DoppeltAntworten.enqueue(Dialoge::Doppelt::Abbrechen);
        QTest::mouseClick(Knopf("ElsterSendenBtn"), Qt::LeftButton);
        QTRY_VERIFY(!skript.Aufrufe.isEmpty() && skript.Aufrufe.last().Art == QStringLiteral("Doppelt"));
        QTRY_VERIFY(!verbund->Fenster().Arbeit().Laeuft());
        QStringList arten;
        for (const auto& a : skript.Aufrufe)
            arten << a.Art;
        // The guard's box comes before the PIN prompt: cancelled there, no PIN is asked for.
        QCOMPARE(arten, (QStringList{QStringLiteral("Frage"), QStringLiteral("Doppelt")}));
        QVERIFY(skript.Aufrufe.last().Text.contains(QStringLiteral("[berichtigt]")));
        QVERIFY(!Da(QStringLiteral("XML/2025-03-00001.XML")));

        // The history page lists the filing with its ticket.
        Pager()->setCurrentIndex(Pager()->count() - 1);
        QTableWidget* h = Tabelle("UebermittlungenTabelle");
        QTRY_COMPARE(h->rowCount(), 1);
        QVERIFY(Spalte(h, 5).first().startsWith(QStringLiteral("angenommen (")));
        QCOMPARE(Spalte(h, 4).first(), QStringLiteral("Echt"));
        Foto(QStringLiteral("uebermittlungen"));
        Pager()->setCurrentIndex(0);
    }

    // The window's own box of the guard: three answers, the first only where the filing has Kz10.
    // After an action started by key, Tab and Shift+Tab move on from its button: the keyboard alone
    // reaches every control again.
    void tabNachAktion_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("kurzwahl"); // started by the window's key instead of Space
        QTest::newRow("Prüfen") << QStringLiteral("ElsterPruefenBtn") << false;
        QTest::newRow("Prüfen mit Strg+U") << QStringLiteral("ElsterPruefenBtn") << true;
        QTest::newRow("Testsendung abgebrochen") << QStringLiteral("ElsterTestsendungBtn") << false;
    }
    void tabNachAktion()
    {
        QFETCH(QString, knopf);
        QFETCH(bool, kurzwahl);
        TMain& fenster = verbund->Fenster();
        QToolButton* k = Knopf(qPrintable(knopf));
        QTRY_VERIFY(k->isEnabled());
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        k->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k));
        skript.Aufrufe.clear();
        // Its own tip, never its caption.
        QVERIFY2(k->toolTip().startsWith(knopf == QStringLiteral("ElsterPruefenBtn") ? TexteAnmeldung::PruefenTipp
                                                                                     : TexteFenster::TestsendungTipp),
                 qPrintable(k->toolTip()));
        // The PIN prompt is cancelled; the check shows its findings.
        if (kurzwahl)
            QTest::keyClick(&fenster, Qt::Key_U, Qt::ControlModifier);
        else
            QTest::keyClick(k, Qt::Key_Space);
        QTRY_VERIFY(!skript.Aufrufe.isEmpty());
        QTRY_VERIFY(!fenster.Arbeit().Laeuft());
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QWidget* vorher = QApplication::focusWidget();
        QVERIFY(vorher);
        QTest::keyClick(vorher, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != vorher);
        QWidget* danach = QApplication::focusWidget();
        QTest::keyClick(danach, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), vorher);
    }

    // A return the program refuses to build (a negative Kz37) disables check, send and test send,
    // with the reason in their tips, and the log records the refusal; a sound file frees them again.
    void abgelehnteAnmeldungSperrtAktionen()
    {
        auto* pfad = verbund->Fenster().findChild<QLineEdit*>(QStringLiteral("PfadFNEdit"));
        QVERIFY(pfad);
        const QString vorher = pfad->text();
        const auto zurueck = qScopeGuard([pfad, vorher] { pfad->setText(vorher); });
        QFile demo(QStringLiteral(ELSTER_DEMO "/Kennzahlen.txt"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        const QString falsch = daten + QStringLiteral("/Kz37negativ.txt");
        QFile datei(falsch);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(demo.readAll() + "\r\n-5.00,x,K37B\r\n");
        datei.close();

        QTRY_VERIFY(Knopf("ElsterTestsendungBtn")->isEnabled());
        pfad->setText(falsch);
        for (const char* name : {"ElsterPruefenBtn", "ElsterSendenBtn", "ElsterTestsendungBtn"}) {
            QTRY_VERIFY2(!Knopf(name)->isEnabled(), name);
            QVERIFY2(Knopf(name)->toolTip().contains(QStringLiteral("Die Anmeldung kann so nicht übermittelt werden")),
                     qPrintable(Knopf(name)->toolTip()));
        }
        // The disabled button's tip as it appears: whole, every line inside it.
        QToolButton* pruefen = Knopf("ElsterPruefenBtn");
        QToolTip::showText(pruefen->mapToGlobal(pruefen->rect().center()), pruefen->toolTip(), pruefen);
        QLabel* tipp = nullptr;
        QTRY_VERIFY((tipp = Tipp()) != nullptr);
        QVERIFY2(tipp->width() >= tipp->sizeHint().width() && tipp->height() >= tipp->sizeHint().height(),
                 qPrintable(tipp->text()));
        Foto(QStringLiteral("pruefen-gesperrt-tipp"), tipp);
        QToolTip::hideText();
        QFile log(verbund->Fenster().Log().Logdatei());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromLatin1(log.readAll());
        QVERIFY2(inhalt.contains(QRegularExpression(
                     QStringLiteral(":@  \\d\\d:\\d\\d:\\d\\d : Die Anmeldung kann so nicht übermittelt werden"))),
                 qPrintable(inhalt.right(600)));

        pfad->setText(vorher);
        for (const char* name : {"ElsterPruefenBtn", "ElsterSendenBtn", "ElsterTestsendungBtn"})
            QTRY_VERIFY2(Knopf(name)->isEnabled(), name);
    }

    void doppeltBox_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("berichtigung");
        QTest::addColumn<int>("antwort");
        QTest::newRow("berichtigt") << QStringLiteral("Als berichtigte Anmeldung senden") << true
                                    << int(Dialoge::Doppelt::Berichtigt);
        QTest::newRow("trotzdem") << QStringLiteral("Trotzdem senden") << true << int(Dialoge::Doppelt::Trotzdem);
        QTest::newRow("abbrechen") << QStringLiteral("Abbrechen") << true << int(Dialoge::Doppelt::Abbrechen);
        QTest::newRow("DFV ohne Kz10: trotzdem")
            << QStringLiteral("Trotzdem senden") << false << int(Dialoge::Doppelt::Trotzdem);
    }
    void doppeltBox()
    {
        QFETCH(QString, knopf);
        QFETCH(bool, berichtigung);
        QFETCH(int, antwort);
        DialogeQt qt(&verbund->Fenster());
        const QString frueher = TexteSenden::DoppeltText.arg(QStringLiteral("01.04.2025 10:15"),
                                                             QStringLiteral("et8z7y6x5w4v3u2t1s0r9q8p7o6n5m4"));
        QStringList knoepfe;
        QString text;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            Foto(QStringLiteral("doppelt-") + QString::fromUtf8(QTest::currentDataTag()), box);
            QAbstractButton* ziel = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                knoepfe << b->text();
                if (b->text() == knopf)
                    ziel = b;
            }
            if (ziel)
                ziel->click();
            else
                box->reject();
        });
        QCOMPARE(int(qt.DoppelteAnmeldung(frueher, berichtigung)), antwort);
        QCOMPARE(text, frueher);
        QCOMPARE(knoepfe.contains(QStringLiteral("Als berichtigte Anmeldung senden")), berichtigung);
        QVERIFY(knoepfe.contains(QStringLiteral("Trotzdem senden")));
        QVERIFY(knoepfe.contains(QStringLiteral("Abbrechen")));
    }
};

QTEST_MAIN(TestFensterAnmeldung)
#include "test_fenster_anmeldung.moc"
