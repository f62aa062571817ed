#include "transfer/Dateiname.h"

#include "basis/ElsterFehler.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {
// Exists in any form: a dangling link is taken too, or the file would be written where it points.
bool Vorhanden(const QString& aPfad)
{
    const QFileInfo info(aPfad);
    return info.exists() || info.isSymLink();
}

bool DateienVorhanden(const Umgebung& aUmgebung, const QString& aName)
{
    return Vorhanden(aUmgebung.Pfad(QStringLiteral("PDF/") + aName + QStringLiteral(".PDF")))
        || Vorhanden(aUmgebung.Pfad(QStringLiteral("XML/") + aName + QStringLiteral(".XML")))
        || Vorhanden(aUmgebung.Pfad(QStringLiteral("XML/R_") + aName + QStringLiteral(".XML")));
}

bool Belegt(const Umgebung& aUmgebung, const QString& aName)
{
    return DateienVorhanden(aUmgebung, aName) || Vorhanden(Reservierungseintrag(aUmgebung, aName));
}

QString Kandidat(const QString& aBasis, qint64 aNummer)
{
    if (aNummer == 0)
        return aBasis;
    // Past 99999 the counter simply grows a digit, so no name is ever used twice.
    return aBasis + QLatin1Char('-') + QStringLiteral("%1").arg(aNummer, 5, 10, QLatin1Char('0'));
}
} // namespace

QString GetActiveFileName(const Umgebung& aUmgebung, int aJahr, const QString& aPeriode)
{
    const QString basis = QString::number(aJahr) + QLatin1Char('-') + aPeriode;
    for (qint64 n = 0;; ++n) {
        const QString name = Kandidat(basis, n);
        if (!Belegt(aUmgebung, name))
            return name;
    }
}

QString Reservierungseintrag(const Umgebung& aUmgebung, const QString& aName)
{
    // Beside the logs: that folder exists for every run, so a run that stops early leaves no other.
    return aUmgebung.Pfad(QStringLiteral("Log/.") + aName + QStringLiteral(".reserviert"));
}

Namensreservierung::Namensreservierung() = default;
Namensreservierung::Namensreservierung(QString aName, std::unique_ptr<QLockFile> aEintrag)
    : mName(std::move(aName)), mEintrag(std::move(aEintrag))
{ }
Namensreservierung::Namensreservierung(Namensreservierung&&) noexcept = default;
Namensreservierung& Namensreservierung::operator=(Namensreservierung&&) noexcept = default;
Namensreservierung::~Namensreservierung() = default; // QLockFile removes its entry

Namensreservierung ReserviereDateinamen(const Umgebung& aUmgebung, int aJahr, const QString& aPeriode,
                                        const QString& aEigene)
{
    const QString ordner = aUmgebung.Pfad(QStringLiteral("Log"));
    if (!QDir().mkpath(ordner))
        throw ElsterFehler(
            QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ordner)));
    const QString basis = QString::number(aJahr) + QLatin1Char('-') + aPeriode;
    for (qint64 n = 0;; ++n) {
        const QString name = Kandidat(basis, n);
        if (DateienVorhanden(aUmgebung, name))
            continue;
        if (!aEigene.isEmpty() && name == aEigene)
            return Namensreservierung(name, nullptr);
        const QString eintrag = Reservierungseintrag(aUmgebung, name);
        // A dangling link as the entry would make the lock write where it points.
        if (QFileInfo(eintrag).isSymLink())
            continue;
        auto sperre = std::make_unique<QLockFile>(eintrag);
        // Held for the whole run, a window's for hours: only a process that died gives its name up,
        // never one that merely holds it long.
        sperre->setStaleLockTime(0);
        if (!sperre->tryLock(0)) {
            if (sperre->error() == QLockFile::PermissionError || sperre->error() == QLockFile::UnknownError)
                throw ElsterFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.")
                                       .arg(QDir::toNativeSeparators(eintrag)));
            continue;
        }
        // Another run may have written and released this name between the look and the lock.
        if (DateienVorhanden(aUmgebung, name))
            continue;
        return Namensreservierung(name, std::move(sperre));
    }
}
