#include "basis/Datei.h"

#include "basis/Texte.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
#ifdef Q_OS_UNIX
// The system's reason, in German where the program meets it.
QString Systemgrund(int aFehler)
{
    switch (aFehler) {
    case ENOENT: return TexteDatei::Fehlt;
    case EACCES:
    case EPERM: return TexteDatei::KeinRecht;
    case EISDIR: return TexteDatei::ZielKeineDatei;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return TexteDatei::NichtGeschrieben;
    default: return QString::fromLocal8Bit(std::strerror(aFehler));
    }
}
#endif

} // namespace

QString Schreibgrund(const QFileDevice& aDatei)
{
    const QString text = aDatei.errorString();
    if (aDatei.error() == QFileDevice::NoError || text.isEmpty() || text == QIODevice::tr("Unknown error")
        || text == QLatin1String("Unknown error"))
        return TexteDatei::NichtGeschrieben;
#ifdef Q_OS_UNIX
    for (const int fehler : {ENOSPC, EFBIG, EDQUOT})
        if (text == QString::fromLocal8Bit(std::strerror(fehler)))
            return TexteDatei::NichtGeschrieben;
#endif
    return text;
}

Speicherdatei::Speicherdatei(const QString& aPfad) : mPfad(aPfad), mDatei(aPfad) { }

Speicherdatei::~Speicherdatei()
{
    if (mOffen)
        mDatei.cancelWriting();
}

bool Speicherdatei::Scheitere()
{
    mFehler = Schreibgrund(mDatei);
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
        mFehler = TexteDatei::ZielKeineDatei;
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
        mFehler = Schreibgrund(mDatei);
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
        aGrund = TexteDatei::KeinName;
        return false;
    }
    const QFileInfo info(aPfad);
    if (!info.exists()) {
        aGrund = info.isSymLink() ? TexteDatei::ToterLink : TexteDatei::Fehlt;
        return false;
    }
    if (!info.isFile()) {
        aGrund = TexteDatei::KeineDatei;
        return false;
    }
    if (info.size() > aGrenze) {
        aGrund = TexteDatei::ZuGross(aGrenze);
        return false;
    }
    QFile datei;
#ifdef Q_OS_UNIX
    // Opened without waiting and looked at again through the open handle: a FIFO put in the file's
    // place after the look above would otherwise block the open until someone writes to it.
    const int fd = ::open(QFile::encodeName(aPfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        aGrund = Systemgrund(errno);
        return false;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        aGrund = TexteDatei::KeineDatei;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        aGrund = datei.errorString();
        return false;
    }
#else
    datei.setFileName(aPfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        aGrund = datei.errorString();
        return false;
    }
#endif
    // Read with the limit too: the file may have grown since it was looked at.
    aDaten = datei.read(aGrenze + 1);
    if (datei.error() != QFileDevice::NoError) {
        aGrund = datei.errorString();
        aDaten.clear();
        return false;
    }
    if (aDaten.size() > aGrenze) {
        aGrund = TexteDatei::ZuGross(aGrenze);
        aDaten.clear();
        return false;
    }
    return true;
}

bool HaengeZeileAn(const QString& aPfad, const QByteArray& aZeile, const QByteArray& aKopf, QString& aGrund)
{
    const QFileInfo info(aPfad);
    if (info.isSymLink()) {
        aGrund = TexteDatei::ZielIstLink;
        return false;
    }
    if (info.exists() && !info.isFile()) {
        aGrund = TexteDatei::ZielKeineDatei;
        return false;
    }
#ifdef Q_OS_UNIX
    // O_NOFOLLOW: a link put in the file's place after the look above is refused all the same.
    const int fd = ::open(QFile::encodeName(aPfad).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        aGrund = errno == ELOOP ? TexteDatei::ZielIstLink : Systemgrund(errno);
        return false;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        aGrund = TexteDatei::ZielKeineDatei;
        return false;
    }
    QByteArray daten;
    if (st.st_size == 0) {
        daten = aKopf;
    } else {
        char letztes = '\n';
        if (::pread(fd, &letztes, 1, st.st_size - 1) == 1 && letztes != '\n')
            daten = "\r\n";
    }
    daten += aZeile;
    qsizetype geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.constData() + geschrieben, size_t(daten.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        geschrieben += n;
    }
    const int fehler = errno;
    if (geschrieben < daten.size() || ::fsync(fd) != 0) {
        // Back to the old end, so that no half line is left for the next one to be glued to.
        const bool zurueck = ::ftruncate(fd, st.st_size) == 0;
        Q_UNUSED(zurueck);
        ::close(fd);
        aGrund = fehler == EFBIG || fehler == ENOSPC || fehler == EDQUOT || fehler == 0 ? TexteDatei::NichtGeschrieben
                                                                                        : Systemgrund(fehler);
        return false;
    }
    if (::close(fd) != 0) {
        aGrund = TexteDatei::NichtGeschrieben;
        return false;
    }
    return true;
#else
    QFile datei(aPfad);
    if (!datei.open(QIODevice::ReadWrite | QIODevice::Append)) {
        aGrund = datei.errorString();
        return false;
    }
    const qint64 alt = datei.size();
    QByteArray daten;
    if (alt == 0) {
        daten = aKopf;
    } else {
        datei.seek(alt - 1);
        if (datei.read(1) != "\n")
            daten = "\r\n";
    }
    daten += aZeile;
    if (datei.write(daten) != daten.size() || !datei.flush()) {
        datei.resize(alt);
        aGrund = TexteDatei::NichtGeschrieben;
        return false;
    }
    return true;
#endif
}

bool SpeichereDatei(const QString& aPfad, const QByteArray& aDaten, QString& aGrund)
{
    Speicherdatei datei(aPfad);
    if (datei.Oeffne() && datei.Schreibe(aDaten) && datei.Abschliessen())
        return true;
    aGrund = datei.Fehler();
    return false;
}
