/*
 * Runs as the separate updater program. It reads name-value argument pairs and waits up to two
 * minutes for the calling program to end. It then checks the signed control file and every
 * downloaded file before touching the program folder, and finally restarts the program with R
 * whether or not the replacement succeeded. Replacement takes three passes: read and verify all
 * sources, write each to a new file beside its target, then put each in place. Every step and
 * every stop is written to the log file.
 */
#include "update/updater/Updater.h"

#include "update/Steuerdatei.h"
#include "update/UpdateLog.h"
#include "update/UpdateVersion.h"
#include "update/UpdateKomponente.h"
#include "basis/Datei.h"
#include "basis/Version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace {
// Two minutes, in milliseconds.
constexpr int WarteMs = 120000;

bool WarteAufEnde(qint64 aPid)
{
    // With no process to wait for, the wait counts as ended.
    if (aPid <= 0)
        return true;
#ifdef Q_OS_WIN
    HANDLE prozess = OpenProcess(SYNCHRONIZE, FALSE, DWORD(aPid));
    // A process that cannot be opened is treated as already ended.
    if (!prozess)
        return true;
    const DWORD r = WaitForSingleObject(prozess, WarteMs);
    CloseHandle(prozess);
    // A time-out or a failed wait returns false, which stops the update.
    return r == WAIT_OBJECT_0;
#else
    // Polls every 100 ms. Signal 0 only tests whether the process exists; only ESRCH counts as
    // ended, so a process that exists but cannot be signalled keeps the wait going.
    for (int gewartet = 0; gewartet < WarteMs; gewartet += 100) {
        if (::kill(pid_t(aPid), 0) != 0 && errno == ESRCH)
            return true;
        QThread::msleep(100);
    }
    return false;
#endif
}

struct Auftrag {
    qint64 Pid = 0;
    QString Programm;
    QString Quelle;
    QByteArray Schluessel;
    QString Log;
    QString Installiert; // the version of the program that started the update
};

class Updater {
public:
    explicit Updater(Auftrag aAuftrag) : a(std::move(aAuftrag)) { }

    void Log(const QString& aText) const { SchreibeUpdateLog(a.Log, aText, QDateTime::currentDateTime()); }

    bool Ersetze()
    {
        QFile steuerDatei(a.Quelle + QLatin1Char('/') + TWebUpdate::Steuerdateiname);
        if (!steuerDatei.open(QIODevice::ReadOnly))
            return Abbruch(QStringLiteral("Die Update-Steuerdatei fehlt: ") + steuerDatei.fileName());
        QString fehler;
        const auto steuer = LeseSteuerdatei(steuerDatei.readAll(), a.Schluessel, fehler);
        if (!steuer)
            return Abbruch(fehler);
        // A signed control file of an older release must not bring back its faults: only a newer
        // version than the installed one (and than this updater's own) is installed.
        QString installiert = QStringLiteral(ELSTER_DATEIVERSION);
        if (LeseVersion(a.Installiert) && VergleicheVersion(a.Installiert, installiert) > 0)
            installiert = a.Installiert;
        // An equal version is refused too, so the same release is not installed over itself.
        if (VergleicheVersion(steuer->Version, installiert) <= 0)
            return Abbruch(QStringLiteral("Die Version %1 ist nicht neuer als die installierte Version %2.")
                               .arg(steuer->Version, installiert));

        // Every file is read and checked before the first one is touched, so a bad download leaves
        // the program folder as it was; the checked bytes are the ones written.
        std::vector<QByteArray> inhalte;
        for (const tUpdateDatei& d : steuer->Dateien) {
            QFile quelle(a.Quelle + QLatin1Char('/') + d.Pfad);
            if (!quelle.open(QIODevice::ReadOnly))
                return Abbruch(QStringLiteral("Die Datei fehlt: ") + d.Pfad);
            QByteArray inhalt = quelle.readAll();
            // The size is compared first; d.Sha256 is compared with the raw digest bytes that
            // hash() returns.
            if (inhalt.size() != d.Groesse || QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256) != d.Sha256)
                return Abbruch(QStringLiteral("Die Prüfsumme der Datei %1 stimmt nicht.").arg(d.Pfad));
            inhalte.push_back(std::move(inhalt));
        }

        // All new files are written beside their targets first; only then is each renamed into place.
        const QString programmordner = QFileInfo(a.Programm).absolutePath();
        // Each is flushed and checked here, so a full disk stops the update before any file is replaced.
        std::vector<std::unique_ptr<Speicherdatei>> ziele;
        for (size_t i = 0; i < inhalte.size(); ++i) {
            // Control-file paths are relative to the program's folder; inhalte and Dateien share
            // indexes.
            const QString ziel = programmordner + QLatin1Char('/') + steuer->Dateien[qsizetype(i)].Pfad;
            QDir().mkpath(QFileInfo(ziel).absolutePath());
            auto datei = std::make_unique<Speicherdatei>(ziel);
            if (!datei->Oeffne() || !datei->Schreibe(inhalte[i]) || !datei->Leere())
                return Abbruch(ziel + QStringLiteral(": ") + datei->Fehler());
            ziele.push_back(std::move(datei));
        }
        for (size_t i = 0; i < ziele.size(); ++i) {
            const tUpdateDatei& d = steuer->Dateien[qsizetype(i)];
            const QString ziel = ziele[i]->Pfad();
            // Read before Abschliessen puts the new file in place, so a replaced file keeps its
            // old permissions.
            const QFileDevice::Permissions alt =
                QFile::exists(ziel) ? QFile::permissions(ziel) : QFileDevice::Permissions();
            if (!ziele[i]->Abschliessen())
                return Abbruch(ziel + QStringLiteral(": ") + ziele[i]->Fehler());
            // A file that is new gets the permissions its fresh copy received. Files marked
            // executable gain execute rights for everyone.
            QFileDevice::Permissions neu = alt ? alt : QFile::permissions(ziel);
            if (d.Ausfuehrbar)
                neu |= QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
            QFile::setPermissions(ziel, neu);
            Log(QStringLiteral("Ersetzt: ") + d.Pfad);
        }
        // The download folder is removed only after every file was placed; on any stop it stays.
        QDir(a.Quelle).removeRecursively();
        Log(QStringLiteral("Update auf Version %1 abgeschlossen").arg(steuer->Version));
        return true;
    }

    void StarteNeu() const
    {
        // Restarted even after a stopped update, so the user gets a running program back; its
        // working directory is the program's folder.
        const bool ok =
            QProcess::startDetached(a.Programm, {QStringLiteral("R")}, QFileInfo(a.Programm).absolutePath());
        Log((ok ? QStringLiteral("Programm neu gestartet: ") : QStringLiteral("Programm kann nicht gestartet werden: "))
            + QDir::toNativeSeparators(a.Programm) + QStringLiteral(" R"));
    }

private:
    bool Abbruch(const QString& aText) const
    {
        Log(QStringLiteral("Update abgebrochen, keine Datei ersetzt: ") + aText);
        return false;
    }
    Auftrag a;
};
} // namespace

int FuehreUpdateAus(const QStringList& aArgumente)
{
    Auftrag auftrag;
    bool pidOk = false;
    // Arguments come as name-value pairs and unknown names are ignored. With an odd count the last
    // one is left unread, and the call is refused below.
    for (qsizetype i = 0; i + 1 < aArgumente.size(); i += 2) {
        const QString& name = aArgumente[i];
        const QString& wert = aArgumente[i + 1];
        if (name == TWebUpdate::ArgWarte)
            auftrag.Pid = wert.toLongLong(&pidOk);
        else if (name == TWebUpdate::ArgProgramm)
            auftrag.Programm = wert;
        else if (name == TWebUpdate::ArgQuelle)
            auftrag.Quelle = wert;
        else if (name == TWebUpdate::ArgSchluessel)
            auftrag.Schluessel = QByteArray::fromBase64(wert.toLatin1());
        else if (name == TWebUpdate::ArgLog)
            auftrag.Log = wert;
        else if (name == TWebUpdate::ArgInstalliert)
            auftrag.Installiert = wert;
    }
    // 64 means unusable arguments, 2 that the program did not end, 1 that replacement stopped, and
    // 0 success.
    if (!pidOk || auftrag.Programm.isEmpty() || auftrag.Quelle.isEmpty() || aArgumente.size() % 2 != 0)
        return 64;

    Updater updater(auftrag);
    updater.Log(QStringLiteral("Update-Programm wartet auf das Programmende"));
    if (!WarteAufEnde(auftrag.Pid)) {
        updater.Log(QStringLiteral("Update abgebrochen, keine Datei ersetzt: das Programm wurde nicht beendet"));
        return 2;
    }
    const bool ok = updater.Ersetze();
    updater.StarteNeu();
    return ok ? 0 : 1;
}
