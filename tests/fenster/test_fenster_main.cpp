// The main window: controls, texts, limits, the small handlers and the snapshot into Felder and back.

#include "app/Aktionen.h"
#include "app/fenster/Hauptfenster.h"
#include "app/fenster/Programmverbund.h"
#include "support/Bildschirmfoto.h"
#include "support/DialogeSkript.h"
#include "support/FensterAllein.h"
#include "support/VollstaendigeFelder.h"

#include <QtTest>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

namespace {
// Records what the window hands to the shell and the mail program.
struct ShellProtokoll : Shell {
    // One record per ShellAusfuehren call. MitBesitzer only tells whether an owner widget was
    // passed, not which one.
    struct Oeffnen {
        bool MitBesitzer;
        QString Verb;
        QString Datei;
    };
    struct Mail {
        QString Betreff, Text, Empfaenger, Anhaenge;
    };
    QList<Oeffnen> Geoeffnet;
    QList<Mail> Mails;
    // Records the call and reports success, so the window always goes on as if the shell had
    // opened the target. The display mode and the last two texts are ignored.
    bool ShellAusfuehren(QWidget* aBesitzer, const QString& aVerb, const QString& aDatei, Anzeige, const QString&,
                         const QString&) override
    {
        Geoeffnet.append({aBesitzer != nullptr, aVerb, aDatei});
        return true;
    }
    // Records a mail hand-over and always reports success; tests read the subject, body, recipient
    // and attachments back from Mails.
    bool SendeMail(const QString& aBetreff, const QString& aText, const QString& aEmpfaenger,
                   const QString& aAnhaenge) override
    {
        Mails.append({aBetreff, aText, aEmpfaenger, aAnhaenge});
        return true;
    }
};

// A program folder with a figure file, and a main window started as the host starts it.
struct Aufbau : FensterAllein {
    // Points into the ShellProtokoll that the main window owns after setzeShell. It stays valid
    // only as long as main lives.
    ShellProtokoll* shell = nullptr;
    // Counts calls of CheckAction while the stub from the constructor is in place. Tests that
    // install their own CheckAction change what this counts.
    int pruefungen = 0;

    // Builds the program folder with a one-line figure file, then gives the window the recording
    // shell and a counting check before any test code runs.
    Aufbau()
    {
        QVERIFY(Erstelle("K81=100\r\n"));
        auto protokoll = std::make_unique<ShellProtokoll>();
        // The raw pointer is taken before the move, because after std::move the unique_ptr is
        // empty.
        shell = protokoll.get();
        main->setzeShell(std::move(protokoll));
        // The stub only counts, so the fields' colours and the actions' states stay untouched
        // unless a test installs the real check (CheckActionExecute).
        main->CheckAction = [this] { ++pruefungen; };
    }
    // Looks a child up by object name and type. findChild returns null both for an unknown name
    // and for a wrong type; qFatal then stops the run with the name instead of crashing later on a
    // null pointer.
    template<typename T = QWidget> T* w(const char* aName) const
    {
        T* gefunden = main->findChild<T*>(QLatin1String(aName));
        if (!gefunden)
            qFatal("no control %s", aName);
        return gefunden;
    }
    // Several load steps (LoadAction, GetLaenderAction, CheckUpdateAction and the first check)
    // happen during show, which is why tests set their callbacks before calling this.
    void zeigen()
    {
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    // Brings the control's page to the front, so that it can be clicked and typed into.
    void vorne(const char* aName)
    {
        QWidget* feld = w(aName);
        for (QWidget* p = feld; p; p = p->parentWidget())
            if (auto* pager =
                    qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                pager->setCurrentWidget(p);
        QTRY_VERIFY(feld->isVisible());
    }
};

// Returns the text of the first label whose buddy is the field, or "-" when no label points at it.
// Every label of the window is searched on each call.
QString Beschriftung(const QWidget* aFenster, const QWidget* aFeld)
{
    for (const QLabel* label : aFenster->findChildren<QLabel*>())
        if (label->buddy() == aFeld)
            return label->text();
    return QStringLiteral("-");
}

// Normal background tint of a field.
const QColor Weiss(255, 255, 255);
// Tint of a field that is missing or wrong, as the checks below expect it.
const QColor Hellrot(255, 210, 210);
} // namespace

class TestFensterMain : public QObject {
    Q_OBJECT
private slots:
    void fenster();
    void ersteZeileDerOptionen();
    void ganzeLaendernamen();
    void groesseBleibt();
    void beschriftung();
    void steuerelemente();
    void seiten();
    void texte();
    void listen();
    void eingabefilter_data();
    void eingabefilter();
    void passwortSterne();
    void klickFreigaben_data();
    void klickFreigaben();
    void lieferantPrueft();
    void k23Farbe();
    void kz70Datum();
    void aenderungVorDemZeigen();
    void beobachteteFelder_data();
    void beobachteteFelder();
    void svzBetragNurBeimKlick();
    void felderHinUndZurueck();
    void freigabenNachLaden();
    void abgeschalteterBeraterOhneMarke();
    void mailAnFinanzamt();
    void kartensuche();
    void webseiteUndLogo();
    void authInfo();
    void landKlick();
    void finanzamtKlick();
    void berechnen();
    void knoepfeFolgenAktionen();
    void updateKnopf();
    void speichernBeimSchliessen();
    void farben();
    void bereitschaft();
    void bereitschaftNachLandUndGruppen_data();
    void bereitschaftNachLandUndGruppen();
    void fehlendeAngaben();
    void jahrOhnePruefmodul();
    void tastatur();
};

// Checks the window's frame, its first size and how it behaves when resized.
void TestFensterMain::fenster()
{
    Aufbau a;
    const Qt::WindowFlags flags = a.main->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // Close button but no minimise button.
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    a.zeigen();
    // The smallest size is what the layout needs; the first fits a 1024 × 768 screen.
    QCOMPARE(a.main->minimumSize(), a.main->layout()->totalMinimumSize());
    // The first size stays below 1000 × 700.
    QVERIFY(a.main->width() <= 1000 && a.main->height() <= 700);
    // The window can still be made larger than its first size.
    QVERIFY(a.main->maximumSize().width() > a.main->width());
    // The pages grow with the window, the logo stays at its right edge.
    const int pager = a.w("MainPager")->width();
    a.main->resize(a.main->width() + 200, a.main->height() + 100);
    QTRY_COMPARE(a.w("MainPager")->width(), pager + 200);
    // The logo's right edge lies within the last 20 px of the window.
    QVERIFY(a.w("LogoImage")->geometry().right() < a.main->width());
    QVERIFY(a.w("LogoImage")->geometry().right() > a.main->width() - 20);
    // Long addresses show their beginning.
    a.main->felder().FAURLEdit =
        QStringLiteral("https://www.finanzamt.bayern.de/Informationen/Steuerinfos/Zielgruppen");
    // ZeigeFelder copies Felder into the controls; a cursor at 0 means the long address is shown
    // from its start.
    a.main->ZeigeFelder();
    QCOMPARE(a.w<QLineEdit>("FAURLEdit")->cursorPosition(), 0);
    // The host's start parameters reach the window as five entries.
    QCOMPARE(a.app->start().ParamSL.size(), 5);
    QCOMPARE(a.w<QTabWidget>("MainPager")->currentIndex(), 0);
    // The update button is hidden until an update is reported (see updateKnopf).
    QVERIFY(a.w("AdvGlowButton3")->isHidden());
    QCOMPARE(a.w<QToolButton>("AdvGlowButton3")->text(), QStringLiteral("Update installieren"));
    // The logo label holds a picture.
    QVERIFY(!a.w<QLabel>("LogoImage")->pixmap().isNull());
}

// The application name is saved and restored, so later tests in the same process see the name they
// started with.
void TestFensterMain::beschriftung()
{
    const QString name = QCoreApplication::applicationName();
    Programmverbund::BenenneAnwendung();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tamrel Elster Modul"));
    // A display name of its own would be appended by the platform to the caption; without one the
    // display name follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral("anderer Name"));
    // The display name follows the application name because none of its own was set.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("anderer Name"));
    QCoreApplication::setApplicationName(name);
}

// Every control of the form with its kind, state, limit and label, one line each, as the fixture has
// them.
void TestFensterMain::steuerelemente()
{
    // The list is built from the window's actual widgets and compared line by line with the
    // fixture file.
    Aufbau a;
    QStringList zeilen;
    for (const QWidget* w : a.main->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        const auto* label = qobject_cast<const QLabel*>(w);
        // Input widgets and buttons count as controls, and so do labels without text; labels that
        // carry text are captions and only show up as Label= of their buddy.
        const bool steuerelement = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
            || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w)
            || qobject_cast<const QPlainTextEdit*>(w) || (label && label->text().isEmpty());
        // The inner parts of Qt's own widgets (the spin boxes' fields, the tab bars' arrows) are theirs.
        if (!steuerelement || name.isEmpty() || name.startsWith(QStringLiteral("qt_"))
            || qobject_cast<const QTabBar*>(w->parentWidget()))
            continue;
        // Each line starts with the object name and the class name, so sorting groups the lines by
        // name.
        QString zeile = name + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
        zeile += w->isEnabled() ? QStringLiteral(" aktiv") : QStringLiteral(" aus");
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            if (edit->isReadOnly())
                zeile += QStringLiteral(" nur-lesen");
            // 32767 is QLineEdit's default maxLength, so only limits the form sets itself are
            // written.
            if (edit->maxLength() != 32767)
                zeile += QStringLiteral(" max=%1").arg(edit->maxLength());
            // Every line edit starts empty, except the figure file field, which is filled from the
            // call (see freigabenNachLaden).
            QVERIFY2(edit->text().isEmpty() || name == QStringLiteral("PfadFNEdit"), qPrintable(name));
        }
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w); memo && memo->isReadOnly())
            zeile += QStringLiteral(" nur-lesen");
        if (const auto* knopf = qobject_cast<const QAbstractButton*>(w); knopf && knopf->isChecked())
            zeile += QStringLiteral(" gewählt");
        const QString vorne = Beschriftung(a.main.get(), w);
        if (vorne != QStringLiteral("-"))
            zeile += QStringLiteral(" Label=\"") + vorne + QLatin1Char('"');
        // Captions and hints whole, their line breaks as \n.
        const auto zitat = [](QString aText) -> QString {
            // Line breaks become a literal backslash-n, so every control stays on exactly one line
            // of the fixture.
            return QLatin1Char('"') + aText.replace(QLatin1Char('\n'), QStringLiteral("\\n")) + QLatin1Char('"');
        };
        if (const auto* knopf = qobject_cast<const QAbstractButton*>(w); knopf && !knopf->text().isEmpty())
            zeile += QStringLiteral(" Text=") + zitat(knopf->text());
        if (!w->toolTip().isEmpty())
            zeile += QStringLiteral(" Tipp=") + zitat(w->toolTip());
        zeilen << zeile;
    }
    // Sorting removes any dependence on the order in which findChildren returns the widgets.
    zeilen.sort();
    QFile datei(QStringLiteral(ELSTER_TESTDIR "/fixtures/steuerelemente.txt"));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    // Empty parts are skipped, so a trailing newline in the file adds no line.
    const QStringList erwartet = QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line that differs, or the first one missing on either side.
    for (qsizetype i = 0; i < qMax(zeilen.size(), erwartet.size()); ++i)
        QCOMPARE(zeilen.value(i, QStringLiteral("(keine Zeile)")), erwartet.value(i, QStringLiteral("(keine Zeile)")));
}

// Checks the order, object names and titles of the pages of each pager, and that each starts on
// its first page.
void TestFensterMain::seiten()
{
    Aufbau a;
    // pruefe compares page i's object name and tab title with entry i of the two lists; a count
    // mismatch fails before any index is read.
    auto pruefe = [&](const char* aPager, const QStringList& aSeiten, const QStringList& aTitel) {
        auto* pager = a.w<QTabWidget>(aPager);
        QCOMPARE(pager->count(), aSeiten.size());
        for (int i = 0; i < pager->count(); ++i) {
            QCOMPARE(pager->widget(i)->objectName(), aSeiten[i]);
            // "&" only marks the keyboard shortcut.
            QCOMPARE(pager->tabText(i).remove(QLatin1Char('&')), aTitel[i]);
        }
        QCOMPARE(pager->currentIndex(), 0);
    };
    pruefe("MainPager",
           {QStringLiteral("SteuernummerPage"), QStringLiteral("FinanzamtPage"), QStringLiteral("SicherheitPage"),
            QStringLiteral("PersDatenPage"), QStringLiteral("BeraterPage"), QStringLiteral("ProxyPage"),
            QStringLiteral("OptionenPage"), QStringLiteral("ProtokollPage")},
           {QStringLiteral("Steuernr."), QStringLiteral("Finanzamt"), QStringLiteral("Sicherheit"),
            QStringLiteral("Pers. Daten"), QStringLiteral("Berater"), QStringLiteral("Proxy"),
            QStringLiteral("Optionen"), QStringLiteral("Protokoll")});
    pruefe("FinanzamtPager",
           {QStringLiteral("FAAdressePage"), QStringLiteral("FABankPage"), QStringLiteral("FAZeitenPage")},
           {QStringLiteral("Adresse"), QStringLiteral("Bankverbindung"), QStringLiteral("Öffnungszeiten")});
    pruefe("AdvOfficePager1", {QStringLiteral("AdvOfficePager11"), QStringLiteral("DatenlieferantPage")},
           {QStringLiteral("Unternehmen"), QStringLiteral("Datenlieferant")});

    // SetzeProtokollSeite takes a widget from outside and places it into ProtokollPage; the test
    // checks the new parent.
    auto* inhalt = new QLabel(QStringLiteral("Protokollseiten"));
    inhalt->setObjectName(QStringLiteral("LogPager"));
    a.main->SetzeProtokollSeite(inhalt);
    QCOMPARE(inhalt->parentWidget(), a.w("ProtokollPage"));
}

// What the golden list of controls does not show: the amount's and the ports' form.
void TestFensterMain::texte()
{
    Aufbau a;
    // The amount shows a decimal comma and two places even at zero.
    QCOMPARE(a.w<QDoubleSpinBox>("OptSVZEdit")->text(), QStringLiteral("0,00"));
    QCOMPARE(a.w<QDoubleSpinBox>("OptSVZEdit")->decimals(), 2);
    QVERIFY(a.w<QDoubleSpinBox>("OptSVZEdit")->alignment().testFlag(Qt::AlignRight));
    // Ports 0 to 65535; below them the empty field that stands for a stored port that is no number.
    QCOMPARE(a.w<QSpinBox>("ProxyPortEdit")->minimum(), -1);
    QCOMPARE(a.w<QSpinBox>("ProxyPortEdit")->maximum(), 65535);
    QCOMPARE(a.w<QSpinBox>("ProxyPortEdit")->value(), 0);
    // -1 is shown as an empty field.
    a.w<QSpinBox>("ProxyPortEdit")->setValue(-1);
    QCOMPARE(a.w<QSpinBox>("ProxyPortEdit")->text().trimmed(), QString());
    // Back to 0, so the field's later state is the first one again.
    a.w<QSpinBox>("ProxyPortEdit")->setValue(0);
    QVERIFY(a.w<QSpinBox>("ProxyPortEdit")->alignment().testFlag(Qt::AlignHCenter));
    // Year, port and the adviser's house number fields are centred.
    QVERIFY(a.w<QSpinBox>("JahrSE")->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(a.w<QLineEdit>("BeraterHNrEdit")->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(a.w<QLineEdit>("BeraterHnrZusatzEdit")->alignment().testFlag(Qt::AlignHCenter));
}

// Compares the combo lists with their shared entry lists and the values taken from the call
// parameters.
void TestFensterMain::listen()
{
    Aufbau a;
    QStringList perioden;
    auto* periode = a.w<QComboBox>("PeriodeCombo");
    for (int i = 0; i < periode->count(); ++i)
        perioden << periode->itemText(i);
    QCOMPARE(perioden, PeriodeComboEintraege());
    // From the call parameters: "032024".
    QCOMPARE(periode->currentText(), QStringLiteral("03"));
    // Traced from "032024": the first two characters give the period "03", the rest the year 2024.
    QCOMPARE(a.w<QSpinBox>("JahrSE")->value(), 2024);

    QStringList protokolle;
    auto* protokoll = a.w<QComboBox>("ProxyProtokollCombo");
    for (int i = 0; i < protokoll->count(); ++i)
        protokolle << protokoll->itemText(i);
    QCOMPARE(protokolle, ProxyProtokollEintraege());
    // The proxy protocol starts on "any".
    QCOMPARE(protokoll->currentText(), QStringLiteral("any"));
    // No state and no office is chosen before their lists have been loaded.
    QCOMPARE(a.w<QComboBox>("FALandCombo")->currentIndex(), -1);
    QCOMPARE(a.w<QComboBox>("FAFinanzamtCombo")->currentIndex(), -1);
}

// Each row types a text into one field and expects what the field's filter leaves.
void TestFensterMain::eingabefilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("erwartet");
    // Tax number: only digits and slashes are kept, so "12a3/45-6 7/8" loses the a, the dash and
    // the blank and becomes "123/4567/8".
    QTest::newRow("steuernummer") << "FASteuernummerEdit"
                                  << "12a3/45-6 7/8"
                                  << "123/4567/8";
    // House number: digits only, "12b" becomes "12".
    QTest::newRow("berater hnr") << "BeraterHNrEdit"
                                 << "12b"
                                 << "12";
    // Postcode: digits only and at most five, so "D-531130" loses "D-", leaving "531130", and the
    // sixth digit is refused, giving "53113".
    QTest::newRow("berater plz") << "BeraterPLZEdit"
                                 << "D-531130"
                                 << "53113";
    // The company name takes at most 50 characters, the Kz23 reason at most 180.
    QTest::newRow("firma laenge") << "PDFirmaEdit" << QString(60, QLatin1Char('x')) << QString(50, QLatin1Char('x'));
    QTest::newRow("begruendung laenge") << "Kz23_BegruendungEdit" << QString(200, QLatin1Char('y'))
                                        << QString(180, QLatin1Char('y'));
    // The change date takes 10 characters, one full dd.mm.yyyy date; the eleventh is refused.
    QTest::newRow("wechseldatum laenge") << "Kz70Edit"
                                         << "01.07.20255"
                                         << "01.07.2025";
}

void TestFensterMain::eingabefilter()
{
    QFETCH(QString, name);
    QFETCH(QString, getippt);
    QFETCH(QString, erwartet);
    Aufbau a;
    auto* feld = a.main->findChild<QLineEdit*>(name);
    // Some fields are disabled until their group is switched on, and keys sent to a disabled field
    // would not be typed, so each field is enabled first.
    feld->setEnabled(true);
    QTest::keyClicks(feld, getippt);
    QCOMPARE(feld->text(), erwartet);
}

void TestFensterMain::passwortSterne()
{
    Aufbau a;
    for (const char* name : {"AuthPasswordEdit", "ProxyPassword1Edit", "ProxyPassword2Edit"}) {
        auto* feld = a.w<QLineEdit>(name);
        QCOMPARE(feld->echoMode(), QLineEdit::Password);
        // The style must draw '*' for each hidden character.
        QCOMPARE(feld->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, feld), int('*'));
    }
    // The elster tax number is digits only, so it is no password field.
    QCOMPARE(a.w<QLineEdit>("FAElsterSteuernummerEdit")->echoMode(), QLineEdit::Normal);
}

// kasten is the checkbox; felder are the controls that must be enabled exactly while it is ticked;
// prueft says whether each click runs one check.
void TestFensterMain::klickFreigaben_data()
{
    QTest::addColumn<QString>("kasten");
    QTest::addColumn<QStringList>("felder");
    QTest::addColumn<bool>("prueft");
    QTest::newRow("Sicherheit") << "AuthActiveCB"
                                << QStringList{QStringLiteral("AuthPasswordEdit"), QStringLiteral("AuthFileFNEdit")}
                                << true;
    QTest::newRow("Berater")
        << "BeraterUseCB" << QStringList{QStringLiteral("BeraterFirmaEdit"),   QStringLiteral("BeraterNameEdit"),
                                         QStringLiteral("BeraterVornameEdit"), QStringLiteral("BeraterStrasseEdit"),
                                         QStringLiteral("BeraterHNrEdit"),     QStringLiteral("BeraterHnrZusatzEdit"),
                                         QStringLiteral("BeraterPLZEdit"),     QStringLiteral("BeraterOrtEdit"),
                                         QStringLiteral("BeraterTelefonEdit"), QStringLiteral("BeraterEMailEdit")}
        << true;
    QTest::newRow("Proxy") << "ProxyUseCB"
                           << QStringList{QStringLiteral("ProxyHostEdit"),      QStringLiteral("ProxyUserEdit"),
                                          QStringLiteral("ProxyPortEdit"),      QStringLiteral("ProxyPassword1Edit"),
                                          QStringLiteral("ProxyPassword2Edit"), QStringLiteral("ProxyProtokollCombo")}
                           << true;
    // A ticked Kz23 without its reason keeps the return from being sent, so the box runs the check.
    QTest::newRow("K23") << "K23CB" << QStringList{QStringLiteral("Kz23_BegruendungEdit")} << true;
}

void TestFensterMain::klickFreigaben()
{
    QFETCH(QString, kasten);
    QFETCH(QStringList, felder);
    QFETCH(bool, prueft);
    Aufbau a;
    a.zeigen();
    a.vorne(qPrintable(kasten));
    auto* box = a.main->findChild<QCheckBox*>(kasten);
    // The box is clicked on and then off again, and both states are checked.
    for (bool an : {true, false}) {
        const int vorher = a.pruefungen;
        // The click lands 8 px from the left edge, on the box itself rather than the middle of its
        // text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->isChecked(), an);
        for (const QString& name : felder)
            QVERIFY2(a.main->findChild<QWidget*>(name)->isEnabled() == an, qPrintable(name));
        // Only the checks this click caused are counted.
        QCOMPARE(a.pruefungen - vorher, prueft ? 1 : 0);
    }
}

// The own-supplier button enables the six supplier fields; the company button disables them again.
void TestFensterMain::lieferantPrueft()
{
    Aufbau a;
    a.zeigen();
    a.vorne("DatenLieferantRB2");
    const int vorher = a.pruefungen;
    auto* eigene = a.w<QRadioButton>("DatenLieferantRB2");
    QTest::mouseClick(eigene, Qt::LeftButton, {}, QPoint(8, eigene->height() / 2));
    for (const char* name : {"DLNameEdit", "DLStrasseEdit", "DLPLZEdit", "DLOrtEdit", "DLTelefonEdit", "DLEMailEdit"})
        QVERIFY2(a.w(name)->isEnabled(), name);
    auto* unternehmen = a.w<QRadioButton>("DatenLieferantRB1");
    QTest::mouseClick(unternehmen, Qt::LeftButton, {}, QPoint(8, unternehmen->height() / 2));
    QVERIFY(!a.w("DLNameEdit")->isEnabled());
    // Each switch runs the check: the supplier's fields decide readiness.
    QCOMPARE(a.pruefungen, vorher + 2);
}

// The reason field's tint, traced: white while Kz23 is off, red once ticked and empty, white after
// text is typed, red again when cleared, white once unticked.
void TestFensterMain::k23Farbe()
{
    Aufbau a;
    a.zeigen();
    a.vorne("K23CB");
    auto* k23 = a.w<QCheckBox>("K23CB");
    auto* grund = a.w<QLineEdit>("Kz23_BegruendungEdit");
    QCOMPARE(a.main->Farbe(QStringLiteral("Kz23_BegruendungEdit")), Weiss);
    QTest::mouseClick(k23, Qt::LeftButton, {}, QPoint(8, k23->height() / 2));
    QVERIFY(grund->isEnabled());
    QCOMPARE(a.main->Farbe(QStringLiteral("Kz23_BegruendungEdit")), Hellrot);
    QTest::keyClicks(grund, QStringLiteral("Nachmeldung"));
    QCOMPARE(a.main->Farbe(QStringLiteral("Kz23_BegruendungEdit")), Weiss);
    grund->clear();
    QCOMPARE(a.main->Farbe(QStringLiteral("Kz23_BegruendungEdit")), Hellrot);
    QTest::mouseClick(k23, Qt::LeftButton, {}, QPoint(8, k23->height() / 2));
    QVERIFY(!grund->isEnabled());
    // Unticked, the field is white again even though it is empty.
    QCOMPARE(a.main->Farbe(QStringLiteral("Kz23_BegruendungEdit")), Weiss);
    // Switched off, it looks switched off: the platform's disabled base, not the tint.
    QCOMPARE(grund->palette().color(QPalette::Disabled, QPalette::Base),
             QApplication::palette(grund).color(QPalette::Disabled, QPalette::Base));
}

// The date of Kz70: open in a return of 2025, red with its reason as the tip for a day that does not
// exist, its own tip back once it is right, closed for the DFV.
void TestFensterMain::kz70Datum()
{
    // The real check runs on every change, so colours and tooltips follow the input.
    Aufbau a;
    a.main->CheckAction = [&a] { a.main->CheckActionExecute(); };
    // Year 2025 and period 07 open the date field.
    a.main->felder().JahrSE = 2025;
    a.main->felder().PeriodeCombo = QStringLiteral("07");
    a.main->ZeigeFelder();
    a.zeigen();
    a.vorne("Kz70Edit");
    auto* datum = a.w<QLineEdit>("Kz70Edit");
    QVERIFY(datum->isEnabled());
    const QString eigenerTipp = datum->toolTip();
    // 30 February does not exist, so the field turns red and its tooltip names the reason.
    QTest::keyClicks(datum, QStringLiteral("30.02.2025"));
    QCOMPARE(a.main->Farbe(QStringLiteral("Kz70Edit")), Hellrot);
    QVERIFY2(datum->toolTip().contains(QStringLiteral("ist kein gültiges Datum")), qPrintable(datum->toolTip()));
    datum->clear();
    QTest::keyClicks(datum, QStringLiteral("01.07.2025"));
    QCOMPARE(a.main->Farbe(QStringLiteral("Kz70Edit")), Weiss);
    QCOMPARE(datum->toolTip(), eigenerTipp);
    // LeseFelder copies the controls into Felder, so the typed date arrives there.
    a.main->LeseFelder();
    QCOMPARE(a.main->felder().Kz70Edit, QStringLiteral("01.07.2025"));
    auto* dfv = a.w<QRadioButton>("OptDFVRB");
    a.vorne("OptDFVRB");
    // Choosing DFV disables the date field.
    QTest::mouseClick(dfv, Qt::LeftButton, {}, QPoint(8, dfv->height() / 2));
    QVERIFY(!datum->isEnabled());
}

// Typing and ZeigeFelder before the window is shown run no check.
void TestFensterMain::aenderungVorDemZeigen()
{
    Aufbau a;
    QTest::keyClicks(a.w("PDNameEdit"), QStringLiteral("Muster"));
    a.main->felder().Unternehmer.Ort = QStringLiteral("Bonn");
    a.main->ZeigeFelder();
    QCOMPARE(a.pruefungen, 0);
    a.zeigen();
    // Loading ends with one check.
    QCOMPARE(a.pruefungen, 1);
    a.vorne("PDNameEdit");
    // After loading, one key in a watched field runs exactly one check.
    QTest::keyClicks(a.w("PDNameEdit"), QStringLiteral("n"));
    QCOMPARE(a.pruefungen, 2);
}

// Each watched field runs one check per key; the house number additions and the office's mail and
// web address run none.
void TestFensterMain::beobachteteFelder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("beobachtet");
    for (const char* n :
         {"FASteuernummerEdit", "PDFirmaEdit", "PDNameEdit", "PDVornameEdit", "PDStrasseEdit", "PDHNrEdit", "PDPLZEdit",
          "PDOrtEdit", "PDTelefonEdit", "PDEmailEdit", "PDWIdNrEdit", "BeraterNameEdit", "BeraterEMailEdit",
          "ProxyHostEdit", "ProxyPassword2Edit", "DLNameEdit", "AuthFileFNEdit", "AuthPasswordEdit"})
        QTest::newRow(n) << QString::fromLatin1(n) << true;
    for (const char* n : {"PDHNrZusatzEdit", "BeraterHnrZusatzEdit", "FAEMailEdit", "FAURLEdit"})
        QTest::newRow(n) << QString::fromLatin1(n) << false;
}

void TestFensterMain::beobachteteFelder()
{
    QFETCH(QString, name);
    QFETCH(bool, beobachtet);
    Aufbau a;
    a.zeigen();
    // The groups are switched on so that their fields are enabled and can take keys.
    for (const char* schalter : {"AuthActiveCB", "BeraterUseCB", "ProxyUseCB"})
        a.w<QCheckBox>(schalter)->setChecked(true);
    a.w<QRadioButton>("DatenLieferantRB2")->setChecked(true);
    // Reading the switches into Felder and showing them back leaves the window in the state a load
    // would give.
    a.main->LeseFelder();
    a.main->ZeigeFelder();
    a.vorne(qPrintable(name));
    // Checks run by the setup above are left out of the count.
    const int vorher = a.pruefungen;
    QTest::keyClicks(a.main->findChild<QWidget*>(name), QStringLiteral("1"));
    QCOMPARE(a.pruefungen - vorher, beobachtet ? 1 : 0);
}

// Clicking into the amount runs one check; typing into it runs none; clicking the SVZ choice runs
// one more.
void TestFensterMain::svzBetragNurBeimKlick()
{
    Aufbau a;
    a.zeigen();
    a.vorne("OptSVZEdit");
    auto* betrag = a.w<QDoubleSpinBox>("OptSVZEdit");
    const int vorher = a.pruefungen;
    QTest::mouseClick(betrag, Qt::LeftButton, {}, QPoint(10, betrag->height() / 2));
    QCOMPARE(a.pruefungen, vorher + 1);
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("1234,5"));
    QCOMPARE(a.pruefungen, vorher + 1);
    a.main->LeseFelder();
    // "1234,5" is read back with its two decimal places, "1234,50".
    QCOMPARE(a.main->felder().OptSVZEdit, QStringLiteral("1234,50"));
    auto* svz = a.w<QRadioButton>("OptSVZRB");
    QTest::mouseClick(svz, Qt::LeftButton, {}, QPoint(8, svz->height() / 2));
    QCOMPARE(a.pruefungen, vorher + 2);
}

// Every field value is written into the controls, Felder is wiped, and everything is read back, so
// any value that survives has passed through a control.
void TestFensterMain::felderHinUndZurueck()
{
    Aufbau a;
    Felder f;
    // Pointers to the text members, so one loop can set them and another compare them.
    const QList<QString Felder::*> texte = {&Felder::FASteuernummerEdit,
                                            &Felder::FAElsterSteuernummerEdit,
                                            &Felder::FAFinanzamtEdit,
                                            &Felder::FAErgaenzungEdit,
                                            &Felder::FAStrasseEdit,
                                            &Felder::FAPLZEdit,
                                            &Felder::FAOrtEdit,
                                            &Felder::FATelefonEdit,
                                            &Felder::FAFaxEdit,
                                            &Felder::FAEMailEdit,
                                            &Felder::FAURLEdit,
                                            &Felder::FAKontoinhaberEdit,
                                            &Felder::FABLZEdit,
                                            &Felder::FAKontoEdit,
                                            &Felder::FABankbezeichnungEdit,
                                            &Felder::FABICEdit,
                                            &Felder::FAIBANEdit,
                                            &Felder::AuthPasswordEdit,
                                            &Felder::AuthFileFNEdit,
                                            &Felder::PDWIdNrEdit,
                                            &Felder::ProxyHostEdit,
                                            &Felder::ProxyUserEdit,
                                            &Felder::ProxyPassword1Edit,
                                            &Felder::ProxyPassword2Edit,
                                            &Felder::PfadFNEdit,
                                            &Felder::Kz23_BegruendungEdit,
                                            &Felder::Kz70Edit};
    // Member i gets the text of i + 1 ("1" to "27"), digits only, so the input filters keep them
    // whole.
    for (int i = 0; i < texte.size(); ++i)
        f.*texte[i] = QStringLiteral("%1").arg(i + 1);
    // Every address member its own number (the postcodes and the adviser's house number take digits only).
    qsizetype n = texte.size();
    // The address members go on numbering after the text members, 28 upwards, so each holds a
    // distinct value.
    for (const Anschriftrolle rolle : Anschriftrollen)
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            f.AnschriftVon(rolle).*feld.Wert = QString::number(++n);
    f.FALandListe = {{QStringLiteral("Bayern"), 9}, {QStringLiteral("Berlin"), 11}};
    // Index 1 selects Berlin, whose number 11 LandNummer must return after the round trip.
    f.FALandIndex = 1;
    f.FAFinanzamtListe = {{QStringLiteral("Mitte"), 1130}, {QStringLiteral("Wedding"), 1131}};
    // Index 0 selects Mitte, number 1130.
    f.FAFinanzamtIndex = 0;
    // Stored with CRLF and a trailing line break; the control shows LF and no trailing break, yet
    // the value read back equals the stored one.
    f.FAOeffnungszeitenEdit = QStringLiteral("Mo 8-12\r\nDi 8-12\r\n");
    f.AuthActiveCB = true;
    // A ticked box that is disabled keeps both states through the round trip.
    f.AuthActiveCBEnabled = false;
    f.DatenLieferantRB2 = true;
    f.BeraterUseCB = true;
    f.ProxyUseCB = true;
    f.ProxyPortEdit = 8080;
    // The trailing blank is part of the stored protocol and must survive.
    f.ProxyProtokollCombo = QStringLiteral("ntlm ");
    f.PeriodeCombo = QStringLiteral("41");
    f.JahrSE = 2025;
    f.Art = Felder::Anmeldung::SVZ;
    f.OptSVZRBEnabled = true;
    f.OptSVZEdit = QStringLiteral("1234,56");
    f.OptSVZEditEnabled = true;
    f.K10CB = true;
    f.K22CB = false;
    f.K22CBEnabled = false;
    f.K26CB = true;
    f.K29CB = true;
    f.K23CB = true;
    f.OptShowPDFCB = true;
    f.OptPDFDuplexCB = true;

    a.main->felder() = f;
    a.main->ZeigeFelder();
    // Felder is reset to defaults, so LeseFelder alone must restore every value.
    a.main->felder() = Felder();
    a.main->LeseFelder();
    const Felder& g = a.main->felder();
    for (int i = 0; i < texte.size(); ++i)
        QCOMPARE(g.*texte[i], f.*texte[i]);
    for (const Anschriftrolle rolle : Anschriftrollen) {
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            QCOMPARE(a.w<QLineEdit>(feld.Steuerelement)->text(), f.AnschriftVon(rolle).*feld.Wert);
        QVERIFY(g.AnschriftVon(rolle) == f.AnschriftVon(rolle));
    }
    QCOMPARE(g.FALandListe, f.FALandListe);
    QCOMPARE(g.FALandIndex, 1);
    QCOMPARE(g.LandNummer(), 11);
    QCOMPARE(g.FAFinanzamtListe, f.FAFinanzamtListe);
    QCOMPARE(g.FinanzamtNummer(), 1130);
    QCOMPARE(g.FAOeffnungszeitenEdit, f.FAOeffnungszeitenEdit);
    QCOMPARE(g.AuthActiveCB, true);
    QCOMPARE(g.AuthActiveCBEnabled, false);
    QCOMPARE(g.DatenLieferantRB2, true);
    QCOMPARE(g.BeraterUseCB, true);
    QCOMPARE(g.ProxyUseCB, true);
    QCOMPARE(g.ProxyPortEdit, 8080);
    QCOMPARE(g.ProxyProtokollCombo, QStringLiteral("ntlm "));
    QCOMPARE(g.PeriodeCombo, QStringLiteral("41"));
    QCOMPARE(g.JahrSE, 2025);
    QVERIFY(g.OptSVZRB());
    QCOMPARE(g.OptSVZEdit, QStringLiteral("1234,56"));
    QCOMPARE(g.K10CB, true);
    QCOMPARE(g.K22CB, false);
    QCOMPARE(g.K22CBEnabled, false);
    QCOMPARE(g.K10CBEnabled, true);
    QCOMPARE(g.K26CB, true);
    QCOMPARE(g.K29CB, true);
    QCOMPARE(g.K23CB, true);
    QCOMPARE(g.OptShowPDFCB, true);
    QCOMPARE(g.OptPDFDuplexCB, true);
    QCOMPARE(a.w<QPlainTextEdit>("FAOeffnungszeitenEdit")->toPlainText(), QStringLiteral("Mo 8-12\nDi 8-12"));

    // A protocol stored in other letter case selects its entry; an unknown one selects none.
    a.main->felder().ProxyProtokollCombo = QStringLiteral("NTLM ");
    a.main->ZeigeFelder();
    QCOMPARE(a.w<QComboBox>("ProxyProtokollCombo")->currentIndex(), 4);
    a.main->felder().ProxyProtokollCombo = QStringLiteral("ntlm");
    a.main->ZeigeFelder();
    QCOMPARE(a.w<QComboBox>("ProxyProtokollCombo")->currentIndex(), -1);
}

// LoadAction runs during show; the enabled states must follow the loaded switches without any
// click.
void TestFensterMain::freigabenNachLaden()
{
    Aufbau a;
    a.main->start().anschluesse.LoadAction = [&a] {
        Felder& f = a.main->felder();
        f.AuthActiveCB = true;
        f.AuthActiveCBEnabled = false;
        f.BeraterUseCB = true;
        f.ProxyUseCB = false;
        f.DatenLieferantRB2 = true;
        f.K23CB = true;
    };
    a.zeigen();
    QVERIFY(a.w<QCheckBox>("AuthActiveCB")->isChecked());
    // The Auth box is ticked but disabled, and its fields are still enabled: they follow the tick,
    // not whether the box itself can be changed.
    QVERIFY(!a.w("AuthActiveCB")->isEnabled());
    QVERIFY(a.w("AuthPasswordEdit")->isEnabled());
    QVERIFY(a.w("AuthFileFNEdit")->isEnabled());
    QVERIFY(a.w("BeraterOrtEdit")->isEnabled());
    QVERIFY(!a.w("ProxyHostEdit")->isEnabled());
    QVERIFY(a.w("DLEMailEdit")->isEnabled());
    QVERIFY(a.w("Kz23_BegruendungEdit")->isEnabled());
    // A ticked Kz23 with an empty reason is red right after loading.
    QCOMPARE(a.main->Farbe(QStringLiteral("Kz23_BegruendungEdit")), Hellrot);
    // The figure file of the call is shown.
    QVERIFY(a.w<QLineEdit>("PfadFNEdit")->text().endsWith(QStringLiteral("UStVA.txt")));
}

// Switching the adviser off clears the marks of all its fields, the house number addition's as well.
void TestFensterMain::abgeschalteterBeraterOhneMarke()
{
    // The load puts a house number addition with a character the check refuses into the adviser's
    // address.
    Aufbau a;
    a.main->start().anschluesse.LoadAction = [&a] {
        Felder& f = a.main->felder();
        f.BeraterUseCB = true;
        f.Berater.HNr = QStringLiteral("1");
        f.Berater.HNrZusatz = QStringLiteral("Ł"); // outside the document's character set
    };
    a.main->CheckAction = [&a] { a.main->CheckActionExecute(); };
    a.zeigen();
    // With the real check installed, loading marks the addition red.
    QCOMPARE(a.main->Farbe(QStringLiteral("BeraterHnrZusatzEdit")), Hellrot);
    a.vorne("BeraterUseCB");
    auto* box = a.w<QCheckBox>("BeraterUseCB");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(!box->isChecked());
    // After unticking, every adviser address field is white again.
    for (const Anschriftfeld& feld : Anschriftfelder(Anschriftrolle::Berater))
        QVERIFY2(a.main->Farbe(QLatin1String(feld.Steuerelement)) == Weiss, feld.Steuerelement);
}

// The body is built from the controls as typed: the addition of blanks is dropped, and there is no
// postcode or town line.
void TestFensterMain::mailAnFinanzamt()
{
    Aufbau a;
    a.zeigen();
    a.vorne("PDNameEdit");
    QTest::keyClicks(a.w("PDNameEdit"), QStringLiteral("Muster"));
    QTest::keyClicks(a.w("PDHNrZusatzEdit"), QStringLiteral("   "));
    QTest::keyClicks(a.w("PDStrasseEdit"), QStringLiteral("Weg"));
    a.vorne("FASteuernummerEdit");
    QTest::keyClicks(a.w("FASteuernummerEdit"), QStringLiteral("123/456"));
    a.vorne("FAEMailEditBtn");
    // No recipient: the mail is still handed over.
    QTest::mouseClick(a.w("FAEMailEditBtn"), Qt::LeftButton);
    // The mail goes out even with an empty recipient.
    QCOMPARE(a.shell->Mails.size(), 1);
    QCOMPARE(a.shell->Mails[0].Empfaenger, QString());
    QCOMPARE(a.shell->Mails[0].Betreff, QStringLiteral("Steuernummer : 123/456"));
    QCOMPARE(a.shell->Mails[0].Text,
             QStringLiteral("Absender : \r\n  Muster\r\n  Weg\r\n\r\n\r\nSteuernummer : 123/456\r\n\r\n\r\n"));
    QCOMPARE(a.shell->Mails[0].Anhaenge, QString());
    // A recipient set in Felder and shown becomes the mail's recipient on the next click.
    a.main->felder().FAEMailEdit = QStringLiteral("poststelle@fa.example");
    a.main->ZeigeFelder();
    QTest::mouseClick(a.w("FAEMailEditBtn"), Qt::LeftButton);
    QCOMPARE(a.shell->Mails.size(), 2);
    QCOMPARE(a.shell->Mails[1].Empfaenger, QStringLiteral("poststelle@fa.example"));
}

void TestFensterMain::kartensuche()
{
    Aufbau a;
    // The map service's base address is set before show; the search is appended to it.
    a.main->Kartendienst = QUrl(QStringLiteral("https://karten.example/maps"));
    a.zeigen();
    a.vorne("FAMapImg");
    a.main->felder().FAPLZEdit = QStringLiteral("12345");
    a.main->felder().FAOrtEdit = QStringLiteral("Musterstadt");
    a.main->ZeigeFelder();
    // Without a street the search text is empty, so nothing is opened.
    QTest::mouseClick(a.w("FAMapImg"), Qt::LeftButton);
    QVERIFY(a.shell->Geoeffnet.isEmpty());
    a.main->felder().FAStrasseEdit = QStringLiteral("Am Markt 1");
    a.main->ZeigeFelder();
    QTest::mouseClick(a.w("FAMapImg"), Qt::LeftButton);
    QCOMPARE(a.shell->Geoeffnet.size(), 1);
    QCOMPARE(a.shell->Geoeffnet[0].Datei,
             QStringLiteral("https://karten.example/maps?q=Am%20Markt%201,%2012345%20Musterstadt"));
    // The map opens with the verb "open" and the window as owner.
    QCOMPARE(a.shell->Geoeffnet[0].Verb, QStringLiteral("open"));
    QVERIFY(a.shell->Geoeffnet[0].MitBesitzer);
}

// A file address in the web field is refused; a bare host name is opened over http; the logo opens
// an https address.
void TestFensterMain::webseiteUndLogo()
{
    Aufbau a;
    a.zeigen();
    a.vorne("FAURLEdit");
    QTest::keyClicks(a.w("FAURLEdit"), QStringLiteral("file:///etc/passwd"));
    QTest::mouseClick(a.w("FAURLEditBtn"), Qt::LeftButton);
    QVERIFY(a.shell->Geoeffnet.isEmpty());
    a.w<QLineEdit>("FAURLEdit")->clear();
    QTest::keyClicks(a.w("FAURLEdit"), QStringLiteral("www.finanzamt.example"));
    QTest::mouseClick(a.w("FAURLEditBtn"), Qt::LeftButton);
    QCOMPARE(a.shell->Geoeffnet.size(), 1);
    QCOMPARE(a.shell->Geoeffnet[0].Datei, QStringLiteral("http://www.finanzamt.example"));
    QTest::mouseClick(a.w("LogoImage"), Qt::LeftButton);
    QCOMPARE(a.shell->Geoeffnet.size(), 2);
    QVERIFY(a.shell->Geoeffnet[1].Datei.startsWith(QStringLiteral("https://")));
}

void TestFensterMain::authInfo()
{
    Aufbau a;
    // The script records every box the window shows instead of showing it.
    DialogeSkript skript;
    a.main->setzeDialoge(&skript);
    a.zeigen();
    a.vorne("AuthInfoBtn");
    // Not installed: the click says so instead of doing nothing.
    const QString video = QDir(a.ordner.path()).filePath(QStringLiteral("AuthElster.wmv"));
    QTest::mouseClick(a.w("AuthInfoBtn"), Qt::LeftButton);
    QVERIFY(a.shell->Geoeffnet.isEmpty());
    QCOMPARE(skript.Aufrufe.size(), 1);
    QCOMPARE(skript.Aufrufe[0].Art, QStringLiteral("Hinweis"));
    QVERIFY(skript.Aufrufe[0].Text.contains(QDir::toNativeSeparators(video)));
    skript.Aufrufe.clear();
    // An empty file is enough for the video to count as installed.
    QFile datei(video);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.close();
    QTest::mouseClick(a.w("AuthInfoBtn"), Qt::LeftButton);
    QVERIFY(skript.Aufrufe.isEmpty());
    QCOMPARE(a.shell->Geoeffnet.size(), 1);
    QCOMPARE(a.shell->Geoeffnet[0].Datei, QDir(a.ordner.path()).filePath(QStringLiteral("AuthElster.wmv")));
    // The video is opened without an owner window, unlike the map.
    QVERIFY(!a.shell->Geoeffnet[0].MitBesitzer);
}

void TestFensterMain::landKlick()
{
    Aufbau a;
    int aufrufe = 0;
    // GetLaenderAction runs on show and fills two states, neither chosen.
    a.main->start().anschluesse.GetLaenderAction = [&a] {
        a.main->felder().FALandListe = {{QStringLiteral("Bayern"), 9}, {QStringLiteral("Berlin"), 11}};
        a.main->felder().FALandIndex = -1;
    };
    int land = 0;
    // GetAemterAction records which state was chosen and fills two offices, neither chosen.
    a.main->GetAemterAction = [&a, &aufrufe, &land] {
        ++aufrufe;
        Felder& f = a.main->felder();
        land = f.LandNummer();
        f.FAFinanzamtListe = {{QStringLiteral("Mitte"), 1130}, {QStringLiteral("Wedding"), 1131}};
        f.FAFinanzamtIndex = -1;
    };
    a.zeigen();
    auto* laender = a.w<QComboBox>("FALandCombo");
    QCOMPARE(laender->count(), 2);
    QCOMPARE(laender->currentIndex(), -1);
    // An old office list and street are shown first; the state change must replace the list but
    // keep the street.
    a.main->felder().FAFinanzamtListe = {{QStringLiteral("Alt"), 1}};
    a.main->felder().FAFinanzamtIndex = 0;
    a.main->felder().FAStrasseEdit = QStringLiteral("Alte Strasse 1");
    a.main->ZeigeFelder();
    const int pruefungen = a.pruefungen;
    laender->setFocus();
    // The index is set from code first; only the key press counts as a choice, so the office
    // lookup runs once.
    laender->setCurrentIndex(0);
    // Down from Bayern (index 0) to Berlin (index 1), hence state 11.
    QTest::keyClick(laender, Qt::Key_Down);
    // The directory is read off the window's thread; the window shows the list when it is there.
    auto* amt = a.w<QComboBox>("FAFinanzamtCombo");
    QTRY_COMPARE(amt->count(), 2);
    QCOMPARE(aufrufe, 1);
    QCOMPARE(land, 11);
    QCOMPARE(amt->itemText(1), QStringLiteral("Wedding"));
    QCOMPARE(amt->currentIndex(), -1);
    QCOMPARE(a.w<QLineEdit>("FAStrasseEdit")->text(), QStringLiteral("Alte Strasse 1"));
    // The new state runs the check once.
    QCOMPARE(a.pruefungen, pruefungen + 1);
}

void TestFensterMain::finanzamtKlick()
{
    Aufbau a;
    // Two offices are shown and the supplement holds an old value that the lookup must clear.
    a.main->felder().FAFinanzamtListe = {{QStringLiteral("Mitte"), 1130}, {QStringLiteral("Wedding"), 1131}};
    a.main->felder().FAErgaenzungEdit = QStringLiteral("bisher");
    a.main->ZeigeFelder();
    int nummer = 0;
    // The office action reads the chosen number and fills the office's data, the supplement
    // cleared.
    a.main->GetFinanzamtAction = [&a, &nummer] {
        Felder& f = a.main->felder();
        nummer = f.FinanzamtNummer();
        f.FAFinanzamtEdit = QStringLiteral("Finanzamt Wedding");
        f.FAErgaenzungEdit.clear();
        f.FAStrasseEdit = QStringLiteral("Osloer Str. 37");
        f.FAOeffnungszeitenEdit = QStringLiteral("Mo 8-12\nDo 13-18");
    };
    a.zeigen();
    auto* amt = a.w<QComboBox>("FAFinanzamtCombo");
    amt->setFocus();
    amt->setCurrentIndex(0);
    // Down from Mitte (index 0) to Wedding (index 1), hence number 1131.
    QTest::keyClick(amt, Qt::Key_Down);
    QTRY_COMPARE(a.w<QLineEdit>("FAFinanzamtEdit")->text(), QStringLiteral("Finanzamt Wedding"));
    QCOMPARE(nummer, 1131);
    QCOMPARE(a.w<QLineEdit>("FAErgaenzungEdit")->text(), QString());
    QCOMPARE(a.w<QLineEdit>("FAStrasseEdit")->text(), QStringLiteral("Osloer Str. 37"));
    QCOMPARE(a.w<QPlainTextEdit>("FAOeffnungszeitenEdit")->toPlainText(), QStringLiteral("Mo 8-12\nDo 13-18"));
    // The choice of an office runs the check once, even when its data change nothing watched.
    const int vorher = a.pruefungen;
    // With an empty action no office data change, and the choice still runs its one check.
    a.main->GetFinanzamtAction = {};
    QTest::keyClick(amt, Qt::Key_Up);
    QTRY_COMPARE(a.pruefungen, vorher + 1);
}

void TestFensterMain::berechnen()
{
    Aufbau a;
    QThread* faden = nullptr;
    // Runs on the work's thread and records that thread; only "181/815/08155" yields a 13-digit
    // number, any other input an empty one.
    a.main->FASteuernummerEditClickBtn = [&a, &faden] {
        faden = QThread::currentThread();
        a.main->felder().FAElsterSteuernummerEdit =
            a.main->felder().FASteuernummerEdit == QStringLiteral("181/815/08155") ? QStringLiteral("9181081508155")
                                                                                   : QString();
    };
    a.zeigen();
    QTest::keyClicks(a.w("FASteuernummerEdit"), QStringLiteral("181/815/08155"));
    const int vorher = a.pruefungen;
    QTest::mouseClick(a.w("FASteuernummerEditBtn"), Qt::LeftButton);
    // ERiC computes it off the window's thread; the busy pointer shows until it is done.
    QVERIFY(QApplication::overrideCursor());
    QTRY_COMPARE(a.w<QLineEdit>("FAElsterSteuernummerEdit")->text(), QStringLiteral("9181081508155"));
    QVERIFY(faden && faden != QThread::currentThread());
    QVERIFY(!QApplication::overrideCursor());
    // The 13-digit number is watched: its change runs the check once.
    QCOMPARE(a.pruefungen, vorher + 1);
    // The same input gives the same number, so no watched field changes and no further check runs.
    QTest::mouseClick(a.w("FASteuernummerEditBtn"), Qt::LeftButton);
    QTRY_VERIFY(!a.main->Arbeit().Laeuft());
    QCOMPARE(a.pruefungen, vorher + 1);
}

void TestFensterMain::knoepfeFolgenAktionen()
{
    Aufbau a;
    // The data module holds the print, send and test send actions that the buttons follow.
    TPRDMod dmod(a.app->start(), a.main->umgebung());
    a.main->setzeDatenmodul(&dmod);
    a.zeigen();
    const std::pair<const char*, QAction*> paare[] = {{"ElsterDruckenBtn", dmod.PrintUStVAAction},
                                                      {"ElsterSendenBtn", dmod.ElsterSendenAction},
                                                      {"ElsterTestsendungBtn", dmod.ElsterTestsendungAction}};
    for (const auto& [name, aktion] : paare) {
        // Each button follows its action's enabled state both ways.
        aktion->setEnabled(false);
        QVERIFY(!a.w(name)->isEnabled());
        aktion->setEnabled(true);
        QVERIFY(a.w(name)->isEnabled());
    }
    QCOMPARE(a.w<QToolButton>("ElsterDruckenBtn")->text(), QStringLiteral("UStVA\ndrucken"));
    QCOMPARE(a.w<QToolButton>("ElsterSendenBtn")->text(), QStringLiteral("ElStEr\nsenden"));
    QCOMPARE(a.w<QToolButton>("ElsterTestsendungBtn")->text(), QStringLiteral("ElStEr\nTestsendung"));

    // An operation reads the fields as they are at the click.
    QString gelesen;
    // The action reads Felder, not the control, so "Muster" arriving there shows the window reads
    // its controls before the action is triggered.
    connect(dmod.ElsterTestsendungAction, &QAction::triggered, this,
            [&] { gelesen = a.main->felder().Unternehmer.Name; });
    a.vorne("PDNameEdit");
    QTest::keyClicks(a.w("PDNameEdit"), QStringLiteral("Muster"));
    QTest::mouseClick(a.w("ElsterTestsendungBtn"), Qt::LeftButton);
    QCOMPARE(gelesen, QStringLiteral("Muster"));
}

void TestFensterMain::updateKnopf()
{
    Aufbau a;
    int installiert = 0;
    a.main->DoUpdateAction = [&] { ++installiert; };
    // CheckUpdateAction runs during show and reports an update, which makes the button visible.
    a.main->start().anschluesse.CheckUpdateAction = [&a] { a.main->SetzeUpdateVerfuegbar(true); };
    a.zeigen();
    QTRY_VERIFY(a.w("AdvGlowButton3")->isVisible());
    // Clicking the update button runs DoUpdateAction exactly once.
    QTest::mouseClick(a.w("AdvGlowButton3"), Qt::LeftButton);
    QCOMPARE(installiert, 1);
}

void TestFensterMain::speichernBeimSchliessen()
{
    Aufbau a;
    QString gespeichert;
    // SaveAction reads Felder, so the typed town shows the controls were read on close before
    // saving.
    a.main->start().anschluesse.SaveAction = [&] { gespeichert = a.main->felder().Unternehmer.Ort; };
    a.zeigen();
    a.vorne("PDOrtEdit");
    QTest::keyClicks(a.w("PDOrtEdit"), QStringLiteral("Bonn"));
    a.main->close();
    QCOMPARE(gespeichert, QStringLiteral("Bonn"));
    // Closing also leaves the log file on disk.
    QVERIFY(QFileInfo::exists(a.main->Log().Logdatei()));
}

void TestFensterMain::farben()
{
    Aufbau a;
    // This check tints the name field red while the name is empty and white otherwise.
    a.main->CheckAction = [&a] {
        const Felder& f = a.main->felder();
        a.main->SetzeFarbe(QStringLiteral("PDNameEdit"), f.Unternehmer.Name.isEmpty() ? Hellrot : Weiss);
    };
    a.zeigen();
    QCOMPARE(a.main->Farbe(QStringLiteral("PDNameEdit")), Hellrot);
    a.vorne("PDNameEdit");
    // A single blank makes the name non-empty, so the field turns white.
    QTest::keyClicks(a.w("PDNameEdit"), QStringLiteral(" "));
    QCOMPARE(a.main->Farbe(QStringLiteral("PDNameEdit")), Weiss);
    // The tint is what is painted.
    const QImage bild = a.w("PDNameEdit")->grab().toImage();
    // Clearing the name runs the check again, which tints the field red before the second grab.
    a.w<QLineEdit>("PDNameEdit")->clear();
    const QImage rot = a.w("PDNameEdit")->grab().toImage();
    // The middle pixel of each grab is compared with the tint: white in the first, red in the
    // second.
    const QPoint innen(bild.width() / 2, bild.height() / 2);
    QCOMPARE(QColor(bild.pixel(innen)), Weiss);
    QCOMPARE(QColor(rot.pixel(innen)), Hellrot);
}

void TestFensterMain::bereitschaft()
{
    Aufbau a;
    // Counts the checks and runs the real one, so colours and actions follow the input.
    a.main->CheckAction = [&a] {
        ++a.pruefungen;
        a.main->CheckActionExecute();
    };
    TPRDMod dmod(a.app->start(), a.main->umgebung());
    a.main->setzeDatenmodul(&dmod);
    // The load fills a complete company address, chooses DFV and ticks K10.
    a.main->start().anschluesse.LoadAction = [&a] {
        Felder& f = a.main->felder();
        f.FASteuernummerEdit = QStringLiteral("181/815/08155");
        f.Unternehmer.Name = QStringLiteral("Muster");
        f.Unternehmer.Vorname = QStringLiteral("Max");
        f.Unternehmer.Strasse = QStringLiteral("Am Markt");
        f.Unternehmer.HNr = QStringLiteral("1");
        f.Unternehmer.PLZ = QStringLiteral("12345");
        f.Unternehmer.Ort = QStringLiteral("Musterstadt");
        f.Art = Felder::Anmeldung::DFV;
        f.K10CB = true;
    };
    a.zeigen();
    // Complete for printing, but no state, office or 13-digit number for sending.
    QVERIFY(a.w("ElsterDruckenBtn")->isEnabled());
    QVERIFY(!a.w("ElsterSendenBtn")->isEnabled());
    QVERIFY(!a.w("ElsterTestsendungBtn")->isEnabled());
    QCOMPARE(a.main->Farbe(QStringLiteral("FAElsterSteuernummerEdit")), Hellrot);
    // The company field has a third tint, neither white nor red.
    QCOMPARE(a.main->Farbe(QStringLiteral("PDFirmaEdit")), QColor(255, 255, 200));
    QCOMPARE(a.main->Farbe(QStringLiteral("PDNameEdit")), Weiss);
    // DFV: the figure boxes are disabled and unchecked.
    QVERIFY(!a.w<QCheckBox>("K10CB")->isChecked());
    QVERIFY(!a.w("K10CB")->isEnabled());

    a.vorne("PDNameEdit");
    // An empty name turns red and takes printing away.
    a.w<QLineEdit>("PDNameEdit")->clear();
    QCOMPARE(a.main->Farbe(QStringLiteral("PDNameEdit")), Hellrot);
    QVERIFY(!a.w("ElsterDruckenBtn")->isEnabled());

    // Switching the supplier runs the check at once; switching back clears the supplier's red.
    auto* eigene = a.w<QRadioButton>("DatenLieferantRB2");
    a.vorne("DatenLieferantRB2");
    // One letter in the name gives printing back.
    QTest::keyClicks(a.w("PDNameEdit"), QStringLiteral("M"));
    QVERIFY(a.w("ElsterDruckenBtn")->isEnabled());
    const int vorher = a.pruefungen;
    QTest::mouseClick(eigene, Qt::LeftButton, {}, QPoint(8, eigene->height() / 2));
    QCOMPARE(a.pruefungen, vorher + 1);
    QCOMPARE(a.main->Farbe(QStringLiteral("DLNameEdit")), Hellrot);
    auto* unternehmen = a.w<QRadioButton>("DatenLieferantRB1");
    QTest::mouseClick(unternehmen, Qt::LeftButton, {}, QPoint(8, unternehmen->height() / 2));
    QCOMPARE(a.pruefungen, vorher + 2);
    QCOMPARE(a.main->Farbe(QStringLiteral("DLNameEdit")), Weiss);
}

// Each row names a group switch and one required field of that group that stays empty.
void TestFensterMain::bereitschaftNachLandUndGruppen_data()
{
    QTest::addColumn<QString>("schalter"); // the group switch clicked on and off again
    QTest::addColumn<QString>("feld");     // a required field of that group
    QTest::newRow("Lieferant") << QStringLiteral("DatenLieferantRB2") << QStringLiteral("DLNameEdit");
    QTest::newRow("Berater") << QStringLiteral("BeraterUseCB") << QStringLiteral("BeraterNameEdit");
    QTest::newRow("Proxy") << QStringLiteral("ProxyUseCB") << QStringLiteral("ProxyHostEdit");
}

// Everything is ready to send; a group switched on takes the actions away and marks its fields, switched
// off again gives them back and clears the marks; a new state empties the office and takes sending away.
void TestFensterMain::bereitschaftNachLandUndGruppen()
{
    QFETCH(QString, schalter);
    QFETCH(QString, feld);
    Aufbau a;
    a.main->CheckAction = [&a] { a.main->CheckActionExecute(); };
    TPRDMod dmod(a.app->start(), a.main->umgebung());
    a.main->setzeDatenmodul(&dmod);
    a.main->start().anschluesse.LoadAction = [&a] {
        Felder& f = a.main->felder();
        // FuelleStammdaten fills the master data; Berlin is added and chosen, the Auth group
        // switched off and the proxy host emptied.
        FuelleStammdaten(f);
        f.FALandListe.append({QStringLiteral("Berlin"), 11});
        f.FALandIndex = 1;
        f.AuthActiveCB = false;
        f.ProxyHostEdit.clear(); // the proxy switched on misses its host
    };
    // Choosing a state later brings one office, which is left unchosen.
    a.main->GetAemterAction = [&a] {
        a.main->felder().FAFinanzamtListe = {{QStringLiteral("Amberg"), 9201}};
        a.main->felder().FAFinanzamtIndex = -1;
    };
    a.zeigen();
    // Right after loading both sending actions are enabled.
    QVERIFY(a.w("ElsterSendenBtn")->isEnabled());
    QVERIFY(a.w("ElsterTestsendungBtn")->isEnabled());

    a.vorne(qPrintable(schalter));
    auto* knopf = a.w<QAbstractButton>(qPrintable(schalter));
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(8, knopf->height() / 2));
    QVERIFY(!a.w("ElsterTestsendungBtn")->isEnabled());
    QCOMPARE(a.main->Farbe(feld), Hellrot);
    // A radio button cannot be clicked off, so the company choice switches the supplier group off
    // again.
    if (schalter == QStringLiteral("DatenLieferantRB2"))
        knopf = a.w<QAbstractButton>("DatenLieferantRB1");
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(8, knopf->height() / 2));
    QVERIFY(a.w("ElsterSendenBtn")->isEnabled());
    QVERIFY(a.w("ElsterTestsendungBtn")->isEnabled());
    QCOMPARE(a.main->Farbe(feld), Weiss);

    a.vorne("FALandCombo");
    auto* land = a.w<QComboBox>("FALandCombo");
    land->setFocus();
    // Up from Berlin to the first state; the office lookup runs as background work, so the test
    // waits until it is done.
    QTest::keyClick(land, Qt::Key_Up);
    QCOMPARE(land->currentIndex(), 0);
    QTRY_VERIFY(!a.main->Arbeit().Laeuft());
    QCOMPARE(a.w<QComboBox>("FAFinanzamtCombo")->currentIndex(), -1);
    QVERIFY(!a.w("ElsterSendenBtn")->isEnabled());
    QVERIFY(!a.w("ElsterTestsendungBtn")->isEnabled());
    // No state's office is chosen, so sending is off while printing stays possible.
    QVERIFY(a.w("ElsterDruckenBtn")->isEnabled());
}

// A disabled action names what keeps it so, by the fields' labels; the pages holding red fields are marked.
void TestFensterMain::fehlendeAngaben()
{
    Aufbau a;
    a.main->CheckAction = [&a] { a.main->CheckActionExecute(); };
    TPRDMod dmod(a.app->start(), a.main->umgebung());
    a.main->setzeDatenmodul(&dmod);
    a.zeigen();
    auto* pager = a.w<QTabWidget>("MainPager");
    const int steuernummer = pager->indexOf(a.w("SteuernummerPage"));
    const int optionen = pager->indexOf(a.w("OptionenPage"));
    // With nothing loaded, printing is off and its tooltip names the missing fields by their
    // labels.
    QVERIFY(!a.w("ElsterDruckenBtn")->isEnabled());
    const QString druck = a.w("ElsterDruckenBtn")->toolTip();
    for (const char* name : {"Steuernummer", "Name / Vorname", "Strasse / HNr.", "PLZ Ort"})
        QVERIFY2(druck.contains(QLatin1String(name)), qPrintable(druck));
    // The 13-digit number only matters for sending and is not named for printing.
    QVERIFY2(!druck.contains(QStringLiteral("Elster-SteuerNr")), qPrintable(druck));
    const QString senden = a.w("ElsterSendenBtn")->toolTip();
    for (const char* name : {"Land", "Finanzamt", "Elster-SteuerNr", "Steuernummer"})
        QVERIFY2(senden.contains(QLatin1String(name)), qPrintable(senden));
    // The tax number page has red fields and carries an icon; the options page does not.
    QVERIFY(!pager->tabIcon(steuernummer).isNull());
    QVERIFY(pager->tabIcon(optionen).isNull());

    // The reason field of Kz 23 marks its page while it is empty.
    a.vorne("K23CB");
    auto* k23 = a.w<QCheckBox>("K23CB");
    QTest::mouseClick(k23, Qt::LeftButton, {}, QPoint(8, k23->height() / 2));
    QVERIFY(!pager->tabIcon(optionen).isNull());
    QTest::keyClicks(a.w("Kz23_BegruendungEdit"), QStringLiteral("Nachmeldung"));
    QVERIFY(pager->tabIcon(optionen).isNull());

    a.vorne("FASteuernummerEdit");
    QTest::keyClicks(a.w("FASteuernummerEdit"), QStringLiteral("181/815/08155"));
    QVERIFY(!a.w("ElsterDruckenBtn")->toolTip().contains(QStringLiteral("Steuernummer")));
    // With both numbers there but state and office unchosen, the page keeps its mark.
    a.w<QLineEdit>("FAElsterSteuernummerEdit")->setText(QStringLiteral("9181081508155"));
    QCOMPARE(a.main->Farbe(QStringLiteral("FAElsterSteuernummerEdit")), Weiss);
    QVERIFY(a.w<QComboBox>("FALandCombo")->currentIndex() < 0);
    QVERIFY(!pager->tabIcon(steuernummer).isNull());
    a.w<QLineEdit>("FAElsterSteuernummerEdit")->clear();
    // Once possible, the tip says only what the action does and its key.
    a.vorne("PDNameEdit");
    // Each field gets "1"; the postcode gets five digits, "80331".
    for (const char* name : {"PDNameEdit", "PDVornameEdit", "PDStrasseEdit", "PDHNrEdit", "PDOrtEdit"})
        QTest::keyClicks(a.w(name), QStringLiteral("1"));
    QTest::keyClicks(a.w("PDPLZEdit"), QStringLiteral("80331"));
    QVERIFY(a.w("ElsterDruckenBtn")->isEnabled());
    // The tooltip now holds only the action's text and its key.
    QCOMPARE(a.w("ElsterDruckenBtn")->toolTip(),
             QStringLiteral("Voranmeldung drucken oder als PDF speichern (Strg+P)"));
    QVERIFY(pager->tabIcon(pager->indexOf(a.w("PersDatenPage"))).isNull());
}

// A year the installed ERiC has no check module for keeps sending disabled; the tip says why.
void TestFensterMain::jahrOhnePruefmodul()
{
    Aufbau a;
    a.main->CheckAction = [&a] { a.main->CheckActionExecute(); };
    TPRDMod dmod(a.app->start(), a.main->umgebung());
    a.main->setzeDatenmodul(&dmod);
    a.main->start().anschluesse.LoadAction = [&a] {
        Felder& f = a.main->felder();
        FuelleStammdaten(f);
        f.FALandListe.append({QStringLiteral("Berlin"), 11});
        f.FALandIndex = 1;
        f.AuthActiveCB = false;
        // The ERiC version list names only 2015, so the loaded year (2024 from the call) has no
        // check module.
        f.EricDatenartversionen = {QStringLiteral("UStVA_2015")};
    };
    a.main->GetAemterAction = [&a] {
        a.main->felder().FAFinanzamtListe = {{QStringLiteral("Amberg"), 9201}};
        a.main->felder().FAFinanzamtIndex = -1;
    };
    a.zeigen();
    QVERIFY(!a.w("ElsterSendenBtn")->isEnabled());
    QVERIFY(!a.w("ElsterTestsendungBtn")->isEnabled());
    QVERIFY(a.w("ElsterDruckenBtn")->isEnabled());
    const QString jahr = QString::number(a.main->felder().JahrSE);
    for (const char* name : {"ElsterSendenBtn", "ElsterTestsendungBtn"}) {
        const QString tipp = a.w(name)->toolTip();
        // Both tooltips name the year and the data kind "UStVA_" followed by that year.
        QVERIFY2(tipp.contains(QStringLiteral("Anmeldungen für das Jahr ") + jahr)
                     && tipp.contains(QStringLiteral("UStVA_") + jahr),
                 qPrintable(tipp));
    }
}

// The three actions are in the tab order, before the pages, and have keys.
void TestFensterMain::tastatur()
{
    Aufbau a;
    TPRDMod dmod(a.app->start(), a.main->umgebung());
    a.main->setzeDatenmodul(&dmod);
    a.zeigen();
    for (QAction* aktion : {dmod.PrintUStVAAction, dmod.ElsterSendenAction, dmod.ElsterTestsendungAction})
        aktion->setEnabled(true);
    a.w("ElsterDruckenBtn")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.w("ElsterDruckenBtn"));
    for (const char* naechster : {"ElsterSendenBtn", "ElsterTestsendungBtn"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a.w(naechster));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // After the three buttons, Tab moves to the main pager's tab bar.
    QCOMPARE(QApplication::focusWidget(), a.w<QTabWidget>("MainPager")->tabBar());
    // Tab from the last field of a page comes to the actions again.
    a.vorne("OptLastschriftCB");
    a.w("OptLastschriftCB")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab from the last options field returns to the print button.
    QCOMPARE(QApplication::focusWidget(), a.w("ElsterDruckenBtn"));

    const std::tuple<const char*, QKeyCombination, QAction*> tasten[] = {
        {"ElsterDruckenBtn", Qt::CTRL | Qt::Key_P, dmod.PrintUStVAAction},
        {"ElsterSendenBtn", Qt::CTRL | Qt::Key_E, dmod.ElsterSendenAction},
        {"ElsterTestsendungBtn", Qt::CTRL | Qt::Key_T, dmod.ElsterTestsendungAction},
    };
    // Shortcuts only fire in the active window, so the test waits until it is active.
    a.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.main.get()));
    for (const auto& [name, taste, aktion] : tasten) {
        // The tooltip shows the key in German notation, e.g. "Strg+P" for the "Ctrl+P" that
        // QKeySequence writes.
        QVERIFY2(a.w(name)->toolTip().contains(
                     QKeySequence(taste).toString().replace(QStringLiteral("Ctrl"), QStringLiteral("Strg"))),
                 name);
        int ausgeloest = 0;
        const auto verbindung = connect(aktion, &QAction::triggered, this, [&ausgeloest] { ++ausgeloest; });
        QTest::keyClick(QApplication::focusWidget(), taste.key(), taste.keyboardModifiers());
        QTRY_COMPARE(ausgeloest, 1);
        // The counter belongs to this iteration, so the connection is dropped before the next key.
        disconnect(verbindung);
    }
}

// Figure file, period and year carry labels, side by side with their fields, none on top of another.
void TestFensterMain::ersteZeileDerOptionen()
{
    Aufbau a;
    a.zeigen();
    a.vorne("PfadFNEdit");
    const QList<QPair<const char*, QString>> felder{{"PfadFNEdit", QStringLiteral("Datei :")},
                                                    {"PeriodeCombo", QStringLiteral("Zeitraum :")},
                                                    {"JahrSE", QStringLiteral("Jahr :")}};
    QList<QRect> belegt;
    for (const auto& [name, text] : felder) {
        QWidget* feld = a.w(name);
        QCOMPARE(Beschriftung(a.main.get(), feld), text);
        const QLabel* label = nullptr;
        for (const QLabel* l : a.main->findChildren<QLabel*>())
            if (l->buddy() == feld)
                label = l;
        QVERIFY(label->isVisible());
        // The label is wide enough for its whole caption.
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(text) <= label->width(), name);
        // Label and field rectangles are collected; below every pair of them is tested for
        // overlap.
        belegt << label->geometry() << feld->geometry();
    }
    for (qsizetype i = 0; i < belegt.size(); ++i)
        for (qsizetype j = i + 1; j < belegt.size(); ++j)
            QVERIFY2(!belegt[i].intersects(belegt[j]), qPrintable(QStringLiteral("%1 / %2").arg(i).arg(j)));
    // The buttons sit inside their fields, at the right end, whatever the field's size.
    for (const char* name :
         {"PfadFNEditBtn", "FASteuernummerEditBtn", "FAEMailEditBtn", "FAURLEditBtn", "AuthFileFNEditBtn"}) {
        a.vorne(name);
        QWidget* knopf = a.w(name);
        // The button's parent must be the line edit itself.
        QWidget* feld = knopf->parentWidget();
        QVERIFY2(qobject_cast<QLineEdit*>(feld), name);
        QVERIFY2(feld->rect().contains(knopf->geometry()), name);
        // The button ends within 3 px of the field's right edge.
        QVERIFY2(knopf->geometry().right() >= feld->width() - 3, name);
    }
}

// The two Bavarian entries differ only at their end: the list shows every name whole.
void TestFensterMain::ganzeLaendernamen()
{
    Aufbau a;
    a.main->felder().FALandListe = {{QStringLiteral("Bayern (Zuständigkeit LfSt - Dienststelle München)"), 91},
                                    {QStringLiteral("Bayern (Zuständigkeit LfSt - Dienststelle Nürnberg)"), 92},
                                    {QStringLiteral("Mecklenburg-Vorpommern"), 4}};
    a.main->felder().FALandIndex = 1;
    a.main->ZeigeFelder();
    a.zeigen();
    auto* land = a.w<QComboBox>("FALandCombo");
    QStyleOptionComboBox option;
    option.initFrom(land);
    // The room for text inside the closed combo, as the style reports it.
    const int platz =
        land->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, land).width();
    for (int i = 0; i < land->count(); ++i)
        QVERIFY2(land->fontMetrics().horizontalAdvance(land->itemText(i)) <= platz, qPrintable(land->itemText(i)));
    // The widened combo still ends inside the page.
    QVERIFY(land->geometry().right() < a.w("SteuernummerPage")->width());
}

// The window opens in the size it was closed in, and closing keeps that size for the settings file.
void TestFensterMain::groesseBleibt()
{
    Aufbau a;
    a.main->felder().FensterBreite = 760;
    a.main->felder().FensterHoehe = 600;
    a.zeigen();
    // The stored size 760 × 600 is used when the window opens.
    QTRY_COMPARE(a.main->size(), QSize(760, 600));
    a.main->resize(700, 560);
    QTRY_COMPARE(a.main->size(), QSize(700, 560));
    a.main->close();
    // Closing writes the new size back into Felder.
    QCOMPARE(a.main->felder().FensterBreite, 700);
    QCOMPARE(a.main->felder().FensterHoehe, 560);

    // A size below the form's own is not taken.
    Aufbau b;
    b.main->felder().FensterBreite = 200;
    b.main->felder().FensterHoehe = 100;
    b.zeigen();
    // 200 × 100 lies below the smallest size, so the window opens at that smallest size.
    QCOMPARE(b.main->size(), b.main->minimumSize());
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestFensterMain)
#include "test_fenster_main.moc"
