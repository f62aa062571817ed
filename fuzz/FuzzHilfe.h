#pragma once
// What every fuzz target shares: one temporary folder for the whole run and the input written to a
// file in it (the figure and settings readers take paths, not bytes).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline const QTemporaryDir& FuzzOrdner()
{
    static const QTemporaryDir ordner;
    if (!ordner.isValid())
        std::abort(); // without a folder every input would test nothing
    return ordner;
}

inline QByteArray Eingabe(const uint8_t* aDaten, size_t aGroesse)
{
    return QByteArray(reinterpret_cast<const char*>(aDaten), qsizetype(aGroesse));
}

inline void SchreibeEingabe(const QString& aPfad, const QByteArray& aInhalt)
{
    QFile datei(aPfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(aInhalt) != aInhalt.size())
        std::abort();
}
