#include "transfer/Zahlungsangaben.h"

#include "figures/Texte.h"
#include "transfer/Senden.h"
#include "transfer/Texte.h"

#include <exception>

using namespace TexteFaelligkeit;

namespace {
bool Gilt(const Uebermittlung& u, const QString& aArt, const QString& aSteuernummer)
{
    return u.Lesbar && !u.Test && u.Angenommen && u.Art == aArt && !aSteuernummer.isEmpty()
        && u.Steuernummer == aSteuernummer;
}

// The newest real, accepted DFV in force for aJahr that was sent after aWiderruf.
const Uebermittlung* DFVImVerlauf(const QString& aSteuernummer, const QList<Uebermittlung>& aHistorie, int aJahr,
                                  const QDateTime& aWiderruf)
{
    const Uebermittlung* gefunden = nullptr;
    for (const Uebermittlung& u : aHistorie)
        if (Gilt(u, QStringLiteral("DFV"), aSteuernummer) && u.Jahr <= aJahr
            && (!aWiderruf.isValid() || u.Zeit > aWiderruf) && (!gefunden || u.Zeit > gefunden->Zeit))
            gefunden = &u;
    return gefunden;
}

Dauerfrist DauerfristAusVerlauf(const QString& aSteuernummer, const QList<Uebermittlung>& aHistorie, int aJahr,
                                const QDateTime& aWiderruf)
{
    Dauerfrist d;
    if (const Uebermittlung* dfv = DFVImVerlauf(aSteuernummer, aHistorie, aJahr, aWiderruf)) {
        d.Gewaehrt = true;
        d.Grundlage = DauerfristAngenommen.arg(dfv->Zeit.toString(QStringLiteral("dd.MM.yyyy")));
    }
    for (const Uebermittlung& u : aHistorie)
        if (Gilt(u, QStringLiteral("SVZ"), aSteuernummer) && u.Jahr == aJahr)
            d.SVZAngenommen = true;
    return d;
}

} // namespace

bool DauerfristImVerlauf(const Felder& aFelder, const QList<Uebermittlung>& aHistorie, int aJahr)
{
    return DFVImVerlauf(aFelder.FAElsterSteuernummerEdit.trimmed(), aHistorie, aJahr, aFelder.DauerfristWiderrufenAm)
        != nullptr;
}

Dauerfrist ErmittleDauerfrist(const Felder& aFelder, const QList<Uebermittlung>& aHistorie, int aJahr)
{
    Dauerfrist d = DauerfristAusVerlauf(aFelder.FAElsterSteuernummerEdit.trimmed(), aHistorie, aJahr,
                                        aFelder.DauerfristWiderrufenAm);
    // An extension on record keeps its date as the reason, even with the box ticked.
    if (aFelder.OptDauerfristCB && !d.Gewaehrt) {
        d.Gewaehrt = true;
        d.Grundlage = DauerfristEinstellungen;
    }
    return d;
}

Zahlungsauskunft ErmittleZahlungsauskunft(const Felder& aFelder, const QList<Uebermittlung>& aHistorie, int aJahr,
                                          const QString& aBetrag)
{
    return ErstelleZahlungsauskunft(aFelder, aJahr, aBetrag, ErmittleDauerfrist(aFelder, aHistorie, aJahr));
}

QString BetragDerAnmeldung(const Felder& aFelder, const KennerArray& aKenner)
{
    if (aFelder.OptSVZRB()) {
        const std::optional<Waehrung> svz = Waehrung::AusGeldfeld(aFelder.OptSVZEdit);
        return svz ? svz->AlsGanzeEuro() : QString();
    }
    if (aFelder.OptUStVARB())
        for (const tKenner& k : aKenner)
            if (k.KennerTamrel == QStringLiteral("K83B"))
                return k.Wert.AlsCent();
    return QString();
}

Verlaufsauszug FasseVerlaufZusammen(const QList<Uebermittlung>& aHistorie)
{
    Verlaufsauszug a;
    for (const Uebermittlung& u : aHistorie) {
        if (!u.Lesbar || u.Steuernummer.isEmpty())
            continue;
        Verlaufsauszug::JeSteuernummer& s = a.Steuernummern[u.Steuernummer];
        if (u.Art == QStringLiteral("UStVA")) {
            (u.Zeitraum.startsWith(QLatin1Char('4')) ? s.Vierteljaehrlich : s.Monatlich).insert(u.Jahr);
        } else if (Gilt(u, QStringLiteral("DFV"), u.Steuernummer)) {
            QDateTime& neueste = s.DFV[u.Jahr];
            if (!neueste.isValid() || u.Zeit > neueste)
                neueste = u.Zeit;
        } else if (Gilt(u, QStringLiteral("SVZ"), u.Steuernummer)) {
            s.SVZ.insert(u.Jahr);
        }
    }
    return a;
}

QString FaelligkeitImVerlauf(const Uebermittlung& aEintrag, const Verlaufsauszug& aAuszug)
{
    if (!aEintrag.Lesbar)
        return QString();
    bool zahl = false;
    const int bufa = aEintrag.Steuernummer.left(4).toInt(&zahl);
    const std::optional<Bundesland> land = zahl ? LandDesFinanzamts(bufa) : std::nullopt;
    const auto s = aAuszug.Steuernummern.constFind(aEintrag.Steuernummer);
    const bool bekannt = s != aAuszug.Steuernummern.constEnd();
    Faelligkeit f;
    if (aEintrag.Art == QStringLiteral("UStVA")) {
        Dauerfrist d;
        if (bekannt) {
            // The newest DFV for this year or an earlier one.
            QDateTime neueste;
            for (auto it = s->DFV.constBegin(); it != s->DFV.constEnd() && it.key() <= aEintrag.Jahr; ++it)
                if (!neueste.isValid() || it.value() > neueste)
                    neueste = it.value();
            if (neueste.isValid()) {
                d.Gewaehrt = true;
                d.Grundlage = DauerfristAngenommen.arg(neueste.toString(QStringLiteral("dd.MM.yyyy")));
            }
            d.SVZAngenommen = s->SVZ.contains(aEintrag.Jahr);
        }
        f = FaelligkeitDerVoranmeldung(aEintrag.Zeitraum, aEintrag.Jahr, land, d);
    } else {
        // A DFV is due by 10 April only for quarterly filers; without a quarterly return of the year on
        // record the earlier day of monthly filers stands.
        const bool quartal = aEintrag.Art == QStringLiteral("DFV") && bekannt
            && s->Vierteljaehrlich.contains(aEintrag.Jahr) && !s->Monatlich.contains(aEintrag.Jahr);
        f = FaelligkeitDesAntrags(quartal, aEintrag.Jahr, land);
    }
    return f.Bekannt ? TexteSenden::HistorieFaellig.arg(f.Datum.toString(QStringLiteral("dd.MM.yyyy"))) : QString();
}

void MeldeErfolg(SendeKontext& aKontext, const QString& aText, bool aTest, int aJahr)
{
    if (aTest) {
        aKontext.dialoge.Hinweis(aText);
        return;
    }
    // The filing is accepted: whatever the history holds, the message is shown.
    QList<Uebermittlung> historie;
    try {
        historie = LiesHistorie(aKontext.umgebung);
    } catch (const std::exception&) { }
    const Zahlungsauskunft auskunft = ErmittleZahlungsauskunft(aKontext.felder, historie, aJahr,
                                                               BetragDerAnmeldung(aKontext.felder, aKontext.Kenner));
    QString zahlung = ZahlungsauskunftAlsText(auskunft);
    zahlung.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    aKontext.dialoge.HinweisMitCode(aText + QStringLiteral("\r\n\r\n") + zahlung, auskunft.Zahlung.GiroCode);
}
