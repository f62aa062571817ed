#pragma once
// One complete set of main-window values for tests: every field the readiness check asks for is
// filled, so the set is ready to print and to send (the certificate named need not exist; a test
// that checks for it sets its own). A test takes it and changes only what it is about.
//
// The values, for tests that look for them in what comes out:
//   state "Bayern" (91), office "München" (9181), tax number 181/815/08155, ELSTER tax number
//   9181081508155, office address "Finanzamt München", "Deroystraße 18", "80335 München";
//   company "Musterbäckerei Sommer", Erika Sommer, "Lindenstraße" 12 a, "80331 München",
//   phone "089 1234567", e-mail "erika.sommer@example.de"; certificate on, proxy named but off;
//   figure file "/daten/Kennzahlen.txt"; March 2024, a UStVA without any box ticked.

#include "basis/Felder.h"

// What the settings file holds (office, certificate, company, proxy), filled into aFelder; the call's
// figure file, period and year stay as they are.
inline void FuelleStammdaten(Felder& f)
{
    f.FALandListe = {{QStringLiteral("Bayern"), 91}};
    f.FALandIndex = 0;
    f.FAFinanzamtListe = {{QStringLiteral("München"), 9181}};
    f.FAFinanzamtIndex = 0;
    f.FASteuernummerEdit = QStringLiteral("181/815/08155");
    f.FAElsterSteuernummerEdit = QStringLiteral("9181081508155");
    f.FAFinanzamtEdit = QStringLiteral("Finanzamt München");
    f.FAStrasseEdit = QStringLiteral("Deroystraße 18");
    f.FAPLZEdit = QStringLiteral("80335");
    f.FAOrtEdit = QStringLiteral("München");

    f.AuthActiveCB = true;
    f.AuthFileFNEdit = QStringLiteral("/zertifikat/Sommer.pfx");

    f.Unternehmer.Firma = QStringLiteral("Musterbäckerei Sommer");
    f.Unternehmer.Name = QStringLiteral("Sommer");
    f.Unternehmer.Vorname = QStringLiteral("Erika");
    f.Unternehmer.Strasse = QStringLiteral("Lindenstraße");
    f.Unternehmer.HNr = QStringLiteral("12");
    f.Unternehmer.HNrZusatz = QStringLiteral("a");
    f.Unternehmer.PLZ = QStringLiteral("80331");
    f.Unternehmer.Ort = QStringLiteral("München");
    f.Unternehmer.Telefon = QStringLiteral("089 1234567");
    f.Unternehmer.EMail = QStringLiteral("erika.sommer@example.de");

    f.ProxyHostEdit = QStringLiteral("proxy.example");
    f.ProxyUserEdit = QStringLiteral("anna");
}

inline Felder VollstaendigeFelder()
{
    Felder f;
    FuelleStammdaten(f);
    f.PfadFNEdit = QStringLiteral("/daten/Kennzahlen.txt");
    f.PeriodeCombo = QStringLiteral("03");
    f.JahrSE = 2024;
    return f;
}
