#pragma once
// Whole files in tests, without the program's save helper, so that a test never depends on the code it
// checks to prepare or read its files.

#include <QByteArray>
#include <QFile>
#include <QString>

// The content of a file; a missing or unreadable one gives "<fehlt>", which no file of a test holds, so
// a missing file never passes for an empty one.
inline QByteArray LiesTestdatei(const QString& aPfad)
{
    QFile f(aPfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

inline bool SchreibeTestdatei(const QString& aPfad, const QByteArray& aInhalt)
{
    QFile f(aPfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(aInhalt) == aInhalt.size();
}
