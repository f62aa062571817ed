#include "Simulator.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <pugixml.hpp>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace ericsim {

namespace {

template<auto Freigabe> struct OpenSslFrei {
    template<typename T> void operator()(T* aZeiger) const { Freigabe(aZeiger); }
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

// The name's parts as Info entries (short name and value), in the certificate's order.
void NamensInfos(pugi::xml_node aEltern, const X509_NAME* aName)
{
    for (int i = 0; i < X509_NAME_entry_count(aName); ++i) {
        const X509_NAME_ENTRY* eintrag = X509_NAME_get_entry(aName, i);
        const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(eintrag));
        unsigned char* wert = nullptr;
        const int laenge = ASN1_STRING_to_UTF8(&wert, X509_NAME_ENTRY_get_data(eintrag));
        if (laenge < 0)
            continue;
        auto info = aEltern.append_child("Info");
        info.append_child("Name").text().set(nid != NID_undef ? OBJ_nid2sn(nid) : "?");
        info.append_child("Wert").text().set(std::string(reinterpret_cast<char*>(wert), size_t(laenge)).c_str());
        OPENSSL_free(wert);
    }
}

// "sha256WithRSAEncryption(1.2.840.113549.1.1.11)"
std::string Signaturalgorithmus(const X509* aZertifikat)
{
    const int nid = X509_get_signature_nid(aZertifikat);
    const ASN1_OBJECT* objekt = OBJ_nid2obj(nid);
    char oid[80] = "";
    if (objekt)
        OBJ_obj2txt(oid, sizeof oid, objekt, 1);
    return std::string(nid != NID_undef ? OBJ_nid2ln(nid) : "unbekannt") + "(" + oid + ")";
}

// Hex digest of the certificate's public key (its DER form).
std::string Pruefsumme(const X509* aZertifikat, const EVP_MD* aVerfahren)
{
    unsigned char* der = nullptr;
    const int laenge = i2d_PUBKEY(X509_get0_pubkey(aZertifikat), &der);
    if (laenge <= 0)
        return {};
    unsigned char summe[EVP_MAX_MD_SIZE];
    unsigned int summenlaenge = 0;
    const bool ok = EVP_Digest(der, size_t(laenge), summe, &summenlaenge, aVerfahren, nullptr) == 1;
    OPENSSL_free(der);
    std::string hex;
    char ziffern[3];
    for (unsigned int i = 0; ok && i < summenlaenge; ++i) {
        std::snprintf(ziffern, sizeof ziffern, "%02x", summe[i]);
        hex += ziffern;
    }
    return hex;
}

// One certificate's properties in the order and types of the documented answer.
void Eigenschaften(pugi::xml_node aEltern, const X509* aZertifikat)
{
    const auto element = [&aEltern](const char* aName, const std::string& aWert) {
        aEltern.append_child(aName).text().set(aWert.c_str());
    };
    element("AusgestelltAm", Zeitpunkt(X509_get0_notBefore(aZertifikat)));
    element("GueltigBis", Zeitpunkt(X509_get0_notAfter(aZertifikat)));
    element("Signaturalgorithmus", Signaturalgorithmus(aZertifikat));
    element("PublicKeyMD5", Pruefsumme(aZertifikat, EVP_md5()));
    element("PublicKeySHA1", Pruefsumme(aZertifikat, EVP_sha1()));
    element("PublicKeyBitLength", std::to_string(EVP_PKEY_get_bits(X509_get0_pubkey(aZertifikat))));
    NamensInfos(aEltern.append_child("Issuer"), X509_get_issuer_name(aZertifikat));
    NamensInfos(aEltern.append_child("Subjekt"), X509_get_subject_name(aZertifikat));
    element("Identifikationsmerkmaltyp", "Unbekannt");
    element("TokenTyp", "Software");
}

} // namespace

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
    auto wurzel = dokument.append_child("EricHoleZertifikatEigenschaften");
    wurzel.append_attribute("xmlns") = "http://www.elster.de/EricXML/2.0/EricHoleZertifikatEigenschaften";
    // A software certificate file of the simulator holds one certificate for signing and encrypting.
    Eigenschaften(wurzel.append_child("Signaturzertifikateigenschaften"), zertifikat.get());
    Eigenschaften(wurzel.append_child("Verschluesselungszertifikateigenschaften"), zertifikat.get());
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

} // namespace ericsim
