// The template reader: a .FR3 file into variables and pages. The whole file is read before anything
// of the report changes, so a broken file leaves the report as it was.

#include "print/Bericht.h"

#include "basis/Datei.h"
#include "basis/ElsterFehler.h"
#include "print/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <optional>

namespace {
struct Fehlerhaft {
    QString Grund;
};

QString Text(const QXmlStreamAttributes& a, const QString& aName)
{
    return a.value(aName).toString();
}

double Zahl(const QXmlStreamAttributes& a, const QString& aName, double aVorgabe)
{
    if (!a.hasAttribute(aName))
        return aVorgabe;
    bool ok = false;
    const QString text = a.value(aName).toString();
    const double wert = text.toDouble(&ok);
    if (!ok)
        throw Fehlerhaft{TexteDruck::UngueltigeZahl(aName, text)};
    return wert;
}

bool JaNein(const QXmlStreamAttributes& a, const QString& aName, bool aVorgabe)
{
    if (!a.hasAttribute(aName))
        return aVorgabe;
    return a.value(aName) == QStringLiteral("ja");
}

int LiesAusrichtung(const QXmlStreamAttributes& a)
{
    int waagerecht = Qt::AlignLeft;
    int senkrecht = Qt::AlignVCenter;
    const QStringList teile = Text(a, QStringLiteral("ausrichtung")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& t : teile) {
        if (t == QStringLiteral("rechts"))
            waagerecht = Qt::AlignRight;
        else if (t == QStringLiteral("mitte"))
            waagerecht = Qt::AlignHCenter;
        else if (t == QStringLiteral("oben"))
            senkrecht = Qt::AlignTop;
        else if (t == QStringLiteral("unten"))
            senkrecht = Qt::AlignBottom;
    }
    return waagerecht | senkrecht;
}

// Size, weight and alignment of a caption or a box.
template<typename T> void LiesSchrift(const QXmlStreamAttributes& a, double aVorgabePt, T& aZiel)
{
    aZiel.Pt = Zahl(a, QStringLiteral("pt"), aVorgabePt);
    aZiel.Fett = JaNein(a, QStringLiteral("fett"), false);
    aZiel.Ausrichtung = LiesAusrichtung(a);
}

QRectF LiesRechteck(const QXmlStreamAttributes& a)
{
    return QRectF(Zahl(a, QStringLiteral("x"), 0), Zahl(a, QStringLiteral("y"), 0), Zahl(a, QStringLiteral("b"), 0),
                  Zahl(a, QStringLiteral("h"), 0));
}

// None for an element of the background the program does not know; it is skipped.
std::optional<BerichtGrafik> LiesGrafik(QXmlStreamReader& xml)
{
    const auto g = xml.attributes();
    BerichtGrafik grafik;
    grafik.StaerkeMm = Zahl(g, QStringLiteral("staerke"), 0.2);
    if (g.hasAttribute(QStringLiteral("fuellung")))
        grafik.Fuellung = QColor(Text(g, QStringLiteral("fuellung")));
    if (xml.name() == QStringLiteral("Beschriftung")) {
        grafik.Typ = BerichtGrafik::Art::Beschriftung;
        grafik.Mm = LiesRechteck(g);
        grafik.StaerkeMm = Zahl(g, QStringLiteral("staerke"), 0);
        LiesSchrift(g, 8, grafik);
        grafik.Text = xml.readElementText();
        return grafik;
    }
    std::optional<BerichtGrafik> ergebnis;
    if (xml.name() == QStringLiteral("Linie")) {
        grafik.Typ = BerichtGrafik::Art::Linie;
        grafik.Mm = QRectF(QPointF(Zahl(g, QStringLiteral("x1"), 0), Zahl(g, QStringLiteral("y1"), 0)),
                           QPointF(Zahl(g, QStringLiteral("x2"), 0), Zahl(g, QStringLiteral("y2"), 0)));
        ergebnis = grafik;
    } else if (xml.name() == QStringLiteral("Rahmen")) {
        grafik.Typ = BerichtGrafik::Art::Rahmen;
        grafik.Mm = LiesRechteck(g);
        ergebnis = grafik;
    }
    xml.skipCurrentElement();
    return ergebnis;
}

BerichtFeld LiesFeld(const QXmlStreamAttributes& f)
{
    BerichtFeld feld;
    feld.Variable = Text(f, QStringLiteral("variable"));
    feld.Mm = LiesRechteck(f);
    feld.Format = Text(f, QStringLiteral("format"));
    feld.Gleich = Text(f, QStringLiteral("gleich"));
    feld.Teiler = int(Zahl(f, QStringLiteral("teiler"), 1));
    if (feld.Teiler < 1)
        throw Fehlerhaft{TexteDruck::UngueltigeZahl(QStringLiteral("teiler"), Text(f, QStringLiteral("teiler")))};
    LiesSchrift(f, 10, feld);
    return feld;
}

BerichtSeite LiesSeite(QXmlStreamReader& xml)
{
    const auto a = xml.attributes();
    BerichtSeite seite;
    seite.Name = Text(a, QStringLiteral("name"));
    seite.GroesseMm = QSizeF(Zahl(a, QStringLiteral("breite"), 210), Zahl(a, QStringLiteral("hoehe"), 297));
    seite.RandMm = Zahl(a, QStringLiteral("rand"), 0);
    seite.Sichtbar = JaNein(a, QStringLiteral("sichtbar"), true);
    seite.HintergrundDrucken = JaNein(a, QStringLiteral("hintergrund"), true);
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("Hintergrund")) {
            while (xml.readNextStartElement())
                if (const std::optional<BerichtGrafik> grafik = LiesGrafik(xml))
                    seite.Hintergrund.append(*grafik);
        } else if (xml.name() == QStringLiteral("Feld")) {
            seite.Felder.append(LiesFeld(xml.attributes()));
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    return seite;
}
} // namespace

void Bericht::LadeVorlage(const QString& aDatei)
{
    const QString anzeige = QDir::toNativeSeparators(aDatei);
    if (!QFileInfo::exists(aDatei) && !QFileInfo(aDatei).isSymLink())
        throw ElsterFehler(TexteDruck::VorlageFehlt(anzeige));
    // Bounded and only a regular file: a FIFO or a device in the template's place never ends.
    QByteArray text;
    QString grund;
    if (!LiesEingabedatei(aDatei, text, grund))
        throw ElsterFehler(TexteDruck::VorlageUnlesbar(anzeige, grund));
    LadeVorlageText(text, aDatei);
}

void Bericht::LadeVorlageText(const QByteArray& aText, const QString& aQuelle)
{
    QList<BerichtVariable> variablen;
    QList<BerichtSeite> seiten;
    QString amtlich;
    QXmlStreamReader xml(aText);
    try {
        if (!xml.readNextStartElement() || xml.name() != QStringLiteral("Bericht"))
            throw Fehlerhaft{xml.hasError() ? xml.errorString() : TexteDruck::FalschesWurzelelement};
        amtlich = xml.attributes().value(QStringLiteral("amtlicheVorlage")).toString();
        if (!amtlich.isEmpty() && amtlich != QStringLiteral("ja") && amtlich != QStringLiteral("nein"))
            throw Fehlerhaft{TexteDruck::UngueltigeZahl(QStringLiteral("amtlicheVorlage"), amtlich)};
        while (xml.readNextStartElement()) {
            if (xml.name() == QStringLiteral("Variable")) {
                const auto a = xml.attributes();
                variablen.append({Text(a, QStringLiteral("name")), Text(a, QStringLiteral("wert"))});
                xml.skipCurrentElement();
            } else if (xml.name() == QStringLiteral("Seite")) {
                seiten.append(LiesSeite(xml));
            } else {
                xml.skipCurrentElement();
            }
        }
        if (xml.hasError())
            throw Fehlerhaft{xml.errorString()};
        if (seiten.isEmpty())
            throw Fehlerhaft{TexteDruck::KeineSeite};
    } catch (const Fehlerhaft& f) {
        throw ElsterFehler(TexteDruck::VorlageFehlerhaft(QDir::toNativeSeparators(aQuelle), xml.lineNumber(), f.Grund));
    }
    mDatei = aQuelle;
    mAmtlicheVorlage = amtlich != QStringLiteral("nein");
    mVariablen = variablen;
    mSeiten = seiten;
    mVorbereitet.clear();
}
