/*
 * Pruefe parses the bytes with pugixml, compares the root's name and its xmlns value, and passes
 * the root to Pruefer::PruefeElement. PruefeElement checks attributes and content, then recurses
 * into the children. For complex content, Wiederholt and Einmal explore every way the particle
 * tree can consume the list of child elements. Each way is a Stand: a position plus the Knoten
 * matched so far. A way that reaches the end of the list supplies the shape each child is checked
 * against, and every violation goes into the shared list fehler, so the check never stops at the
 * first one.
 */
#pragma once
// Shapes of XML answers and a check of an answer against its shape: the namespace of the root, element
// names and their order (sequence, choice, all, with occurrences), attributes and the simple types of
// values as patterns and lengths. Enough of XML Schema to hold the simulator's answers against the shapes
// the library documents; the shapes themselves are written by hand in Rueckgabeschemata.h.

#include <pugixml.hpp>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Gestalt {

// Used as a max in Typ or Teil to mean no upper bound; the length and occurrence checks test for
// it before comparing.
constexpr int Unbegrenzt = -1;

// A simple type: the whole value matches the pattern, its length in characters lies in [min, max].
struct Typ {
    // This default pattern, with min 0 and max Unbegrenzt, accepts any text, which is what Text
    // returns.
    QString muster = QStringLiteral(".*");
    int min = 0;
    int max = Unbegrenzt;
};
inline Typ Text()
{
    return {};
}
inline Typ Muster(const char* aMuster, int aMin = 0, int aMax = Unbegrenzt)
{
    return {QString::fromUtf8(aMuster), aMin, aMax};
}
inline Typ Laenge(int aMin, int aMax)
{
    return {QStringLiteral(".*"), aMin, aMax};
}
inline Typ Werte(std::initializer_list<const char*> aWerte)
{
    QStringList alternativen;
    for (const char* wert : aWerte)
        alternativen << QRegularExpression::escape(QString::fromUtf8(wert));
    // Each value is escaped, so a dot in it matches only a dot. The group keeps the anchors that
    // PruefeTyp adds around all alternatives, e.g. {"A","B.C"} gives (A|B\.C).
    return {QStringLiteral("(") + alternativen.join(QLatin1Char('|')) + QStringLiteral(")")};
}

struct Attribut {
    QString name;
    // A missing required attribute is reported; an optional one is type-checked only when it is
    // present.
    bool pflicht = false;
    Typ typ;
};

struct Knoten;

// A particle: an element or a group (sequence, choice, all) with its occurrences.
struct Teil {
    enum class Art { Element, Folge, Auswahl, Alle } art = Art::Element;
    // Set only when art is Element; groups leave it empty and use teile instead.
    std::shared_ptr<const Knoten> element;
    std::vector<Teil> teile;
    // Occurrence bounds used by Wiederholt, and max may be Unbegrenzt. For members of an Alle
    // group, only whether min is above zero is looked at.
    int min = 1;
    int max = 1;
};

// An element: simple content of a type, complex content of a particle, empty, or anything at all.
struct Knoten {
    QString name;
    // PruefeElement looks at einfach before inhalt. With neither set and beliebig false, the
    // element must have no child elements and no non-blank text.
    std::optional<Typ> einfach;
    std::optional<Teil> inhalt;
    std::vector<Attribut> attribute;
    // When true, only the attributes are checked and the content is skipped.
    bool beliebig = false;
};

inline Teil Element(Knoten aKnoten, int aMin, int aMax)
{
    Teil t;
    // Shared ownership lets the Teil be copied into groups, while Stand entries keep raw pointers
    // to the same Knoten.
    t.element = std::make_shared<const Knoten>(std::move(aKnoten));
    t.min = aMin;
    t.max = aMax;
    return t;
}
// An element with a value of aTyp.
inline Teil Wert(const char* aName, Typ aTyp, int aMin = 1, int aMax = 1, std::vector<Attribut> aAttribute = {})
{
    return Element({QString::fromUtf8(aName), aTyp, std::nullopt, std::move(aAttribute), false}, aMin, aMax);
}
// An element with child elements.
inline Teil Komplex(const char* aName, Teil aInhalt, int aMin = 1, int aMax = 1, std::vector<Attribut> aAttribute = {})
{
    return Element({QString::fromUtf8(aName), std::nullopt, std::move(aInhalt), std::move(aAttribute), false}, aMin,
                   aMax);
}
// An element whose content the schema leaves open (xs:any).
inline Teil Beliebig(const char* aName, int aMin = 1, int aMax = 1)
{
    return Element({QString::fromUtf8(aName), std::nullopt, std::nullopt, {}, true}, aMin, aMax);
}
inline Teil Gruppe(Teil::Art aArt, std::vector<Teil> aTeile, int aMin, int aMax)
{
    Teil t;
    t.art = aArt;
    t.teile = std::move(aTeile);
    t.min = aMin;
    t.max = aMax;
    return t;
}
inline Teil Folge(std::vector<Teil> aTeile, int aMin = 1, int aMax = 1)
{
    return Gruppe(Teil::Art::Folge, std::move(aTeile), aMin, aMax);
}
inline Teil Auswahl(std::vector<Teil> aTeile, int aMin = 1, int aMax = 1)
{
    return Gruppe(Teil::Art::Auswahl, std::move(aTeile), aMin, aMax);
}
inline Teil Alle(std::vector<Teil> aTeile)
{
    // An all-group always occurs exactly once.
    return Gruppe(Teil::Art::Alle, std::move(aTeile), 1, 1);
}

// A document: the namespace its root declares and the root element.
struct Schema {
    // Compared with the root's plain xmlns attribute; an absent attribute reads as empty.
    QString namensraum;
    // Must be an Element particle, because Pruefe dereferences its element directly.
    Teil wurzel;
};

namespace detail {

using Zuordnung = std::vector<const Knoten*>;
// A partial match: pos is the index of the next unconsumed child, and zuordnung holds one Knoten
// per consumed child, in order, so a full match gives each child its shape by index.
struct Stand {
    size_t pos;
    Zuordnung zuordnung;
};

inline QString Name(const pugi::xml_node& aKnoten)
{
    return QString::fromUtf8(aKnoten.name());
}

class Pruefer {
public:
    // Collects one message per violation across the whole recursion; Pruefe returns it as is.
    QStringList fehler;

    void PruefeTyp(const Typ& aTyp, const QString& aWert, const QString& aPfad)
    {
        // \A and \z anchor the pattern to the whole value, and the non-capturing group keeps an
        // alternation such as a|b inside the anchors.
        const QRegularExpression muster(QStringLiteral("\\A(?:") + aTyp.muster + QStringLiteral(")\\z"),
                                        QRegularExpression::UseUnicodePropertiesOption);
        if (!muster.isValid())
            fehler << aPfad + QStringLiteral(": Muster ungültig: ") + aTyp.muster;
        else if (!muster.match(aWert).hasMatch())
            fehler << aPfad + QStringLiteral(": Wert \"") + aWert + QStringLiteral("\" passt nicht zu ") + aTyp.muster;
        // Counts code points, so a character outside the Basic Multilingual Plane counts once
        // although QString stores it as two UTF-16 units. The length is checked even when the
        // pattern failed.
        const int laenge = int(aWert.toUcs4().size());
        if (laenge < aTyp.min || (aTyp.max != Unbegrenzt && laenge > aTyp.max))
            fehler << aPfad + QStringLiteral(": Länge ") + QString::number(laenge) + QStringLiteral(" außerhalb von ")
                    + QString::number(aTyp.min) + QStringLiteral("..") + QString::number(aTyp.max);
    }

    void PruefeElement(const pugi::xml_node& aElement, const Knoten& aKnoten, const QString& aPfad, bool aWurzel)
    {
        // A prefixed name is reported because only the document's default namespace is expected.
        if (std::strchr(aElement.name(), ':'))
            fehler << aPfad + QStringLiteral(": Präfix im Namen, erwartet ist der Namensraum des Dokuments");
        for (const pugi::xml_attribute& a : aElement.attributes()) {
            const QString name = QString::fromUtf8(a.name());
            // The root's default namespace is compared in Pruefe, so it is skipped here; on any
            // other element, and in prefixed form anywhere, a namespace declaration is reported.
            if (name == QLatin1String("xmlns") && aWurzel)
                continue;
            if (name.startsWith(QLatin1String("xmlns"))) {
                fehler << aPfad + QStringLiteral(": fremde Namensraumangabe ") + name;
                continue;
            }
            const Attribut* erklaert = nullptr;
            // If a name is declared twice, the last declaration wins.
            for (const Attribut& b : aKnoten.attribute)
                if (b.name == name)
                    erklaert = &b;
            if (!erklaert)
                fehler << aPfad + QStringLiteral(": Attribut ") + name + QStringLiteral(" nicht erlaubt");
            else
                PruefeTyp(erklaert->typ, QString::fromUtf8(a.value()), aPfad + QStringLiteral("/@") + name);
        }
        for (const Attribut& b : aKnoten.attribute)
            if (b.pflicht && !aElement.attribute(b.name.toUtf8().constData()))
                fehler << aPfad + QStringLiteral(": Pflichtattribut ") + b.name + QStringLiteral(" fehlt");
        if (aKnoten.beliebig)
            return;

        std::vector<pugi::xml_node> kinder;
        QString text;
        // Comments and processing instructions are skipped; text and CDATA pieces are joined, so a
        // value split by a comment is checked as a whole.
        for (const pugi::xml_node& kind : aElement.children()) {
            if (kind.type() == pugi::node_element)
                kinder.push_back(kind);
            else if (kind.type() == pugi::node_pcdata || kind.type() == pugi::node_cdata)
                text += QString::fromUtf8(kind.value());
        }
        // Simple content: the joined text is checked against the type even after stray child
        // elements were reported.
        if (aKnoten.einfach) {
            if (!kinder.empty())
                fehler << aPfad + QStringLiteral(": Wert erwartet, Element ") + Name(kinder.front())
                        + QStringLiteral(" gefunden");
            PruefeTyp(*aKnoten.einfach, text, aPfad);
            return;
        }
        // Complex or empty content allows only whitespace between elements.
        if (!text.trimmed().isEmpty())
            fehler << aPfad + QStringLiteral(": Text \"") + text.trimmed() + QStringLiteral("\" zwischen Elementen");
        if (!aKnoten.inhalt) {
            if (!kinder.empty())
                fehler << aPfad + QStringLiteral(": leer erwartet");
            return;
        }
        std::optional<Zuordnung> passend;
        // Takes the first end state that has consumed every child; if none has, the children as a
        // whole are reported and not checked one by one.
        for (const Stand& s : Wiederholt(*aKnoten.inhalt, kinder, {0, {}}))
            if (s.pos == kinder.size()) {
                passend = s.zuordnung;
                break;
            }
        if (!passend) {
            QStringList namen;
            for (const pugi::xml_node& kind : kinder)
                namen << Name(kind);
            fehler << aPfad + QStringLiteral(": Kinder [") + namen.join(QStringLiteral(", "))
                    + QStringLiteral("] passen nicht zum Inhaltsmodell");
            return;
        }
        std::map<QString, int> zaehler;
        for (size_t i = 0; i < kinder.size(); ++i) {
            const QString name = Name(kinder[i]);
            // Each child is checked against the Knoten the match assigned to it. The path numbers
            // siblings of the same name from 1, e.g. /R/E[2] for the second E under root R.
            PruefeElement(kinder[i], *(*passend)[i],
                          aPfad + QLatin1Char('/') + name + QLatin1Char('[') + QString::number(++zaehler[name])
                              + QLatin1Char(']'),
                          false);
        }
    }

private:
    // One occurrence of a particle from aStand: every way it can end.
    std::vector<Stand> Einmal(const Teil& aTeil, const std::vector<pugi::xml_node>& aKinder, const Stand& aStand)
    {
        std::vector<Stand> ergebnis;
        switch (aTeil.art) {
        case Teil::Art::Element:
            // An element particle consumes exactly the next child, and only when the child's name
            // equals the declared one.
            if (aStand.pos < aKinder.size() && Name(aKinder[aStand.pos]) == aTeil.element->name) {
                Stand s = aStand;
                ++s.pos;
                s.zuordnung.push_back(aTeil.element.get());
                ergebnis.push_back(std::move(s));
            }
            break;
        case Teil::Art::Folge: {
            // Each member, with its own occurrences, is applied to every state the previous
            // members left, and the states are merged by position after each member.
            std::vector<Stand> staende{aStand};
            for (const Teil& t : aTeil.teile) {
                std::vector<Stand> weiter;
                for (const Stand& s : staende)
                    for (Stand& n : Wiederholt(t, aKinder, s))
                        weiter.push_back(std::move(n));
                staende = Einmalig(std::move(weiter));
            }
            ergebnis = std::move(staende);
            break;
        }
        case Teil::Art::Auswahl:
            // Every alternative is tried from the same state, and the end states of all of them
            // are kept.
            for (const Teil& t : aTeil.teile)
                for (Stand& n : Wiederholt(t, aKinder, aStand))
                    ergebnis.push_back(std::move(n));
            break;
        case Teil::Art::Alle: {
            // Each member at most once, in any order; those with min 1 must be there.
            Stand s = aStand;
            std::set<const Teil*> benutzt;
            bool weiter = true;
            // Greedy: at each position the first unused member with the child's name takes that
            // child, and the loop stops at the first child no unused member matches. This yields
            // at most one state.
            while (weiter && s.pos < aKinder.size()) {
                weiter = false;
                for (const Teil& t : aTeil.teile)
                    if (!benutzt.count(&t) && Name(aKinder[s.pos]) == t.element->name) {
                        benutzt.insert(&t);
                        s.zuordnung.push_back(t.element.get());
                        ++s.pos;
                        weiter = true;
                        break;
                    }
            }
            // The whole group fails when a member with min above zero did not occur.
            bool vollstaendig = true;
            for (const Teil& t : aTeil.teile)
                if (t.min > 0 && !benutzt.count(&t))
                    vollstaendig = false;
            if (vollstaendig)
                ergebnis.push_back(std::move(s));
            break;
        }
        }
        return Einmalig(std::move(ergebnis));
    }

    // The particle with its occurrences min..max.
    std::vector<Stand> Wiederholt(const Teil& aTeil, const std::vector<pugi::xml_node>& aKinder, const Stand& aStand)
    {
        std::vector<Stand> ergebnis;
        std::vector<Stand> staende{aStand};
        // States reached after anzahl occurrences count as results once anzahl reaches min.
        // Example: min 0, max Unbegrenzt, element a, children a a b from pos 0 gives states 0, 1
        // and 2, then stops when b cannot be taken.
        for (int anzahl = 0; !staende.empty(); ++anzahl) {
            if (anzahl >= aTeil.min)
                ergebnis.insert(ergebnis.end(), staende.begin(), staende.end());
            if (aTeil.max != Unbegrenzt && anzahl >= aTeil.max)
                break;
            // Bounds the loop for particles that can match without consuming anything.
            if (anzahl > int(aKinder.size()) + aTeil.min)
                break;
            std::vector<Stand> weiter;
            for (const Stand& s : staende)
                for (Stand& n : Einmal(aTeil, aKinder, s))
                    // An occurrence that takes nothing adds nothing once the minimum is reached.
                    if (n.pos > s.pos || anzahl < aTeil.min)
                        weiter.push_back(std::move(n));
            staende = Einmalig(std::move(weiter));
        }
        return Einmalig(std::move(ergebnis));
    }

    // Keeps the first state for each position and drops later ones even if their assignments
    // differ, so a list holds at most one state per child position plus one.
    static std::vector<Stand> Einmalig(std::vector<Stand> aStaende)
    {
        std::vector<Stand> ergebnis;
        std::set<size_t> gesehen;
        for (Stand& s : aStaende)
            if (gesehen.insert(s.pos).second)
                ergebnis.push_back(std::move(s));
        return ergebnis;
    }
};

} // namespace detail

// The violations of aXml against aSchema, one line each; empty when it has the shape.
inline QStringList Pruefe(const Schema& aSchema, const QByteArray& aXml)
{
    pugi::xml_document dokument;
    // parse_declaration keeps the XML declaration as a node; document_element still returns the
    // first element.
    if (!dokument.load_buffer(aXml.constData(), size_t(aXml.size()), pugi::parse_default | pugi::parse_declaration))
        return {QStringLiteral("kein wohlgeformtes XML")};
    const pugi::xml_node wurzel = dokument.document_element();
    detail::Pruefer pruefer;
    const QString name = detail::Name(wurzel);
    // A wrong root name is reported, but the check goes on against the expected root's shape.
    if (name != aSchema.wurzel.element->name)
        pruefer.fehler << QStringLiteral("Wurzel ") + name + QStringLiteral(", erwartet ")
                + aSchema.wurzel.element->name;
    const QString ns = QString::fromUtf8(wurzel.attribute("xmlns").value());
    if (ns != aSchema.namensraum)
        pruefer.fehler << QStringLiteral("Namensraum \"") + ns + QStringLiteral("\", erwartet \"") + aSchema.namensraum
                + QLatin1Char('"');
    // The root's path is a slash and its name, without an index.
    pruefer.PruefeElement(wurzel, *aSchema.wurzel.element, QLatin1Char('/') + name, true);
    return pruefer.fehler;
}

} // namespace Gestalt
