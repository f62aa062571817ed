/*
 * Implements the fake ERiC functions as free functions that reach the current FakeEric through one
 * static pointer, record each call with its arguments as text, look up a scripted answer and write
 * its texts into live buffers. Buffers are heap objects whose own address serves as the handle, so
 * each buffer access checks the handle against the fake's map and counts any unknown one as a
 * misuse. Certificate handles are tracked the same way in a set. Tabelle wires every function into
 * an EricFunktionen table by name.
 */
#include "support/FakeEric.h"

#include <QtGlobal>

namespace {
FakeEric* sAktuell = nullptr;

FakeEric& F()
{
    // Aborts the test run rather than dereferencing null when no AktiverFake is alive.
    if (!sAktuell)
        qFatal("ERiC fake called without AktiverFake");
    return *sAktuell;
}

QByteArray T(const char* aText)
{
    // A null pointer becomes "(null)", so a recorded call can be told apart from one that passed
    // an empty string.
    return aText ? QByteArray(aText) : QByteArrayLiteral("(null)");
}
QByteArray N(qint64 aZahl)
{
    return QByteArray::number(aZahl);
}

QByteArray P(EricRueckgabepufferHandle aHandle)
{
    // An unknown handle prints as "#?" and, through Lebend, counts one misuse.
    FakeEric::Puffer* puffer = F().Lebend(aHandle);
    return puffer ? "#" + N(puffer->Nummer) : QByteArrayLiteral("#?");
}

// Records the call and returns the answer meant for it.
const FakeEric::Antwort& Rufe(const char* aName, QList<QByteArray> aArgumente)
{
    FakeEric& f = F();
    // Taken before the move below empties the list; it selects the "name:first argument" answer.
    const QByteArray erstes = aArgumente.isEmpty() ? QByteArray() : aArgumente.first();
    f.Aufrufe.append({aName, std::move(aArgumente)});
    // The hook runs before the lookup, so it can still change Antworten and with it this call's
    // answer.
    if (f.BeiAufruf)
        f.BeiAufruf(f.Aufrufe.last());
    return f.Zu(aName, erstes);
}

void Fuelle(EricRueckgabepufferHandle aHandle, const QByteArray& aText)
{
    // An unknown handle is left alone but counts a misuse; because P also checks the handle, one
    // bad handle in MitPuffer counts twice.
    if (FakeEric::Puffer* puffer = F().Lebend(aHandle))
        puffer->Text = aText;
}

// Every function that answers into one buffer does the same.
int32_t MitPuffer(const char* aName, QList<QByteArray> aArgumente, EricRueckgabepufferHandle aPuffer)
{
    // The buffer goes last, as "#n". For a function with no other argument it is also the first
    // argument, so an exact key would look like "EricVersion:#1".
    aArgumente.append(P(aPuffer));
    const FakeEric::Antwort& antwort = Rufe(aName, std::move(aArgumente));
    Fuelle(aPuffer, antwort.Text);
    return antwort.Fehler;
}

QByteArray Zertifikat(const eric_verschluesselungs_parameter_t* aParameter)
{
    if (!aParameter)
        return QByteArrayLiteral("(null)");
    return "version=" + N(aParameter->version) + " handle=" + N(aParameter->zertifikatHandle)
        + " pin=" + T(aParameter->pin);
}

} // namespace

// Each fake is named after the function it stands for, so the table is filled from the one list.
namespace fake {
int32_t ERIC_AUFRUF EricInitialisiere(const char* aPlugins, const char* aLog)
{
    return Rufe("EricInitialisiere", {T(aPlugins), T(aLog)}).Fehler;
}

int32_t ERIC_AUFRUF EricBeende()
{
    return Rufe("EricBeende", {}).Fehler;
}

int32_t ERIC_AUFRUF EricHoleFehlerText(int32_t aFehler, EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricHoleFehlerText", {N(aFehler)}, aPuffer);
}

int32_t ERIC_AUFRUF EricHoleFinanzamtLandNummern(EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricHoleFinanzamtLandNummern", {}, aPuffer);
}

int32_t ERIC_AUFRUF EricHoleFinanzaemter(const char* aLand, EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricHoleFinanzaemter", {T(aLand)}, aPuffer);
}

int32_t ERIC_AUFRUF EricHoleFinanzamtsdaten(const char* aBufa, EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricHoleFinanzamtsdaten", {T(aBufa)}, aPuffer);
}

int32_t ERIC_AUFRUF EricMakeElsterStnr(const char* aStnr, const char* aLand, const char* aBufa,
                                       EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricMakeElsterStnr", {T(aStnr), T(aLand), T(aBufa)}, aPuffer);
}

int32_t ERIC_AUFRUF EricCreateTH(const char* aXml, const char* aVerfahren, const char* aDatenArt, const char* aVorgang,
                                 const char* aTestmerker, const char* aHersteller, const char* aLieferant,
                                 const char* aVersion, const char* aPublicKey, EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricCreateTH",
                     {T(aXml), T(aVerfahren), T(aDatenArt), T(aVorgang), T(aTestmerker), T(aHersteller), T(aLieferant),
                      T(aVersion), T(aPublicKey)},
                     aPuffer);
}

int32_t ERIC_AUFRUF EricBearbeiteVorgang(const char* aXml, const char* aDatenart, uint32_t aFlags,
                                         const eric_druck_parameter_t* aDruck,
                                         const eric_verschluesselungs_parameter_t* aZertifikat, uint32_t* aTransfer,
                                         EricRueckgabepufferHandle aErgebnis, EricRueckgabepufferHandle aServer)
{
    // Only the presence of the callback and user data is recorded, not their addresses. Without
    // print parameters, the pdf name and footer arguments are empty rather than "(null)".
    const QByteArray druck = aDruck ? "version=" + N(aDruck->version) + " vorschau=" + N(aDruck->vorschau)
            + " duplexDruck=" + N(aDruck->duplexDruck)
            + (aDruck->pdfCallback ? QByteArrayLiteral(" pdfCallback") : QByteArrayLiteral(" pdfCallback=(null)"))
            + (aDruck->pdfCallbackBenutzerdaten ? QByteArrayLiteral(" benutzerdaten")
                                                : QByteArrayLiteral(" benutzerdaten=(null)"))
                                    : QByteArrayLiteral("(null)");
    const FakeEric::Antwort& antwort =
        Rufe("EricBearbeiteVorgang",
             {T(aXml), T(aDatenart), N(aFlags), druck, aDruck ? T(aDruck->pdfName) : QByteArray(),
              aDruck ? T(aDruck->fussText) : QByteArray(), Zertifikat(aZertifikat),
              aTransfer ? N(*aTransfer) : QByteArrayLiteral("(null)"), P(aErgebnis), P(aServer)});
    Fuelle(aErgebnis, antwort.Text);
    Fuelle(aServer, antwort.Server);
    return antwort.Fehler;
}

int32_t ERIC_AUFRUF EricVersion(EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricVersion", {}, aPuffer);
}

int32_t ERIC_AUFRUF EricGetErrormessagesFromXMLAnswer(const char* aXml, EricRueckgabepufferHandle aTicket,
                                                      EricRueckgabepufferHandle aCode, EricRueckgabepufferHandle aText,
                                                      EricRueckgabepufferHandle aListe)
{
    const FakeEric::Antwort& antwort =
        Rufe("EricGetErrormessagesFromXMLAnswer", {T(aXml), P(aTicket), P(aCode), P(aText), P(aListe)});
    // Four buffers are filled from one answer: Ticket, Code and Meldung, and the last one from
    // Text.
    Fuelle(aTicket, antwort.Ticket);
    Fuelle(aCode, antwort.Code);
    Fuelle(aText, antwort.Meldung);
    Fuelle(aListe, antwort.Text);
    return antwort.Fehler;
}

int32_t ERIC_AUFRUF EricGetHandleToCertificate(EricZertifikatHandle* aHandle, uint32_t* aPinStatus, const char* aPfad)
{
    const FakeEric::Antwort& antwort =
        Rufe("EricGetHandleToCertificate", {T(aPfad), aPinStatus ? N(*aPinStatus) : QByteArrayLiteral("(null)")});
    // The handle is written and tracked only on success; on failure *aHandle stays as the caller
    // left it. Because mHandles is a set, two successes with the same handle leave one entry, and
    // closing it twice then counts a misuse.
    if (antwort.Fehler == 0) {
        *aHandle = antwort.Handle;
        F().mHandles.insert(antwort.Handle);
        ++F().HandlesGeoeffnet;
    }
    return antwort.Fehler;
}

int32_t ERIC_AUFRUF EricCloseHandleToCertificate(EricZertifikatHandle aHandle)
{
    FakeEric& f = F();
    // Every close is recorded, unknown ones included, before the bookkeeping and the scripted
    // answer.
    f.Geschlossen.append(aHandle);
    // Closing 0 (no handle obtained) is harmless; any other unknown handle is a misuse.
    if (!f.mHandles.remove(aHandle) && aHandle != 0)
        ++f.Fehlgriffe;
    return Rufe("EricCloseHandleToCertificate", {N(aHandle)}).Fehler;
}

int32_t ERIC_AUFRUF EricHoleZertifikatEigenschaften(EricZertifikatHandle aHandle, const char* aPin,
                                                    EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricHoleZertifikatEigenschaften", {N(aHandle), T(aPin)}, aPuffer);
}

int32_t ERIC_AUFRUF EricGetPublicKey(const eric_verschluesselungs_parameter_t* aParameter,
                                     EricRueckgabepufferHandle aPuffer)
{
    return MitPuffer("EricGetPublicKey", {Zertifikat(aParameter)}, aPuffer);
}

int32_t ERIC_AUFRUF EricEinstellungSetzen(const char* aName, const char* aWert)
{
    return Rufe("EricEinstellungSetzen", {T(aName), T(aWert)}).Fehler;
}

int32_t ERIC_AUFRUF EricEinstellungZuruecksetzen(const char* aName)
{
    return Rufe("EricEinstellungZuruecksetzen", {T(aName)}).Fehler;
}

EricRueckgabepufferHandle ERIC_AUFRUF EricRueckgabepufferErzeugen()
{
    FakeEric& f = F();
    // Numbers start at 1 and give the order of creation; the object's own address is both the
    // handle and the map key.
    auto* puffer = new FakeEric::Puffer{++f.PufferErzeugt, {}};
    f.mPuffer.insert(puffer, puffer);
    return reinterpret_cast<EricRueckgabepufferHandle>(puffer);
}

const char* ERIC_AUFRUF EricRueckgabepufferInhalt(EricRueckgabepufferHandle aHandle)
{
    FakeEric::Puffer* puffer = F().Lebend(aHandle);
    // The pointer leads into the buffer's text and is usable only while that buffer lives and is
    // not refilled.
    return puffer ? puffer->Text.constData() : nullptr;
}

int32_t ERIC_AUFRUF EricRueckgabepufferFreigeben(EricRueckgabepufferHandle aHandle)
{
    FakeEric& f = F();
    FakeEric::Puffer* puffer = f.Lebend(aHandle);
    // A second free of the same handle also lands here, so it counts a misuse and returns a
    // nonzero error.
    if (!puffer)
        return 610001222;
    ++f.PufferFreigegeben;
    // Recorded by creation number, so the order of freeing can be compared with the order of
    // creation.
    f.Freigabefolge.append(puffer->Nummer);
    f.mPuffer.remove(aHandle);
    delete puffer;
    return 0;
}
} // namespace fake

FakeEric::~FakeEric()
{
    // Deletes any buffers a test left alive, so a failed cleanup check leaks no memory.
    qDeleteAll(mPuffer);
}

const FakeEric::Antwort& FakeEric::Zu(const QByteArray& aName, const QByteArray& aErstesArgument) const
{
    // Static, so the reference returned for an unscripted call stays valid: error 0, empty texts
    // and handle 4711.
    static const Antwort leer;
    // With the entries "EricEinstellungSetzen" and "EricEinstellungSetzen:a", a call whose first
    // argument is a gets the second entry and any other call gets the first.
    auto genau = Antworten.constFind(aName + ':' + aErstesArgument);
    if (genau != Antworten.constEnd())
        return *genau;
    auto allgemein = Antworten.constFind(aName);
    return allgemein != Antworten.constEnd() ? *allgemein : leer;
}

FakeEric::Puffer* FakeEric::Lebend(EricRueckgabepufferHandle aHandle)
{
    // Any handle not in the map, including null and one already freed, yields null and counts a
    // misuse.
    Puffer* puffer = mPuffer.value(aHandle, nullptr);
    if (!puffer)
        ++Fehlgriffe;
    return puffer;
}

int FakeEric::PufferNummer(const QByteArray& aArgument)
{
    // "#3" gives 3; "#?", "(null)" or any other text gives 0.
    return aArgument.startsWith('#') ? aArgument.mid(1).toInt() : 0;
}

QList<QByteArray> FakeEric::Namen() const
{
    QList<QByteArray> namen;
    for (const Aufruf& aufruf : Aufrufe)
        namen.append(aufruf.Name);
    return namen;
}

QList<FakeEric::Aufruf> FakeEric::AufrufeVon(const QByteArray& aName) const
{
    QList<Aufruf> auswahl;
    for (const Aufruf& aufruf : Aufrufe)
        if (aufruf.Name == aName)
            auswahl.append(aufruf);
    return auswahl;
}

EricFunktionen FakeEric::Tabelle()
{
    EricFunktionen t;
// ERIC_FUNKTIONEN applies FAKE_SETZE to each function name, so each name in that list needs a fake
// of the same name in namespace fake, or the build fails.
#define FAKE_SETZE(name) t.name = fake::name;
    ERIC_FUNKTIONEN(FAKE_SETZE)
#undef FAKE_SETZE
    return t;
}

AktiverFake::AktiverFake(FakeEric& aFake)
{
    // Guards do not nest: a newer guard replaces the pointer, and destroying any guard resets it
    // to null.
    sAktuell = &aFake;
}
AktiverFake::~AktiverFake()
{
    sAktuell = nullptr;
}
