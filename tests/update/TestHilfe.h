#pragma once
// Test helpers: a throw-away Ed25519 key pair to sign control files, a self-signed certificate for
// 127.0.0.1, and a small HTTPS server on loopback that serves fixed files.

#include "update/Steuerdatei.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>

class TestSchluessel {
public:
    // Each instance generates its own key, so signatures from different instances do not verify
    // against each other.
    TestSchluessel() : mSchluessel(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) { }

    // An Ed25519 public key is 32 raw bytes, returned here without any encoding.
    QByteArray Oeffentlich() const
    {
        QByteArray roh(32, '\0');
        size_t laenge = 32;
        EVP_PKEY_get_raw_public_key(mSchluessel.get(), reinterpret_cast<unsigned char*>(roh.data()), &laenge);
        return roh;
    }

    QByteArray Signiere(const QByteArray& aDaten) const
    {
        QByteArray signatur(64, '\0');
        size_t laenge = 64;
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        // Ed25519 signs the message in one pass without a separate digest, hence the null digest
        // type. The result is always 64 bytes.
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, mSchluessel.get());
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signatur.data()), &laenge,
                       reinterpret_cast<const unsigned char*>(aDaten.constData()), size_t(aDaten.size()));
        return signatur;
    }

    // A whole control file: the text, then the signature part over it.
    QByteArray Signiert(const QByteArray& aText) const
    {
        // The signature covers exactly aText. The [Signatur] section follows it and is itself not
        // signed, so the text must end where the section begins.
        return aText + "[Signatur]\r\nEd25519=" + Signiere(aText).toBase64() + "\r\n";
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> mSchluessel;
};

inline QByteArray Sha256Hex(const QByteArray& aDaten)
{
    return QCryptographicHash::hash(aDaten, QCryptographicHash::Sha256).toHex();
}

// Control file text for version aVersion with the given files (path -> content).
inline QByteArray SteuerText(const QByteArray& aVersion, const QList<QPair<QByteArray, QByteArray>>& aDateien)
{
    QByteArray text = "[Update]\r\nVersion=" + aVersion + "\r\n\r\n[Dateien]\r\n";
    for (const auto& [pfad, inhalt] : aDateien)
        text += pfad + "=" + QByteArray::number(inhalt.size()) + " " + Sha256Hex(inhalt) + "\r\n";
    text += "\r\n[Neu]\r\nNeue Vorlagen für 2026.\r\n\r\n[Lizenz]\r\nNur für Tests.\r\n\r\n";
    return text;
}

struct TestZertifikat {
    QSslCertificate Zertifikat;
    QSslKey Schluessel;
};

inline TestZertifikat ErzeugeZertifikat()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> schluessel(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> x(X509_new(), &X509_free);
    // The value 2 means X.509 version 3, which the extensions added below require.
    X509_set_version(x.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x.get()), 1);
    // Valid from one hour before to one hour after creation.
    X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), 3600);
    X509_set_pubkey(x.get(), schluessel.get());
    X509_NAME* name = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, and the key signs its own certificate.
    X509_set_issuer_name(x.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x.get(), x.get(), nullptr, nullptr, 0);
    for (const auto& [nid, wert] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, wert);
        X509_add_ext(x.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(x.get(), schluessel.get(), EVP_sha256());

    // The data from BIO_get_mem_data belongs to the BIO, so it is copied into a QByteArray before
    // BIO_free.
    auto pem = [](auto aSchreibe) {
        BIO* bio = BIO_new(BIO_s_mem());
        aSchreibe(bio);
        char* daten = nullptr;
        const long laenge = BIO_get_mem_data(bio, &daten);
        QByteArray ergebnis(daten, laenge);
        BIO_free(bio);
        return ergebnis;
    };
    TestZertifikat z;
    z.Zertifikat = QSslCertificate(pem([&](BIO* b) { PEM_write_bio_X509(b, x.get()); }));
    z.Schluessel = QSslKey(
        pem([&](BIO* b) { PEM_write_bio_PrivateKey(b, schluessel.get(), nullptr, nullptr, 0, nullptr, nullptr); }),
        QSsl::Ec);
    return z;
}

// HTTPS on 127.0.0.1. Stumm: completes the TLS handshake, reads the request, never answers.
class TestServer : public QSslServer {
public:
    explicit TestServer(const TestZertifikat& aZertifikat)
    {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(aZertifikat.Zertifikat);
        conf.setPrivateKey(aZertifikat.Schluessel);
        // No certificate is requested from the client.
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(conf);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // Takes every pending connection at once, since several may queue before the signal is
            // handled.
            while (QTcpSocket* s = nextPendingConnection())
                Bediene(s);
        });
        // With no port given, the system picks a free one, which Adresse reads back through
        // serverPort.
        listen(QHostAddress::LocalHost);
    }

    QHash<QByteArray, QByteArray> Dateien; // path -> content
    bool Stumm = false;
    int Anfragen = 0;

    QString Adresse(const QString& aPfad = QStringLiteral("/ustva/v3.10/ustva.INF")) const
    {
        return QStringLiteral("https://127.0.0.1:") + QString::number(serverPort()) + aPfad;
    }

private:
    void Bediene(QTcpSocket* aSocket)
    {
        // Lives as long as the read handler, i.e. as long as the socket, whoever deletes it.
        auto puffer = std::make_shared<QByteArray>();
        connect(aSocket, &QTcpSocket::disconnected, aSocket, &QObject::deleteLater);
        connect(aSocket, &QTcpSocket::readyRead, aSocket, [this, aSocket, puffer] {
            *puffer += aSocket->readAll();
            // Reads accumulate in puffer until the blank line ending the header arrives.
            if (!puffer->contains("\r\n\r\n"))
                return;
            // Counted before the Stumm check, so tests can see a request arrived even when it gets
            // no answer.
            ++Anfragen;
            if (Stumm)
                return;
            // The path is the second space-separated token of the request line, for example "GET
            // /a HTTP/1.1" gives "/a". Unknown paths get a 404 with an empty body.
            const QByteArray pfad = puffer->split(' ').value(1);
            puffer->clear();
            const auto it = Dateien.constFind(pfad);
            const QByteArray status = it == Dateien.cend() ? "404 Not Found" : "200 OK";
            const QByteArray inhalt = it == Dateien.cend() ? QByteArray() : *it;
            // Each connection serves one reply and is then closed, after which the disconnected
            // signal deletes the socket.
            aSocket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(inhalt.size())
                           + "\r\nConnection: close\r\n\r\n" + inhalt);
            aSocket->disconnectFromHost();
        });
    }
};
