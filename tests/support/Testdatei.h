#pragma once
// Whole files in tests, without the program's save helper, so that a test never depends on the code it
// checks to prepare or read its files.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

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

// Writes aInhalt as the file aName in aOrdner and gives its path; a file that cannot be written ends
// the test run, since everything after it would test the wrong input.
inline QString SchreibeTestdateiIn(const QTemporaryDir& aOrdner, const QString& aName, const QByteArray& aInhalt)
{
    const QString pfad = aOrdner.filePath(aName);
    if (!SchreibeTestdatei(pfad, aInhalt))
        qFatal("Testdatei %s nicht schreibbar", qPrintable(pfad));
    return pfad;
}
