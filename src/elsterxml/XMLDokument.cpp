#include "elsterxml/XMLDokument.h"

#include "elsterxml/Texte.h"
#include "basis/Datei.h"
#include "basis/ElsterFehler.h"

#include <QStringEncoder>

#include <pugixml.hpp>

namespace {
QString Q(const pugi::char_t* aText)
{
    return QString::fromUtf8(aText);
}

std::string U(const QString& aText)
{
    return aText.toStdString();
}

bool IstText(const pugi::xml_node& aKnoten)
{
    return aKnoten.type() == pugi::node_pcdata || aKnoten.type() == pugi::node_cdata;
}

QString TextVon(const pugi::xml_node& aKnoten)
{
    QString wert;
    for (const pugi::xml_node& k : aKnoten.children())
        if (IstText(k))
            wert += Q(k.value());
    return wert;
}

class Schreiber {
public:
    explicit Schreiber(const XMLSchreibweise& aWeise) : mWeise(aWeise) { }

    QString Kodiert(const QString& aText) const
    {
        QString ergebnis;
        ergebnis.reserve(aText.size());
        for (char32_t c : aText.toUcs4()) {
            if (mWeise.Sonderzeichen) {
                switch (c) {
                case U'"': ergebnis += QLatin1String("&quot;"); continue;
                case U'&': ergebnis += QLatin1String("&amp;"); continue;
                case U'\'': ergebnis += QLatin1String("&apos;"); continue;
                case U'<': ergebnis += QLatin1String("&lt;"); continue;
                case U'>': ergebnis += QLatin1String("&gt;"); continue;
                default: break;
                }
            }
            if (mWeise.AlleKodieren && c >= 0x80)
                ergebnis += QLatin1String("&#") + QString::number(quint32(c)) + QLatin1Char(';');
            else
                ergebnis += QString::fromUcs4(&c, 1);
        }
        return ergebnis;
    }

    void Element(const pugi::xml_node& aKnoten, int aEbene)
    {
        const QString einzug = mWeise.Einruecken ? QString(2 * aEbene, QLatin1Char(' ')) : QString();
        QString anfang = QLatin1Char('<') + Q(aKnoten.name());
        for (const pugi::xml_attribute& a : aKnoten.attributes())
            anfang += QLatin1Char(' ') + Q(a.name()) + QLatin1String("=\"") + Kodiert(Q(a.value())) + QLatin1Char('"');

        const QString wert = TextVon(aKnoten);
        const bool kinder =
            bool(aKnoten.find_child([](const pugi::xml_node& k) { return k.type() == pugi::node_element; }));
        const QString ende = QLatin1String("</") + Q(aKnoten.name()) + QLatin1Char('>');
        if (!kinder) {
            if (wert.isEmpty())
                Zeile(einzug + anfang + QLatin1String("/>"));
            else
                Zeile(einzug + anfang + QLatin1Char('>') + Kodiert(wert) + ende);
            return;
        }
        // Text beside child elements does not occur in ELSTER documents; kept on the start line.
        Zeile(einzug + anfang + QLatin1Char('>') + Kodiert(wert));
        for (const pugi::xml_node& k : aKnoten.children())
            if (k.type() == pugi::node_element)
                Element(k, aEbene + 1);
        Zeile(einzug + ende);
    }

    void Zeile(const QString& aZeile)
    {
        mText += aZeile;
        if (mWeise.Einruecken)
            mText += QLatin1String("\r\n");
    }

    QString mText;

private:
    const XMLSchreibweise& mWeise;
};
} // namespace

QString XMLElement::Name() const
{
    return mKnoten ? Q(pugi::xml_node(mKnoten).name()) : QString();
}

QString XMLElement::Wert() const
{
    return mKnoten ? TextVon(pugi::xml_node(mKnoten)) : QString();
}

void XMLElement::SetzeWert(const QString& aWert)
{
    pugi::xml_node knoten(mKnoten);
    for (pugi::xml_node k = knoten.first_child(); k;) {
        const pugi::xml_node naechster = k.next_sibling();
        if (IstText(k))
            knoten.remove_child(k);
        k = naechster;
    }
    if (!aWert.isEmpty())
        knoten.prepend_child(pugi::node_pcdata).set_value(U(aWert).c_str());
}

void XMLElement::FuegeAttributHinzu(const QString& aName, const QString& aWert)
{
    pugi::xml_node(mKnoten).append_attribute(U(aName).c_str()).set_value(U(aWert).c_str());
}

QString XMLElement::Attribut(const QString& aName) const
{
    return mKnoten ? Q(pugi::xml_node(mKnoten).attribute(U(aName).c_str()).value()) : QString();
}

QList<std::pair<QString, QString>> XMLElement::Attribute() const
{
    QList<std::pair<QString, QString>> liste;
    if (mKnoten)
        for (const pugi::xml_attribute& a : pugi::xml_node(mKnoten).attributes())
            liste.append({Q(a.name()), Q(a.value())});
    return liste;
}

XMLElement XMLElement::FuegeKindHinzu(const QString& aName)
{
    return XMLElement(pugi::xml_node(mKnoten).append_child(U(aName).c_str()).internal_object());
}

XMLElement XMLElement::Kind(const QString& aName) const
{
    if (!mKnoten)
        return XMLElement();
    return XMLElement(pugi::xml_node(mKnoten).child(U(aName).c_str()).internal_object());
}

QList<XMLElement> XMLElement::Kinder() const
{
    QList<XMLElement> liste;
    if (mKnoten)
        for (const pugi::xml_node& k : pugi::xml_node(mKnoten).children())
            if (k.type() == pugi::node_element)
                liste.append(XMLElement(k.internal_object()));
    return liste;
}

XMLDokument::XMLDokument() : mDokument(std::make_unique<pugi::xml_document>()) { }
XMLDokument::~XMLDokument() = default;

XMLElement XMLDokument::SetzeWurzel(const QString& aName)
{
    pugi::xml_node wurzel = mDokument->document_element();
    if (!wurzel)
        wurzel = mDokument->append_child(pugi::node_element);
    wurzel.set_name(U(aName).c_str());
    return XMLElement(wurzel.internal_object());
}

XMLElement XMLDokument::Wurzel() const
{
    return XMLElement(mDokument->document_element().internal_object());
}

XMLElement XMLDokument::SetzeWurzelAls(const XMLElement& aElement)
{
    if (!aElement.istGueltig())
        return XMLElement();
    // Copied before the old root goes: the element may lie below it.
    const pugi::xml_node alt = mDokument->document_element();
    const pugi::xml_node neu = mDokument->append_copy(pugi::xml_node(aElement.mKnoten));
    if (alt)
        mDokument->remove_child(alt);
    return XMLElement(neu.internal_object());
}

QString XMLDokument::AlsText() const
{
    Schreiber schreiber(mSchreibweise);
    schreiber.Zeile(QLatin1String("<?xml version=\"") + schreiber.Kodiert(mVersion) + QLatin1String("\" encoding=\"")
                    + schreiber.Kodiert(mEncoding) + QLatin1String("\" standalone=\"") + mStandalone
                    + QLatin1String("\"?>"));
    if (const pugi::xml_node wurzel = mDokument->document_element())
        schreiber.Element(wurzel, 0);
    return schreiber.mText;
}

bool XMLDokument::LiesText(const QString& aText)
{
    auto neu = std::make_unique<pugi::xml_document>();
    const QByteArray utf8 = aText.toUtf8();
    const pugi::xml_parse_result ergebnis = neu->load_buffer(
        utf8.constData(), size_t(utf8.size()), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!ergebnis || !neu->document_element())
        return false;

    QString version = QStringLiteral("1.0");
    QString encoding = QStringLiteral("UTF-8");
    QString standalone = QStringLiteral("no");
    for (pugi::xml_node k = neu->first_child(); k;) {
        const pugi::xml_node naechster = k.next_sibling();
        if (k.type() == pugi::node_declaration) {
            if (const pugi::xml_attribute a = k.attribute("version"))
                version = Q(a.value());
            if (const pugi::xml_attribute a = k.attribute("encoding"))
                encoding = Q(a.value());
            if (Q(k.attribute("standalone").value()) == QLatin1String("yes"))
                standalone = QStringLiteral("yes");
        }
        if (k.type() != pugi::node_element)
            neu->remove_child(k);
        k = naechster;
    }
    mDokument = std::move(neu);
    mVersion = version;
    mEncoding = encoding;
    mStandalone = standalone;
    return true;
}

void XMLDokument::SchreibeDatei(const QString& aPfad) const
{
    QStringEncoder encoder(mEncoding.toUtf8().constData(), QStringConverter::Flag::WriteBom);
    if (!encoder.isValid())
        encoder = QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    const QByteArray daten = encoder.encode(AlsText());

    QString grund;
    if (!SpeichereDatei(aPfad, daten, grund))
        throw ElsterFehler(TexteXML::DateiNichtSchreibbar.arg(aPfad, grund));
}
