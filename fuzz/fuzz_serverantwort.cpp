// The server answer reader: any bytes as the server answer of a failed transmission.
#include "FuzzHilfe.h"

#include "eric/EricAntworten.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aDaten, size_t aGroesse)
{
    // ERiC's buffers are C strings in UTF-8, as the adapter reads them.
    const QByteArray eingabe = Eingabe(aDaten, aGroesse);
    (void)LeseServerAntwort(QString::fromUtf8(eingabe.constData()));
    return 0;
}
