#pragma once
// The printout of the return (UStVA) or of the DFV / SVZ application through the year's template.

#include "figures/Kenner.h"
#include "print/Bericht.h"

#include <QString>

#include <functional>

struct Felder;
struct Zahlungsauskunft;
class Dialoge;
class ProgrammLog;

// Where a filled report goes at the end of a printout: the preview (or the designer) in the window,
// a PDF file in batch mode.
class DruckAnzeige {
public:
    virtual ~DruckAnzeige();
    virtual bool LinkeStrgGedrueckt() = 0;
    virtual void ZeigeVorschau(Bericht& aBericht) = 0;
    virtual void ZeigeDesigner(Bericht& aBericht) = 0;
};

// Batch mode: the prepared report is written to a PDF file instead of being shown.
class PdfAusgabe : public DruckAnzeige {
public:
    explicit PdfAusgabe(QString aDatei) : mDatei(std::move(aDatei)) { }
    bool LinkeStrgGedrueckt() override { return false; }
    void ZeigeVorschau(Bericht& aBericht) override { aBericht.ExportierePDF(mDatei); }
    void ZeigeDesigner(Bericht& aBericht) override { aBericht.ExportierePDF(mDatei); }

private:
    QString mDatei;
};

// What a printout reads and talks to; the templates are found in the program folder.
struct DruckUmfeld {
    const Felder& felder;
    Dialoge& dialoge;
    ProgrammLog& log;
    KennerArray& kenner;
    DruckAnzeige& anzeige;
    QString programmordner;
};

// Handler of PrintUStVAAction: saves the settings through aSpeichern, asks for the paper and prints.
// Errors of a step (template, figure file, PDF) are raised as ElsterFehler.
void PrintUStVAActionExecute(Bericht& aBericht, DruckUmfeld& aUmfeld, const std::function<void()>& aSpeichern,
                             const Zahlungsauskunft* aZahlung = nullptr);

// Why the official pre-printed form cannot be chosen for the year aJahr (its template is made for
// blank paper only); empty when it can, or when there is no template at all (printing reports that).
QString OhneAmtlicheVorlage(const QString& aProgrammordner, int aJahr);

// False when a figure found no place on the form (each one reported through the error box). Printing
// onto the official form (Vorlage) with a template made for blank paper only raises ElsterFehler. With
// aZahlung, a printout on blank paper ends with a page of the due date and the payment.
bool DruckeUStVA(Bericht& aBericht, DruckUmfeld& aUmfeld, quint8 ZR, quint16 Jahr, bool UStVA, bool DFV, bool Vorlage,
                 const Zahlungsauskunft* aZahlung = nullptr);

// Appends that page: the lines of the due date and the payment, and the GiroCode when there is one.
void HaengeZahlungsseiteAn(Bericht& aBericht, const Zahlungsauskunft& aAuskunft, const QString& aUnterzeile);

// Batch mode: prints the return of the fields' year and period into aPdfDatei without any window;
// aVorlage: for the official pre-printed form (no form picture). Messages go through aDialoge;
// errors are raised as ElsterFehler and leave no PDF file behind (nor touch an existing one). False
// when an error was reported on the way (a figure without its place on the form).
bool DruckeUStVAalsPDF(const Felder& aFelder, Dialoge& aDialoge, ProgrammLog& aLog, const QString& aProgrammordner,
                       const QString& aPdfDatei, bool aVorlage, const Zahlungsauskunft* aZahlung = nullptr);

// Every variable named "K" plus two or three characters becomes 0. Kz70, a date, has the variable
// K70 where the year's form has it; it is set to the date, or to an empty text.
void ResetReportVars(Bericht& aBericht);

// The entrepreneur's address as lines, each ended by CR LF.
QString GetAbsenderAdr(const Felder& aFelder);
// Second form: three single-line texts, each already in single quotes.
void GetAbsenderAdr(const Felder& aFelder, QString& aZeile1, QString& aZeile2, QString& aZeile3);
// The advisor's address as lines, each ended by CR LF; logs before and after.
QString GetBeraterAdr(const Felder& aFelder, ProgrammLog& aLog);

// Eleven times the SVZ amount's whole euros (cents cut off, as Kz38 is sent), when the SVZ option is enabled
// and selected; else 0.
qint64 Sondervorauszahlung(const Felder& aFelder);

// A text in single quotes, as the template reads a text value.
QString Quotiert(const QString& aText);
// An amount as a decimal with four places and "." as decimal point.
QString VierStellen(Waehrung aWert);
