/*
 * Fills the tax-office part of Felder through EricAdapter in three steps: the country list, then
 * the offices of the chosen country, then the chosen office's address, bank and opening hours. The
 * first two steps reset the index of the list they refill, so they run in that order. An index
 * outside its list counts as no selection. Alongside, it turns a printed tax number into its
 * ELSTER form and checks the certificate, asking for a PIN when none is stored.
 */
#include "app/FinanzamtAktionen.h"

#include "basis/Text.h"
#include "eric/Texte.h"

int32_t GetLaenderAction(EricAdapter& aEric, Felder& aFelder)
{
    // The old index would point into the refilled list, and -1 leaves no country chosen.
    aFelder.FALandIndex = -1;
    return aEric.ErmittleLaenderliste(aFelder.FALandListe);
}

int32_t GetAemterAction(EricAdapter& aEric, Felder& aFelder)
{
    aFelder.FAFinanzamtIndex = -1;
    const int index = aFelder.FALandIndex;
    if (index < 0 || index >= aFelder.FALandListe.size())
        return aEric.ErstelleFinanzamtsliste(-1, aFelder.FAFinanzamtListe, QString());
    const Verzeichniseintrag& land = aFelder.FALandListe[index];
    return aEric.ErstelleFinanzamtsliste(land.Nummer, aFelder.FAFinanzamtListe, land.Name);
}

int32_t GetFinanzamtAction(EricAdapter& aEric, Felder& aFelder)
{
    const int index = aFelder.FAFinanzamtIndex;
    const bool gewaehlt = index >= 0 && index < aFelder.FAFinanzamtListe.size();
    tFinanzamtsdatenstruktur daten;
    int32_t fehler = 0;
    // Only a chosen office is loaded from ERiC; otherwise daten is written as constructed and
    // fehler stays 0.
    if (gewaehlt) {
        const Verzeichniseintrag& amt = aFelder.FAFinanzamtListe[index];
        aEric.Log().SchreibeLog(TexteEric::LadeFinanzamtdatenFuer + QString::number(amt.Nummer) + QStringLiteral("] - ")
                                    + amt.Name,
                                true, LogOk);
        fehler = aEric.HoleFinanzamtsdaten(QString::number(amt.Nummer), daten);
    } else {
        aEric.Log().SchreibeLog(TexteEric::LadeFinanzamtdaten, true, LogOk);
    }
    SchreibeFinanzamtsdaten(daten, aFelder);
    aEric.Log().SchreibeLog(TexteEric::FinanzamtdatenBeendet, true, LogOk);
    // A 13-digit number begins with its office: one of another office is recomputed from the printed
    // number at once. Without one, or where ERiC refuses, it stays and the check marks it.
    const QString amt =
        gewaehlt ? QString::number(aFelder.FinanzamtNummer()).rightJustified(4, QLatin1Char('0')) : QString();
    // Recompute only after the office data loaded, with a non-blank printed number and a stored
    // ELSTER number that does not start with the office number padded to four digits, so 512
    // becomes "0512".
    if (fehler == 0 && gewaehlt && !TrimmeText(aFelder.FASteuernummerEdit).isEmpty()
        && !aFelder.FAElsterSteuernummerEdit.isEmpty() && !aFelder.FAElsterSteuernummerEdit.startsWith(amt)) {
        QString neu;
        // A failing call or a result that is not 13 characters long leaves the stored number as it
        // was.
        if (aEric.BerechneElsterSteuernummer(aFelder.LandNummer(), aFelder.FinanzamtNummer(),
                                             aFelder.FASteuernummerEdit, neu)
                == 0
            && neu.size() == 13)
            aFelder.FAElsterSteuernummerEdit = neu;
    }
    return fehler;
}

void SchreibeFinanzamtsdaten(const tFinanzamtsdatenstruktur& aDaten, Felder& aFelder)
{
    aFelder.FAFinanzamtEdit = aDaten.Finanzamtsname;
    aFelder.FAErgaenzungEdit = aDaten.Ergaenzung_FAName;
    aFelder.FAStrasseEdit = aDaten.Strasse;
    aFelder.FAPLZEdit = aDaten.PLZ;
    aFelder.FAOrtEdit = aDaten.Ort;
    aFelder.FATelefonEdit = aDaten.Telefon;
    aFelder.FAFaxEdit = aDaten.FAX;
    aFelder.FAEMailEdit = aDaten.EMail_Adresse;
    aFelder.FAURLEdit = aDaten.URL;
    // Kontoinhaber_1_BUFA_NR is used when filled, and Kontoinhaber_1 when it is empty.
    aFelder.FAKontoinhaberEdit =
        aDaten.Kontoinhaber_1_BUFA_NR.isEmpty() ? aDaten.Kontoinhaber_1 : aDaten.Kontoinhaber_1_BUFA_NR;
    aFelder.FABLZEdit = aDaten.BLZ_1;
    aFelder.FAKontoEdit = aDaten.Kontonummer_1;
    aFelder.FABankbezeichnungEdit = aDaten.Bankbezeichnung_1;
    aFelder.FABICEdit = aDaten.BIC_1;
    aFelder.FAIBANEdit = aDaten.IBAN_1;
    // Each entry ends with CR LF; only ";" splits an entry further. The last entry's line end makes
    // no extra empty line.
    QString zeilen = aDaten.Oeffnungszeiten;
    // CR LF goes first so the pair becomes one break, not two. For example, "Mo 8-12;Di 8-12\r\n"
    // ends as "Mo 8-12\nDi 8-12".
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    zeilen.replace(QLatin1Char(';'), QLatin1Char('\n'));
    if (zeilen.endsWith(QLatin1Char('\n')))
        zeilen.chop(1);
    aFelder.FAOeffnungszeitenEdit = zeilen;
}

int32_t FASteuernummerEditClickBtn(EricAdapter& aEric, Felder& aFelder)
{
    const bool landGewaehlt = aFelder.FALandIndex >= 0 && aFelder.FALandIndex < aFelder.FALandListe.size();
    const bool amtGewaehlt =
        aFelder.FAFinanzamtIndex >= 0 && aFelder.FAFinanzamtIndex < aFelder.FAFinanzamtListe.size();
    // Both country and office must be validly selected before the computation; otherwise the user
    // gets an error and -1.
    if (!landGewaehlt || !amtGewaehlt) {
        aEric.dialoge().Fehler(TexteEric::LandUndFinanzamtWaehlen);
        return -1;
    }
    QString elsterSteuernummer;
    const int32_t fehler = aEric.BerechneElsterSteuernummer(aFelder.LandNummer(), aFelder.FinanzamtNummer(),
                                                            aFelder.FASteuernummerEdit, elsterSteuernummer);
    // The field takes whatever the call left in the string, even when it returns an error.
    aFelder.FAElsterSteuernummerEdit = elsterSteuernummer;
    return fehler;
}

Zertifikatspruefung CheckZertifikatAction(EricAdapter& aEric, const Felder& aFelder, Dialoge& aDialoge)
{
    // Without a stored PIN the certificate cannot be opened: ask, as a transmission does, rather than
    // calling a valid certificate invalid.
    QString pin = aFelder.AuthPasswordEdit;
    // A PIN of only blanks counts as none stored; a stored PIN that is not blank is passed on
    // untrimmed.
    if (TrimmeText(pin).isEmpty()) {
        const Dialoge::PasswortAntwort antwort = aDialoge.Passwort();
        // Any answer other than 1, such as batch mode's 2, returns a default Zertifikatspruefung
        // without checking.
        if (antwort.Ergebnis != 1)
            return {};
        // An empty PIN opens no certificate: say so rather than nothing.
        if (antwort.Pin.isEmpty()) {
            aDialoge.Fehler(TexteEric::PinLeerNichtGeprueft);
            return {};
        }
        pin = antwort.Pin;
    }
    return aEric.CheckZertifikat(aFelder.AuthFileFNEdit, pin);
}
