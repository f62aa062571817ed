#pragma once
// Checks shared by the robustness tests: log lines in order, a run that ended by itself.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace Pruefung {

// A log expectation: "T|:)|text" a status line with token and time, "F|text" a continuation line.
inline QRegularExpression LogMuster(const QString& aErwartung)
{
    const QStringList teile = aErwartung.split(QLatin1Char('|'));
    if (teile.first() == QLatin1String("F"))
        return QRegularExpression(QStringLiteral("(^|\r\n)") + QString(15, QLatin1Char(' '))
                                  + QRegularExpression::escape(teile.mid(1).join(QLatin1Char('|')))
                                  + QStringLiteral("\r\n"));
    return QRegularExpression(QStringLiteral("(^|\r\n)") + QRegularExpression::escape(teile.at(1))
                              + QStringLiteral("  \\d\\d:\\d\\d:\\d\\d : ")
                              + QRegularExpression::escape(teile.mid(2).join(QLatin1Char('|')))
                              + QStringLiteral("\r\n"));
}

// Empty when every expectation is found in aLog, one after the other; else the first one missing.
inline QString FehltImLog(const QString& aLog, const QStringList& aErwartet)
{
    qsizetype ab = 0;
    for (const QString& e : aErwartet) {
        const QRegularExpressionMatch m = LogMuster(e).match(aLog, ab);
        if (!m.hasMatch())
            return e;
        ab = m.capturedEnd() - 2; // the line end may start the next match
    }
    return {};
}

// A sanitizer or a crash would have left its report on standard error.
inline bool OhneBefund(const QString& aStderr)
{
    return !aStderr.contains(QLatin1String("Sanitizer")) && !aStderr.contains(QLatin1String("runtime error:"));
}

} // namespace Pruefung
