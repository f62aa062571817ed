#include "update/UpdateLog.h"

#include "basis/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void SchreibeUpdateLog(const QString& aLogdatei, const QString& aText, const QDateTime& aJetzt)
{
    if (aLogdatei.isEmpty())
        return;
    QDir().mkpath(QFileInfo(aLogdatei).absolutePath());
    QFile datei(aLogdatei);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    datei.write(ZuAnsi(aJetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QStringLiteral("  ") + text) + "\r\n");
}
