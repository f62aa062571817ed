#include "figures/Zahlung.h"

#include "figures/Texte.h"

#include <QRegularExpression>

using namespace TexteFaelligkeit;

namespace {
QString Einzeilig(QString aText)
{
    aText.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return aText.trimmed();
}

// At most aZeichen characters, never half of a character outside the basic plane.
QString Gekuerzt(const QString& aText, qsizetype aZeichen)
{
    if (aText.size() <= aZeichen)
        return aText;
    qsizetype n = aZeichen;
    if (aText.at(n - 1).isHighSurrogate())
        --n;
    return aText.left(n).trimmed();
}

QString OhneLeerzeichen(const QString& aText)
{
    QString text;
    for (const QChar c : aText)
        if (!c.isSpace())
            text += c;
    return text.toUpper();
}

QString Roemisch(int aViertel)
{
    static const QString zahlen[] = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                     QStringLiteral("IV")};
    return aViertel >= 1 && aViertel <= 4 ? zahlen[aViertel - 1] : QString();
}
} // namespace

std::optional<Bundesland> LandDerFelder(const Felder& aFelder)
{
    if (const std::optional<Bundesland> land = LandDesFinanzamts(aFelder.FinanzamtNummer()))
        return land;
    const QString stnr = aFelder.FAElsterSteuernummerEdit.trimmed();
    bool zahl = false;
    const int bufa = stnr.left(4).toInt(&zahl);
    return stnr.size() == 13 && zahl ? LandDesFinanzamts(bufa) : std::nullopt;
}

QString Verwendungszweck(const Felder& aFelder, int aJahr)
{
    QString stnr = aFelder.FASteuernummerEdit.trimmed();
    if (stnr.isEmpty())
        stnr = aFelder.FAElsterSteuernummerEdit.trimmed();
    QString was;
    if (aFelder.OptSVZRB()) {
        was = ZeitraumSVZ.arg(aJahr);
    } else {
        const int code = aFelder.PeriodeCombo.toInt();
        if (code >= 1 && code <= 12)
            was = ZeitraumMonat.arg(aFelder.PeriodeCombo, QString::number(aJahr));
        else if (code >= 41 && code <= 44)
            was = ZeitraumVierteljahr.arg(Roemisch(code - 40), QString::number(aJahr));
        else
            was = QString::number(aJahr);
    }
    QString zweck = VerwendungszweckText.arg(stnr, was);
    if (stnr.isEmpty())
        zweck = zweck.mid(zweck.indexOf(QStringLiteral("USt")));
    return Einzeilig(zweck);
}

bool IstGueltigeIBAN(const QString& aIBAN)
{
    const QString iban = OhneLeerzeichen(aIBAN);
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    if (!form.match(iban).hasMatch())
        return false;
    const QString umgestellt = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const QChar c : umgestellt) {
        const int wert = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
        rest = (rest * (wert >= 10 ? 100 : 10) + wert) % 97;
    }
    return rest == 1;
}

QString IBANInGruppen(const QString& aIBAN)
{
    const QString iban = OhneLeerzeichen(aIBAN);
    QString text;
    for (qsizetype i = 0; i < iban.size(); i += 4)
        text += (i > 0 ? QStringLiteral(" ") : QString()) + iban.mid(i, 4);
    return text;
}

QString GiroCodeText(const QString& aBIC, const QString& aName, const QString& aIBAN, Waehrung aBetrag,
                     const QString& aVerwendungszweck)
{
    const QString iban = OhneLeerzeichen(aIBAN);
    const QString name = Gekuerzt(Einzeilig(aName), 70);
    if (!IstGueltigeIBAN(iban) || name.isEmpty() || aBetrag < Waehrung::ausZehntausendstel(100)
        || aBetrag > Waehrung::ausZehntausendstel(9999999999900))
        return QString();
    static const QRegularExpression bicForm(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    QString bic = OhneLeerzeichen(aBIC);
    if (!bicForm.match(bic).hasMatch())
        bic.clear();
    QStringList zeilen{QStringLiteral("BCD"),
                       QStringLiteral("002"),
                       QStringLiteral("1"),
                       QStringLiteral("SCT"),
                       bic,
                       name,
                       iban,
                       QStringLiteral("EUR") + aBetrag.AlsCent(),
                       QString(),
                       QString(),
                       Gekuerzt(Einzeilig(aVerwendungszweck), 140)};
    while (zeilen.last().isEmpty())
        zeilen.removeLast();
    const QString text = zeilen.join(QLatin1Char('\n'));
    return text.toUtf8().size() <= 331 ? text : QString();
}

QString BetragMitWaehrung(Waehrung aBetrag)
{
    const QString cent = aBetrag.AlsCent();
    const qsizetype punkt = cent.indexOf(QLatin1Char('.'));
    QString ganz = cent.left(punkt);
    const bool negativ = ganz.startsWith(QLatin1Char('-'));
    if (negativ)
        ganz.remove(0, 1);
    for (qsizetype i = ganz.size() - 3; i > 0; i -= 3)
        ganz.insert(i, QLatin1Char('.'));
    return (negativ ? QStringLiteral("-") : QString()) + ganz + QLatin1Char(',') + cent.mid(punkt + 1)
        + QStringLiteral(" EUR");
}

Zahlungsauskunft ErstelleZahlungsauskunft(const Felder& aFelder, int aJahr, const QString& aBetrag,
                                          const Dauerfrist& aDauerfrist)
{
    Zahlungsauskunft a;
    const std::optional<Bundesland> land = LandDerFelder(aFelder);
    if (aFelder.OptUStVARB()) {
        a.Art = QStringLiteral("UStVA");
        a.Frist = FaelligkeitDerVoranmeldung(aFelder.PeriodeCombo, aJahr, land, aDauerfrist);
    } else {
        // The special advance payment is for monthly filers only; quarterly filers apply by 10 April.
        a.Art = aFelder.OptDFVRB() ? QStringLiteral("DFV") : QStringLiteral("SVZ");
        a.Frist =
            FaelligkeitDesAntrags(aFelder.OptDFVRB() && aFelder.PeriodeCombo.startsWith(QLatin1Char('4')), aJahr, land);
    }

    Zahlungshinweis& z = a.Zahlung;
    const std::optional<Waehrung> betrag =
        aBetrag.trimmed().isEmpty() ? std::nullopt : Waehrung::LiesDezimal(aBetrag, QLatin1Char('.'));
    if (!betrag)
        return a;
    // A payment is due in cents: what rounds to zero pays nothing.
    const qint64 cent = betrag->AlsCent().remove(QLatin1Char('.')).toLongLong();
    if (cent == 0) {
        z.Art = Zahlungshinweis::Fall::Null;
        return a;
    }
    z.Art = cent > 0 ? Zahlungshinweis::Fall::Zahlung : Zahlungshinweis::Fall::Erstattung;
    z.Betrag = Waehrung::ausZehntausendstel((cent > 0 ? cent : -cent) * 100);
    if (z.Art == Zahlungshinweis::Fall::Erstattung)
        return a;

    z.Empfaenger = Einzeilig(aFelder.FAKontoinhaberEdit);
    if (z.Empfaenger.isEmpty())
        z.Empfaenger = Einzeilig(aFelder.FAFinanzamtEdit);
    z.IBAN = OhneLeerzeichen(aFelder.FAIBANEdit);
    z.BIC = OhneLeerzeichen(aFelder.FABICEdit);
    z.Verwendungszweck = Verwendungszweck(aFelder, aJahr);
    z.GutschriftBis = a.Frist.Datum;
    z.Lastschrift = aFelder.OptLastschriftCB && !aFelder.K26CB;
    if (z.IBAN.isEmpty() || z.Empfaenger.isEmpty())
        z.Problem = KontoFehlt;
    else if (!IstGueltigeIBAN(z.IBAN))
        z.Problem = IBANUngueltig;
    // Collected by the office, a transfer would pay twice: no code then.
    if (z.Lastschrift || !z.Problem.isEmpty())
        return a;
    z.GiroCode = GiroCodeText(z.BIC, z.Empfaenger, z.IBAN, z.Betrag, z.Verwendungszweck);
    if (z.GiroCode.isEmpty())
        z.Problem = BetragZuGross;
    return a;
}

QList<QPair<QString, QString>> ZahlungsauskunftZeilen(const Zahlungsauskunft& a)
{
    QList<QPair<QString, QString>> zeilen;
    const QStringList frist = FaelligkeitAlsText(a.Frist);
    for (qsizetype i = 0; i < frist.size(); ++i)
        zeilen.append({i > 0 ? LabelHinweis : a.Art == QStringLiteral("DFV") ? LabelAbgabe : LabelFaellig, frist[i]});

    const Zahlungshinweis& z = a.Zahlung;
    switch (z.Art) {
    case Zahlungshinweis::Fall::Keiner: return zeilen;
    case Zahlungshinweis::Fall::Erstattung:
        zeilen.append({LabelZahlung, Erstattung.arg(BetragMitWaehrung(z.Betrag))});
        return zeilen;
    case Zahlungshinweis::Fall::Null: zeilen.append({LabelZahlung, Nullbetrag}); return zeilen;
    case Zahlungshinweis::Fall::Zahlung: break;
    }
    zeilen.append({LabelZahlung, ZuZahlen.arg(BetragMitWaehrung(z.Betrag))});
    if (z.Lastschrift) {
        zeilen.append({LabelHinweis, Lastschrift});
        return zeilen;
    }
    if (!z.Empfaenger.isEmpty())
        zeilen.append({LabelEmpfaenger, z.Empfaenger});
    if (!z.IBAN.isEmpty())
        zeilen.append({LabelIBAN, IBANInGruppen(z.IBAN)});
    if (!z.BIC.isEmpty())
        zeilen.append({LabelBIC, z.BIC});
    zeilen.append({LabelVerwendungszweck, z.Verwendungszweck});
    if (z.GutschriftBis.isValid())
        zeilen.append({LabelGutschrift, GutschriftBis.arg(DatumMitWochentag(z.GutschriftBis))});
    if (!z.Problem.isEmpty())
        zeilen.append({LabelHinweis, z.Problem});
    return zeilen;
}

QString ZahlungsauskunftAlsText(const Zahlungsauskunft& aAuskunft, int aBreite)
{
    const QList<QPair<QString, QString>> zeilen = ZahlungsauskunftZeilen(aAuskunft);
    qsizetype breite = aBreite;
    if (breite <= 0)
        for (const auto& [label, wert] : zeilen)
            breite = std::max(breite, label.size() + 2);
    QStringList text;
    for (const auto& [label, wert] : zeilen)
        text << label.leftJustified(breite) + wert;
    return text.join(QLatin1Char('\n'));
}
