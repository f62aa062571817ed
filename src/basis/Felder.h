#pragma once
// Plain values of every main-window field that an operation reads or sets. The window makes a
// snapshot of its controls into a Felder before an operation and applies what comes back; batch mode
// and tests fill it without any window. Member names are the names of the controls they mirror; the
// three addresses are Anschrift values whose controls and settings keys Anschriftfelder names.

#include "basis/Anschrift.h"
#include "basis/Verzeichniseintrag.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The 18 period codes of PeriodeCombo, in list order.
inline QList<QString> PeriodeComboEintraege()
{
    return {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
            QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
            QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
            QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("41"), QStringLiteral("42"),
            QStringLiteral("43"), QStringLiteral("44")};
}

// The six items of ProxyProtokollCombo, exactly as listed (four end in a blank).
inline QList<QString> ProxyProtokollEintraege()
{
    return {QStringLiteral("any"),  QStringLiteral("basic "), QStringLiteral("digest "),
            QStringLiteral("gss "), QStringLiteral("ntlm "),  QStringLiteral("digestie")};
}

struct Felder {
    // Page "Steuernr.": the two lists with their selection (-1: nothing selected).
    QList<Verzeichniseintrag> FALandListe;
    int FALandIndex = -1;
    QList<Verzeichniseintrag> FAFinanzamtListe;
    int FAFinanzamtIndex = -1;
    QString FASteuernummerEdit;
    QString FAElsterSteuernummerEdit;
    // State and office numbers as the settings file holds them. While the lists cannot be filled (no
    // ERiC library) nothing can be selected, and saving writes these back instead of nothing.
    int FALandGespeichert = 0;
    int FAFinanzamtGespeichert = 0;

    // Page "Finanzamt"
    QString FAFinanzamtEdit;
    QString FAErgaenzungEdit;
    QString FAStrasseEdit;
    QString FAPLZEdit;
    QString FAOrtEdit;
    QString FATelefonEdit;
    QString FAFaxEdit;
    QString FAEMailEdit;
    QString FAURLEdit;
    QString FAKontoinhaberEdit;
    QString FABLZEdit;
    QString FAKontoEdit;
    QString FABankbezeichnungEdit;
    QString FABICEdit;
    QString FAIBANEdit;
    QString FAOeffnungszeitenEdit;

    // Page "Sicherheit"
    bool AuthActiveCB = false;
    bool AuthActiveCBEnabled = true;
    QString AuthPasswordEdit;
    QString AuthFileFNEdit;

    // Page "Pers. Daten", "Unternehmen": the controls PDFirmaEdit … PDEmailEdit (Anschriftfelder)
    Anschrift Unternehmer;
    QString PDWIdNrEdit; // business identification number, filed from 2025

    // Page "Pers. Daten", "Datenlieferant": false = DatenLieferantRB1, true = DatenLieferantRB2
    bool DatenLieferantRB2 = false;
    Anschrift Datenlieferant; // DLNameEdit … DLEMailEdit

    // Page "Berater"
    bool BeraterUseCB = false;
    Anschrift Berater; // BeraterFirmaEdit … BeraterEMailEdit

    // Page "Proxy"
    bool ProxyUseCB = false;
    QString ProxyHostEdit;
    int ProxyPortEdit = 0;
    QString ProxyUserEdit;
    QString ProxyPassword1Edit;
    QString ProxyPassword2Edit;
    QString ProxyProtokollCombo = QStringLiteral("any"); // text of the selected item, empty: none

    // Page "Optionen"
    QString PfadFNEdit;
    QString PeriodeCombo; // text of the selected item, empty: none selected
    int JahrSE = 0;
    enum class Anmeldung { UStVA, DFV, SVZ };
    Anmeldung Art = Anmeldung::UStVA; // OptUStVARB / OptDFVRB / OptSVZRB
    bool OptSVZRBEnabled = true;
    QString OptSVZEdit = QStringLiteral("0,00"); // money field text, German format with two decimals
    bool OptSVZEditEnabled = true;
    bool K10CB = false;
    bool K22CB = false;
    bool K26CB = false;
    bool K29CB = false;
    bool K23CB = false;
    bool K10CBEnabled = true;
    bool K22CBEnabled = true;
    bool K26CBEnabled = true;
    bool K29CBEnabled = true;
    bool K23CBEnabled = true;
    QString Kz23_BegruendungEdit;
    // Kz70 (forms from 2025): the date of the switch from the small-business rule to regular taxation,
    // TT.MM.JJJJ. Part of this return like the flags, never kept in the settings file.
    QString Kz70Edit;
    bool Kz70EditEnabled = true;
    bool OptShowPDFCB = false;
    bool OptPDFDuplexCB = false;
    // The office collects the tax by direct debit (a SEPA mandate is given).
    bool OptLastschriftCB = false;
    // "Dauerfristverlängerung gewährt": an extension granted, also one filed elsewhere. The moment the box
    // was cleared counts as its withdrawal: an extension filed from this folder before then is over.
    bool OptDauerfristCB = false;
    QDateTime DauerfristWiderrufenAm;

    // The main window's size when it was last closed; 0: the form's own size.
    int FensterBreite = 0;
    int FensterHoehe = 0;

    // What the loaded ERiC library can do, set once after its start (no control shows it): why it cannot
    // send at all (a failed start, with number and text), and the data-kind versions it can check
    // ("UStVA_2025", …; empty when it does not list them).
    QString EricStartfehler;
    QStringList EricDatenartversionen;
    // Why the program cannot build the return from the figure file (a negative Kz37, an unknown code),
    // as the window last found it; empty when it can. Batch mode meets it at the transmission's step.
    QString AnmeldungFehler;

    // Number attached to the selected state / office, 0 when nothing is selected.
    int LandNummer() const
    {
        return FALandIndex >= 0 && FALandIndex < FALandListe.size() ? FALandListe[FALandIndex].Nummer : 0;
    }
    int FinanzamtNummer() const
    {
        return FAFinanzamtIndex >= 0 && FAFinanzamtIndex < FAFinanzamtListe.size()
            ? FAFinanzamtListe[FAFinanzamtIndex].Nummer
            : 0;
    }
    bool OptUStVARB() const { return Art == Anmeldung::UStVA; }
    bool OptDFVRB() const { return Art == Anmeldung::DFV; }
    bool OptSVZRB() const { return Art == Anmeldung::SVZ; }

    const Anschrift& AnschriftVon(Anschriftrolle aRolle) const
    {
        switch (aRolle) {
        case Anschriftrolle::Unternehmer: return Unternehmer;
        case Anschriftrolle::Datenlieferant: return Datenlieferant;
        case Anschriftrolle::Berater: break;
        }
        return Berater;
    }
    Anschrift& AnschriftVon(Anschriftrolle aRolle)
    {
        return const_cast<Anschrift&>(std::as_const(*this).AnschriftVon(aRolle));
    }
};
