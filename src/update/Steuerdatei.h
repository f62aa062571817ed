#pragma once
// The update control file (ustva.INF): version, what's new, licence text, the files with size and
// SHA-256, and an Ed25519 signature over all of it. Format: UPDATE-FORMAT.md beside this file.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct tUpdateDatei {
    QString Pfad; // relative to the program folder and to the control file's folder on the server
    qint64 Groesse = 0;
    QByteArray Sha256; // 32 bytes
    bool Ausfuehrbar = false;
};

struct tUpdateSteuerdatei {
    QString Version;
    QString Neu;
    QString Lizenz;
    QList<tUpdateDatei> Dateien;
};

// Reads and verifies a control file. aSchluessel is the raw 32-byte Ed25519 public key. Without a
// valid signature nothing of the file is believed; aFehler then says why.
std::optional<tUpdateSteuerdatei> LeseSteuerdatei(const QByteArray& aInhalt, const QByteArray& aSchluessel,
                                                  QString& aFehler);

// The part of a control file the signature covers: everything before the line "[Signatur]".
QByteArray SignierterTeil(const QByteArray& aInhalt);

bool PruefeSignatur(const QByteArray& aDaten, const QByteArray& aSignatur, const QByteArray& aSchluessel);

// A relative path with '/' that cannot leave the folder it is joined to.
bool IstSichererPfad(const QString& aPfad);
