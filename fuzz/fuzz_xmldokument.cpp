// The XML reader: any bytes as the text of a document; a document read in is walked and written
// again, since the writer is what follows every read in the program.
#include "FuzzHilfe.h"

#include "elsterxml/XMLDokument.h"

namespace {
void Besuche(const XMLElement& aElement, int aTiefe)
{
    (void)aElement.Name();
    (void)aElement.Wert();
    (void)aElement.Attribute();
    if (aTiefe > 200)
        return; // the walk is recursive; pugixml itself reads deeper documents
    for (const XMLElement& kind : aElement.Kinder())
        Besuche(kind, aTiefe + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aDaten, size_t aGroesse)
{
    const QString text = QString::fromUtf8(Eingabe(aDaten, aGroesse));
    XMLDokument dokument;
    if (dokument.LiesText(text)) {
        Besuche(dokument.Wurzel(), 0);
        (void)dokument.AlsText();
    }
    return 0;
}
