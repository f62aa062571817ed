#include "basis/Datei.h"

#include <QFile>
#include <QFileInfo>

Speicherdatei::Speicherdatei(const QString& aPfad) : mPfad(aPfad), mDatei(aPfad) {}

Speicherdatei::~Speicherdatei()
{
    if (mOffen)
        mDatei.cancelWriting();
}

bool Speicherdatei::Scheitere()
{
    mFehler = mDatei.errorString();
    if (mFehler.isEmpty())
        mFehler = QStringLiteral("Unbekannter Fehler");
    if (mOffen)
        mDatei.cancelWriting();
    mOffen = false;
    return false;
}

bool Speicherdatei::Oeffne()
{
    // Only a regular file is replaced: a device, a FIFO or a folder in the target's place would be
    // swapped for a file (as root, /dev/null for everyone), and a dangling link has no target to keep.
    const QFileInfo ziel(mPfad);
    if ((ziel.exists() && !ziel.isFile()) || (ziel.isSymLink() && !ziel.exists())) {
        mFehler = QStringLiteral("Das Ziel ist keine gewöhnliche Datei.");
        return false;
    }
    if (!mDatei.open(QIODevice::WriteOnly))
        return Scheitere();
    mOffen = true;
    return true;
}

bool Speicherdatei::Schreibe(const QByteArray& aDaten)
{
    if (!mOffen || mDatei.write(aDaten) != aDaten.size())
        return Scheitere();
    return true;
}

bool Speicherdatei::Leere()
{
    if (!mOffen || !mDatei.flush())
        return Scheitere();
    return true;
}

bool Speicherdatei::Abschliessen()
{
    if (!Leere())
        return false;
    mOffen = false;
    if (!mDatei.commit()) {
        mFehler = mDatei.errorString();
        if (mFehler.isEmpty())
            mFehler = QStringLiteral("Unbekannter Fehler");
        return false;
    }
    return true;
}

void Speicherdatei::Verwerfen()
{
    if (mOffen)
        mDatei.cancelWriting();
    mOffen = false;
}

bool LiesEingabedatei(const QString& aPfad, QByteArray& aDaten, QString& aGrund, qint64 aGrenze)
{
    aDaten.clear();
    if (aPfad.isEmpty()) {
        aGrund = QStringLiteral("Es ist kein Dateiname angegeben.");
        return false;
    }
    const QFileInfo info(aPfad);
    if (info.exists() && !info.isFile()) {
        aGrund = QStringLiteral("Das ist keine gewöhnliche Datei.");
        return false;
    }
    const QString zuGross = QStringLiteral("Die Datei ist größer als %1 MB.").arg(aGrenze / (1024 * 1024));
    if (info.size() > aGrenze) {
        aGrund = zuGross;
        return false;
    }
    QFile datei(aPfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        aGrund = datei.errorString();
        return false;
    }
    // Read with the limit too: the file may have grown since it was looked at.
    aDaten = datei.read(aGrenze + 1);
    if (datei.error() != QFileDevice::NoError) {
        aGrund = datei.errorString();
        aDaten.clear();
        return false;
    }
    if (aDaten.size() > aGrenze) {
        aGrund = zuGross;
        aDaten.clear();
        return false;
    }
    return true;
}

bool SpeichereDatei(const QString& aPfad, const QByteArray& aDaten, QString& aGrund)
{
    Speicherdatei datei(aPfad);
    if (datei.Oeffne() && datei.Schreibe(aDaten) && datei.Abschliessen())
        return true;
    aGrund = datei.Fehler();
    return false;
}
