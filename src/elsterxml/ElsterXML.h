#pragma once
// The ELSTER document of one transmission: the envelope (data part, data block, its header and the
// frame of the user data) and the return payload (Anmeldungssteuern), then ERiC's transfer header.

#include "basis/Text.h"
#include "elsterxml/XMLDokument.h"
#include "figures/Kenner.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

struct Felder;
class ProgrammLog;

inline const QString ElsterNamespace = QStringLiteral("http://www.elster.de/elsterxml/schema/v11");

// ERiC's transfer header (the adapter's ErstelleTransferHeader): the document text in and, on 0,
// out with the header added; then test flag, public key, procedure, manufacturer number, data kind
// and client version. Returns ERiC's error number.
using TransferHeaderFunktion =
    std::function<std::int32_t(QString& aXML, bool aTest, const QString& aPublicKey, const QString& aVerfahren,
                               const QString& aHerstellerID, const QString& aDatenArt, const QString& aVersionClient)>;

// What the builders read and where they write: the window's values, the figure list (left sorted
// after a UStVA), the log, the clock for Erstellungsdatum and the program's file version text.
struct XMLQuellen {
    const Felder& felder;
    KennerArray& Kenner;
    ProgrammLog& Log;
    std::function<QDateTime()> Jetzt;
    QString DateiVersion;
};

// Builds the document into the empty aXML and lets aTransferHeader add the header. True when the
// header was added and aXML now holds ERiC's document; false when ERiC refused, aXML then holds the
// envelope without header. Raises ElsterFehler when ERiC's text cannot be read as XML.
bool ErstelleXML(XMLQuellen& aQuellen, XMLDokument& aXML, bool aTest, const QString& PubKey, int aJahr,
                 const TransferHeaderFunktion& aTransferHeader);

// The builders; each appends its element to aParent, logs its start and end lines and returns true.
bool XMLDatenteil(XMLQuellen& aQuellen, XMLElement aParent, int aJahr);
bool XMLNutzdatenblock(XMLQuellen& aQuellen, XMLElement aParent, int aJahr);
bool XMLNutzdatenHeader(XMLQuellen& aQuellen, XMLElement aParent);
bool XMLNutzdaten(XMLQuellen& aQuellen, XMLElement aParent, int aJahr);
bool XMLAnmeldesteuern(XMLQuellen& aQuellen, XMLElement aParent, int aJahr);
bool XMLDatenlieferant(XMLQuellen& aQuellen, XMLElement aParent);
bool XMLSteuerfall(XMLQuellen& aQuellen, XMLElement aParent, int aJahr);
bool XMLBerater(XMLQuellen& aQuellen, XMLElement aParent);
bool XMLUnternehmer(XMLQuellen& aQuellen, XMLElement aParent);
bool XMLUmsatzsteuervoranmeldung(XMLQuellen& aQuellen, XMLElement aParent, int aJahr);
