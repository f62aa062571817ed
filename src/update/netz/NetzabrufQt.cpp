// The network module: the update component's HTTPS requests with Qt Network, verified against the
// system's certificates and those the caller adds.

#include "update/Netzabruf.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace {
// One access manager per instance is reused by every Hole call. Hole blocks its caller in a local
// event loop until the reply ends, streaming data through aStueck as it arrives.
class NetzabrufQt final : public Netzabruf {
public:
    Abrufergebnis Hole(const Abrufauftrag& aAuftrag, const std::function<bool(const QByteArray&)>& aStueck) override
    {
        QNetworkRequest anfrage(aAuftrag.Adresse);
        anfrage.setHeader(QNetworkRequest::UserAgentHeader, aAuftrag.UserAgent);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // These certificates are added to the default roots rather than replacing them.
        for (const QByteArray& pem : aAuftrag.ZusaetzlicheZertifikate)
            ssl.addCaCertificates(QSslCertificate::fromData(pem, QSsl::Pem));
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        anfrage.setSslConfiguration(ssl);
        // Always fetched from the network, so a cached control file is never served.
        anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        // StillstandMs limits a stall between data, while ZeitlimitMs below limits the whole
        // request.
        if (aAuftrag.StillstandMs > 0)
            anfrage.setTransferTimeout(aAuftrag.StillstandMs);

        QNetworkReply* antwort = mNetz.get(anfrage);
        bool abgebrochen = false;
        // Hands each available chunk to aStueck. A false return aborts the reply and marks the
        // stop as the caller's own, so later readyRead calls do nothing.
        auto weiter = [&] {
            if (abgebrochen || antwort->bytesAvailable() == 0)
                return;
            if (!aStueck(antwort->readAll())) {
                abgebrochen = true;
                antwort->abort();
            }
        };
        QObject::connect(antwort, &QNetworkReply::readyRead, antwort, weiter);
        QEventLoop schleife;
        QTimer frist;
        frist.setSingleShot(true);
        QObject::connect(&frist, &QTimer::timeout, antwort, &QNetworkReply::abort);
        QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
        if (aAuftrag.ZeitlimitMs > 0)
            frist.start(aAuftrag.ZeitlimitMs);
        // A reply that has already finished will not emit finished again, so the loop would never
        // quit and is skipped.
        if (!antwort->isFinished())
            schleife.exec(QEventLoop::ExcludeUserInputEvents);
        frist.stop();
        // The loop was ended from outside (the program ends): the request is given up.
        if (!antwort->isFinished())
            antwort->abort();
        // Passes on bytes still buffered after the last readyRead.
        if (antwort->error() == QNetworkReply::NoError)
            weiter();
        // Disconnected before deleteLater, because weiter captures locals of this call and must
        // not run after the call returns.
        QObject::disconnect(antwort, nullptr, nullptr, nullptr);
        antwort->deleteLater();

        Abrufergebnis e;
        e.Fehlertext = antwort->error() == QNetworkReply::NoError ? QString() : antwort->errorString();
        // The caller's own stop takes precedence over the error that abort sets. An abort by the
        // time limit lands in Fehler.
        if (abgebrochen)
            e.Ergebnis = Abrufergebnis::Art::Abgebrochen;
        else if (antwort->error() == QNetworkReply::NoError)
            e.Ergebnis = Abrufergebnis::Art::Fertig;
        else if (antwort->error() == QNetworkReply::ContentNotFoundError)
            e.Ergebnis = Abrufergebnis::Art::NichtGefunden;
        else
            e.Ergebnis = Abrufergebnis::Art::Fehler;
        return e;
    }

private:
    QNetworkAccessManager mNetz;
};
} // namespace

// C linkage lets the loaded library's factory be found by name; the caller receives a new object
// that nothing else holds.
extern "C" Q_DECL_EXPORT Netzabruf* ElsterErzeugeNetzabruf()
{
    return new NetzabrufQt;
}
