#pragma once
// The XML tree component: a document of elements (name, ordered attributes, text value, ordered
// children) over pugixml, with a writer of its own that produces the one fixed text form ERiC and
// the export files get: prolog with standalone, two blanks per level, CR LF, the five entities.

#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

// Writing settings. The defaults are the ones every document of this program is written with.
struct XMLSchreibweise {
    bool Einruecken = true;    // one element per line, two blanks per level, CR LF
    bool Sonderzeichen = true; // the five characters " & ' < > as entities
    bool AlleKodieren = false; // every non-ASCII character as a numeric character reference
};

class XMLElement {
public:
    XMLElement() = default;
    bool istGueltig() const { return mKnoten != nullptr; }

    QString Name() const;
    // The text value: all text directly inside the element.
    QString Wert() const;
    // Replaces the text value; an empty value leaves the element without text.
    void SetzeWert(const QString& aWert);
    // Appended after the existing attributes.
    void FuegeAttributHinzu(const QString& aName, const QString& aWert);
    QString Attribut(const QString& aName) const;
    QList<std::pair<QString, QString>> Attribute() const;
    // Appended after the existing children.
    XMLElement FuegeKindHinzu(const QString& aName);
    // The first child element of that name, invalid when there is none.
    XMLElement Kind(const QString& aName) const;
    QList<XMLElement> Kinder() const;

private:
    friend class XMLDokument;
    explicit XMLElement(pugi::xml_node_struct* aKnoten) : mKnoten(aKnoten) { }
    pugi::xml_node_struct* mKnoten = nullptr; // owned by the document
};

class XMLDokument {
public:
    XMLDokument();
    ~XMLDokument();
    XMLDokument(const XMLDokument&) = delete;
    XMLDokument& operator=(const XMLDokument&) = delete;

    QString Version() const { return mVersion; }
    void SetzeVersion(const QString& aVersion) { mVersion = aVersion; }
    QString Encoding() const { return mEncoding; }
    void SetzeEncoding(const QString& aEncoding) { mEncoding = aEncoding; }
    // "no" unless a document read in says "yes".
    QString Standalone() const { return mStandalone; }

    const XMLSchreibweise& Schreibweise() const { return mSchreibweise; }
    void SetzeSchreibweise(const XMLSchreibweise& aSchreibweise) { mSchreibweise = aSchreibweise; }

    // Creates the root element with that name, or renames the existing one.
    XMLElement SetzeWurzel(const QString& aName);
    XMLElement Wurzel() const;
    // Makes a copy of aElement with everything below it (from this or another document) the root in
    // place of the old one; prolog and writing settings stay. Nothing changes for an invalid element.
    XMLElement SetzeWurzelAls(const XMLElement& aElement);

    QString AlsText() const;
    // Replaces the whole document by the one in aText. On a text that is no well-formed document
    // the result is false and the document stays as it was.
    bool LiesText(const QString& aText);
    // The text in the prolog's encoding, with a byte-order mark, written atomically. Raises
    // ElsterFehler when the file cannot be written.
    void SchreibeDatei(const QString& aPfad) const;

private:
    std::unique_ptr<pugi::xml_document> mDokument;
    QString mVersion = QStringLiteral("1.0");
    QString mEncoding = QStringLiteral("UTF-8");
    QString mStandalone = QStringLiteral("no");
    XMLSchreibweise mSchreibweise;
};
