#pragma once
// The update component: fetches the signed control file, downloads the files it names into the
// "Update" folder, checks each against its size and SHA-256, and hands over to the updater program.
// Only HTTPS with certificate verification is used; nothing unsigned or unchecked gets installed.

#include "update/Steuerdatei.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class Netzabruf;

class TWebUpdate {
public:
    TWebUpdate();
    ~TWebUpdate();

    QString Adresse;                           // control file, https only
    QString Logdatei;                          // Update.LOG
    QString Tempordner;                        // the "Update" folder
    QByteArray Schluessel;                     // raw Ed25519 public key the control file must be signed with
    QList<QByteArray> ZusaetzlicheZertifikate; // PEM, trusted besides the system's, for a private server
    QString UserAgent = QStringLiteral("TWebUpdate");
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    enum class Art { KeinUpdate, UpdateVorhanden, KeineVerbindung, Ungueltig };
    struct Pruefergebnis {
        Art Ergebnis = Art::KeineVerbindung;
        QString Text;   // the wizard's text for this outcome
        QString Fehler; // the cause, for the log
        tUpdateSteuerdatei Steuerdatei;
        QByteArray Rohdaten; // the control file as signed, handed to the updater
    };

    // Fetches the control file within aZeitlimitMs and compares its version with aAktuelleVersion.
    // Ends early, as no connection, when the thread it runs on is told to quit.
    Pruefergebnis Pruefe(const QString& aAktuelleVersion, int aZeitlimitMs);

    // File index, bytes of this file so far, bytes of all files so far.
    using Fortschritt = std::function<void(int, qint64, qint64)>;
    // Downloads every file into Downloadordner(version) and checks it; on any failure the folder is
    // removed again and aFehler says why.
    bool LadeHerunter(const Pruefergebnis& aPruefung, const Fortschritt& aFortschritt, QString& aFehler);
    QString Downloadordner(const QString& aVersion) const;

    // Starts the updater program for a completed download; it waits for process aPid to end.
    bool StarteUpdater(const QString& aUpdater, const QString& aProgrammdatei, qint64 aPid, const QString& aVersion,
                       QString& aFehler, const QString& aInstalliert = {});

    void Log(const QString& aText) const;

    // Arguments of the updater program, shared with it.
    static inline const QString ArgWarte = QStringLiteral("--warte");
    static inline const QString ArgProgramm = QStringLiteral("--programm");
    static inline const QString ArgQuelle = QStringLiteral("--quelle");
    static inline const QString ArgSchluessel = QStringLiteral("--schluessel");
    static inline const QString ArgLog = QStringLiteral("--log");
    static inline const QString ArgInstalliert = QStringLiteral("--installiert"); // the running program's version
    static inline const QString Steuerdateiname = QStringLiteral("ustva.INF");

private:
    // The transfer, loaded on first use; null with aFehler when the network module is missing.
    Netzabruf* Abruf(QString& aFehler);
    std::unique_ptr<Netzabruf> mAbruf;
};
