#pragma once
// The update data module: the silent check at start, the "Update installieren" action, the parameter
// file the restart with R reads back, and the hand-over to the wizard and the updater program.

#include "basis/Dialoge.h"
#include "basis/Umgebung.h"
#include "update/UpdateKomponente.h"

#include <QObject>
#include <QThread>
#include <QStringList>

#include <functional>

class TWebUpdateDMod : public QObject {
    Q_OBJECT
public:
    // aDatenordner: the all-users application data folder; "Tamrel Software GmbH/Elster" goes below it.
    TWebUpdateDMod(const Umgebung& aUmgebung, Dialoge& aDialoge, const QString& aDateiVersion,
                   const QStringList& aParamSL, const QString& aDatenordner = AllgemeinerDatenordner(),
                   QObject* aParent = nullptr);

    // Windows: the common application data folder. Elsewhere /var/lib when this user may write
    // there (a system-wide installation run by its administrator), else the user's data folder.
    static QString AllgemeinerDatenordner();
    // Build settings: the update server and the public key updates must be signed with (base64).
    static QString StandardHost();
    static QByteArray StandardSchluessel();

    QString UpdateURL;
    QString Logordner;
    QString Updatedatenordner;
    QStringList ParamSL;
    QString Parameterdatei; // the program file's path with ".PAR" for its extension
    QString DateiVersion;
    int ZeitlimitStartMs = 800;   // the silent check when it is waited for (CheckUpdateAction)
    int ZeitlimitStillMs = 20000; // the silent check that nobody waits for (StarteStillePruefung)
    int ZeitlimitAktionMs = 30000;
    qint64 ProgrammPid; // the process the updater waits for: this one

    TWebUpdate& Komponente() { return mKomponente; }

    // What the wizard ended with; Version names the completed download when Art is Neustart.
    struct AssistentErgebnis {
        enum { Neustart, Verlassen, Fehler } Art = Fehler;
        QString Version;
    };
    // Runs the wizard; the window library sets it (SetzeUpdateAssistent). Unset counts as an error.
    std::function<AssistentErgebnis(TWebUpdateDMod&)> Assistent;
    // Shows or hides the "Update installieren" action.
    std::function<void(bool)> ZeigeDoUpdateAction;
    // Runs once the updater was started; the application then ends this run at once, without the
    // closing steps (NeustartVerlangt tells it so as well).
    std::function<void()> BeendeLauf;
    bool NeustartVerlangt() const { return mNeustart; }
    // A silent check still on its way is given up.
    ~TWebUpdateDMod() override;

    bool CheckUpdate(bool aUptodateMsg, bool aDoUpdate);
    // Silent: no message in any case; only shows the action when an update is offered.
    bool CheckUpdateAction();
    // CheckUpdateAction without waiting for it: the request goes out on a thread of its own, so that
    // neither the network nor loading its libraries holds the window; once the answer is there, on
    // this object's thread, the action is shown when an update is offered. An answer that never comes
    // (within ZeitlimitStillMs) shows nothing. Stillepruefung() tells when it has ended.
    void StarteStillePruefung();
    // The silent check started by StarteStillePruefung has ended.
    std::function<void()> StillePruefungBeendet;
    // The version the server offers, once a check found one.
    QString AngeboteneVersion() const { return mVersion; }
    void DoUpdateAction();
    bool UpdateAngeboten() const { return mAngeboten; }

    // Writes ParamSL to the parameter file (Windows-1252, CR LF), replacing an older one atomically.
    bool SchreibeParameterdatei();
    QString Updaterdatei() const;

private:
    Umgebung mUmgebung;
    Dialoge& mDialoge;
    TWebUpdate mKomponente;
    bool mAngeboten = false;
    bool mNeustart = false;
    QString mVersion;
    QThread* mStill = nullptr;
};
