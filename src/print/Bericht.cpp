#include "print/Bericht.h"

#include "figures/Waehrung.h"
#include "basis/ElsterFehler.h"
#include "print/Texte.h"
#include "basis/Datei.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString Schriftart = QStringLiteral("DejaVu Sans");

struct Fehlerhaft {
    QString Grund;
};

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
    const QStringList teile =
        a.value(QStringLiteral("ausrichtung")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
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

QRectF LiesRechteck(const QXmlStreamAttributes& a)
{
    return QRectF(Zahl(a, QStringLiteral("x"), 0), Zahl(a, QStringLiteral("y"), 0), Zahl(a, QStringLiteral("b"), 0),
                  Zahl(a, QStringLiteral("h"), 0));
}

// Digits in groups of three with "." between, as German forms print amounts.
QString MitTausendern(QString aZiffern)
{
    const bool negativ = aZiffern.startsWith(QLatin1Char('-'));
    if (negativ)
        aZiffern.remove(0, 1);
    for (qsizetype i = aZiffern.size() - 3; i > 0; i -= 3)
        aZiffern.insert(i, QLatin1Char('.'));
    return negativ ? QStringLiteral("-") + aZiffern : aZiffern;
}

QString Zahltext(double aWert) { return QString::number(aWert, 'g', 10); }

// Qt 6.4 cannot set the PDF keywords, so they are added to the document information dictionary
// afterwards; every cross-reference offset behind the insertion moves by its length.
QByteArray MitSchluesselwoertern(const QByteArray& aPdf, const QString& aSchluesselwoerter)
{
    const qsizetype producer = aPdf.indexOf("/Producer ");
    const qsizetype xref = aPdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = aPdf.lastIndexOf("startxref\n");
    if (producer < 0 || xref < producer || startxref < xref)
        return aPdf;
    QByteArray eintrag = "/Keywords <FEFF";
    for (const QChar c : aSchluesselwoerter)
        eintrag += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    eintrag += ">\n";
    const qsizetype delta = eintrag.size();

    QByteArray aus = aPdf.left(producer) + eintrag + aPdf.mid(producer, xref + 1 - producer);
    // The table: "xref", one subsection header "0 N", then 20-byte entries.
    qsizetype pos = xref + 1;
    const qsizetype kopfEnde = aPdf.indexOf('\n', aPdf.indexOf('\n', pos) + 1);
    aus += aPdf.mid(pos, kopfEnde + 1 - pos);
    pos = kopfEnde + 1;
    static const QRegularExpression eintragMuster(QStringLiteral("^(\\d{10}) (\\d{5}) n"));
    while (pos + 20 <= startxref) {
        const QByteArray zeile = aPdf.mid(pos, 20);
        const auto treffer = eintragMuster.match(QString::fromLatin1(zeile));
        if (treffer.hasMatch()) {
            qint64 offset = treffer.captured(1).toLongLong();
            if (offset > producer)
                offset += delta;
            aus += QByteArray::number(offset).rightJustified(10, '0') + zeile.mid(10);
        } else {
            aus += zeile;
        }
        pos += 20;
    }
    aus += aPdf.mid(pos, startxref + 10 - pos);
    const qsizetype zahlEnde = aPdf.indexOf('\n', startxref + 10);
    aus += QByteArray::number(aPdf.mid(startxref + 10, zahlEnde - startxref - 10).trimmed().toLongLong() + delta);
    aus += aPdf.mid(zahlEnde);
    return aus;
}

BerichtGrafik LiesGrafik(QXmlStreamReader& xml, bool& aBekannt)
{
    const auto g = xml.attributes();
    BerichtGrafik grafik;
    aBekannt = true;
    grafik.StaerkeMm = Zahl(g, QStringLiteral("staerke"), 0.2);
    if (g.hasAttribute(QStringLiteral("fuellung")))
        grafik.Fuellung = QColor(g.value(QStringLiteral("fuellung")).toString());
    if (xml.name() == QStringLiteral("Linie")) {
        grafik.Typ = BerichtGrafik::Art::Linie;
        grafik.Mm = QRectF(QPointF(Zahl(g, QStringLiteral("x1"), 0), Zahl(g, QStringLiteral("y1"), 0)),
                           QPointF(Zahl(g, QStringLiteral("x2"), 0), Zahl(g, QStringLiteral("y2"), 0)));
        xml.skipCurrentElement();
    } else if (xml.name() == QStringLiteral("Rahmen")) {
        grafik.Typ = BerichtGrafik::Art::Rahmen;
        grafik.Mm = LiesRechteck(g);
        xml.skipCurrentElement();
    } else if (xml.name() == QStringLiteral("Beschriftung")) {
        grafik.Typ = BerichtGrafik::Art::Beschriftung;
        grafik.Mm = LiesRechteck(g);
        grafik.StaerkeMm = Zahl(g, QStringLiteral("staerke"), 0);
        grafik.Pt = Zahl(g, QStringLiteral("pt"), 8);
        grafik.Fett = JaNein(g, QStringLiteral("fett"), false);
        grafik.Ausrichtung = LiesAusrichtung(g);
        grafik.Text = xml.readElementText();
    } else {
        aBekannt = false;
        xml.skipCurrentElement();
    }
    return grafik;
}

BerichtFeld LiesFeld(QXmlStreamReader& xml)
{
    const auto f = xml.attributes();
    BerichtFeld feld;
    feld.Variable = f.value(QStringLiteral("variable")).toString();
    feld.Mm = LiesRechteck(f);
    feld.Format = f.value(QStringLiteral("format")).toString();
    feld.Gleich = f.value(QStringLiteral("gleich")).toString();
    feld.Teiler = int(Zahl(f, QStringLiteral("teiler"), 1));
    if (feld.Teiler < 1)
        throw Fehlerhaft{TexteDruck::UngueltigeZahl(QStringLiteral("teiler"), f.value(QStringLiteral("teiler")).toString())};
    feld.Pt = Zahl(f, QStringLiteral("pt"), 10);
    feld.Fett = JaNein(f, QStringLiteral("fett"), false);
    feld.Ausrichtung = LiesAusrichtung(f);
    xml.skipCurrentElement();
    return feld;
}

BerichtSeite LiesSeite(QXmlStreamReader& xml)
{
    const auto a = xml.attributes();
    BerichtSeite seite;
    seite.Name = a.value(QStringLiteral("name")).toString();
    seite.GroesseMm = QSizeF(Zahl(a, QStringLiteral("breite"), 210), Zahl(a, QStringLiteral("hoehe"), 297));
    seite.RandMm = Zahl(a, QStringLiteral("rand"), 0);
    seite.Sichtbar = JaNein(a, QStringLiteral("sichtbar"), true);
    seite.HintergrundDrucken = JaNein(a, QStringLiteral("hintergrund"), true);
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("Hintergrund")) {
            while (xml.readNextStartElement()) {
                bool bekannt = false;
                const BerichtGrafik grafik = LiesGrafik(xml, bekannt);
                if (bekannt)
                    seite.Hintergrund.append(grafik);
            }
        } else if (xml.name() == QStringLiteral("Feld")) {
            seite.Felder.append(LiesFeld(xml));
        } else {
            xml.skipCurrentElement();
        }
    }
    return seite;
}
} // namespace

QString VorlagenPfad(const QString& aProgrammordner, int aJahr)
{
    return QDir::cleanPath(aProgrammordner + QStringLiteral("/Vorlagen/") + QString::number(aJahr)
                           + QStringLiteral(".FR3"));
}

void Bericht::LadeVorlage(const QString& aDatei)
{
    const QString anzeige = QDir::toNativeSeparators(aDatei);
    QFile datei(aDatei);
    if (!QFileInfo(aDatei).isFile())
        throw ElsterFehler(TexteDruck::VorlageFehlt(anzeige));
    if (!datei.open(QIODevice::ReadOnly))
        throw ElsterFehler(TexteDruck::VorlageUnlesbar(anzeige, datei.errorString()));
    LadeVorlageText(datei.readAll(), aDatei);
}

void Bericht::LadeVorlageText(const QByteArray& aText, const QString& aQuelle)
{
    QList<BerichtVariable> variablen;
    QList<BerichtSeite> seiten;
    QXmlStreamReader xml(aText);
    try {
        if (!xml.readNextStartElement() || xml.name() != QStringLiteral("Bericht"))
            throw Fehlerhaft{xml.hasError() ? xml.errorString() : TexteDruck::FalschesWurzelelement};
        while (xml.readNextStartElement()) {
            if (xml.name() == QStringLiteral("Variable")) {
                const auto a = xml.attributes();
                variablen.append({a.value(QStringLiteral("name")).toString(), a.value(QStringLiteral("wert")).toString()});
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
    mVariablen = variablen;
    mSeiten = seiten;
    mVorbereitet.clear();
}

QByteArray Bericht::VorlageText() const
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Bericht"));
    for (const BerichtVariable& v : mVariablen) {
        xml.writeEmptyElement(QStringLiteral("Variable"));
        xml.writeAttribute(QStringLiteral("name"), v.Name);
        xml.writeAttribute(QStringLiteral("wert"), v.Wert);
    }
    const auto rechteck = [&xml](const QRectF& r) {
        xml.writeAttribute(QStringLiteral("x"), Zahltext(r.x()));
        xml.writeAttribute(QStringLiteral("y"), Zahltext(r.y()));
        xml.writeAttribute(QStringLiteral("b"), Zahltext(r.width()));
        xml.writeAttribute(QStringLiteral("h"), Zahltext(r.height()));
    };
    const auto ja = [](bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nein"); };
    const auto schrift = [&](double aPt, bool aFett, int aAusrichtung) {
        xml.writeAttribute(QStringLiteral("pt"), Zahltext(aPt));
        if (aFett)
            xml.writeAttribute(QStringLiteral("fett"), ja(true));
        if (!AusrichtungText(aAusrichtung).isEmpty())
            xml.writeAttribute(QStringLiteral("ausrichtung"), AusrichtungText(aAusrichtung));
    };
    for (const BerichtSeite& s : mSeiten) {
        xml.writeStartElement(QStringLiteral("Seite"));
        xml.writeAttribute(QStringLiteral("name"), s.Name);
        xml.writeAttribute(QStringLiteral("breite"), Zahltext(s.GroesseMm.width()));
        xml.writeAttribute(QStringLiteral("hoehe"), Zahltext(s.GroesseMm.height()));
        if (s.RandMm != 0)
            xml.writeAttribute(QStringLiteral("rand"), Zahltext(s.RandMm));
        xml.writeAttribute(QStringLiteral("sichtbar"), ja(s.Sichtbar));
        xml.writeAttribute(QStringLiteral("hintergrund"), ja(s.HintergrundDrucken));
        xml.writeStartElement(QStringLiteral("Hintergrund"));
        for (const BerichtGrafik& g : s.Hintergrund) {
            switch (g.Typ) {
            case BerichtGrafik::Art::Linie:
                xml.writeEmptyElement(QStringLiteral("Linie"));
                xml.writeAttribute(QStringLiteral("x1"), Zahltext(g.Mm.left()));
                xml.writeAttribute(QStringLiteral("y1"), Zahltext(g.Mm.top()));
                xml.writeAttribute(QStringLiteral("x2"), Zahltext(g.Mm.right()));
                xml.writeAttribute(QStringLiteral("y2"), Zahltext(g.Mm.bottom()));
                break;
            case BerichtGrafik::Art::Rahmen:
                xml.writeEmptyElement(QStringLiteral("Rahmen"));
                rechteck(g.Mm);
                break;
            case BerichtGrafik::Art::Beschriftung:
                xml.writeStartElement(QStringLiteral("Beschriftung"));
                rechteck(g.Mm);
                schrift(g.Pt, g.Fett, g.Ausrichtung);
                break;
            }
            xml.writeAttribute(QStringLiteral("staerke"), Zahltext(g.StaerkeMm));
            if (g.Fuellung.isValid())
                xml.writeAttribute(QStringLiteral("fuellung"), g.Fuellung.name());
            if (g.Typ == BerichtGrafik::Art::Beschriftung) {
                xml.writeCharacters(g.Text);
                xml.writeEndElement();
            }
        }
        xml.writeEndElement();
        for (const BerichtFeld& f : s.Felder) {
            xml.writeEmptyElement(QStringLiteral("Feld"));
            xml.writeAttribute(QStringLiteral("variable"), f.Variable);
            rechteck(f.Mm);
            if (!f.Format.isEmpty())
                xml.writeAttribute(QStringLiteral("format"), f.Format);
            if (!f.Gleich.isEmpty())
                xml.writeAttribute(QStringLiteral("gleich"), f.Gleich);
            if (f.Teiler != 1)
                xml.writeAttribute(QStringLiteral("teiler"), QString::number(f.Teiler));
            schrift(f.Pt, f.Fett, f.Ausrichtung);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

void Bericht::SpeichereVorlage(const QString& aDatei) const
{
    const QByteArray text = VorlageText();
    QString grund;
    if (!SpeichereDatei(aDatei, text, grund))
        throw ElsterFehler(TexteDruck::VorlageNichtGespeichert(QDir::toNativeSeparators(aDatei), grund));
}

int Bericht::FindeVariable(const QString& aName) const
{
    for (qsizetype i = 0; i < mVariablen.size(); ++i)
        if (mVariablen[i].Name == aName)
            return int(i);
    return -1;
}

void Bericht::SetzeVariable(int aIndex, const QString& aWert) { mVariablen[aIndex].Wert = aWert; }

bool Bericht::SetzeVariable(const QString& aName, const QString& aWert)
{
    const int i = FindeVariable(aName);
    if (i < 0)
        return false;
    SetzeVariable(i, aWert);
    return true;
}

QString Bericht::Variablenwert(const QString& aName) const
{
    const int i = FindeVariable(aName);
    return i < 0 ? QString() : mVariablen[i].Wert;
}

QString Bericht::Anzeigetext(const BerichtFeld& aFeld, const QString& aWert)
{
    QString text = aWert;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        text = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    std::optional<Waehrung> zahl = Waehrung::LiesDezimal(text, QLatin1Char('.'));
    if (zahl && aFeld.Teiler > 1)
        zahl = Waehrung::ausZehntausendstel(zahl->Zehntausendstel() / aFeld.Teiler);
    if (!aFeld.Gleich.isEmpty()) {
        const std::optional<Waehrung> gleich = Waehrung::LiesDezimal(aFeld.Gleich, QLatin1Char('.'));
        return zahl && gleich && *zahl == *gleich ? QStringLiteral("X") : QString();
    }
    if (zahl && aFeld.Format == QStringLiteral("euro"))
        return MitTausendern(zahl->AlsGanzeEuro());
    if (zahl && aFeld.Format == QStringLiteral("cent")) {
        const QString cent = zahl->AlsCent();
        const qsizetype punkt = cent.indexOf(QLatin1Char('.'));
        return MitTausendern(cent.left(punkt)) + QLatin1Char(',') + cent.mid(punkt + 1);
    }
    if (aFeld.Format == QStringLiteral("kreuz"))
        return zahl && zahl->Zehntausendstel() != 0 ? QStringLiteral("X") : QString();
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void Bericht::Vorbereiten()
{
    mVorbereitet.clear();
    for (const BerichtSeite& s : mSeiten) {
        if (!s.Sichtbar)
            continue;
        VorbereiteteSeite v;
        v.Name = s.Name;
        v.GroesseMm = s.GroesseMm;
        v.RandMm = s.RandMm;
        if (s.HintergrundDrucken)
            v.Hintergrund = s.Hintergrund;
        for (const BerichtFeld& f : s.Felder)
            v.Texte.append({f, Anzeigetext(f, Variablenwert(f.Variable))});
        mVorbereitet.append(v);
    }
}

void Bericht::ZeichneSeite(QPainter& aPainter, const VorbereiteteSeite& aSeite, double aPixelProMm)
{
    const double rand = aSeite.RandMm;
    const auto px = [aPixelProMm, rand](const QRectF& r) {
        return QRectF((r.x() + rand) * aPixelProMm, (r.y() + rand) * aPixelProMm, r.width() * aPixelProMm,
                      r.height() * aPixelProMm);
    };
    aPainter.save();
    for (const BerichtGrafik& g : aSeite.Hintergrund) {
        aPainter.setPen(g.StaerkeMm > 0 ? QPen(Qt::black, g.StaerkeMm * aPixelProMm) : QPen(Qt::NoPen));
        aPainter.setBrush(g.Fuellung.isValid() ? QBrush(g.Fuellung) : QBrush(Qt::NoBrush));
        switch (g.Typ) {
        case BerichtGrafik::Art::Linie:
            aPainter.drawLine(px(g.Mm).topLeft(), px(g.Mm).bottomRight());
            break;
        case BerichtGrafik::Art::Rahmen:
            aPainter.drawRect(px(g.Mm));
            break;
        case BerichtGrafik::Art::Beschriftung: {
            if (g.StaerkeMm > 0 || g.Fuellung.isValid())
                aPainter.drawRect(px(g.Mm));
            QFont schrift(Schriftart);
            schrift.setPointSizeF(g.Pt);
            schrift.setBold(g.Fett);
            aPainter.setFont(schrift);
            aPainter.setPen(Qt::black);
            aPainter.drawText(px(g.Mm), g.Ausrichtung | Qt::TextWordWrap, g.Text);
            break;
        }
        }
    }
    aPainter.setPen(Qt::black);
    for (const auto& [feld, text] : aSeite.Texte) {
        if (text.isEmpty())
            continue;
        QFont schrift(Schriftart);
        schrift.setPointSizeF(feld.Pt);
        schrift.setBold(feld.Fett);
        aPainter.setFont(schrift);
        aPainter.drawText(px(feld.Mm), feld.Ausrichtung, text);
    }
    aPainter.restore();
}

void Bericht::Zeichne(QPagedPaintDevice& aGeraet, QPainter& aPainter) const
{
    const double pixelProMm = aGeraet.logicalDpiX() / 25.4;
    for (qsizetype i = 0; i < mVorbereitet.size(); ++i) {
        if (i > 0) {
            // A printer refuses a new layout while printing; only a page of another size needs one.
            const QPageSize groesse(mVorbereitet[i].GroesseMm, QPageSize::Millimeter);
            if (!aGeraet.pageLayout().pageSize().isEquivalentTo(groesse))
                aGeraet.setPageSize(groesse);
            aGeraet.newPage();
        }
        ZeichneSeite(aPainter, mVorbereitet[i], pixelProMm);
    }
}

QByteArray Bericht::PdfDaten() const
{
    QByteArray daten;
    {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&puffer);
        pdf.setCreator(TexteDruck::PdfErsteller);
        pdf.setTitle(TexteDruck::AktionTitel);
        // Qt 6.4 offers the versions 1.4 and 1.6; the later one is used.
        pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        pdf.setResolution(600);
        if (!mVorbereitet.isEmpty())
            pdf.setPageSize(QPageSize(mVorbereitet.first().GroesseMm, QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        Zeichne(pdf, painter);
    }
    return MitSchluesselwoertern(daten, TexteDruck::PdfSchluesselwoerter);
}

void Bericht::ExportierePDF(const QString& aDatei) const
{
    const QByteArray daten = PdfDaten();
    QString grund;
    if (!SpeichereDatei(aDatei, daten, grund))
        throw ElsterFehler(TexteDruck::PdfNichtGeschrieben(QDir::toNativeSeparators(aDatei), grund));
}
