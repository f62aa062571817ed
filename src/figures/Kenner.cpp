#include "figures/Kenner.h"

#include "basis/Felder.h"
#include "figures/Texte.h"
#include "figures/Formular.h"
#include "basis/Ansi.h"
#include "basis/Datei.h"
#include "basis/ElsterFehler.h"
#include "basis/Text.h"
#include "basis/Version.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {
// Substring search as the lists were always checked; an empty code occurs in no list.
bool Gelistet(const QString& aListe, const QString& aKenner)
{
    return !aKenner.isEmpty() && aListe.contains(aKenner);
}

QString LiesKennzahlendatei(const QString& aPfad)
{
    QByteArray daten;
    QString grund;
    if (!LiesEingabedatei(aPfad, daten, grund))
        throw ElsterFehler(TexteKenner::DateiNichtLesbar.arg(MaskiereSteuerzeichen(aPfad), grund));

    struct Bom {
        const char* zeichen;
        qsizetype laenge;
        QStringConverter::Encoding kodierung;
    };
    static const Bom boms[] = {{"\xEF\xBB\xBF", 3, QStringConverter::Utf8},
                               {"\xFF\xFE", 2, QStringConverter::Utf16LE},
                               {"\xFE\xFF", 2, QStringConverter::Utf16BE}};
    for (const Bom& bom : boms) {
        if (daten.startsWith(QByteArrayView(bom.zeichen, bom.laenge))) {
            QStringDecoder decoder(bom.kodierung, QStringConverter::Flag::Stateless);
            return decoder.decode(QByteArrayView(daten).sliced(bom.laenge));
        }
    }
    return VonAnsi(daten);
}

// Lines end in CR LF, LF or CR.
QStringList Zeilen(const QString& aText)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (aText[i] != QLatin1Char('\r') && aText[i] != QLatin1Char('\n'))
            continue;
        zeilen.append(aText.mid(anfang, i - anfang));
        if (aText[i] == QLatin1Char('\r') && i + 1 < aText.size() && aText[i + 1] == QLatin1Char('\n'))
            ++i;
        anfang = i + 1;
    }
    if (anfang < aText.size())
        zeilen.append(aText.mid(anfang));
    return zeilen;
}

// Comma-separated fields; a field that begins with a double quote runs to the closing quote, a
// doubled quote inside standing for one. Text after the closing quote up to the next comma is dropped.
QStringList TeileFelder(const QString& aZeile)
{
    QStringList felder;
    qsizetype i = 0;
    const qsizetype n = aZeile.size();
    while (true) {
        QString feld;
        if (i < n && aZeile[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (aZeile[i] == QLatin1Char('"')) {
                    if (i + 1 < n && aZeile[i + 1] == QLatin1Char('"')) {
                        feld.append(QLatin1Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                feld.append(aZeile[i++]);
            }
            while (i < n && aZeile[i] != QLatin1Char(','))
                ++i;
        } else {
            const qsizetype anfang = i;
            while (i < n && aZeile[i] != QLatin1Char(','))
                ++i;
            feld = aZeile.mid(anfang, i - anfang);
        }
        felder.append(feld);
        if (i >= n)
            break;
        ++i; // a comma at the end leaves one more, empty field
    }
    return felder;
}

struct Merker {
    bool Felder::*Box;
    const char* Kenner;
    const char* KennerElster;
};
constexpr Merker Merkerkennzahlen[] = {{&Felder::K10CB, "K10", "10"},
                                       {&Felder::K22CB, "K22", "22"},
                                       {&Felder::K26CB, "K26", "26"},
                                       {&Felder::K29CB, "K29", "29"},
                                       {&Felder::K23CB, "K23", "23"}};
} // namespace

void AddKenner(KennerArray& aKenner, const QString& aKennerTamrel, const QString& aKennerElster, Waehrung aWert)
{
    aKenner.append({aKennerTamrel, aKennerElster, Gelistet(VorzeichenwechselListe, aKennerTamrel) ? -aWert : aWert});
}

void BerechneK83(KennerArray& aKenner)
{
    std::int64_t summe = 0;
    for (const tKenner& k : std::as_const(aKenner)) {
        if (!k.KennerTamrel.endsWith(QLatin1Char('B')) || k.KennerTamrel == K37B)
            continue;
        const std::int64_t w = k.Wert.Zehntausendstel();
        const bool ueberlauf = Gelistet(VorzeichenwechselListe, k.KennerTamrel)
            ? __builtin_add_overflow(summe, w, &summe)
            : __builtin_sub_overflow(summe, w, &summe);
        if (ueberlauf)
            throw ElsterFehler(TexteKenner::SummeZuGross);
    }
    AddKenner(aKenner, QStringLiteral("K83B"), QStringLiteral("83"), Waehrung::ausZehntausendstel(summe));
}

void SortKennerArray(KennerArray& aKenner, int aJahr)
{
    const Formular* formular = FormularFuer(aJahr);
    if (!formular)
        return;
    const qsizetype ende = formular->Elemente(Felder::Anmeldung::UStVA).size();
    const auto rang = [formular, ende](const tKenner& k) {
        const qsizetype i = formular->Position(Felder::Anmeldung::UStVA, QStringLiteral("Kz") + k.KennerElster);
        return i < 0 ? ende : i;
    };
    std::stable_sort(aKenner.begin(), aKenner.end(),
                     [&rang](const tKenner& a, const tKenner& b) { return rang(a) < rang(b); });
}

QString GetKz09()
{
    return QStringLiteral(ELSTER_HERSTELLER_ID);
}

void LadeKennerArray(KennerArray& aKenner, const Felder& aFelder, const Meldung& aMeldung)
{
    aKenner.clear();
    const auto merker = [](const QString& aKenner) {
        for (const Merker& m : Merkerkennzahlen)
            if (aKenner == QLatin1String(m.Kenner))
                return true;
        return false;
    };
    const auto finde = [&aKenner](const QString& aCode) -> tKenner* {
        for (tKenner& k : aKenner)
            if (k.KennerTamrel == aCode)
                return &k;
        return nullptr;
    };
    for (const Merker& m : Merkerkennzahlen)
        if (aFelder.*m.Box)
            AddKenner(aKenner, QLatin1String(m.Kenner), QLatin1String(m.KennerElster),
                      Waehrung::ausZehntausendstel(10000));

    const bool jahresende = aFelder.PeriodeCombo == QLatin1String("12") || aFelder.PeriodeCombo == QLatin1String("44");
    for (const QString& zeile : Zeilen(LiesKennzahlendatei(aFelder.PfadFNEdit))) {
        if (zeile.size() < 4)
            continue;
        const QStringList felder = TeileFelder(zeile);
        QString betrag = felder[0];
        betrag.replace(QLatin1Char('.'), QLatin1Char(','));
        bool istNull = false;
        const std::optional<Waehrung> wert = Waehrung::LiesDezimal(betrag, QLatin1Char(','), &istNull);
        if (!wert)
            throw ElsterFehler(TexteKenner::KeineZahl.arg(betrag));
        if (istNull)
            continue;
        if (felder.size() < 3)
            throw ElsterFehler(TexteKenner::Listenindex.arg(2));
        const QString kenner = DurchAnsi(felder[2]);
        if (kenner == QLatin1String("K39B") && !jahresende)
            continue;
        if (kenner == QLatin1String("K83B")) {
            if (aMeldung)
                aMeldung(TexteKenner::K83BIgnoriert.arg(betrag));
            continue;
        }
        tKenner* da = finde(kenner);
        if (merker(kenner)) {
            if (!da)
                AddKenner(aKenner, kenner, kenner.mid(1, 2), Waehrung::ausZehntausendstel(10000));
            continue;
        }
        if (!da) {
            AddKenner(aKenner, kenner, kenner.mid(1, 2), *wert);
            continue;
        }
        const std::int64_t w =
            Gelistet(VorzeichenwechselListe, kenner) ? -wert->Zehntausendstel() : wert->Zehntausendstel();
        std::int64_t summe = 0;
        if (__builtin_add_overflow(da->Wert.Zehntausendstel(), w, &summe))
            throw ElsterFehler(TexteKenner::SummeZuGross);
        da->Wert = Waehrung::ausZehntausendstel(summe);
    }
    BerechneK83(aKenner);
}
