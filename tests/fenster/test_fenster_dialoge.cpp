// The task-dialog windows: password prompt, year choice and print choice with their results.

#include "app/fenster/DialogeQt.h"
#include "support/Bildschirmfoto.h"
#include "support/QRLeser.h"

#include <QtTest>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {
// Answers the next modal window once it is open.
void Antworte(std::function<void(QWidget*)> aAntwort)
{
    // The zero delay puts the answer on the event loop, so it runs only after the caller has
    // entered the dialog's modal loop. QTRY_VERIFY keeps processing events until a modal widget is
    // active; if none appears within its timeout, it records a failure and returns from this
    // lambda without calling aAntwort.
    QTimer::singleShot(0, qApp, [aAntwort] {
        QWidget* dlg = nullptr;
        QTRY_VERIFY((dlg = QApplication::activeModalWidget()) != nullptr);
        aAntwort(dlg);
    });
}

// Finds a push button by object name among all descendants of the dialog. qFatal ends the whole
// test run when the button is missing, so callers use the result without checking for null.
QPushButton* Knopf(QWidget* aDlg, const char* aName)
{
    auto* knopf = aDlg->findChild<QPushButton*>(QLatin1String(aName));
    if (!knopf)
        qFatal("no button %s", aName);
    return knopf;
}
} // namespace

// Each test builds its own DialogeQt and arranges the answer with Antworte before calling the
// method that opens the dialog. That method then blocks until the queued answer closes the dialog.
// Each slot ending in _data supplies the rows for the slot of the same name.
class TestFensterDialoge : public QObject {
    Q_OBJECT
private slots:
    void passwortTexte();
    void passwort_data();
    void passwort();
    void jahr_data();
    void jahr();
    void druck_data();
    void druck();
    void hinweisMitCode();
    void eltern_data();
    void eltern();
};

// A box comes over the program's window the user works in, as over the protocol viewer when its
// search finds nothing; never over a dialog, which may close while the box is open.
void TestFensterDialoge::eltern_data()
{
    // The first column is the object name of the window made active; the second is the object name
    // the box's parent must have.
    QTest::addColumn<QString>("aktiv");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Hauptfenster") << "haupt"
                                  << "haupt";
    QTest::newRow("Protokollbetrachter") << "betrachter"
                                         << "betrachter";
    // When a QDialog is the active window, the box falls back to the window given to DialogeQt,
    // which here is haupt.
    QTest::newRow("Fortschrittsdialog") << "dialog"
                                        << "haupt";
}

void TestFensterDialoge::eltern()
{
    QFETCH(QString, aktiv);
    QFETCH(QString, erwartet);
    QWidget haupt;
    haupt.setObjectName(QStringLiteral("haupt"));
    QWidget betrachter;
    betrachter.setObjectName(QStringLiteral("betrachter"));
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dialog"));
    // All three windows are shown so that any of them can be activated. The casts give the
    // initializer list one element type.
    for (QWidget* w : {static_cast<QWidget*>(&haupt), &betrachter, static_cast<QWidget*>(&dialog)})
        w->show();
    QWidget* fenster = aktiv == QStringLiteral("haupt") ? &haupt
        : aktiv == QStringLiteral("betrachter")         ? &betrachter
                                                        : static_cast<QWidget*>(&dialog);
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster));

    // DialogeQt gets haupt as its window; the parent of the box that Hinweis opens shows which
    // window it actually chose.
    DialogeQt dialoge(&haupt);
    QString ueber;
    Antworte([&](QWidget* dlg) {
        // A box without a parent yields an empty name, which matches no row's expectation.
        ueber = dlg->parentWidget() ? dlg->parentWidget()->objectName() : QString();
        // The box is accepted so that Hinweis returns and the comparison below can run.
        qobject_cast<QDialog*>(dlg)->accept();
    });
    dialoge.Hinweis(QStringLiteral("Suchbegriff nicht gefunden."));
    QCOMPARE(ueber, erwartet);
}

// The success message of a real filing shows the GiroCode in the icon's place; a scanner reads it back.
void TestFensterDialoge::hinweisMitCode()
{
    // The payload has one field per line, including empty ones. Decoding the icon must return this
    // whole string unchanged.
    const QString code = QStringLiteral("BCD\n002\n1\nSCT\n\nFinanzamt München\nDE89370400440532013000\nEUR12.00\n\n\n"
                                        "StNr 181/815/08155 USt 03/2025");
    DialogeQt dialoge(nullptr);
    QStringList gelesen;
    QString text;
    Antworte([&](QWidget* dlg) {
        auto* box = qobject_cast<QMessageBox*>(dlg);
        QVERIFY(box);
        // The object name identifies the program's own payment box rather than any other message
        // box.
        QCOMPARE(box->objectName(), QStringLiteral("ZahlungBox"));
        text = box->text();
        // The QR code is read from the icon pixmap, so the check passes only if the code is drawn
        // where the icon would be.
        gelesen = LiesQRCodes(box->iconPixmap().toImage());
        box->accept();
    });
    // The message uses \r\n line ends; only the due date is checked in the box's text.
    dialoge.HinweisMitCode(QStringLiteral("Übertragung erfolgreich.\r\nFällig am: Donnerstag, 10.04.2025"), code);
    QCOMPARE(gelesen, QStringList{code});
    QVERIFY(text.contains(QStringLiteral("10.04.2025")));
}

void TestFensterDialoge::passwortTexte()
{
    PasswortDlg dlg(nullptr);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Tamrel ElStEr"));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("Anweisung"))->text(), QStringLiteral("Passwort eingeben"));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("Text"))->text(),
             QStringLiteral("Geben Sie hier das Passwort ein, das Sie beim Erhalt Ihrer Signaturdatei erhalten, bzw. "
                            "definiert haben."));
    QCOMPARE(dlg.DlgPasswortEdit->objectName(), QStringLiteral("DlgPasswortEdit"));
    QCOMPARE(dlg.DlgPasswortEdit->echoMode(), QLineEdit::Password);
    // styleHint returns an int, so the masking character drawn by the style is compared against
    // '*' as an int.
    QCOMPARE(
        dlg.DlgPasswortEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dlg.DlgPasswortEdit),
        int('*'));
    // Each of the three dialogs is shown and must show no cut text and more than 8 colours. Its
    // picture is then kept under the dialog's object name.
    for (QDialog* fenster :
         std::initializer_list<QDialog*>{&dlg, new DruckTaskDialog(&dlg, QString()), new DFV_SVZ_JahrDlg(&dlg, 2024)}) {
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        const QStringList abgeschnitten = Bildschirm::AbgeschnitteneTexte(fenster);
        QVERIFY2(abgeschnitten.isEmpty(), qPrintable(abgeschnitten.join(QStringLiteral("; "))));
        const QPixmap bild = fenster->grab();
        QVERIFY2(Bildschirm::Farben(bild) > 8, qPrintable(fenster->objectName()));
        QVERIFY(Bildschirm::Behalte(bild, fenster->objectName()));
    }
}

void TestFensterDialoge::passwort_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("ergebnis");
    QTest::newRow("ok") << "OK" << 1;
    // In both rows the typed PIN comes back, as the check below the call shows; only Ergebnis
    // differs.
    QTest::newRow("abbrechen") << "Abbrechen" << 2;
}

void TestFensterDialoge::passwort()
{
    QFETCH(QString, knopf);
    QFETCH(int, ergebnis);
    DialogeQt dialoge(nullptr);
    // knopf is captured by value because the lambda runs after the current statement, inside
    // Passwort's modal loop.
    Antworte([knopf](QWidget* dlg) {
        QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("DlgPasswortEdit")), QStringLiteral("Gaense123"));
        QTest::mouseClick(Knopf(dlg, qPrintable(knopf)), Qt::LeftButton);
    });
    const Dialoge::PasswortAntwort antwort = dialoge.Passwort();
    QCOMPARE(antwort.Ergebnis, ergebnis);
    QCOMPARE(antwort.Pin, QStringLiteral("Gaense123"));
}

void TestFensterDialoge::jahr_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<Dialoge::Jahrwahl>("ergebnis");
    QTest::newRow("dieses") << "DiesesJahr" << Dialoge::Jahrwahl::DiesesJahr;
    QTest::newRow("naechstes") << "NaechstesJahr" << Dialoge::Jahrwahl::NaechstesJahr;
    QTest::newRow("abbrechen") << "Abbrechen" << Dialoge::Jahrwahl::Abgebrochen;
    // An empty button name means the dialog is left with Escape, which must give the same result
    // as Abbrechen.
    QTest::newRow("Esc") << "" << Dialoge::Jahrwahl::Abgebrochen;
}

void TestFensterDialoge::jahr()
{
    QFETCH(QString, knopf);
    QFETCH(Dialoge::Jahrwahl, ergebnis);
    DialogeQt dialoge(nullptr);
    QStringList texte;
    Antworte([knopf, &texte](QWidget* dlg) {
        // The captions of the command links are collected for the comparison after JahrWahl
        // returns.
        for (const QCommandLinkButton* link : dlg->findChildren<QCommandLinkButton*>())
            texte << link->text();
        if (knopf.isEmpty())
            QTest::keyClick(dlg, Qt::Key_Escape);
        else
            QTest::mouseClick(Knopf(dlg, qPrintable(knopf)), Qt::LeftButton);
    });
    QCOMPARE(dialoge.JahrWahl(2024), ergebnis);
    // For the year 2024 passed in, the first link shows 2024 and the second shows the following
    // year, 2025.
    QCOMPARE(texte,
             (QStringList{QStringLiteral("für dieses Jahr [2024]"), QStringLiteral("für nächstes Jahr [2025]")}));
}

void TestFensterDialoge::druck_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QString>("ohneVorlage");
    const QString grund = QStringLiteral("Für 2023 gibt es keine Druckvorlage, die auf das amtliche Formular passt.");
    QTest::newRow("vorlage") << "Vorlage" << 100 << QString();
    QTest::newRow("leer") << "Leer" << 101 << QString();
    QTest::newRow("abbrechen") << "Abbrechen" << 2 << QString();
    // A year whose template is for blank paper only: the official form cannot be clicked and says why.
    QTest::newRow("vorlage gesperrt") << "Vorlage" << 2 << grund;
    // With no template, choosing blank paper still gives the same result as in the row "leer".
    QTest::newRow("leer ohne vorlage") << "Leer" << 101 << grund;
}

void TestFensterDialoge::druck()
{
    QFETCH(QString, knopf);
    QFETCH(int, ergebnis);
    QFETCH(QString, ohneVorlage);
    DialogeQt dialoge(nullptr);
    QString titel;
    QStringList texte;
    bool leerIstVorgabe = false;
    bool vorlageFrei = false;
    QString vorlageTipp;
    // Everything is captured by reference so the results are visible after DruckWahl returns;
    // knopf is captured by value.
    Antworte([&, knopf](QWidget* dlg) {
        titel = dlg->windowTitle() + QLatin1Char('|') + dlg->findChild<QLabel*>(QStringLiteral("Anweisung"))->text();
        for (const QCommandLinkButton* link : dlg->findChildren<QCommandLinkButton*>())
            texte << link->text();
        // Blank paper must be the default button in every row, even when the official template can
        // be chosen.
        leerIstVorgabe = Knopf(dlg, "Leer")->isDefault();
        vorlageFrei = Knopf(dlg, "Vorlage")->isEnabled();
        vorlageTipp = Knopf(dlg, "Vorlage")->toolTip();
        QTest::mouseClick(Knopf(dlg, qPrintable(knopf)), Qt::LeftButton);
        // A click on the disabled choice does nothing; the dialog is left with Abbrechen.
        if (dlg->isVisible())
            QTest::mouseClick(Knopf(dlg, "Abbrechen"), Qt::LeftButton);
    });
    // An empty reason means a template exists. Only then is Vorlage enabled, and its tooltip must
    // equal the reason, which is empty when the button is free.
    QCOMPARE(dialoge.DruckWahl(ohneVorlage), ergebnis);
    QCOMPARE(vorlageFrei, ohneVorlage.isEmpty());
    QCOMPARE(vorlageTipp, ohneVorlage);
    // The window title and the instruction are joined with '|' so that one comparison covers both.
    QCOMPARE(titel, QStringLiteral("UStVA drucken...|Drucken auf :"));
    QCOMPARE(texte, (QStringList{QStringLiteral("amtl. Vorlage"), QStringLiteral("leeres Papier")}));
    QVERIFY(leerIstVorgabe);
}

QTEST_MAIN(TestFensterDialoge)
#include "test_fenster_dialoge.moc"
