#include "update/UpdateModul.h"

#include "basis/Ansi.h"
#include "update/Texte.h"
#include "update/UpdateVersion.h"
#include "basis/Datei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

#ifndef ELSTER_UPDATE_HOST
#define ELSTER_UPDATE_HOST "update.tamrel.de"
#endif
#ifndef ELSTER_UPDATE_SCHLUESSEL
#define ELSTER_UPDATE_SCHLUESSEL ""
#endif

TWebUpdateDMod::TWebUpdateDMod(const Umgebung& aUmgebung, Dialoge& aDialoge, const QString& aDateiVersion,
                               const QStringList& aParamSL, const QString& aDatenordner, QObject* aParent)
    : QObject(aParent), ParamSL(aParamSL), DateiVersion(aDateiVersion), mUmgebung(aUmgebung), mDialoge(aDialoge)
{
    Parameterdatei = mUmgebung.Parameterdatei();
    Logordner = mUmgebung.Pfad(QStringLiteral("Log"));
    Updatedatenordner = QDir::cleanPath(aDatenordner + QStringLiteral("/Tamrel Software GmbH/Elster"));
    UpdateURL = UpdateAdresse(StandardHost(), DateiVersion);
    QDir().mkpath(Updatedatenordner);
    QDir().mkpath(Logordner);
    mKomponente.Logdatei = Logordner + QStringLiteral("/Update.LOG");
    mKomponente.Tempordner = Updatedatenordner + QStringLiteral("/Update");
    mKomponente.Adresse = UpdateURL;
    mKomponente.Schluessel = StandardSchluessel();
    mKomponente.Jetzt = mUmgebung.Jetzt;
    ProgrammPid = QCoreApplication::applicationPid();
}

QString TWebUpdateDMod::AllgemeinerDatenordner()
{
#ifdef Q_OS_WIN
    PWSTR pfad = nullptr;
    QString ordner;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &pfad)))
        ordner = QDir::fromNativeSeparators(QString::fromWCharArray(pfad));
    CoTaskMemFree(pfad);
    if (!ordner.isEmpty())
        return ordner;
#else
    const QFileInfo varLib(QStringLiteral("/var/lib"));
    if (varLib.isDir() && varLib.isWritable())
        return varLib.absoluteFilePath();
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString TWebUpdateDMod::StandardHost()
{
    return QStringLiteral(ELSTER_UPDATE_HOST);
}

QByteArray TWebUpdateDMod::StandardSchluessel()
{
    return QByteArray::fromBase64(QByteArrayLiteral(ELSTER_UPDATE_SCHLUESSEL));
}

QString TWebUpdateDMod::Updaterdatei() const
{
#ifdef Q_OS_WIN
    return mUmgebung.Pfad(QStringLiteral("tamrel-elster-updater.exe"));
#else
    return mUmgebung.Pfad(QStringLiteral("tamrel-elster-updater"));
#endif
}

bool TWebUpdateDMod::SchreibeParameterdatei()
{
    // UTF-8 behind its byte order mark, so that a path in any script comes back as it was; the start
    // still reads the Windows-1252 form of older versions.
    QByteArray inhalt("\xEF\xBB\xBF");
    for (const QString& p : ParamSL)
        inhalt += p.toUtf8() + "\r\n";
    QString grund;
    return SpeichereDatei(Parameterdatei, inhalt, grund);
}

bool TWebUpdateDMod::CheckUpdate(bool aUptodateMsg, bool aDoUpdate)
{
    mKomponente.Adresse = UpdateURL;
    const TWebUpdate::Pruefergebnis p =
        mKomponente.Pruefe(DateiVersion, aDoUpdate ? ZeitlimitAktionMs : ZeitlimitStartMs);
    if (p.Ergebnis != TWebUpdate::Art::UpdateVorhanden) {
        if (aUptodateMsg)
            mDialoge.Hinweis(TexteUpdate::VersionAktuell);
        return false;
    }
    mVersion = p.Steuerdatei.Version;
    if (!aDoUpdate)
        return true;
    // Without its parameters the restarted program could not go on with the same return; an
    // update that would strand the user is not started.
    if (ParamSL.size() > 1 && !SchreibeParameterdatei()) {
        mDialoge.Fehler(TexteUpdate::DownloadFehler);
        return true;
    }
    const AssistentErgebnis ergebnis = Assistent ? Assistent(*this) : AssistentErgebnis{};
    if (ergebnis.Art == AssistentErgebnis::Neustart) {
        QString fehler;
        if (mKomponente.StarteUpdater(Updaterdatei(), mUmgebung.Programmdatei, ProgrammPid, ergebnis.Version, fehler,
                                      DateiVersion)) {
            mNeustart = true;
            if (BeendeLauf)
                BeendeLauf();
            return true;
        }
        mDialoge.Fehler(TexteUpdate::DownloadFehler);
    } else if (ergebnis.Art == AssistentErgebnis::Fehler) {
        mDialoge.Fehler(TexteUpdate::DownloadFehler);
    }
    return true;
}

TWebUpdateDMod::~TWebUpdateDMod()
{
    if (mStill) {
        mStill->quit();
        mStill->wait();
    }
}

void TWebUpdateDMod::StarteStillePruefung()
{
    if (mStill)
        return;
    // The thread has a component of its own with the same settings: the network objects belong to the
    // thread that made them.
    mStill = QThread::create([this, adresse = UpdateURL, version = DateiVersion, zeitlimit = ZeitlimitStillMs,
                              log = mKomponente.Logdatei, schluessel = mKomponente.Schluessel,
                              zertifikate = mKomponente.ZusaetzlicheZertifikate, agent = mKomponente.UserAgent,
                              jetzt = mKomponente.Jetzt] {
        TWebUpdate komponente;
        komponente.Adresse = adresse;
        komponente.Logdatei = log;
        komponente.Schluessel = schluessel;
        komponente.ZusaetzlicheZertifikate = zertifikate;
        komponente.UserAgent = agent;
        komponente.Jetzt = jetzt;
        const TWebUpdate::Pruefergebnis p = komponente.Pruefe(version, zeitlimit);
        const bool angeboten = p.Ergebnis == TWebUpdate::Art::UpdateVorhanden;
        QMetaObject::invokeMethod(
            this,
            [this, angeboten, angebot = p.Steuerdatei.Version] {
                mAngeboten = angeboten;
                mVersion = angeboten ? angebot : QString();
                if (ZeigeDoUpdateAction && angeboten)
                    ZeigeDoUpdateAction(true);
                if (StillePruefungBeendet)
                    StillePruefungBeendet();
            },
            Qt::QueuedConnection);
    });
    mStill->setObjectName(QStringLiteral("Update-Pruefung"));
    mStill->setParent(this);
    mStill->start();
}

bool TWebUpdateDMod::CheckUpdateAction()
{
    mAngeboten = CheckUpdate(false, false);
    if (ZeigeDoUpdateAction)
        ZeigeDoUpdateAction(mAngeboten);
    return mAngeboten;
}

void TWebUpdateDMod::DoUpdateAction()
{
    CheckUpdate(true, true);
}
