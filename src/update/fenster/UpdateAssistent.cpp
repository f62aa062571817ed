/*
 * Builds the six-page update wizard on top of the data module. The version page runs the check,
 * the licence page is skipped when the control file has no licence text, the components page lists
 * the files, the download page loads them and moves on by itself, and the last page confirms the
 * restart. The pages share state through the wizard's Pruefung, Geladen and DownloadFehlgeschlagen
 * fields, which Ergebnis turns into the module's result. SetzeUpdateAssistent installs a function
 * on the module that runs a fresh wizard modally.
 */
#include "update/fenster/UpdateAssistent.h"

#include "update/Texte.h"
#include "basis/Datei.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
class Seite : public QWizardPage {
protected:
    // Usable only after setPage has added the page to a TUpdateAssistent; before that wizard()
    // returns null.
    TUpdateAssistent& A() const { return *static_cast<TUpdateAssistent*>(wizard()); }
};

// A read-only text with the pop-up entry that opens it in the system's text editor.
QPlainTextEdit* TextFeld(QWidget* aEltern, const QString& aName, TWebUpdateDMod& aDMod)
{
    auto* feld = new QPlainTextEdit(aEltern);
    feld->setObjectName(aName);
    feld->setReadOnly(true);
    feld->setContextMenuPolicy(Qt::CustomContextMenu);
    // The module is captured by reference, so it must outlive the text field.
    QObject::connect(feld, &QWidget::customContextMenuRequested, feld, [feld, aName, &aDMod](const QPoint& aPos) {
        QMenu menue(feld);
        QAction* anzeigen = menue.addAction(TexteUpdate::InNotepad);
        if (menue.exec(feld->mapToGlobal(aPos)) != anzeigen)
            return;
        // The file is named after the field's object name, so each field writes its own file in
        // the component's temp folder; if saving fails, nothing is opened.
        const QString pfad = aDMod.Komponente().Tempordner + QLatin1Char('/') + aName + QStringLiteral(".txt");
        // The folder may not exist yet, and without it the save would fail.
        QDir().mkpath(aDMod.Komponente().Tempordner);
        QString grund;
        if (SpeichereDatei(pfad, feld->toPlainText().toUtf8(), grund))
            QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
    });
    return feld;
}

class WillkommenSeite : public Seite {
public:
    WillkommenSeite()
    {
        setTitle(TexteUpdate::Titel);
        auto* text = new QLabel(TexteUpdate::Willkommen, this);
        text->setObjectName(QStringLiteral("WillkommenLabel"));
        text->setWordWrap(true);
        (new QVBoxLayout(this))->addWidget(text);
        setButtonText(QWizard::NextButton, TexteUpdate::StartKnopf);
    }
};

class VersionSeite : public Seite {
public:
    explicit VersionSeite(TWebUpdateDMod& aDMod)
    {
        mStatus = new QLabel(this);
        mStatus->setObjectName(QStringLiteral("StatusLabel"));
        mStatus->setWordWrap(true);
        mVersionen = new QLabel(this);
        mVersionen->setObjectName(QStringLiteral("VersionLabel"));
        mNeuTitel = new QLabel(TexteUpdate::WasIstNeu, this);
        mNeu = TextFeld(this, QStringLiteral("WasIstNeuMemo"), aDMod);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(mStatus);
        layout->addWidget(mVersionen);
        layout->addWidget(mNeuTitel);
        layout->addWidget(mNeu);
    }
    void initializePage() override
    {
        TUpdateAssistent& a = A();
        // The check runs again each time the page is entered and blocks for up to the action time
        // limit. Its result feeds the later pages' initializePage and isComplete.
        a.Pruefung = a.DMod().Komponente().Pruefe(a.DMod().DateiVersion, a.DMod().ZeitlimitAktionMs);
        const bool neu = a.Pruefung.Ergebnis == TWebUpdate::Art::UpdateVorhanden;
        setTitle(neu ? TexteUpdate::NeueVersionVerfuegbar : TexteUpdate::Titel);
        mStatus->setText(a.Pruefung.Text);
        QString versionen = TexteUpdate::IhreVersion + QStringLiteral(": ") + a.DMod().DateiVersion;
        if (neu)
            versionen +=
                QLatin1Char('\n') + TexteUpdate::NeueVersion + QStringLiteral(": ") + a.Pruefung.Steuerdatei.Version;
        mVersionen->setText(versionen);
        mNeu->setPlainText(a.Pruefung.Steuerdatei.Neu);
        mNeuTitel->setVisible(neu);
        mNeu->setVisible(neu);
        setButtonText(QWizard::CancelButton, neu ? TexteUpdate::AbbrechenKnopf : TexteUpdate::SchliessenKnopf);
    }
    // Next stays disabled unless an update is offered, so without one the user can only close.
    bool isComplete() const override { return A().Pruefung.Ergebnis == TWebUpdate::Art::UpdateVorhanden; }
    int nextId() const override
    {
        const auto& a = A();
        // An empty licence text skips the licence page and goes straight to the components.
        return a.Pruefung.Steuerdatei.Lizenz.isEmpty() ? TUpdateAssistent::Komponenten : TUpdateAssistent::Lizenz;
    }

private:
    QLabel* mStatus;
    QLabel* mVersionen;
    QLabel* mNeuTitel;
    QPlainTextEdit* mNeu;
};

class LizenzSeite : public Seite {
public:
    explicit LizenzSeite(TWebUpdateDMod& aDMod)
    {
        setTitle(TexteUpdate::Lizenz);
        mText = TextFeld(this, QStringLiteral("LizenzMemo"), aDMod);
        mJa = new QRadioButton(TexteUpdate::Akzeptieren, this);
        mJa->setObjectName(QStringLiteral("AkzeptierenRB"));
        auto* nein = new QRadioButton(TexteUpdate::Ablehnen, this);
        nein->setObjectName(QStringLiteral("AblehnenRB"));
        // Rejecting is preselected, so moving on needs an explicit acceptance. The toggled
        // connection below re-evaluates isComplete so the Next button follows the choice.
        nein->setChecked(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(mText);
        layout->addWidget(mJa);
        layout->addWidget(nein);
        connect(mJa, &QRadioButton::toggled, this, &QWizardPage::completeChanged);
    }
    void initializePage() override { mText->setPlainText(A().Pruefung.Steuerdatei.Lizenz); }
    bool isComplete() const override { return mJa->isChecked(); }

private:
    QPlainTextEdit* mText;
    QRadioButton* mJa;
};

class KomponentenSeite : public Seite {
public:
    KomponentenSeite()
    {
        setTitle(TexteUpdate::Komponenten);
        mListe = new QListWidget(this);
        mListe->setObjectName(QStringLiteral("KomponentenListe"));
        (new QVBoxLayout(this))->addWidget(mListe);
        setButtonText(QWizard::NextButton, TexteUpdate::HoleUpdateKnopf);
    }
    void initializePage() override
    {
        mListe->clear();
        // Sizes are shown in German notation with a decimal comma, after the file's path in native
        // separators.
        for (const tUpdateDatei& d : A().Pruefung.Steuerdatei.Dateien)
            mListe->addItem(QDir::toNativeSeparators(d.Pfad) + QStringLiteral(" (")
                            + QLocale(QLocale::German).formattedDataSize(d.Groesse) + QLatin1Char(')'));
    }

private:
    QListWidget* mListe;
};

class DownloadSeite : public Seite {
public:
    DownloadSeite()
    {
        setTitle(TexteUpdate::LadeDateien);
        mStatus = new QLabel(this);
        mStatus->setObjectName(QStringLiteral("DownloadStatusLabel"));
        mDatei = new QProgressBar(this);
        mDatei->setObjectName(QStringLiteral("DateiFortschritt"));
        mGesamt = new QProgressBar(this);
        mGesamt->setObjectName(QStringLiteral("GesamtFortschritt"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(mStatus);
        layout->addWidget(new QLabel(TexteUpdate::Dateidownload, this));
        layout->addWidget(mDatei);
        layout->addWidget(new QLabel(TexteUpdate::Gesamtverlauf, this));
        layout->addWidget(mGesamt);
    }
    void initializePage() override
    {
        // Reset on each entry, so Next stays disabled until this pass has succeeded.
        A().Geladen = false;
        mStatus->clear();
        // Deferred by a zero timer so the page is painted before the blocking download starts.
        QTimer::singleShot(0, this, [this] { Lade(); });
    }
    bool isComplete() const override { return A().Geladen; }

private:
    void Lade()
    {
        TUpdateAssistent& a = A();
        const auto& dateien = a.Pruefung.Steuerdatei.Dateien;
        qint64 summe = 0;
        for (const tUpdateDatei& d : dateien)
            summe += d.Groesse;
        // A zero whole counts as complete, so an empty list or a zero-byte file shows 100 instead
        // of dividing by zero; e.g. 512 of 2048 bytes gives 25.
        auto prozent = [](qint64 aTeil, qint64 aGanz) { return aGanz > 0 ? int(aTeil * 100 / aGanz) : 100; };
        mGesamt->setRange(0, 100);
        mDatei->setRange(0, 100);
        QString fehler;
        a.Geladen = a.DMod().Komponente().LadeHerunter(
            a.Pruefung,
            [&](int aIndex, qint64 aDatei, qint64 aGesamt) {
                // aIndex picks the current file in the control file's list. aDatei is measured
                // against that file's size, and aGesamt against the sum over all files.
                mDatei->setValue(prozent(aDatei, dateien[aIndex].Groesse));
                mGesamt->setValue(prozent(aGesamt, summe));
            },
            fehler);
        // Kept separately from Geladen so that Ergebnis can tell a failed download from the user
        // simply leaving.
        a.DownloadFehlgeschlagen = !a.Geladen;
        if (!a.Geladen) {
            mStatus->setText(TexteUpdate::DownloadFehlgeschlagen);
            // On failure the page stays incomplete and the only way out is closing.
            setButtonText(QWizard::CancelButton, TexteUpdate::SchliessenKnopf);
            return;
        }
        mDatei->setValue(100);
        mGesamt->setValue(100);
        // Signals first so the buttons reflect Geladen, then the wizard advances on its own to the
        // final page.
        emit completeChanged();
        a.next();
    }
    QLabel* mStatus;
    QProgressBar* mDatei;
    QProgressBar* mGesamt;
};

class FertigSeite : public Seite {
public:
    FertigSeite()
    {
        setTitle(TexteUpdate::Komplett);
        auto* text = new QLabel(TexteUpdate::NeustartInfo, this);
        text->setObjectName(QStringLiteral("NeustartLabel"));
        (new QVBoxLayout(this))->addWidget(text);
        setButtonText(QWizard::FinishButton, TexteUpdate::NeustartKnopf);
        setFinalPage(true);
    }
};
} // namespace

TUpdateAssistent::TUpdateAssistent(TWebUpdateDMod& aDMod, QWidget* aEltern) : QWizard(aEltern), mDMod(aDMod)
{
    setObjectName(QStringLiteral("UpdateAssistent"));
    setWindowTitle(TexteUpdate::Titel);
    setOption(QWizard::NoBackButtonOnStartPage);
    setOption(QWizard::NoBackButtonOnLastPage);
    setButtonText(QWizard::NextButton, TexteUpdate::WeiterKnopf);
    setButtonText(QWizard::CancelButton, TexteUpdate::AbbrechenKnopf);
    setButtonText(QWizard::FinishButton, TexteUpdate::NeustartKnopf);
    setPage(Willkommen, new WillkommenSeite);
    setPage(Version, new VersionSeite(aDMod));
    setPage(Lizenz, new LizenzSeite(aDMod));
    setPage(Komponenten, new KomponentenSeite);
    setPage(Download, new DownloadSeite);
    setPage(Fertig, new FertigSeite);
    setStartId(Willkommen);
}

TWebUpdateDMod::AssistentErgebnis TUpdateAssistent::Ergebnis() const
{
    TWebUpdateDMod::AssistentErgebnis e;
    // Neustart only when the wizard was accepted and the download succeeded. Otherwise a recorded
    // download failure gives Fehler, and any other close, such as Cancel before downloading, gives
    // Verlassen.
    if (result() == QDialog::Accepted && Geladen) {
        e.Art = TWebUpdateDMod::AssistentErgebnis::Neustart;
        e.Version = Pruefung.Steuerdatei.Version;
    } else {
        e.Art = DownloadFehlgeschlagen ? TWebUpdateDMod::AssistentErgebnis::Fehler
                                       : TWebUpdateDMod::AssistentErgebnis::Verlassen;
    }
    return e;
}

void SetzeUpdateAssistent(TWebUpdateDMod& aDMod, QWidget* aEltern)
{
    // QPointer means a parent window destroyed before the wizard runs yields null, giving a
    // top-level wizard instead of a dangling parent.
    QPointer<QWidget> eltern(aEltern);
    aDMod.Assistent = [eltern](TWebUpdateDMod& aModul) {
        // A new wizard is built on each call, so each run starts with an empty Pruefung and fresh
        // pages.
        TUpdateAssistent assistent(aModul, eltern.data());
        assistent.exec();
        return assistent.Ergebnis();
    };
}
