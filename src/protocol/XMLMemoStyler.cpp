#include "protocol/XMLMemoStyler.h"

#include <QList>
#include <QRegularExpression>

namespace {
enum Zustand { Normal = 0, ImKommentar = 1 };

const QString KommentarAnfang = QStringLiteral("<!--");
const QString KommentarEnde = QStringLiteral("-->");
} // namespace

XMLMemoStyler::XMLMemoStyler(QTextDocument* aDokument) : QSyntaxHighlighter(aDokument)
{
    mSchluessel.setForeground(QColor(0, 0, 160));
    mSchluessel.setFontWeight(QFont::Bold);
    mZitat.setForeground(QColor(160, 0, 0));
    mKommentar.setForeground(QColor(100, 100, 100));
    mKommentar.setFontItalic(true);
    mZahl.setFontWeight(QFont::Bold);
}

bool XMLMemoStyler::IstTrenner(QChar aZeichen)
{
    static const QString trenner = QStringLiteral(" =<?/>#\r\n");
    return trenner.contains(aZeichen);
}

void XMLMemoStyler::highlightBlock(const QString& aText)
{
    // Characters already taken by a comment or a quoted text get no keyword or number format.
    QList<bool> belegt(aText.size(), false);
    auto belege = [&](int aVon, int aLaenge, const QTextCharFormat& aFormat) {
        setFormat(aVon, aLaenge, aFormat);
        for (int i = aVon; i < aVon + aLaenge && i < aText.size(); ++i)
            belegt[i] = true;
    };

    setCurrentBlockState(Normal);
    int pos = 0;
    if (previousBlockState() == ImKommentar) {
        const int ende = aText.indexOf(KommentarEnde);
        if (ende < 0) {
            belege(0, aText.size(), mKommentar);
            setCurrentBlockState(ImKommentar);
            return;
        }
        belege(0, ende + KommentarEnde.size(), mKommentar);
        pos = ende + KommentarEnde.size();
    }

    while (pos < aText.size()) {
        const QChar c = aText.at(pos);
        if (aText.mid(pos, KommentarAnfang.size()) == KommentarAnfang) {
            const int ende = aText.indexOf(KommentarEnde, pos + KommentarAnfang.size());
            if (ende < 0) {
                belege(pos, aText.size() - pos, mKommentar);
                setCurrentBlockState(ImKommentar);
                return;
            }
            belege(pos, ende + KommentarEnde.size() - pos, mKommentar);
            pos = ende + KommentarEnde.size();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int ende = aText.indexOf(c, pos + 1);
            if (ende < 0) {
                ++pos;
                continue;
            }
            belege(pos, ende + 1 - pos, mZitat);
            pos = ende + 1;
        } else {
            ++pos;
        }
    }

    auto frei = [&](int aVon, int aLaenge) {
        for (int i = aVon; i < aVon + aLaenge; ++i)
            if (belegt[i])
                return false;
        return true;
    };
    auto alleinstehend = [&](int aVon, int aLaenge) {
        return (aVon == 0 || IstTrenner(aText.at(aVon - 1)))
            && (aVon + aLaenge == aText.size() || IstTrenner(aText.at(aVon + aLaenge)));
    };

    static const QStringList schluessel = {QStringLiteral("xml version"), QStringLiteral("encoding"),
                                           QStringLiteral("val")};
    for (const QString& wort : schluessel) {
        for (int i = aText.indexOf(wort); i >= 0; i = aText.indexOf(wort, i + 1))
            if (alleinstehend(i, wort.size()) && frei(i, wort.size()))
                setFormat(i, wort.size(), mSchluessel);
    }

    static const QRegularExpression zahl(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)*$"));
    int anfang = 0;
    for (int i = 0; i <= aText.size(); ++i) {
        if (i < aText.size() && !IstTrenner(aText.at(i)))
            continue;
        const int laenge = i - anfang;
        if (laenge > 0 && frei(anfang, laenge) && zahl.match(aText.mid(anfang, laenge)).hasMatch())
            setFormat(anfang, laenge, mZahl);
        anfang = i + 1;
    }
}
