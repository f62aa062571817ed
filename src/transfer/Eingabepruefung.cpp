#include "transfer/Eingabepruefung.h"

#include "basis/Feldbezeichnung.h"
#include "transfer/Texte.h"

#include <QRegularExpression>

namespace {
struct Textfeld {
    QString Felder::*Wert;
    const char* Name;
};
// Every text field the document is built from: these, the three addresses between them.
constexpr Textfeld Steuernummerfelder[] = {
    {&Felder::FASteuernummerEdit, "FASteuernummerEdit"},
    {&Felder::FAElsterSteuernummerEdit, "FAElsterSteuernummerEdit"},
};
constexpr Textfeld Optionsfelder[] = {
    {&Felder::OptSVZEdit, "OptSVZEdit"},
    {&Felder::Kz23_BegruendungEdit, "Kz23_BegruendungEdit"},
    {&Felder::Kz70Edit, "Kz70Edit"},
};

// Characters XML 1.0 allows: tab, line feed, carriage return, U+0020–U+D7FF, U+E000–U+FFFD and the
// planes above, written as surrogate pairs.
bool XmlTauglich(const QString& aText)
{
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char16_t c = aText[i].unicode();
        if (c == 0x09 || c == 0x0A || c == 0x0D)
            continue;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= aText.size() || !aText[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}
} // namespace

QString FeldMitSteuerzeichen(const Felder& aFelder)
{
    for (const Textfeld& feld : Steuernummerfelder)
        if (!XmlTauglich(aFelder.*feld.Wert))
            return QLatin1String(feld.Name);
    for (const Anschriftrolle rolle : Anschriftrollen)
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            if (!XmlTauglich(aFelder.AnschriftVon(rolle).*feld.Wert))
                return QLatin1String(feld.Steuerelement);
    for (const Textfeld& feld : Optionsfelder)
        if (!XmlTauglich(aFelder.*feld.Wert))
            return QLatin1String(feld.Name);
    return {};
}

bool IstKennzahlcode(const QString& aCode)
{
    static const QRegularExpression muster(QStringLiteral("^K[0-9]{2}[AB]?$"));
    return muster.match(aCode).hasMatch();
}

QString PruefeDokumentwerte(const Felder& aFelder, const KennerArray& aKenner)
{
    const QString feld = FeldMitSteuerzeichen(aFelder);
    if (!feld.isEmpty())
        return TexteSenden::Steuerzeichen(Feldbezeichnung(feld));
    for (const tKenner& k : aKenner)
        if (!IstKennzahlcode(k.KennerTamrel))
            return TexteSenden::UngueltigeKennzahl(k.KennerTamrel);
    return {};
}
