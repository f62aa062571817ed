#include "settings/Elster_Utils.h"

#include "basis/ElsterFehler.h"
#include "settings/Texte.h"
#include "basis/Datei.h"

#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cctype>
#include <cstdint>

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

bool SchreibeRoh(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel,
                 const QString& aWert, const QString& aVerwuerfelung)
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

bool SchreibeString(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel,
                    const QString& aWert, const QString& aVerwuerfelung)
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
    return SchreibeRoh(aSpeicher, aAbschnitt, aSchluessel,
                       aWert ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), aVerwuerfelung);
}

bool SchreibeFloat(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, double aWert,
                   const QString& aVerwuerfelung)
{
    return SchreibeRoh(aSpeicher, aAbschnitt, aSchluessel, ExtendedHex(aWert), aVerwuerfelung);
}

// ---------------------------------------------------------------------------------------------
// 80-bit extended amounts, converted by hand: long double is 80 bits only on some compilers.

QString ExtendedHex(double aWert)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(aWert);
    const std::uint16_t vorzeichen = (bits >> 63) ? 0x8000 : 0;
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t bruch = bits & ((std::uint64_t(1) << 52) - 1);

    std::uint64_t mantisse = 0;
    int exponent15 = 0;
    if (exponent == 0x7FF) { // infinity and NaN
        exponent15 = 0x7FFF;
        mantisse = (std::uint64_t(1) << 63) | (bruch << 11);
    } else if (exponent == 0 && bruch == 0) {
        exponent15 = 0;
    } else if (exponent == 0) { // subnormal double: normal in the wider exponent range
        const int hoechstesBit = 63 - std::countl_zero(bruch);
        mantisse = bruch << (63 - hoechstesBit);
        exponent15 = hoechstesBit - 1074 + 16383;
    } else {
        exponent15 = exponent - 1023 + 16383;
        mantisse = (std::uint64_t(1) << 63) | (bruch << 11);
    }
    const std::uint16_t oben = std::uint16_t(exponent15) | vorzeichen;

    QByteArray bytes(10, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((mantisse >> (8 * i)) & 0xFF);
    bytes[8] = char(oben & 0xFF);
    bytes[9] = char(oben >> 8);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

namespace {

// aWert / 2^aStellen, rounded half to even.
std::uint64_t RundeRechts(std::uint64_t aWert, int aStellen)
{
    if (aStellen <= 0)
        return aWert;
    if (aStellen > 64)
        return 0;
    const std::uint64_t q = aStellen == 64 ? 0 : aWert >> aStellen;
    const std::uint64_t rest = aStellen == 64 ? aWert : aWert & ((std::uint64_t(1) << aStellen) - 1);
    const std::uint64_t halb = std::uint64_t(1) << (aStellen - 1);
    return (rest > halb || (rest == halb && (q & 1))) ? q + 1 : q;
}

} // namespace

std::optional<double> AusExtendedHex(const QString& aText)
{
    if (aText.size() < 20)
        return std::nullopt;
    const QByteArray hex = aText.left(20).toLatin1();
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(hex);

    std::uint64_t mantisse = 0;
    for (int i = 7; i >= 0; --i)
        mantisse = (mantisse << 8) | std::uint8_t(bytes[i]);
    const std::uint16_t oben = std::uint16_t(std::uint8_t(bytes[8]) | (std::uint8_t(bytes[9]) << 8));
    const std::uint64_t vorzeichen = (oben & 0x8000) ? (std::uint64_t(1) << 63) : 0;
    const int exponent15 = oben & 0x7FFF;

    const std::uint64_t unendlich = std::uint64_t(0x7FF) << 52;
    if (exponent15 == 0x7FFF) {
        const bool nan = (mantisse & ~(std::uint64_t(1) << 63)) != 0;
        return std::bit_cast<double>(vorzeichen | unendlich | (nan ? (std::uint64_t(1) << 51) : 0));
    }
    if (mantisse == 0)
        return std::bit_cast<double>(vorzeichen);

    // Value = mantisse * 2^(e - 63); bring the leading bit to position 63.
    int e = (exponent15 == 0 ? 1 : exponent15) - 16383;
    const int fuehrend = std::countl_zero(mantisse);
    mantisse <<= fuehrend;
    e -= fuehrend;

    std::uint64_t bits = 0;
    if (e >= -1022) {
        std::uint64_t q = RundeRechts(mantisse, 11);
        if (q == (std::uint64_t(1) << 53)) {
            q >>= 1;
            ++e;
        }
        if (e > 1023)
            return std::bit_cast<double>(vorzeichen | unendlich);
        bits = (std::uint64_t(e + 1023) << 52) | (q & ((std::uint64_t(1) << 52) - 1));
    } else {
        // Subnormal result in units of 2^-1074; rounding up to the smallest normal gives the same
        // bit pattern as that number.
        bits = RundeRechts(mantisse, -1011 - e);
    }
    return std::bit_cast<double>(vorzeichen | bits);
}

// ---------------------------------------------------------------------------------------------
// Password scrambling of older files

QString Verwuerfeln(const QString& aWert, const QString& aSchluessel)
{
    const QByteArray wert = aWert.toUtf8();
    const QByteArray schluessel = aSchluessel.toUtf8();
    QByteArray aus(wert.size(), '\0');
    for (qsizetype i = 0; i < wert.size(); ++i)
        aus[i] = char(wert[i] ^ schluessel[i % schluessel.size()]);
    return QString::fromLatin1(aus.toHex());
}

std::optional<QString> Entwuerfeln(const QString& aText, const QString& aSchluessel)
{
    if (aText.size() % 2 != 0)
        return std::nullopt;
    const QByteArray hex = aText.toLatin1();
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    QByteArray bytes = QByteArray::fromHex(hex);
    const QByteArray schluessel = aSchluessel.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ schluessel[i % schluessel.size()]);
    return QString::fromUtf8(bytes);
}

QString BetragAlsFeldtext(double aBetrag)
{
    QString text = QString::number(aBetrag, 'f', 2);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

double BetragAusFeldtext(const QString& aText)
{
    QString text = aText.trimmed();
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = text.toDouble(&ok);
    return ok ? wert : 0.0;
}
