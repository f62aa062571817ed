#include "basis/Text.h"

QString TrimmeText(const QString& aText)
{
    qsizetype anfang = 0;
    qsizetype ende = aText.size();
    while (anfang < ende && aText[anfang].unicode() <= 0x20)
        ++anfang;
    while (ende > anfang && aText[ende - 1].unicode() <= 0x20)
        --ende;
    return aText.mid(anfang, ende - anfang);
}
