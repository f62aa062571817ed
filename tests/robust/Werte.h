#pragma once
// The values save n of the save loop writes, so that the test can tell a whole file of save n from a
// torn one: a long text whose every line carries n, closed by a last line with n.

#include "basis/Felder.h"

#include <QString>

namespace RobustWerte {

inline QString Oeffnungszeiten(int aNummer)
{
    QString text;
    const QString zeile =
        QStringLiteral("Mo-Fr 08:00-12:00 Speicherung ") + QString::number(aNummer) + QStringLiteral("\r\n");
    for (int i = 0; i < 2000; ++i)
        text += zeile;
    return text + QStringLiteral("Ende ") + QString::number(aNummer);
}

inline Felder Werte(int aNummer)
{
    Felder f;
    f.Unternehmer.Firma = QStringLiteral("Firma ") + QString::number(aNummer);
    f.FAOeffnungszeitenEdit = Oeffnungszeiten(aNummer);
    f.ProxyHostEdit = QStringLiteral("127.0.0.1");
    f.ProxyPortEdit = 3128;
    return f;
}

} // namespace RobustWerte
