#include "settings/Einstellungsspeicher.h"

#include "basis/Datei.h"
#include "basis/ElsterFehler.h"
#include "settings/Extended80.h"
#include "settings/Texte.h"
#include "settings/Verschleierung.h"

#include <QFile>
#include <QFileInfo>

// ---------------------------------------------------------------------------------------------
// XMLStorage

namespace {

const char* const Wurzel = "Configuration";

// Raw CR must survive the round trip, so the end-of-line normalisation of the parser stays off;
// a value of only blanks must survive too, hence ws_pcdata_single.
constexpr unsigned int ParseOptionen = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;

// The program's own paths are five elements deep. The writer indents and recurses per level, so a
// file nested far deeper would exhaust the stack and grow quadratically when saved back.
constexpr int MaxTiefe = 64;

bool ZuTief(const pugi::xml_node& aWurzel)
{
    int tiefe = 0;
    for (pugi::xml_node k = aWurzel.first_child(); k && k != aWurzel;) {
        if (k.first_child()) {
            k = k.first_child();
            if (++tiefe > MaxTiefe)
                return true;
            continue;
        }
        while (k != aWurzel && !k.next_sibling()) {
            k = k.parent();
            --tiefe;
        }
        if (k != aWurzel)
            k = k.next_sibling();
    }
    return false;
}

// The settings file keeps a text form of its own, byte for byte as earlier versions wrote it, so it is
// not written by XMLDokument (whose form is the one of the ERiC documents): no standalone in the prolog,
// only & < > as entities (and " in attributes), CR and the other control characters as references so
// that a value survives a reader's line-end handling, text beside child elements dropped.
QByteArray Maskiert(const char* aText, bool aAttribut)
{
    QByteArray aus;
    for (const char* p = aText; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case '&': aus += "&amp;"; break;
        case '<': aus += "&lt;"; break;
        case '>': aus += "&gt;"; break;
        case '"': aus += aAttribut ? "&quot;" : "\""; break;
        case '\r': aus += "&#13;"; break; // a reader would turn a raw CR LF into LF
        case '\n': aus += aAttribut ? "&#10;" : "\n"; break;
        case '\t': aus += aAttribut ? "&#9;" : "\t"; break;
        default:
            if (c < 0x20)
                aus += "&#" + QByteArray::number(c) + ';';
            else
                aus += static_cast<char>(c);
        }
    }
    return aus;
}

QByteArray TextVon(const pugi::xml_node& aKnoten)
{
    QByteArray text;
    for (const pugi::xml_node& k : aKnoten.children())
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata)
            text += k.value();
    return text;
}

void SchreibeElement(QByteArray& aAus, const pugi::xml_node& aKnoten, int aTiefe)
{
    const QByteArray einzug(aTiefe * 2, ' ');
    aAus += einzug + '<' + aKnoten.name();
    for (const pugi::xml_attribute& a : aKnoten.attributes())
        aAus += QByteArray(" ") + a.name() + "=\"" + Maskiert(a.value(), true) + '"';
    bool hatElemente = false;
    for (const pugi::xml_node& k : aKnoten.children())
        hatElemente = hatElemente || k.type() == pugi::node_element;
    if (hatElemente) {
        aAus += ">\r\n";
        for (const pugi::xml_node& k : aKnoten.children())
            if (k.type() == pugi::node_element)
                SchreibeElement(aAus, k, aTiefe + 1);
        aAus += einzug + "</" + aKnoten.name() + ">\r\n";
        return;
    }
    const QByteArray text = TextVon(aKnoten);
    if (text.isEmpty())
        aAus += "/>\r\n";
    else
        aAus += '>' + Maskiert(text.constData(), false) + "</" + aKnoten.name() + ">\r\n";
}

} // namespace

std::optional<QString> XMLStorage::Neuladen()
{
    mDokument.reset();
    mDefekt = false;
    const QFileInfo info(mDateiname);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    QByteArray daten;
    QString fehler;
    if (!LiesEingabedatei(mDateiname, daten, fehler)) {
        mDefekt = true;
        return TexteEinstellungen::NichtGeoeffnet(fehler);
    }
    if (daten.trimmed().isEmpty())
        return std::nullopt;
    const pugi::xml_parse_result ergebnis =
        mDokument.load_buffer(daten.constData(), size_t(daten.size()), ParseOptionen, pugi::encoding_auto);
    QString grund;
    if (!ergebnis)
        grund = TexteEinstellungen::XmlFehler(QString::fromUtf8(ergebnis.description()), ergebnis.offset);
    else if (qstrcmp(mDokument.document_element().name(), Wurzel) != 0)
        grund = TexteEinstellungen::FalscheWurzel;
    else if (ZuTief(mDokument))
        grund = TexteEinstellungen::ZuTiefVerschachtelt;
    if (grund.isEmpty())
        return std::nullopt;
    mDokument.reset();
    mDefekt = true;
    return grund;
}

std::optional<QString> XMLStorage::Wert(const QStringList& aPfad) const
{
    pugi::xml_node k = mDokument.child(Wurzel);
    for (const QString& schritt : aPfad) {
        if (!k)
            break;
        k = k.child(XmlName(schritt).toUtf8().constData());
    }
    if (!k)
        return std::nullopt;
    return QString::fromUtf8(TextVon(k));
}

void XMLStorage::SetzeWert(const QStringList& aPfad, const QString& aWert)
{
    pugi::xml_node k = mDokument.child(Wurzel);
    if (!k)
        k = mDokument.append_child(Wurzel);
    for (const QString& schritt : aPfad) {
        const QByteArray name = XmlName(schritt).toUtf8();
        pugi::xml_node kind = k.child(name.constData());
        k = kind ? kind : k.append_child(name.constData());
    }
    for (pugi::xml_node t = k.first_child(); t;) {
        const pugi::xml_node naechster = t.next_sibling();
        if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata)
            k.remove_child(t);
        t = naechster;
    }
    if (!aWert.isEmpty())
        k.append_child(pugi::node_pcdata).set_value(aWert.toUtf8().constData());
    if (!mAufschieben)
        Speichern();
}

QByteArray XMLStorage::Text() const
{
    QByteArray aus = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const pugi::xml_node wurzel = mDokument.child(Wurzel);
    if (wurzel)
        SchreibeElement(aus, wurzel, 0);
    else
        aus += QByteArray("<") + Wurzel + "/>\r\n";
    return aus;
}

void XMLStorage::LegeDefekteDateiBeiseite()
{
    if (QFile::exists(mDateiname)) {
        const QString basis = mDateiname + QStringLiteral(".defekt");
        QString ziel = basis;
        for (int n = 1; QFile::exists(ziel); ++n)
            ziel = basis + QLatin1Char('.') + QString::number(n);
        if (!QFile::rename(mDateiname, ziel))
            throw ElsterFehler(TexteEinstellungen::BeiseiteLegenFehlgeschlagen(mDateiname, ziel));
        mBeiseiteGelegt = ziel;
    }
    mDefekt = false;
}

void XMLStorage::Speichern()
{
    if (mDefekt)
        LegeDefekteDateiBeiseite();
    QString grund;
    if (!SpeichereDatei(mDateiname, Text(), grund))
        throw ElsterFehler(TexteEinstellungen::SpeichernFehlgeschlagen(mDateiname, grund));
}

QString XmlName(const QString& aName)
{
    QString name = aName;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool erlaubt = c.isLetter() || c == QLatin1Char('_')
            || (i > 0 && (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')));
        if (!erlaubt)
            name[i] = QLatin1Char('_');
    }
    return name;
}

// ---------------------------------------------------------------------------------------------
// Typed access

QStringList Abschnitt::Pfad(const QString& aSchluessel) const
{
    return {QStringLiteral("Einstellungen"), QStringLiteral("Setup"), Name, aSchluessel};
}

Abschnitt OeffneAbschnitt(XMLStorage& aSpeicher, const QString& aAbschnitt)
{
    return {&aSpeicher, aAbschnitt};
}

namespace {

std::optional<QString> LeseRoh(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel,
                               const QString& aVerwuerfelung)
{
    std::optional<QString> roh = aSpeicher.Wert(OeffneAbschnitt(aSpeicher, aAbschnitt).Pfad(aSchluessel));
    if (roh && !aVerwuerfelung.isEmpty())
        return Entwuerfeln(*roh, aVerwuerfelung);
    return roh;
}

bool SchreibeRoh(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, const QString& aWert,
                 const QString& aVerwuerfelung)
{
    aSpeicher.SetzeWert(OeffneAbschnitt(aSpeicher, aAbschnitt).Pfad(aSchluessel),
                        aVerwuerfelung.isEmpty() ? aWert : Verwuerfeln(aWert, aVerwuerfelung));
    return true;
}

} // namespace

QString LeseString(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel,
                   const QString& aVorgabe, const QString& aVerwuerfelung)
{
    return LeseRoh(aSpeicher, aAbschnitt, aSchluessel, aVerwuerfelung).value_or(aVorgabe);
}

int LeseInteger(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, int aVorgabe,
                const QString& aVerwuerfelung)
{
    const std::optional<QString> roh = LeseRoh(aSpeicher, aAbschnitt, aSchluessel, aVerwuerfelung);
    if (!roh)
        return aVorgabe;
    bool ok = false;
    const int wert = roh->toInt(&ok);
    return ok ? wert : -1;
}

bool LeseBoolean(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, bool aVorgabe,
                 const QString& aVerwuerfelung)
{
    const std::optional<QString> roh = LeseRoh(aSpeicher, aAbschnitt, aSchluessel, aVerwuerfelung);
    if (!roh)
        return aVorgabe;
    const QString t = roh->toUpper();
    if (t == u"TRUE" || t == u"YES" || t == u"Y")
        return true;
    if (t == u"FALSE" || t == u"NO" || t == u"N")
        return false;
    return aVorgabe;
}

double LeseFloat(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, double aVorgabe,
                 const QString& aVerwuerfelung)
{
    const std::optional<QString> roh = LeseRoh(aSpeicher, aAbschnitt, aSchluessel, aVerwuerfelung);
    if (!roh)
        return aVorgabe;
    return AusExtendedHex(*roh).value_or(aVorgabe);
}

bool SchreibeString(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, const QString& aWert,
                    const QString& aVerwuerfelung)
{
    return SchreibeRoh(aSpeicher, aAbschnitt, aSchluessel, aWert, aVerwuerfelung);
}

bool SchreibeInteger(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, int aWert,
                     const QString& aVerwuerfelung)
{
    return SchreibeRoh(aSpeicher, aAbschnitt, aSchluessel, QString::number(aWert), aVerwuerfelung);
}

bool SchreibeBoolean(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, bool aWert,
                     const QString& aVerwuerfelung)
{
    return SchreibeRoh(aSpeicher, aAbschnitt, aSchluessel, aWert ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                       aVerwuerfelung);
}

bool SchreibeFloat(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, double aWert,
                   const QString& aVerwuerfelung)
{
    return SchreibeRoh(aSpeicher, aAbschnitt, aSchluessel, ExtendedHex(aWert), aVerwuerfelung);
}
