#pragma once
// Our small report engine. A template (a .FR3 file, readable XML) holds named variables and pages;
// each page has a background picture of the form, printed only on blank paper, and text boxes at
// positions in millimetres bound to variables. Preparing turns the visible pages into prepared pages
// with their texts resolved; those are painted onto any paged device (PDF, printer, preview).
//
// Variable values are kept as the text they were set to: a text in single quotes prints without the
// quotes, anything else prints as it stands, and a box with a number format reads it as a number.
//
// Bericht.cpp holds the variables and the preparation, Vorlagenleser.cpp and Vorlagenschreiber.cpp the
// template file, Berichtszeichner.cpp the painting and the PDF.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

struct BerichtVariable {
    QString Name;
    QString Wert;
};

// One drawn part of the form picture.
struct BerichtGrafik {
    enum class Art { Linie, Rahmen, Beschriftung };
    Art Typ = Art::Linie;
    QRectF Mm;              // for a line: from the top left to the bottom right corner of Mm
    double StaerkeMm = 0.2; // pen width; 0 draws no outline
    QColor Fuellung;        // invalid: not filled
    QString Text;
    double Pt = 8;
    bool Fett = false;
    int Ausrichtung = 0; // Qt::Alignment flags
};

// A text box bound to a variable.
struct BerichtFeld {
    QString Variable;
    QRectF Mm;
    QString Format; // "text" (default), "euro", "cent", "kreuz"
    QString Gleich; // when set: "X" if the value equals this number, else nothing
    int Teiler = 1; // a number is divided by it before formatting (the SVZ box shows an eleventh)
    double Pt = 10;
    bool Fett = false;
    int Ausrichtung = 0;
};

// A QR code: its text, and the square it fills including its quiet zone.
struct BerichtCode {
    QRectF Mm;
    QString Text;
};

struct BerichtSeite {
    QString Name;
    QSizeF GroesseMm{210, 297};
    double RandMm = 0; // positions on the page count from this margin
    bool Sichtbar = true;
    bool HintergrundDrucken = true;
    QList<BerichtGrafik> Hintergrund;
    QList<BerichtFeld> Felder;
    QList<BerichtCode> Codes; // printed with the background; a page of the program's own, never in a template
};

struct VorbereiteteSeite {
    QString Name;
    QSizeF GroesseMm;
    double RandMm = 0;
    QList<BerichtGrafik> Hintergrund; // empty when the background is not printed
    QList<QPair<BerichtFeld, QString>> Texte;
    QList<BerichtCode> Codes;
};

class Bericht {
public:
    // Loads a template file; a missing or broken file raises ElsterFehler and leaves the report as
    // it was.
    void LadeVorlage(const QString& aDatei);
    // The same from template text (the designer); aQuelle names it in error messages.
    void LadeVorlageText(const QByteArray& aText, const QString& aQuelle);
    const QString& Vorlagendatei() const { return mDatei; }
    // Whether the template's boxes sit where that year's official pre-printed form has them, so that
    // it may print onto that form; a template made for blank paper only says amtlicheVorlage="nein".
    bool FuerAmtlicheVorlage() const { return mAmtlicheVorlage; }
    // The template as written to its file.
    QByteArray VorlageText() const;
    // Writes the template to its file, replacing it only when complete.
    void SpeichereVorlage(const QString& aDatei) const;

    const QList<BerichtVariable>& Variablen() const { return mVariablen; }
    // Position of the variable in the list, or -1.
    int FindeVariable(const QString& aName) const;
    void SetzeVariable(int aIndex, const QString& aWert);
    // Sets a variable known to the template; false when there is none of that name.
    bool SetzeVariable(const QString& aName, const QString& aWert);
    QString Variablenwert(const QString& aName) const;

    QList<BerichtSeite>& Seiten() { return mSeiten; }
    const QList<BerichtSeite>& Seiten() const { return mSeiten; }
    void SetzeSeiteSichtbar(int aIndex, bool aSichtbar) { mSeiten[aIndex].Sichtbar = aSichtbar; }
    void SetzeHintergrundDrucken(int aIndex, bool aDrucken) { mSeiten[aIndex].HintergrundDrucken = aDrucken; }

    void Vorbereiten();
    const QList<VorbereiteteSeite>& VorbereiteteSeiten() const { return mVorbereitet; }

    // The name a PDF of this printout is offered under (without folder); empty when none is known.
    const QString& PdfName() const { return mPdfName; }
    void SetzePdfName(const QString& aName) { mPdfName = aName; }

    // The text a box shows for a value.
    static QString Anzeigetext(const BerichtFeld& aFeld, const QString& aWert);

    // Paints one prepared page at the painter's origin, in the device's resolution.
    static void ZeichneSeite(QPainter& aPainter, const VorbereiteteSeite& aSeite, double aPixelProMm);
    // Paints every prepared page onto a paged device that the painter has already begun.
    void Zeichne(QPagedPaintDevice& aGeraet, QPainter& aPainter) const;

    // Writes the prepared pages as a PDF file. The file appears only when complete; an existing one
    // is replaced without asking.
    void ExportierePDF(const QString& aDatei) const;
    QByteArray PdfDaten() const;

private:
    QString mDatei;
    bool mAmtlicheVorlage = true;
    QString mPdfName;
    QList<BerichtVariable> mVariablen;
    QList<BerichtSeite> mSeiten;
    QList<VorbereiteteSeite> mVorbereitet;
};

// The template file of a tax year in the program folder.
QString VorlagenPfad(const QString& aProgrammordner, int aJahr);
