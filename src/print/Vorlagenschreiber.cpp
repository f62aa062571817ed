// The template writer: variables and pages as the .FR3 text the reader takes back (two blanks per
// level, LF, attributes left out where they hold their default). Qt's stream writer gives this form
// and its escaping; XMLDokument's CR LF form with standalone and &apos; would change every template
// the designer saves.

#include "print/Bericht.h"

#include "basis/Datei.h"
#include "basis/ElsterFehler.h"
#include "print/Texte.h"

#include <QDir>
#include <QXmlStreamWriter>

namespace {
QString Zahltext(double aWert)
{
    return QString::number(aWert, 'g', 10);
}

QString JaNein(bool aWert)
{
    return aWert ? QStringLiteral("ja") : QStringLiteral("nein");
}

QString AusrichtungText(int aAusrichtung)
{
    QStringList teile;
    if (aAusrichtung & Qt::AlignRight)
        teile << QStringLiteral("rechts");
    else if (aAusrichtung & Qt::AlignHCenter)
        teile << QStringLiteral("mitte");
    if (aAusrichtung & Qt::AlignTop)
        teile << QStringLiteral("oben");
    else if (aAusrichtung & Qt::AlignBottom)
        teile << QStringLiteral("unten");
    return teile.join(QLatin1Char(' '));
}

void SchreibeZahl(QXmlStreamWriter& xml, const QString& aName, double aWert)
{
    xml.writeAttribute(aName, Zahltext(aWert));
}

void SchreibeRechteck(QXmlStreamWriter& xml, const QRectF& aMm)
{
    SchreibeZahl(xml, QStringLiteral("x"), aMm.x());
    SchreibeZahl(xml, QStringLiteral("y"), aMm.y());
    SchreibeZahl(xml, QStringLiteral("b"), aMm.width());
    SchreibeZahl(xml, QStringLiteral("h"), aMm.height());
}

void SchreibeSchrift(QXmlStreamWriter& xml, double aPt, bool aFett, int aAusrichtung)
{
    SchreibeZahl(xml, QStringLiteral("pt"), aPt);
    if (aFett)
        xml.writeAttribute(QStringLiteral("fett"), JaNein(true));
    const QString ausrichtung = AusrichtungText(aAusrichtung);
    if (!ausrichtung.isEmpty())
        xml.writeAttribute(QStringLiteral("ausrichtung"), ausrichtung);
}

void SchreibeVariable(QXmlStreamWriter& xml, const BerichtVariable& aVariable)
{
    xml.writeEmptyElement(QStringLiteral("Variable"));
    xml.writeAttribute(QStringLiteral("name"), aVariable.Name);
    xml.writeAttribute(QStringLiteral("wert"), aVariable.Wert);
}

// Linie, Rahmen or Beschriftung; the outline and the filling come after the kind's own attributes.
void SchreibeGrafik(QXmlStreamWriter& xml, const BerichtGrafik& aGrafik)
{
    switch (aGrafik.Typ) {
    case BerichtGrafik::Art::Linie:
        xml.writeEmptyElement(QStringLiteral("Linie"));
        SchreibeZahl(xml, QStringLiteral("x1"), aGrafik.Mm.left());
        SchreibeZahl(xml, QStringLiteral("y1"), aGrafik.Mm.top());
        SchreibeZahl(xml, QStringLiteral("x2"), aGrafik.Mm.right());
        SchreibeZahl(xml, QStringLiteral("y2"), aGrafik.Mm.bottom());
        break;
    case BerichtGrafik::Art::Rahmen:
        xml.writeEmptyElement(QStringLiteral("Rahmen"));
        SchreibeRechteck(xml, aGrafik.Mm);
        break;
    case BerichtGrafik::Art::Beschriftung:
        xml.writeStartElement(QStringLiteral("Beschriftung"));
        SchreibeRechteck(xml, aGrafik.Mm);
        SchreibeSchrift(xml, aGrafik.Pt, aGrafik.Fett, aGrafik.Ausrichtung);
        break;
    }
    SchreibeZahl(xml, QStringLiteral("staerke"), aGrafik.StaerkeMm);
    if (aGrafik.Fuellung.isValid())
        xml.writeAttribute(QStringLiteral("fuellung"), aGrafik.Fuellung.name());
    if (aGrafik.Typ == BerichtGrafik::Art::Beschriftung) {
        xml.writeCharacters(aGrafik.Text);
        xml.writeEndElement();
    }
}

void SchreibeFeld(QXmlStreamWriter& xml, const BerichtFeld& aFeld)
{
    xml.writeEmptyElement(QStringLiteral("Feld"));
    xml.writeAttribute(QStringLiteral("variable"), aFeld.Variable);
    SchreibeRechteck(xml, aFeld.Mm);
    if (!aFeld.Format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), aFeld.Format);
    if (!aFeld.Gleich.isEmpty())
        xml.writeAttribute(QStringLiteral("gleich"), aFeld.Gleich);
    if (aFeld.Teiler != 1)
        xml.writeAttribute(QStringLiteral("teiler"), QString::number(aFeld.Teiler));
    SchreibeSchrift(xml, aFeld.Pt, aFeld.Fett, aFeld.Ausrichtung);
}

void SchreibeSeite(QXmlStreamWriter& xml, const BerichtSeite& aSeite)
{
    xml.writeStartElement(QStringLiteral("Seite"));
    xml.writeAttribute(QStringLiteral("name"), aSeite.Name);
    SchreibeZahl(xml, QStringLiteral("breite"), aSeite.GroesseMm.width());
    SchreibeZahl(xml, QStringLiteral("hoehe"), aSeite.GroesseMm.height());
    if (aSeite.RandMm != 0)
        SchreibeZahl(xml, QStringLiteral("rand"), aSeite.RandMm);
    xml.writeAttribute(QStringLiteral("sichtbar"), JaNein(aSeite.Sichtbar));
    xml.writeAttribute(QStringLiteral("hintergrund"), JaNein(aSeite.HintergrundDrucken));
    xml.writeStartElement(QStringLiteral("Hintergrund"));
    for (const BerichtGrafik& g : aSeite.Hintergrund)
        SchreibeGrafik(xml, g);
    xml.writeEndElement();
    for (const BerichtFeld& f : aSeite.Felder)
        SchreibeFeld(xml, f);
    xml.writeEndElement();
}
} // namespace

QByteArray Bericht::VorlageText() const
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Bericht"));
    if (!mAmtlicheVorlage)
        xml.writeAttribute(QStringLiteral("amtlicheVorlage"), QStringLiteral("nein"));
    for (const BerichtVariable& v : mVariablen)
        SchreibeVariable(xml, v);
    for (const BerichtSeite& s : mSeiten)
        SchreibeSeite(xml, s);
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

void Bericht::SpeichereVorlage(const QString& aDatei) const
{
    QString grund;
    if (!SpeichereDatei(aDatei, VorlageText(), grund))
        throw ElsterFehler(TexteDruck::VorlageNichtGespeichert(QDir::toNativeSeparators(aDatei), grund));
}
