#pragma once
/* The C interface of the ERiC library as this program calls it. Declared here from what the program
 * passes and relies on; the real library and our simulator both export the functions of
 * ERIC_FUNKTIONEN. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && !defined(_WIN64)
#define ERIC_AUFRUF __stdcall
#else
#define ERIC_AUFRUF
#endif

#if defined(_WIN32)
#define ERIC_EXPORT __declspec(dllexport)
#else
#define ERIC_EXPORT __attribute__((visibility("default")))
#endif

/* Opaque handle of a return buffer. */
typedef struct EricRueckgabepuffer* EricRueckgabepufferHandle;
typedef uint32_t EricZertifikatHandle;

typedef struct {
    uint32_t version;     /* 2 */
    uint32_t vorschau;    /* 0 */
    uint32_t ersteSeite;  /* 0 */
    uint32_t duplexDruck; /* 1 or 0 */
    const char* pdfName;  /* full path of the protocol PDF */
    const char* fussText; /* footer line */
} eric_druck_parameter_t;

typedef struct {
    uint32_t version;                 /* 2 */
    EricZertifikatHandle zertifikatHandle;
    const char* pin;
    const char* reserviert;           /* always null */
} eric_zertifikat_parameter_t;

/* Flags of EricBearbeiteVorgang. */
#define ERIC_VALIDIERE 2u
#define ERIC_SENDE 4u
#define ERIC_DRUCKE 32u

typedef int32_t(ERIC_AUFRUF* EricInitialisiereFn)(const char* pluginPfad, const char* logPfad);
typedef int32_t(ERIC_AUFRUF* EricBeendeFn)(void);
typedef int32_t(ERIC_AUFRUF* EricHoleFehlerTextFn)(int32_t fehlerkode, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricHoleFinanzamtLandNummernFn)(EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricHoleFinanzaemterFn)(const char* landNummer, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricHoleFinanzamtsdatenFn)(const char* bufaNummer, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricMakeElsterStnrFn)(const char* steuernummer, const char* landNummer,
                                                   const char* bufaNummer, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricCreateTHFn)(const char* xml, const char* verfahren, const char* datenArt,
                                             const char* vorgang, const char* testmerker,
                                             const char* herstellerId, const char* datenLieferant,
                                             const char* versionClient, const char* publicKey,
                                             EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricBearbeiteVorgangFn)(const char* xml, const char* datenartVersion,
                                                     uint32_t flags, const eric_druck_parameter_t* druckParameter,
                                                     const eric_zertifikat_parameter_t* zertifikatParameter,
                                                     uint32_t* transferHandle,
                                                     EricRueckgabepufferHandle rueckgabe,
                                                     EricRueckgabepufferHandle serverantwort);
typedef int32_t(ERIC_AUFRUF* EricGetHandleToCertificateFn)(EricZertifikatHandle* handle, uint32_t* pinStatus,
                                                           const char* pfad);
typedef int32_t(ERIC_AUFRUF* EricCloseHandleToCertificateFn)(EricZertifikatHandle handle);
typedef int32_t(ERIC_AUFRUF* EricHoleZertifikatEigenschaftenFn)(EricZertifikatHandle handle, const char* pin,
                                                                EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricGetPublicKeyFn)(const eric_zertifikat_parameter_t* zertifikatParameter,
                                                 EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricEinstellungSetzenFn)(const char* name, const char* wert);
typedef int32_t(ERIC_AUFRUF* EricEinstellungZuruecksetzenFn)(const char* name);
typedef EricRueckgabepufferHandle(ERIC_AUFRUF* EricRueckgabepufferErzeugenFn)(void);
typedef const char*(ERIC_AUFRUF* EricRueckgabepufferInhaltFn)(EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricRueckgabepufferFreigebenFn)(EricRueckgabepufferHandle puffer);

/* Every function this program calls, once: X(name) for each. The loader resolves them by these names,
 * the simulator exports them, the fakes of the tests fill a table from the same list. */
#define ERIC_FUNKTIONEN(X)                                                                                     \
    X(EricInitialisiere)                                                                                       \
    X(EricBeende)                                                                                              \
    X(EricHoleFehlerText)                                                                                      \
    X(EricHoleFinanzamtLandNummern)                                                                            \
    X(EricHoleFinanzaemter)                                                                                    \
    X(EricHoleFinanzamtsdaten)                                                                                 \
    X(EricMakeElsterStnr)                                                                                      \
    X(EricCreateTH)                                                                                            \
    X(EricBearbeiteVorgang)                                                                                    \
    X(EricGetHandleToCertificate)                                                                              \
    X(EricCloseHandleToCertificate)                                                                            \
    X(EricHoleZertifikatEigenschaften)                                                                         \
    X(EricGetPublicKey)                                                                                        \
    X(EricEinstellungSetzen)                                                                                   \
    X(EricEinstellungZuruecksetzen)                                                                            \
    X(EricRueckgabepufferErzeugen)                                                                             \
    X(EricRueckgabepufferInhalt)                                                                               \
    X(EricRueckgabepufferFreigeben)

#ifdef __cplusplus
}
#endif
