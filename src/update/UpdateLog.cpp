#include "update/UpdateLog.h"

#include "basis/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool SchreibeUpdateLog(const QString& aLogdatei, const QString& aText, const QDateTime& aJetzt)
{
    if (aLogdatei.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(aLogdatei).absolutePath());
    QFile datei(aLogdatei);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray zeile =
        ZuAnsi(aJetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QStringLiteral("  ") + text) + "\r\n";
    return datei.write(zeile) == zeile.size() && datei.flush();
}
