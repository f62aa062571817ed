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

// A function of any signature of the table that does nothing and answers 0.
template<typename Fn> struct Nichts;
template<typename R, typename... A> struct Nichts<R(ERIC_AUFRUF*)(A...)> {
    static R ERIC_AUFRUF Rufe(A...) { return R{}; }
};
} // namespace

EricFunktionen FakeAntwort::Tabelle()
{
    EricFunktionen f;
#define FAKE_NICHTS(name) f.name = Nichts<name##Fn>::Rufe;
    ERIC_FUNKTIONEN(FAKE_NICHTS)
#undef FAKE_NICHTS
    f.EricHoleFehlerText = [](int32_t, EricRueckgabepufferHandle p) {
        Inhalt(p) = "Fehlertext";
        return int32_t(0);
    };
    f.EricHoleFinanzamtsdaten = [](const char*, EricRueckgabepufferHandle p) { return Antworte(p); };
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
    f.EricRueckgabepufferErzeugen = [] {
        ++OffenePuffer;
        return reinterpret_cast<EricRueckgabepufferHandle>(new EricRueckgabepufferFake);
    };
    f.EricRueckgabepufferInhalt = [](EricRueckgabepufferHandle p) -> const char* { return Inhalt(p).constData(); };
    f.EricRueckgabepufferFreigeben = [](EricRueckgabepufferHandle p) {
        --OffenePuffer;
        delete reinterpret_cast<EricRueckgabepufferFake*>(p);
        return int32_t(0);
    };
    return f;
}
