#include "FakeAntwort.h"

#include <cstdlib>

namespace {
struct EricRueckgabepufferFake {
    QByteArray Inhalt;
};

QByteArray& Inhalt(EricRueckgabepufferHandle aPuffer)
{
    if (!aPuffer)
        std::abort(); // the adapter must never hand ERiC a null buffer
    return reinterpret_cast<EricRueckgabepufferFake*>(aPuffer)->Inhalt;
}

int32_t Antworte(EricRueckgabepufferHandle aPuffer)
{
    Inhalt(aPuffer) = FakeAntwort::Text;
    return FakeAntwort::Fehler;
}

int32_t Leer() { return 0; }
} // namespace

EricFunktionen FakeAntwort::Tabelle()
{
    EricFunktionen f;
    f.EricInitialisiere = [](const char*, const char*) { return Leer(); };
    f.EricBeende = [] { return Leer(); };
    f.EricHoleFehlerText = [](int32_t, EricRueckgabepufferHandle p) {
        Inhalt(p) = "Fehlertext";
        return int32_t(0);
    };
    f.EricHoleFinanzamtLandNummern = [](EricRueckgabepufferHandle) { return Leer(); };
    f.EricHoleFinanzaemter = [](const char*, EricRueckgabepufferHandle) { return Leer(); };
    f.EricHoleFinanzamtsdaten = [](const char*, EricRueckgabepufferHandle p) { return Antworte(p); };
    f.EricMakeElsterStnr = [](const char*, const char*, const char*, EricRueckgabepufferHandle) { return Leer(); };
    f.EricCreateTH = [](const char*, const char*, const char*, const char*, const char*, const char*,
                        const char*, const char*, const char*, EricRueckgabepufferHandle) { return Leer(); };
    f.EricBearbeiteVorgang = [](const char*, const char*, uint32_t, const eric_druck_parameter_t*,
                                const eric_zertifikat_parameter_t*, uint32_t*, EricRueckgabepufferHandle,
                                EricRueckgabepufferHandle) { return Leer(); };
    f.EricGetHandleToCertificate = [](EricZertifikatHandle* h, uint32_t*, const char*) {
        *h = 4711;
        ++OffeneHandles;
        return int32_t(0);
    };
    f.EricCloseHandleToCertificate = [](EricZertifikatHandle h) {
        if (h == 4711)
            --OffeneHandles;
        return int32_t(0);
    };
    f.EricHoleZertifikatEigenschaften = [](EricZertifikatHandle, const char*, EricRueckgabepufferHandle p) {
        return Antworte(p);
    };
    f.EricGetPublicKey = [](const eric_zertifikat_parameter_t*, EricRueckgabepufferHandle) { return Leer(); };
    f.EricEinstellungSetzen = [](const char*, const char*) { return Leer(); };
    f.EricEinstellungZuruecksetzen = [](const char*) { return Leer(); };
    f.EricRueckgabepufferErzeugen = [] {
        ++OffenePuffer;
        return reinterpret_cast<EricRueckgabepufferHandle>(new EricRueckgabepufferFake);
    };
    f.EricRueckgabepufferInhalt = [](EricRueckgabepufferHandle p) -> const char* {
        return Inhalt(p).constData();
    };
    f.EricRueckgabepufferFreigeben = [](EricRueckgabepufferHandle p) {
        --OffenePuffer;
        delete reinterpret_cast<EricRueckgabepufferFake*>(p);
        return int32_t(0);
    };
    return f;
}
