#include "print/Druck.h"

#include "basis/Dialoge.h"
#include "basis/Felder.h"
#include "basis/ElsterFehler.h"
#include "basis/Text.h"
#include "log/ProgrammLog.h"
#include "print/Texte.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

void SetzePflicht(Bericht& aBericht, const QString& aName, const QString& aWert)
{
    if (!aBericht.SetzeVariable(aName, aWert))
        throw ElsterFehler(TexteDruck::VariableFehlt(aName));
}
} // namespace

DruckAnzeige::~DruckAnzeige() = default;

QString Quotiert(const QString& aText)
{
    return QLatin1Char('\'') + aText + QLatin1Char('\'');
}

QString VierStellen(Waehrung aWert)
{
    const qint64 w = aWert.Zehntausendstel();
    // The magnitude is taken unsigned so that the smallest value does not overflow.
    const quint64 betrag = w < 0 ? quint64(0) - quint64(w) : quint64(w);
    const QString text = QString::number(betrag / 10000) + QLatin1Char('.')
        + QString::number(betrag % 10000).rightJustified(4, QLatin1Char('0'));
    return w < 0 ? QStringLiteral("-") + text : text;
}

void ResetReportVars(Bericht& aBericht)
{
    for (int i = 0; i < aBericht.Variablen().size(); ++i) {
        const QString& name = aBericht.Variablen()[i].Name;
        if ((name.size() == 3 || name.size() == 4) && name.startsWith(QLatin1Char('K')))
            aBericht.SetzeVariable(i, QStringLiteral("0"));
    }
}

namespace {
// Name, street and place of an address, a line each, and its phone when there is one.
QString Postanschrift(const Anschrift& a)
{
    QString adr = a.Name + CRLF + a.Strasse + QLatin1Char(' ') + a.HNr + CRLF + a.PLZ + QLatin1Char(' ') + a.Ort + CRLF;
    if (!a.Telefon.isEmpty())
        adr += QStringLiteral("Tel. : ") + a.Telefon + CRLF;
    return adr;
}
} // namespace

QString GetAbsenderAdr(const Felder& f)
{
    QString adr = f.Unternehmer.Firma + CRLF + Postanschrift(f.Unternehmer);
    if (!f.Unternehmer.EMail.isEmpty())
        adr += QStringLiteral("EMail : ") + f.Unternehmer.EMail + CRLF;
    return adr;
}

void GetAbsenderAdr(const Felder& f, QString& aZeile1, QString& aZeile2, QString& aZeile3)
{
    const Anschrift& u = f.Unternehmer;
    QString name = u.Firma;
    if (!u.Name.isEmpty())
        name = name.isEmpty() ? u.Name : name + QStringLiteral(", ") + u.Name;
    const QString strasse =
        u.Strasse + QLatin1Char(' ') + u.HNr + QStringLiteral(", ") + u.PLZ + QLatin1Char(' ') + u.Ort;
    QString kontakt;
    if (!u.Telefon.isEmpty())
        kontakt = QStringLiteral("Tel. : ") + u.Telefon;
    if (!u.EMail.isEmpty())
        kontakt += (kontakt.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("EMail : ") + u.EMail;
    aZeile1 = Quotiert(name);
    aZeile2 = Quotiert(strasse);
    aZeile3 = Quotiert(kontakt);
}

QString GetBeraterAdr(const Felder& f, ProgrammLog& aLog)
{
    aLog.SchreibeLog(TexteDruck::LogBeraterBeginn, true, LogOk);
    const QString adr = Postanschrift(f.Berater);
    aLog.SchreibeLog(TexteDruck::LogBeraterEnde, true, LogOk);
    return adr;
}

qint64 Sondervorauszahlung(const Felder& f)
{
    if (!(f.OptSVZRBEnabled && f.OptSVZRB()))
        return 0;
    const std::optional<Waehrung> betrag = Waehrung::AusGeldfeld(f.OptSVZEdit);
    if (!betrag)
        return 0;
    // The eleventh printed in box 38 is the whole euros the filing sends in Kz38 (cents cut off), so
    // that the paper never shows another amount than the one transmitted.
    return betrag->GanzeEuro() * 11;
}

bool DruckeUStVA(Bericht& aBericht, DruckUmfeld& u, quint8 ZR, quint16 Jahr, bool UStVA, bool DFV, bool Vorlage,
                 const Zahlungsauskunft* aZahlung)
{
    bool vollstaendig = true;
    const Felder& f = u.felder;
    u.log.SchreibeLog(TexteDruck::LogBeginn, true, LogOk);

    aBericht.LadeVorlage(VorlagenPfad(u.programmordner, Jahr));
    if (Vorlage && !aBericht.FuerAmtlicheVorlage())
        throw ElsterFehler(TexteDruck::KeineAmtlicheVorlage(Jahr));
    aBericht.SetzePdfName(QStringLiteral("%1-%2.pdf").arg(Jahr).arg(ZR, 2, 10, QLatin1Char('0')));
    ResetReportVars(aBericht);
    aBericht.Vorbereiten();
    for (int i = 0; i < aBericht.Seiten().size(); ++i)
        aBericht.SetzeHintergrundDrucken(i, !Vorlage);

    LadeKennerArray(u.kenner, f, [&u](const QString& aText) { u.log.SchreibeLog(aText, true, LogOk); });

    SetzePflicht(aBericht, QStringLiteral("Zeitraum"), QString::number(ZR));
    SetzePflicht(aBericht, QStringLiteral("Steuernummer"), Quotiert(f.FASteuernummerEdit));
    SetzePflicht(aBericht, QStringLiteral("Finanzamt1"), Quotiert(f.FAFinanzamtEdit));
    SetzePflicht(aBericht, QStringLiteral("Finanzamt2"), Quotiert(f.FAStrasseEdit));
    SetzePflicht(aBericht, QStringLiteral("Finanzamt3"), Quotiert(f.FAPLZEdit + QLatin1Char(' ') + f.FAOrtEdit));
    SetzePflicht(aBericht, QStringLiteral("Absender"), GetAbsenderAdr(f));

    QString zeile1, zeile2, zeile3;
    GetAbsenderAdr(f, zeile1, zeile2, zeile3);
    aBericht.SetzeVariable(QStringLiteral("Absender1"), zeile1);
    aBericht.SetzeVariable(QStringLiteral("Absender2"), zeile2);
    aBericht.SetzeVariable(QStringLiteral("Absender3"), zeile3);

    SetzePflicht(aBericht, QStringLiteral("Mitwirkender"),
                 f.BeraterUseCB ? GetBeraterAdr(f, u.log) : Quotiert(QStringLiteral(" ")));

    for (int i = 0; i < aBericht.Seiten().size(); ++i) {
        const QString name = aBericht.Seiten()[i].Name.toUpper();
        if (name.startsWith(QStringLiteral("UST1A")))
            aBericht.SetzeSeiteSichtbar(i, UStVA);
        else if (name.startsWith(QStringLiteral("UST1H")) && name != QStringLiteral("UST1H_INFO"))
            aBericht.SetzeSeiteSichtbar(i, DFV);
    }
    // On the official form the background is not printed, so a sheet that carries nothing else would
    // come out of the printer empty.
    if (Vorlage)
        for (int i = 0; i < aBericht.Seiten().size(); ++i) {
            const BerichtSeite& s = aBericht.Seiten()[i];
            if (s.Felder.isEmpty() && !s.Hintergrund.isEmpty())
                aBericht.SetzeSeiteSichtbar(i, false);
        }

    for (const tKenner& k : u.kenner) {
        int index = aBericht.FindeVariable(k.KennerTamrel);
        if (index < 0)
            index = aBericht.FindeVariable(k.KennerTamrel + QLatin1Char('A'));
        if (index < 0) {
            u.dialoge.Fehler(TexteDruck::KennerFehlt(k.KennerTamrel));
            vollstaendig = false;
            continue;
        }
        if (k.KennerTamrel == QStringLiteral("K39B") && ZR != 12 && ZR != 44)
            aBericht.SetzeVariable(index, QStringLiteral("0"));
        else
            aBericht.SetzeVariable(index, VierStellen(k.Wert));
    }

    // The date of Kz70 is no figure of the list; without one its box stays empty rather than showing 0.
    aBericht.SetzeVariable(QStringLiteral("K70"), Quotiert(f.OptUStVARB() ? ElsterWert(f.Kz70Edit) : QString()));

    SetzePflicht(aBericht, QStringLiteral("Sondervorauszahlung"), QString::number(Sondervorauszahlung(f)));

    if (u.anzeige.LinkeStrgGedrueckt()) {
        u.anzeige.ZeigeDesigner(aBericht);
    } else {
        // The page is the program's own: the designer above never sees it, so it never lands in a template.
        if (aZahlung && !Vorlage)
            HaengeZahlungsseiteAn(
                aBericht, *aZahlung,
                TexteDruck::ZahlungsseiteUnterzeile.arg(
                    UStVA ? TexteDruck::UStVAZeitraum.arg(int(ZR), 2, 10, QLatin1Char('0')).arg(int(Jahr))
                        : DFV && f.OptDFVRB() ? TexteDruck::DFVJahr.arg(int(Jahr))
                                              : TexteDruck::SVZJahr.arg(int(Jahr)),
                    f.FASteuernummerEdit));
        aBericht.Vorbereiten();
        u.anzeige.ZeigeVorschau(aBericht);
    }
    u.log.SchreibeLog(TexteDruck::LogEnde, true, LogOk);
    return vollstaendig;
}

QString OhneAmtlicheVorlage(const QString& aProgrammordner, int aJahr)
{
    Bericht vorlage;
    try {
        vorlage.LadeVorlage(VorlagenPfad(aProgrammordner, aJahr));
    } catch (const ElsterFehler&) {
        return QString();
    }
    return vorlage.FuerAmtlicheVorlage() ? QString() : TexteDruck::KeineAmtlicheVorlage(aJahr);
}

void PrintUStVAActionExecute(Bericht& aBericht, DruckUmfeld& u, const std::function<void()>& aSpeichern,
                             const Zahlungsauskunft* aZahlung)
{
    if (aSpeichern)
        aSpeichern();
    const int wahl = u.dialoge.DruckWahl(OhneAmtlicheVorlage(u.programmordner, u.felder.JahrSE));
    if (wahl != 100 && wahl != 101)
        return;
    const Felder& f = u.felder;
    DruckeUStVA(aBericht, u, quint8(f.PeriodeCombo.toInt()), quint16(f.JahrSE), f.OptUStVARB(),
                f.OptDFVRB() || f.OptSVZRB(), wahl == 100, aZahlung);
}

bool DruckeUStVAalsPDF(const Felder& aFelder, Dialoge& aDialoge, ProgrammLog& aLog, const QString& aProgrammordner,
                       const QString& aPdfDatei, bool aVorlage, const Zahlungsauskunft* aZahlung)
{
    Bericht bericht;
    KennerArray kenner;
    PdfAusgabe ausgabe(aPdfDatei);
    DruckUmfeld umfeld{aFelder, aDialoge, aLog, kenner, ausgabe, aProgrammordner};
    return DruckeUStVA(bericht, umfeld, quint8(aFelder.PeriodeCombo.toInt()), quint16(aFelder.JahrSE),
                       aFelder.OptUStVARB(), aFelder.OptDFVRB() || aFelder.OptSVZRB(), aVorlage, aZahlung);
}
