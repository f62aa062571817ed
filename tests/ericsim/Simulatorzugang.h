#pragma once
// The simulator as its tests reach it: loaded by path the way the program loads ERiC, every function
// resolved through the C typedefs, result buffers freed on every path, answers read with pugixml.

#include "eric/EricApi.h"

#include <pugixml.hpp>

#include <QByteArray>
#include <QLibrary>
#include <QString>

struct Api {
#define ERIC_FUNKTION(name) name##Fn name = nullptr;
    ERIC_FUNKTIONEN(ERIC_FUNKTION)
    // Offered by the library and the simulator, not called by the program.
    ERIC_FUNKTION(EricHoleTestfinanzaemter)
#undef ERIC_FUNKTION
};

inline Api eric;

// Resolves every ERiC function of the loaded aBibliothek into eric; the name of the first one missing,
// or nullptr when all are there.
inline const char* LoeseAuf(QLibrary& aBibliothek)
{
#define ERIC_FUNKTION(name)                                                                                            \
    eric.name = reinterpret_cast<name##Fn>(aBibliothek.resolve(#name));                                                \
    if (!eric.name)                                                                                                    \
        return #name;
    ERIC_FUNKTIONEN(ERIC_FUNKTION)
    ERIC_FUNKTION(EricHoleTestfinanzaemter)
#undef ERIC_FUNKTION
    return nullptr;
}

struct Puffer {
    EricRueckgabepufferHandle h = eric.EricRueckgabepufferErzeugen();
    ~Puffer() { eric.EricRueckgabepufferFreigeben(h); }
    Puffer() = default;
    Puffer(const Puffer&) = delete;
    Puffer& operator=(const Puffer&) = delete;
    operator EricRueckgabepufferHandle() const { return h; }
    QByteArray text() const { return eric.EricRueckgabepufferInhalt(h); }
};

inline pugi::xml_document Xml(const QByteArray& aText)
{
    pugi::xml_document dokument;
    dokument.load_buffer(aText.constData(), size_t(aText.size()));
    return dokument;
}

inline QString Wert(pugi::xml_node aKnoten, const char* aName)
{
    return QString::fromUtf8(aKnoten.child_value(aName));
}
