#include "Simulator.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <pugixml.hpp>

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace ericsim {

namespace {

template <auto Freigabe>
struct OpenSslFrei {
    template <typename T>
    void operator()(T* aZeiger) const { Freigabe(aZeiger); }
};
using Pkcs12Zeiger = std::unique_ptr<PKCS12, OpenSslFrei<PKCS12_free>>;
using X509Zeiger = std::unique_ptr<X509, OpenSslFrei<X509_free>>;
using SchluesselZeiger = std::unique_ptr<EVP_PKEY, OpenSslFrei<EVP_PKEY_free>>;
using BioZeiger = std::unique_ptr<BIO, OpenSslFrei<BIO_free>>;

std::map<EricZertifikatHandle, std::string>& Zertifikate()
{
    static std::map<EricZertifikatHandle, std::string> zertifikate;
    return zertifikate;
}

Pkcs12Zeiger LiesPkcs12(const std::string& aDaten)
{
    const auto* zeiger = reinterpret_cast<const unsigned char*>(aDaten.data());
    return Pkcs12Zeiger(d2i_PKCS12(nullptr, &zeiger, static_cast<long>(aDaten.size())));
}

// Opens the file's contents with the PIN; key and certificate come out only when the PIN is right.
int32_t Entschluessele(EricZertifikatHandle aHandle, const char* aPin, SchluesselZeiger& aSchluessel,
                       X509Zeiger& aZertifikat)
{
    const auto eintrag = Zertifikate().find(aHandle);
    if (eintrag == Zertifikate().end())
        return ParameterUngueltig;
    Pkcs12Zeiger p12 = LiesPkcs12(eintrag->second);
    if (!p12)
        return Pkcs12Unlesbar;
    const char* pin = aPin ? aPin : "";
    const bool mitMac = PKCS12_mac_present(p12.get());
    if (mitMac && !PKCS12_verify_mac(p12.get(), pin, -1))
        return FalschePin;
    EVP_PKEY* schluessel = nullptr;
    X509* zertifikat = nullptr;
    // With a verified MAC the PIN is right, so a failure here means a form OpenSSL cannot decode.
    if (!PKCS12_parse(p12.get(), pin, &schluessel, &zertifikat, nullptr))
        return mitMac ? Pkcs12Unlesbar : FalschePin;
    aSchluessel.reset(schluessel);
    aZertifikat.reset(zertifikat);
    return aZertifikat ? Ok : Pkcs12Unlesbar;
}

std::string Zeitpunkt(const ASN1_TIME* aZeit)
{
    std::tm zeit{};
    if (!aZeit || !ASN1_TIME_to_tm(aZeit, &zeit))
        return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%SZ", &zeit);
    return text;
}

std::string NameText(const X509_NAME* aName)
{
    BioZeiger bio(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(bio.get(), aName, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* daten = nullptr;
    const long laenge = BIO_get_mem_data(bio.get(), &daten);
    return std::string(daten, static_cast<size_t>(laenge));
}

std::string Seriennummer(const X509* aZertifikat)
{
    std::unique_ptr<BIGNUM, OpenSslFrei<BN_free>> zahl(
        ASN1_INTEGER_to_BN(X509_get0_serialNumber(aZertifikat), nullptr));
    if (!zahl)
        return {};
    char* hex = BN_bn2hex(zahl.get());
    std::string ergebnis(hex);
    OPENSSL_free(hex);
    return ergebnis;
}

}  // namespace

int32_t OeffneZertifikat(const std::string& aPfad, EricZertifikatHandle& aHandle)
{
    static EricZertifikatHandle naechster = 0;
    std::ifstream datei(aPfad, std::ios::binary);
    if (aPfad.empty() || !datei)
        return ZertifikatPfad;
    const std::string daten((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    if (!LiesPkcs12(daten))
        return Pkcs12Unlesbar;
    aHandle = ++naechster;
    Zertifikate()[aHandle] = daten;
    return Ok;
}

int32_t SchliesseZertifikat(EricZertifikatHandle aHandle)
{
    return Zertifikate().erase(aHandle) ? Ok : ParameterUngueltig;
}

int32_t PruefePin(EricZertifikatHandle aHandle, const char* aPin)
{
    SchluesselZeiger schluessel;
    X509Zeiger zertifikat;
    return Entschluessele(aHandle, aPin, schluessel, zertifikat);
}

int32_t ZertifikatEigenschaften(EricZertifikatHandle aHandle, const char* aPin, std::string& aAntwort)
{
    SchluesselZeiger schluessel;
    X509Zeiger zertifikat;
    if (const int32_t fehler = Entschluessele(aHandle, aPin, schluessel, zertifikat))
        return fehler;
    pugi::xml_document dokument;
    auto deklaration = dokument.append_child(pugi::node_declaration);
    deklaration.append_attribute("version") = "1.0";
    deklaration.append_attribute("encoding") = "UTF-8";
    auto eigenschaften =
        dokument.append_child("EricHoleZertifikatEigenschaften").append_child("Signaturzertifikateigenschaften");
    const std::pair<const char*, std::string> werte[] = {
        {"AusgestelltAm", Zeitpunkt(X509_get0_notBefore(zertifikat.get()))},
        {"GueltigBis", Zeitpunkt(X509_get0_notAfter(zertifikat.get()))},
        {"Inhaber", NameText(X509_get_subject_name(zertifikat.get()))},
        {"Aussteller", NameText(X509_get_issuer_name(zertifikat.get()))},
        {"Seriennummer", Seriennummer(zertifikat.get())},
        {"Signaturklasse", "Softwarezertifikat (PKCS#12)"},
    };
    for (const auto& [name, wert] : werte)
        eigenschaften.append_child(name).text().set(wert.c_str());
    std::ostringstream text;
    dokument.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    aAntwort = text.str();
    return Ok;
}

int32_t OeffentlicherSchluessel(EricZertifikatHandle aHandle, const char* aPin, std::string& aAntwort)
{
    SchluesselZeiger schluessel;
    X509Zeiger zertifikat;
    if (const int32_t fehler = Entschluessele(aHandle, aPin, schluessel, zertifikat))
        return fehler;
    unsigned char* der = nullptr;
    const int laenge = i2d_PUBKEY(X509_get0_pubkey(zertifikat.get()), &der);
    if (laenge <= 0)
        return Pkcs12Unlesbar;
    std::string base64(4 * ((static_cast<size_t>(laenge) + 2) / 3) + 1, '\0');
    const int geschrieben = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), der, laenge);
    OPENSSL_free(der);
    base64.resize(static_cast<size_t>(geschrieben));
    aAntwort = base64;
    return Ok;
}

}  // namespace ericsim
