#pragma once
// The shapes of ERiC's answers, written by hand from the API return schemas of the library's
// documentation (Dokumentation/API-Rueckgabe-Schemata) and, for the server's answer, from the ELSTER basis
// schema of the transfer and NutzdatenHeader (version 11). Values the schemas leave untyped are text.

#include "Gestalt.h"

namespace Rueckgabeschemata {

using namespace Gestalt;

inline QString Namensraum(const char* aVersion, const char* aFunktion)
{
    return QStringLiteral("http://www.elster.de/EricXML/") + QString::fromUtf8(aVersion) + QLatin1Char('/')
        + QString::fromUtf8(aFunktion);
}

// BaseStringSType of the processing answer: letters, punctuation, blanks and digits, no separator first
// or last.
inline Typ BasisText(int aMin, int aMax)
{
    return Muster("(?=\\P{Z})[\\p{L}\\p{P}\\p{Zs}\\p{Nd}]*(?<=\\P{Z})", aMin, aMax);
}

// EricBearbeiteVorgang.xsd: success with Erfolg and/or Transfers, or a list of findings.
inline Schema BearbeiteVorgang()
{
    const Attribut nutzdatenticket{QStringLiteral("nutzdatenticket"), false, Text()};
    const Teil erfolg =
        Komplex("Erfolg",
                Folge({Wert("Telenummer", Muster("([A-NP-Z]|[1-9]){3}"), 0, Unbegrenzt, {nutzdatenticket}),
                       Wert("Ordnungsbegriff", Text(), 0, Unbegrenzt, {nutzdatenticket})}));
    const Teil transfers =
        Komplex("Transfers",
                Folge({Komplex("Transfer", Folge({Wert("TransferTicket", Muster("eh[0-9]{3}[0-9a-km-z]{27}"))}), 1,
                               Unbegrenzt)}));
    const auto befund = [](const char* aName, const char* aId) {
        return Komplex(
            aName,
            Folge({Wert("Nutzdatenticket", BasisText(1, 32)), Wert("Feldidentifikator", Text(), 0),
                   Wert("Mehrfachzeilenindex", Muster("\\d{1,4}"), 0), Wert("LfdNrVordruck", Muster("\\d{1,5}"), 0),
                   Wert("VordruckZeilennummer", Muster("\\d{1,15}[a-z]?"), 0),
                   Wert("SemantischerIndex", Text(), 0, Unbegrenzt, {{QStringLiteral("name"), true, Text()}}),
                   Wert("Untersachbereich", Text(), 0), Wert("PrivateKennnummer", Text(), 0),
                   Wert("RegelName", Text(), 0), Wert(aId, Text(), 0), Wert("Text", Text(), 0)}));
    };
    Teil transfersAllein = transfers;
    Teil transfersOptional = transfers;
    transfersOptional.min = 0;
    return {Namensraum("1.1", "EricBearbeiteVorgang"),
            Komplex("EricBearbeiteVorgang",
                    Auswahl({Auswahl({Folge({erfolg, transfersOptional}), transfersAllein}),
                             Auswahl({befund("FehlerRegelpruefung", "FachlicheFehlerId"),
                                      befund("Hinweis", "FachlicheHinweisId")},
                                     1, Unbegrenzt)}))};
}

// EricHoleFinanzamtLandNummern.xsd
inline Schema FinanzamtLandNummern()
{
    return {Namensraum("1.0", "EricHoleFinanzamtLandNummern"),
            Komplex("EricHoleFinanzamtLandNummern",
                    Auswahl({Komplex("FinanzamtLand",
                                     Folge({Wert("FinanzamtLandNummer", Muster("\\d{2}")), Wert("Name", Text())}), 1,
                                     Unbegrenzt)}))};
}

// EricHoleFinanzaemter.xsd and EricHoleTestfinanzaemter.xsd: the same list under their own root.
inline Schema Finanzamtsliste(const char* aFunktion)
{
    return {Namensraum("1.0", aFunktion),
            Komplex(aFunktion,
                    Auswahl({Komplex("Finanzamt", Folge({Wert("BuFaNummer", Muster("\\d{4}")), Wert("Name", Text())}),
                                     1, Unbegrenzt)}))};
}
inline Schema Finanzaemter()
{
    return Finanzamtsliste("EricHoleFinanzaemter");
}
inline Schema Testfinanzaemter()
{
    return Finanzamtsliste("EricHoleTestfinanzaemter");
}

// EricHoleFinanzamtsdaten.xsd
inline Schema Finanzamtsdaten()
{
    const Teil adresse =
        Komplex("Adresse",
                Folge({Wert("PLZ", Text()), Wert("Ort", Text()), Wert("Postfachnummer", Text(), 0),
                       Wert("Strasse", Text(), 0)}),
                1, Unbegrenzt,
                {{QStringLiteral("typ"), false, Werte({"Großkundenadresse", "Hausanschrift", "Postfachadresse"})}});
    const Teil kontakt =
        Komplex("Kontakt", Folge({Wert("Bezeichnung", Text()), Wert("Inhalt", Text())}), 1, Unbegrenzt);
    const Teil bank =
        Komplex("Bankverbindung",
                Folge({Wert("IBAN", Text()), Wert("BIC", Text(), 0), Wert("Finanzinstitut", Text(), 0),
                       Wert("Kontoinhaber", Text(), 0), Wert("Kontonummer", Text(), 0), Wert("BLZ", Text(), 0)}),
                1, Unbegrenzt);
    const Teil daten = Komplex(
        "Finanzamtsdaten",
        Folge({Wert("BuFaNr", Muster("\\d{4}")), Wert("Name", Text(), 0), Komplex("AdresseListe", Folge({adresse}), 0),
               Komplex("KontaktListe", Folge({kontakt}), 0), Komplex("BankverbindungListe", Folge({bank}), 0),
               Komplex("OeffnungszeitListe", Folge({Wert("Oeffnungszeit", Text(), 1, Unbegrenzt)}), 0),
               Komplex("BemerkungListe", Folge({Wert("Bemerkung", Text(), 1, Unbegrenzt)}), 0),
               Komplex("Hauptstelle",
                       Folge({Wert("BuFaNr", Muster("\\d{4}")), Wert("Name", Muster("Außenstelle v\\. .*"))}), 0),
               Wert("Aussenstellen", Muster("zugehörige Außenstellen"), 0)}));
    return {Namensraum("1.0", "EricHoleFinanzamtsdaten"),
            Komplex("EricHoleFinanzamtsdaten", Folge({daten}), 1, 1, {{QStringLiteral("version"), true, Muster("1")}})};
}

// EricVersion.xsd
inline Schema Version()
{
    const Teil modul =
        Komplex("PruefModul", Folge({Wert("Datenartversion", Text()), Wert("Label", Text()), Wert("Runtime", Text())}),
                0, Unbegrenzt);
    return {Namensraum("1.0", "EricVersion"),
            Komplex("EricVersion",
                    Folge({Komplex("Bibliothek",
                                   Folge({Wert("Name", Text()), Wert("Produktversion", Text()),
                                          Wert("Dateiversion", Text()), modul}),
                                   1, Unbegrenzt)}))};
}

// EricGetErrormessagesFromXMLAnswer.xsd
inline Schema Fehlermeldungen()
{
    return {Namensraum("1.0", "EricGetErrormessagesFromXMLAnswer"),
            Komplex("EricGetErrormessagesFromXMLAnswer",
                    Folge({Komplex("Fehler", Folge({Wert("Code", Muster("[+-]?\\d+")), Wert("Meldung", Text())}), 0,
                                   Unbegrenzt)}))};
}

// EricHoleZertifikatEigenschaften.xsd (namespace version 2.0)
inline Schema ZertifikatEigenschaften()
{
    const Typ zeit = Muster("[0-9]{10}([0-9]{2}([0-9]{2}([.,][0-9]*)?)?)?(Z|([+-][0-9]{2}([0-9]{2})?)?)");
    const Teil info = Komplex("Info", Alle({Wert("Name", Text()), Wert("Wert", Text())}), 0, Unbegrenzt);
    const auto eigenschaften = [&](const char* aName, int aMin) {
        return Komplex(
            aName,
            Alle({Wert("AusgestelltAm", zeit), Wert("GueltigBis", zeit), Wert("Signaturalgorithmus", Text()),
                  Wert("PublicKeyMD5", Muster("[0-9a-fA-F]*", 32, 32)),
                  Wert("PublicKeySHA1", Muster("[0-9a-fA-F]*", 40, 40)),
                  Wert("PublicKeyBitLength", Muster("\\d{1,10}")), Komplex("Issuer", Folge({info})),
                  Komplex("Subjekt", Folge({info})),
                  Wert("Identifikationsmerkmaltyp",
                       Werte({"Unbekannt", "Steuernummer", "Identifikationsnummer", "BZStNummer", "Bearbeiternummer",
                              "Clienterzeugt", "E-Mail"})),
                  Wert("Registrierertyp",
                       Werte({"Unbekannt", "Person", "Organisation", "Rechteverwalter", "BZStInland", "BZStAusland",
                              "BZStKevizz"}),
                       0),
                  Wert("Verifikationsart", Werte({"Unbekannt", "Postweg", "NeuerPersonalausweis", "E-Mail"}), 0),
                  Wert("TokenTyp", Werte({"Unbekannt", "Software", "Stick", "Karte", "Ausweis (nPA/eAT)"})),
                  Wert("Testzertifikat", Werte({"true", "false", "1", "0"}), 0)}),
            aMin);
    };
    return {Namensraum("2.0", "EricHoleZertifikatEigenschaften"),
            Komplex("EricHoleZertifikatEigenschaften",
                    Alle({eigenschaften("Signaturzertifikateigenschaften", 0),
                          eigenschaften("Verschluesselungszertifikateigenschaften", 1)}))};
}

// The characters of the ELSTER basis schema's BaseStringSType (ISO 8859-15 without its control characters).
inline Typ ElsterText(int aMin = 0, int aMax = Unbegrenzt)
{
    return Muster(
        "[\\n\\r\\x{20}-\\x{7e}\\x{a1}-\\x{a3}\\x{a5}\\x{a7}\\x{aa}-\\x{ac}\\x{ae}-\\x{b3}\\x{b5}\\x{b9}-\\x{bb}"
        "\\x{bf}-\\x{ff}\\x{152}\\x{153}\\x{160}\\x{161}\\x{178}\\x{17d}\\x{17e}\\x{20ac}]*",
        aMin, aMax);
}

// An Elster document (namespace schema/v11): what the header call returns, and the server's answer, whose
// TransferHeader carries the ticket, the date of receipt and the return code, and whose NutzdatenHeaders
// carry theirs. The data part may be empty, as the documentation of the ELSTER data interface says the
// server returns it after a refusal in the TransferHeader.
inline Schema ElsterDokument()
{
    const Teil rc =
        Komplex("RC",
                Folge({Komplex("Rueckgabe", Folge({Wert("Code", ElsterText()), Wert("Text", ElsterText())})),
                       Komplex("Stack", Folge({Wert("Code", ElsterText()), Wert("Text", ElsterText())}), 0)},
                      0));
    const Teil zusatz = Komplex(
        "Zusatz", Folge({Wert("Info", ElsterText(1, 500), 0, 10), Wert("ElsterInfo", ElsterText(1, 500), 0, 10)}));
    Teil rcOptional = rc;
    rcOptional.min = 0;
    Teil zusatzOptional = zusatz;
    zusatzOptional.min = 0;
    const Attribut version{QStringLiteral("version"), true, ElsterText()};
    const Teil transferHeader =
        Komplex("TransferHeader",
                Folge({Wert("Verfahren", ElsterText(1, Unbegrenzt)), Wert("DatenArt", ElsterText(1, Unbegrenzt)),
                       Wert("Vorgang",
                            Werte({"send-Auth", "send-NoSig", "send-Auth-Part", "send-NoSig-Part", "send-Auth-Continue",
                                   "send-Scan"})),
                       Wert("TransferTicket", Muster("[0-9a-km-z]{2}[0-9]{3}[0-9a-km-z]{27}"), 0),
                       Wert("Testmerker", Muster("\\d{9}"), 0), Beliebig("SigUser", 0),
                       Komplex("Empfaenger", Folge({Wert("Ziel", Muster("[A-Z]{2}"))}), 0, 1,
                               {{QStringLiteral("id"), true, Werte({"L"})}}),
                       Wert("HerstellerID", Muster("\\d{5}")), Wert("DatenLieferant", ElsterText()),
                       Wert("EingangsDatum", Muster("\\d{14}"), 0),
                       Komplex("Datei",
                               Folge({Wert("Verschluesselung",
                                           Werte({"PKCS#7v1.5", "PKCS#7v1.5enveloped", "NO_BASE64", "CMSEncryptedData",
                                                  "CMSEnvelopedData", "EnvelopedData;RSA-OAEP;AES-128;GZip;B64"})),
                                      Wert("Kompression", Werte({"GZIP", "NO_BASE64"})),
                                      Wert("TransportSchluessel", Text(), 0), Beliebig("Erstellung", 0)})),
                       rcOptional, Wert("VersionClient", ElsterText(1, 42), 0), zusatzOptional}),
                1, 1, {version});
    const Teil nutzdatenHeader = Komplex(
        "NutzdatenHeader",
        Folge({Wert("NutzdatenTicket", ElsterText(1, 32)),
               Wert("Empfaenger", Muster("[A-Z]{2}|\\d{4}"), 1, 1, {{QStringLiteral("id"), true, Werte({"L", "F"})}}),
               Komplex("Hersteller",
                       Folge({Wert("ProduktName", ElsterText(1, 50)), Wert("ProduktVersion", ElsterText(1, 50))}), 0),
               Wert("DatenLieferant", ElsterText(0, 256), 0), rcOptional, zusatzOptional}),
        1, 1, {version});
    const Teil block = Komplex("Nutzdatenblock", Folge({nutzdatenHeader, Beliebig("Nutzdaten")}), 0, Unbegrenzt);
    return {QStringLiteral("http://www.elster.de/elsterxml/schema/v11"),
            Komplex("Elster", Folge({transferHeader, Komplex("DatenTeil", Folge({block}))}))};
}

} // namespace Rueckgabeschemata
