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
typedef uint32_t EricTransferHandle;

/* Text ERiC takes as plain bytes: a path in the file system's own encoding, or ASCII (tax numbers).
 * Every parameter of type char is UTF-8. */
typedef char byteChar;

/* Hands a printed PDF to the caller instead of writing a file; this program leaves it null. */
typedef int(ERIC_AUFRUF* EricPdfCallback)(const char* pdfBezeichner, const unsigned char* pdfDaten, uint32_t pdfGroesse,
                                          void* benutzerDaten);

/* Print parameters, version 4. */
typedef struct {
    uint32_t version;     /* 4 */
    uint32_t vorschau;    /* 0 or 1 */
    uint32_t duplexDruck; /* 0 or 1 */
    const byteChar* pdfName;
    const char* fussText; /* optional footer line */
    EricPdfCallback pdfCallback;
    void* pdfCallbackBenutzerdaten;
} eric_druck_parameter_t;

/* Certificate parameters of an authenticated transmission, version 3. */
typedef struct {
    uint32_t version; /* 3 */
    EricZertifikatHandle zertifikatHandle;
    const char* pin;
} eric_verschluesselungs_parameter_t;

/* Flags of EricBearbeiteVorgang. */
#define ERIC_VALIDIERE 2u
#define ERIC_SENDE 4u
#define ERIC_DRUCKE 32u
#define ERIC_PRUEFE_HINWEISE 128u
#define ERIC_VALIDIERE_OHNE_FREIGABEDATUM 256u

/* Result of EricBearbeiteVorgang with ERIC_PRUEFE_HINWEISE when only hints were found. */
#define ERIC_HINWEISE 610001003

/* Results of EricBearbeiteVorgang when the server refused the transmission: the server answer holds its
 * code and text in the TransferHeader or in a NutzdatenHeader. */
#define ERIC_SERVER_TRANSFERHEADER 610101210
#define ERIC_SERVER_NUTZDATENHEADER 610101292

/* The data-kind version is unknown to the library or its check plug-in was not found. */
#define ERIC_DATENARTVERSION_UNBEKANNT 610001042

/* The password or PIN of the certificate file is wrong. */
#define ERIC_CRYPT_E_PIN_WRONG 610201106

/* The PIN holds characters the library does not take (outside ASCII). */
#define ERIC_PIN_UNGUELTIGE_ZEICHEN 610201211

/* The longest footer of the print parameters, in characters. */
#define ERIC_MAX_LAENGE_FUSSTEXT 30

/* The versions of the structures above; any other is refused. */
#define ERIC_DRUCK_PARAMETER_VERSION 4u
#define ERIC_VERSCHLUESSELUNGS_PARAMETER_VERSION 3u

typedef int32_t(ERIC_AUFRUF* EricInitialisiereFn)(const byteChar* pluginPfad, const byteChar* logPfad);
typedef int32_t(ERIC_AUFRUF* EricBeendeFn)(void);
typedef int32_t(ERIC_AUFRUF* EricHoleFehlerTextFn)(int32_t fehlerkode, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricHoleFinanzamtLandNummernFn)(EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricHoleFinanzaemterFn)(const byteChar* landNummer, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricHoleFinanzamtsdatenFn)(const byteChar* bufaNummer, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricMakeElsterStnrFn)(const byteChar* steuernummer, const byteChar* landNummer,
                                                   const byteChar* bufaNummer, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricCreateTHFn)(const char* xml, const char* verfahren, const char* datenArt,
                                             const char* vorgang, const char* testmerker, const char* herstellerId,
                                             const char* datenLieferant, const char* versionClient,
                                             const byteChar* publicKey, EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricBearbeiteVorgangFn)(const char* xml, const char* datenartVersion, uint32_t flags,
                                                     const eric_druck_parameter_t* druckParameter,
                                                     const eric_verschluesselungs_parameter_t* cryptoParameter,
                                                     EricTransferHandle* transferHandle,
                                                     EricRueckgabepufferHandle rueckgabe,
                                                     EricRueckgabepufferHandle serverantwort);
typedef int32_t(ERIC_AUFRUF* EricGetHandleToCertificateFn)(EricZertifikatHandle* handle, uint32_t* pinStatus,
                                                           const byteChar* pfad);
typedef int32_t(ERIC_AUFRUF* EricCloseHandleToCertificateFn)(EricZertifikatHandle handle);
typedef int32_t(ERIC_AUFRUF* EricHoleZertifikatEigenschaftenFn)(EricZertifikatHandle handle, const byteChar* pin,
                                                                EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricGetPublicKeyFn)(const eric_verschluesselungs_parameter_t* cryptoParameter,
                                                 EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricEinstellungSetzenFn)(const char* name, const char* wert);
typedef int32_t(ERIC_AUFRUF* EricEinstellungZuruecksetzenFn)(const char* name);
typedef EricRueckgabepufferHandle(ERIC_AUFRUF* EricRueckgabepufferErzeugenFn)(void);
typedef const char*(ERIC_AUFRUF* EricRueckgabepufferInhaltFn)(EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricRueckgabepufferFreigebenFn)(EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricVersionFn)(EricRueckgabepufferHandle puffer);
typedef int32_t(ERIC_AUFRUF* EricGetErrormessagesFromXMLAnswerFn)(
    const char* xml, EricRueckgabepufferHandle transferticketPuffer, EricRueckgabepufferHandle returncodeTHPuffer,
    EricRueckgabepufferHandle fehlertextTHPuffer, EricRueckgabepufferHandle returncodesUndFehlertexteNDHXmlPuffer);
/* The list of test offices; the program does not call it, the simulator offers it as the library does. */
typedef int32_t(ERIC_AUFRUF* EricHoleTestfinanzaemterFn)(EricRueckgabepufferHandle puffer);

/* Every function this program calls, once: X(name) for each. The loader resolves them by these names,
 * the simulator exports them, the fakes of the tests fill a table from the same list. */
#define ERIC_FUNKTIONEN(X)                                                                                             \
    X(EricInitialisiere)                                                                                               \
    X(EricBeende)                                                                                                      \
    X(EricHoleFehlerText)                                                                                              \
    X(EricHoleFinanzamtLandNummern)                                                                                    \
    X(EricHoleFinanzaemter)                                                                                            \
    X(EricHoleFinanzamtsdaten)                                                                                         \
    X(EricMakeElsterStnr)                                                                                              \
    X(EricCreateTH)                                                                                                    \
    X(EricBearbeiteVorgang)                                                                                            \
    X(EricGetHandleToCertificate)                                                                                      \
    X(EricCloseHandleToCertificate)                                                                                    \
    X(EricHoleZertifikatEigenschaften)                                                                                 \
    X(EricGetPublicKey)                                                                                                \
    X(EricEinstellungSetzen)                                                                                           \
    X(EricEinstellungZuruecksetzen)                                                                                    \
    X(EricRueckgabepufferErzeugen)                                                                                     \
    X(EricRueckgabepufferInhalt)                                                                                       \
    X(EricRueckgabepufferFreigeben)                                                                                    \
    X(EricVersion)                                                                                                     \
    X(EricGetErrormessagesFromXMLAnswer)

#ifdef __cplusplus
}
#endif
