#include "transfer/Anmeldungsansicht.h"

#include "basis/ElsterFehler.h"
#include "elsterxml/ElsterXML.h"
#include "eric/EricBefunde.h"
#include "figures/Kenner.h"
#include "log/ProgrammLog.h"
#include "transfer/Texte.h"
#include "transfer/Zahlungsangaben.h"

#include <algorithm>
#include <exception>
#include <limits>

using namespace TexteSenden;

QString FormatiereBetrag(const QString& aDokumentwert)
{
    // "-?digits(.digits)?", read by hand: the history formats one per line.
    const QString wert = aDokumentwert.trimmed();
    qsizetype i = wert.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype ganzAnfang = i;
    const auto ziffer = [&wert](qsizetype aPos) {
        return wert[aPos] >= QLatin1Char('0') && wert[aPos] <= QLatin1Char('9');
    };
    while (i < wert.size() && ziffer(i))
        ++i;
    const qsizetype ganzEnde = i;
    qsizetype bruchAnfang = -1;
    if (i < wert.size() && wert[i] == QLatin1Char('.')) {
        bruchAnfang = ++i;
        while (i < wert.size() && ziffer(i))
            ++i;
        if (i == bruchAnfang)
            return aDokumentwert;
    }
    if (ganzEnde == ganzAnfang || i != wert.size())
        return aDokumentwert;
    QString text = wert.left(ganzAnfang);
    text.reserve(wert.size() + (ganzEnde - ganzAnfang) / 3);
    for (qsizetype k = ganzAnfang; k < ganzEnde; ++k) {
        if (k > ganzAnfang && (ganzEnde - k) % 3 == 0)
            text += QLatin1Char('.');
        text += wert[k];
    }
    if (bruchAnfang >= 0)
        text += QLatin1Char(',') + QStringView(wert).sliced(bruchAnfang);
    return text;
}

namespace {
// The document's order is the schema's (Kz90 after Kz93, Kz83 amid the reductions); the screen follows
// the form's lines, with the reason under Kz23 and the amount to pay, Kz83, as the last line.
void OrdneNachFormular(QList<Anmeldungszeile>& aZeilen)
{
    const auto rang = [](const Anmeldungszeile& z) {
        if (z.Kennzahl.isEmpty())
            return 2 * Formularzeile(QStringLiteral("23")) + 1;
        if (z.Kennzahl == QStringLiteral("83"))
            return std::numeric_limits<int>::max();
        return 2 * Formularzeile(z.Kennzahl);
    };
    std::stable_sort(aZeilen.begin(), aZeilen.end(),
                     [&rang](const Anmeldungszeile& a, const Anmeldungszeile& b) { return rang(a) < rang(b); });
}

// Loads the figures and builds the return as a transmission would, without a log line; the error that
// stops it, empty when it is built.
QString BaueStill(const Felder& aFelder, const std::function<QDateTime()>& aJetzt, int aJahr, KennerArray& aKenner,
                  XMLDokument& aDokument)
{
    // The builders write their steps to the log; this one stays silent and never reaches a file.
    ProgrammLog stumm(Umgebung{});
    stumm.setzeStumm(true);
    try {
        LadeKennerArray(aKenner, aFelder);
        XMLQuellen quellen{aFelder, aKenner, stumm, aJetzt, HoleDateiVersion()};
        XMLUmsatzsteuervoranmeldung(quellen, aDokument.SetzeWurzel(QStringLiteral("Steuerfall")), aJahr);
    } catch (const ElsterFehler& e) {
        return e.Text();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
    return QString();
}
} // namespace

QString FehlerDerAnmeldung(const Felder& aFelder, const std::function<QDateTime()>& aJetzt)
{
    KennerArray kenner;
    XMLDokument dokument;
    return BaueStill(aFelder, aJetzt, aFelder.JahrSE, kenner, dokument);
}

Anmeldungsansicht ErstelleAnmeldungsansicht(const Felder& aFelder, const std::function<QDateTime()>& aJetzt,
                                            const QList<Uebermittlung>& aHistorie, int aJahr)
{
    const int jahr = aJahr != 0 && !aFelder.OptUStVARB() ? aJahr : aFelder.JahrSE;
    Anmeldungsansicht ansicht;
    ansicht.Art = aFelder.OptUStVARB() ? AnsichtUStVA : aFelder.OptDFVRB() ? AnsichtDFV : AnsichtSVZ;
    ansicht.Zeitraum = aFelder.OptUStVARB() ? aFelder.PeriodeCombo : QString();
    ansicht.Jahr = jahr;
    ansicht.Finanzamt = aFelder.FAFinanzamtEdit;
    if (aFelder.FinanzamtNummer() != 0)
        ansicht.Finanzamt += QStringLiteral(" (") + QString::number(aFelder.FinanzamtNummer()) + QLatin1Char(')');
    ansicht.Steuernummer = aFelder.FASteuernummerEdit;
    if (!aFelder.OptUStVARB() && aJahr == 0)
        ansicht.Hinweis = AnsichtJahrHinweis;
    // The due date needs no figure: it stands even when the figure file cannot be read.
    ansicht.Zahlung = ErmittleZahlungsauskunft(aFelder, aHistorie, jahr, QString());

    KennerArray kenner;
    XMLDokument dokument;
    ansicht.Fehler = BaueStill(aFelder, aJetzt, jahr, kenner, dokument);
    if (!ansicht.Fehler.isEmpty())
        return ansicht;

    ansicht.Zahlung = ErmittleZahlungsauskunft(aFelder, aHistorie, jahr, BetragDerAnmeldung(aFelder, kenner));
    const QList<XMLElement> anmeldungen = dokument.Wurzel().Kinder();
    if (anmeldungen.isEmpty())
        return ansicht;
    for (const XMLElement& e : anmeldungen.first().Kinder()) {
        const QString name = e.Name();
        if (name == QStringLiteral("Kz23_Begruendung")) {
            ansicht.Zeilen << Anmeldungszeile{QString(), AnsichtBegruendung, e.Wert(), e.Wert()};
            continue;
        }
        if (!name.startsWith(QStringLiteral("Kz")))
            continue;
        const QString kz = name.mid(2);
        QString wert = e.Wert();
        if (kz == QStringLiteral("10") || kz == QStringLiteral("22") || kz == QStringLiteral("23")
            || kz == QStringLiteral("26") || kz == QStringLiteral("29"))
            wert = AnsichtAngekreuzt;
        else if (kz != QStringLiteral("09") && kz != QStringLiteral("70"))
            wert = FormatiereBetrag(wert);
        ansicht.Zeilen << Anmeldungszeile{kz, Kennzahltext(kz), wert, e.Wert()};
        if (kz == QStringLiteral("83"))
            ansicht.Kz83Art =
                e.Wert().trimmed().startsWith(QLatin1Char('-')) ? AnsichtUeberschuss : AnsichtVorauszahlung;
    }
    OrdneNachFormular(ansicht.Zeilen);
    return ansicht;
}

QString Anmeldungstitel(const Felder& aFelder, int aJahr)
{
    QString titel = aFelder.OptUStVARB() ? AnsichtUStVA : aFelder.OptDFVRB() ? AnsichtDFV : AnsichtSVZ;
    if (aFelder.OptUStVARB())
        titel += QLatin1Char(' ') + aFelder.PeriodeCombo + QLatin1Char('/') + QString::number(aJahr);
    else if (aJahr != 0)
        titel += QLatin1Char(' ') + QString::number(aJahr);
    if (aFelder.K10CB && !aFelder.OptDFVRB())
        titel += AnsichtBerichtigt;
    return titel;
}

QString Anmeldungsbetrag(const Felder& aFelder, const QString& aBetrag)
{
    if (aBetrag.isEmpty() || aFelder.OptDFVRB())
        return QString();
    const QString betrag = FormatiereBetrag(aBetrag) + QStringLiteral(" €");
    if (aFelder.OptSVZRB())
        return AnsichtSVZ + QLatin1Char(' ') + betrag + QStringLiteral(" (Kz38)");
    const bool ueberschuss = aBetrag.trimmed().startsWith(QLatin1Char('-'));
    return (ueberschuss ? AnsichtUeberschuss : AnsichtVorauszahlung) + QLatin1Char(' ') + betrag
        + QStringLiteral(" (Kz83)");
}

QString AnmeldungsansichtAlsText(const Anmeldungsansicht& aAnsicht)
{
    QStringList zeilen;
    auto kopf = [&](const QString& aName, const QString& aWert) { zeilen << aName.leftJustified(14) + aWert; };
    kopf(AnsichtKopfArt, aAnsicht.Art);
    if (!aAnsicht.Zeitraum.isEmpty())
        kopf(AnsichtKopfZeitraum, aAnsicht.Zeitraum + QLatin1Char('/') + QString::number(aAnsicht.Jahr));
    else
        kopf(AnsichtKopfJahr, QString::number(aAnsicht.Jahr));
    kopf(AnsichtKopfFinanzamt, aAnsicht.Finanzamt);
    kopf(AnsichtKopfSteuernummer, aAnsicht.Steuernummer);
    if (!aAnsicht.Hinweis.isEmpty())
        zeilen << aAnsicht.Hinweis;
    if (!aAnsicht.istGueltig()) {
        zeilen << QString() << aAnsicht.Fehler;
        return zeilen.join(QLatin1Char('\n'));
    }
    qsizetype breite = 0;
    for (const Anmeldungszeile& z : aAnsicht.Zeilen)
        breite = std::max(breite, z.Text.size());
    zeilen << QString();
    for (const Anmeldungszeile& z : aAnsicht.Zeilen) {
        const QString nummer = z.Kennzahl.isEmpty() ? QStringLiteral("    ") : QStringLiteral("Kz") + z.Kennzahl;
        zeilen << nummer + QStringLiteral("  ") + z.Text.leftJustified(breite) + QStringLiteral("  ")
                + z.Wert.rightJustified(15);
    }
    if (!aAnsicht.Kz83Art.isEmpty())
        zeilen << QStringLiteral("      ") + QString(breite, QLatin1Char(' ')) + QStringLiteral("  ")
                + aAnsicht.Kz83Art.rightJustified(15);
    zeilen << QString() << ZahlungsauskunftAlsText(aAnsicht.Zahlung);
    return zeilen.join(QLatin1Char('\n'));
}
