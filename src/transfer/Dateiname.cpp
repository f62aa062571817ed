#include "transfer/Dateiname.h"

#include <QFileInfo>

namespace {
bool Belegt(const Umgebung& aUmgebung, const QString& aName)
{
    return QFileInfo::exists(aUmgebung.Pfad(QStringLiteral("PDF/") + aName + QStringLiteral(".PDF")))
        || QFileInfo::exists(aUmgebung.Pfad(QStringLiteral("XML/") + aName + QStringLiteral(".XML")))
        || QFileInfo::exists(aUmgebung.Pfad(QStringLiteral("XML/R_") + aName + QStringLiteral(".XML")));
}
} // namespace

QString GetActiveFileName(const Umgebung& aUmgebung, int aJahr, const QString& aPeriode)
{
    const QString basis = QString::number(aJahr) + QLatin1Char('-') + aPeriode;
    if (!Belegt(aUmgebung, basis))
        return basis;
    // Past 99999 the counter simply grows a digit, so no name is ever used twice.
    for (qint64 n = 1;; ++n) {
        const QString name = basis + QLatin1Char('-') + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        if (!Belegt(aUmgebung, name))
            return name;
    }
}
