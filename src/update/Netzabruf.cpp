#include "update/Netzabruf.h"

#include "update/Texte.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>

namespace {
#if defined(Q_OS_WIN)
const QString Moduldatei = QStringLiteral("tamrel-elster-netz.dll");
#else
const QString Moduldatei = QStringLiteral("tamrel-elster-netz.so");
#endif

QMutex gSperre;
QString gPfad;
QHash<QString, NetzabrufFabrik> gFabriken; // by file, so that a test can name a missing one
} // namespace

void SetzeNetzmodul(const QString& aPfad)
{
    const QMutexLocker sperre(&gSperre);
    gPfad = aPfad;
}

std::unique_ptr<Netzabruf> LadeNetzabruf(QString& aFehler)
{
    const QMutexLocker sperre(&gSperre);
    const QString pfad =
        gPfad.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + Moduldatei : gPfad;
    NetzabrufFabrik& fabrik = gFabriken[pfad];
    if (!fabrik) {
        // Never unloaded: the objects it makes may live until the program ends. QLibrary's
        // destructor leaves the library loaded.
        QLibrary bibliothek(pfad);
        if (bibliothek.load())
            fabrik = reinterpret_cast<NetzabrufFabrik>(bibliothek.resolve(NetzabrufEinstieg));
        if (!fabrik) {
            aFehler = TexteUpdate::NetzmodulFehlt.arg(QDir::toNativeSeparators(pfad), bibliothek.errorString());
            return nullptr;
        }
    }
    return std::unique_ptr<Netzabruf>(fabrik());
}
