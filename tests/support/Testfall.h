#pragma once
// A golden case read from its folder, so that the folder holds the whole input next to the expected
// output:
//   TamrelElster.XML  the program's own settings file: office, security, company, data supplier,
//                     advisor, proxy and options, read the way the program reads it at start;
//   fall.txt          what no settings file carries, one "Schluessel=Wert" a line (the value is taken
//                     as written after the first "=", blanks included; "#" starts a comment line):
//                     the run (Art, Jahr, Test, PubKey, Heute) and the window's other fields by their
//                     member names in Felder (PeriodeCombo, JahrSE, K10CB, Kz23_BegruendungEdit, Kz70Edit, …),
//                     and the company's firm and phone where one variant of a case differs from the
//                     settings file. Several variants of one folder may each have their own such file.
// A key fall.txt does not know is an error, never silently ignored.
//
// Needs elster_settings linked.

#include "basis/Felder.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"
#include "settings/Schluesselbund.h"
#include "support/DialogeSkript.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <variant>

struct Testfall {
    Felder felder;
    int Jahr = 2024;   // the form's year the document is built for
    bool Test = false; // test transmission
    QString PubKey;
    QDate Heute = QDate(2024, 4, 10);
};

namespace TestfallIntern {

using Mitglied = std::variant<QString Felder::*, bool Felder::*, int Felder::*>;

// The members of Felder a case may set in fall.txt: the window's fields outside the settings file, and
// (by their control names, below) the addresses.
inline const QList<std::pair<QString, Mitglied>>& Mitglieder()
{
    static const QList<std::pair<QString, Mitglied>> liste{
        {QStringLiteral("PeriodeCombo"), &Felder::PeriodeCombo},
        {QStringLiteral("JahrSE"), &Felder::JahrSE},
        {QStringLiteral("PfadFNEdit"), &Felder::PfadFNEdit},
        {QStringLiteral("OptSVZEdit"), &Felder::OptSVZEdit},
        {QStringLiteral("K10CB"), &Felder::K10CB},
        {QStringLiteral("K22CB"), &Felder::K22CB},
        {QStringLiteral("K23CB"), &Felder::K23CB},
        {QStringLiteral("K26CB"), &Felder::K26CB},
        {QStringLiteral("K29CB"), &Felder::K29CB},
        {QStringLiteral("Kz23_BegruendungEdit"), &Felder::Kz23_BegruendungEdit},
        {QStringLiteral("Kz70Edit"), &Felder::Kz70Edit},
    };
    return liste;
}

// "ja"/"nein" and whole numbers; anything else is an error.
inline bool Wahrheit(const QString& aText, bool& aWert)
{
    aWert = aText == QLatin1String("ja");
    return aWert || aText == QLatin1String("nein");
}
inline bool Zahl(const QString& aText, int& aWert)
{
    bool ok = false;
    aWert = aText.toInt(&ok);
    return ok;
}

} // namespace TestfallIntern

// Reads the case in aOrdner, with aFalldatei in place of fall.txt, into aFall. Gives the reason it
// could not, empty when it could.
inline QString LiesTestfall(const QString& aOrdner, Testfall& aFall,
                            const QString& aFalldatei = QStringLiteral("fall.txt"))
{
    using namespace TestfallIntern;
    QFile datei(aOrdner + QLatin1Char('/') + aFalldatei);
    if (!datei.open(QIODevice::ReadOnly))
        return datei.fileName() + QStringLiteral(": ") + datei.errorString();
    QList<std::pair<QString, QString>> felderwerte;
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen[i];
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        const QString schluessel = zeile.left(gleich);
        const QString wert = zeile.mid(gleich + 1);
        const QString ort = QStringLiteral("%1:%2: ").arg(aFalldatei).arg(i + 1);
        if (gleich < 1)
            return ort + QStringLiteral("keine Zeile \"Schluessel=Wert\"");
        bool gelesen = true;
        if (schluessel == QLatin1String("Art")) {
            if (wert == QLatin1String("UStVA"))
                aFall.felder.Art = Felder::Anmeldung::UStVA;
            else if (wert == QLatin1String("DFV"))
                aFall.felder.Art = Felder::Anmeldung::DFV;
            else if (wert == QLatin1String("SVZ"))
                aFall.felder.Art = Felder::Anmeldung::SVZ;
            else
                gelesen = false;
        } else if (schluessel == QLatin1String("Jahr")) {
            gelesen = Zahl(wert, aFall.Jahr);
        } else if (schluessel == QLatin1String("Test")) {
            gelesen = Wahrheit(wert, aFall.Test);
        } else if (schluessel == QLatin1String("PubKey")) {
            aFall.PubKey = wert;
        } else if (schluessel == QLatin1String("Heute")) {
            aFall.Heute = QDate::fromString(wert, Qt::ISODate);
            gelesen = aFall.Heute.isValid();
        } else {
            felderwerte.append({schluessel, wert});
            continue;
        }
        if (!gelesen)
            return ort + QStringLiteral("\"%1\" ist kein Wert für %2").arg(wert, schluessel);
    }

    // The settings file as the program loads it; the office list holds the office it names, as the
    // list from ERiC would.
    QTemporaryDir logordner;
    Umgebung umgebung;
    umgebung.Programmordner = logordner.path();
    const QDate heute = aFall.Heute;
    umgebung.Jetzt = [heute] { return QDateTime(heute, QTime(9, 30)); };
    ProgrammLog log(umgebung);
    SpeicherSchluesselbund schluessel;
    DialogeSkript dialoge;
    if (!QFile::exists(aOrdner + QLatin1Char('/') + EinstellungenDateiname))
        return aOrdner + QStringLiteral(": ") + EinstellungenDateiname + QStringLiteral(" fehlt");
    Einstellungen einstellungen(aOrdner, umgebung, log, schluessel, dialoge);
    einstellungen.FALandComboClick = [&einstellungen](Felder& f) {
        const int bufa =
            LeseInteger(einstellungen.Speicher(), QStringLiteral("Steuernummer"), QStringLiteral("BuFa"), 0);
        f.FAFinanzamtListe = {{QStringLiteral("Finanzamt %1").arg(bufa), bufa}};
    };
    const Felder::Anmeldung art = aFall.felder.Art;
    einstellungen.LoadAction(aFall.felder);
    aFall.felder.Art = art;
    if (!dialoge.Aufrufe.isEmpty())
        return EinstellungenDateiname + QStringLiteral(": ") + dialoge.Aufrufe.first().Text;

    for (const auto& [schluessel, wert] : felderwerte) {
        bool adresse = false;
        for (const Anschriftrolle rolle : Anschriftrollen)
            for (const Anschriftfeld& feld : Anschriftfelder(rolle))
                if (schluessel == QLatin1String(feld.Steuerelement)) {
                    aFall.felder.AnschriftVon(rolle).*feld.Wert = wert;
                    adresse = true;
                }
        if (adresse)
            continue;
        const auto eintrag = std::find_if(Mitglieder().begin(), Mitglieder().end(),
                                          [&](const auto& m) { return m.first == schluessel; });
        if (eintrag == Mitglieder().end())
            return aFalldatei + QStringLiteral(": unbekannter Schluessel \"%1\"").arg(schluessel);
        bool gelesen = true;
        if (const auto* text = std::get_if<QString Felder::*>(&eintrag->second))
            aFall.felder.** text = wert;
        else if (const auto* schalter = std::get_if<bool Felder::*>(&eintrag->second))
            gelesen = Wahrheit(wert, aFall.felder.**schalter);
        else
            gelesen = Zahl(wert, aFall.felder.*std::get<int Felder::*>(eintrag->second));
        if (!gelesen)
            return aFalldatei + QStringLiteral(": \"%1\" ist kein Wert für %2").arg(wert, schluessel);
    }
    return QString();
}
