#include "update/UpdateKomponente.h"

#include "basis/Datei.h"
#include "update/Netzabruf.h"
#include "update/Texte.h"
#include "update/UpdateLog.h"
#include "update/UpdateVersion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
constexpr qint64 MaxSteuerdatei = 1024 * 1024;
constexpr int DownloadStillstandMs = 30000;

bool IstHttps(const QUrl& aUrl)
{
    return aUrl.isValid() && aUrl.scheme() == QStringLiteral("https");
}
} // namespace

TWebUpdate::TWebUpdate() = default;
TWebUpdate::~TWebUpdate() = default;

Netzabruf* TWebUpdate::Abruf(QString& aFehler)
{
    if (!mAbruf)
        mAbruf = LadeNetzabruf(aFehler);
    return mAbruf.get();
}

void TWebUpdate::Log(const QString& aText) const
{
    SchreibeUpdateLog(Logdatei, aText, Jetzt());
}

QString TWebUpdate::Downloadordner(const QString& aVersion) const
{
    return QDir::cleanPath(Tempordner + QLatin1Char('/') + aVersion);
}

TWebUpdate::Pruefergebnis TWebUpdate::Pruefe(const QString& aAktuelleVersion, int aZeitlimitMs)
{
    Pruefergebnis p;
    const QUrl url(Adresse);
    if (!IstHttps(url)) {
        p.Ergebnis = Art::Ungueltig;
        p.Text = TexteUpdate::KeineVerbindung;
        p.Fehler = TexteUpdate::NurHttps;
        Log(TexteUpdate::LogPruefung + p.Fehler + QLatin1Char(' ') + Adresse);
        return p;
    }
    Log(TexteUpdate::LogPruefung + Adresse);
    QByteArray inhalt;
    bool zuGross = false;
    Abrufergebnis abgerufen;
    if (Netzabruf* abruf = Abruf(abgerufen.Fehlertext))
        abgerufen =
            abruf->Hole({url, UserAgent, ZusaetzlicheZertifikate, aZeitlimitMs, 0}, [&](const QByteArray& aStueck) {
                inhalt += aStueck;
                zuGross = inhalt.size() > MaxSteuerdatei;
                return !zuGross;
            });
    const QString fehlerText = abgerufen.Fehlertext;

    if (zuGross) {
        p.Ergebnis = Art::Ungueltig;
        p.Text = TexteUpdate::KeinUpdateAufServer;
        p.Fehler = TexteUpdate::SteuerdateiZuGross;
    } else if (abgerufen.Ergebnis == Abrufergebnis::Art::NichtGefunden) {
        p.Ergebnis = Art::KeinUpdate;
        p.Text = TexteUpdate::KeinUpdateAufServer;
        p.Fehler = fehlerText;
    } else if (abgerufen.Ergebnis != Abrufergebnis::Art::Fertig) {
        p.Ergebnis = Art::KeineVerbindung;
        p.Text = TexteUpdate::KeineVerbindung;
        p.Fehler = fehlerText;
    } else if (const auto steuer = LeseSteuerdatei(inhalt, Schluessel, p.Fehler)) {
        p.Steuerdatei = *steuer;
        p.Rohdaten = inhalt;
        if (VergleicheVersion(steuer->Version, aAktuelleVersion) <= 0) {
            p.Ergebnis = Art::KeinUpdate;
            p.Text = TexteUpdate::KeineNeueVersion;
        } else if (steuer->Dateien.isEmpty()) {
            p.Ergebnis = Art::KeinUpdate;
            p.Text = TexteUpdate::KeineDateien;
        } else {
            p.Ergebnis = Art::UpdateVorhanden;
            p.Text = TexteUpdate::NeueVersionGefunden;
        }
    } else {
        p.Ergebnis = Art::Ungueltig;
        p.Text = TexteUpdate::KeinUpdateAufServer;
    }
    QString zeile = TexteUpdate::LogPruefung + p.Text;
    if (p.Ergebnis == Art::UpdateVorhanden)
        zeile += QStringLiteral(": ") + p.Steuerdatei.Version;
    else if (!p.Fehler.isEmpty())
        zeile += QStringLiteral(" (") + p.Fehler + QLatin1Char(')');
    Log(zeile);
    return p;
}

bool TWebUpdate::LadeHerunter(const Pruefergebnis& aPruefung, const Fortschritt& aFortschritt, QString& aFehler)
{
    const tUpdateSteuerdatei& steuer = aPruefung.Steuerdatei;
    const QString ordner = Downloadordner(steuer.Version);
    const QUrl basis(Adresse);
    auto scheitern = [&](const QString& aText) {
        aFehler = aText;
        Log(TexteUpdate::DownloadFehlgeschlagen + QStringLiteral(": ") + aText);
        QDir(ordner).removeRecursively();
        return false;
    };
    if (aPruefung.Ergebnis != Art::UpdateVorhanden || !IstHttps(basis))
        return scheitern(TexteUpdate::NurHttps);
    QDir(ordner).removeRecursively();
    if (!QDir().mkpath(ordner))
        return scheitern(TexteUpdate::OrdnerNichtAngelegt.arg(QDir::toNativeSeparators(ordner)));

    qint64 bisher = 0;
    for (int i = 0; i < steuer.Dateien.size(); ++i) {
        const tUpdateDatei& d = steuer.Dateien[i];
        const QUrl url = basis.resolved(QUrl(d.Pfad));
        if (!IstHttps(url))
            return scheitern(TexteUpdate::NurHttps);
        const QString ziel = ordner + QLatin1Char('/') + d.Pfad;
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        Speicherdatei datei(ziel);
        if (!datei.Oeffne())
            return scheitern(datei.Fehler());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qint64 empfangen = 0;
        bool zuViel = false;
        bool schreibfehler = false;
        QString grund;
        Netzabruf* abruf = Abruf(grund);
        if (!abruf)
            return scheitern(grund);
        const Abrufergebnis abgerufen = abruf->Hole({url, UserAgent, ZusaetzlicheZertifikate, 0, DownloadStillstandMs},
                                                    [&](const QByteArray& aStueck) {
                                                        empfangen += aStueck.size();
                                                        // A file larger than announced is refused before it can fill the disk.
                                                        if (empfangen > d.Groesse) {
                                                            zuViel = true;
                                                            return false;
                                                        }
                                                        hash.addData(aStueck);
                                                        if (!datei.Schreibe(aStueck)) {
                                                            schreibfehler = true;
                                                            return false;
                                                        }
                                                        if (aFortschritt)
                                                            aFortschritt(i, empfangen, bisher + empfangen);
                                                        return true;
                                                    });
        const bool fertig = abgerufen.Ergebnis == Abrufergebnis::Art::Fertig;
        if (schreibfehler)
            return scheitern(datei.Fehler());
        if (zuViel || (fertig && empfangen != d.Groesse))
            return scheitern(TexteUpdate::GroesseFalsch.arg(d.Pfad));
        if (!fertig)
            return scheitern(d.Pfad + QStringLiteral(": ") + abgerufen.Fehlertext);
        if (hash.result() != d.Sha256)
            return scheitern(TexteUpdate::PruefsummeFalsch.arg(d.Pfad));
        if (!datei.Abschliessen())
            return scheitern(datei.Fehler());
        bisher += empfangen;
        Log(TexteUpdate::LogGeladen + d.Pfad);
    }
    // The updater checks the files again against this copy, so it needs no network and no trust in
    // the folder it reads from.
    QString grund;
    if (!SpeichereDatei(ordner + QLatin1Char('/') + Steuerdateiname, aPruefung.Rohdaten, grund))
        return scheitern(grund);
    Log(TexteUpdate::Komplett);
    return true;
}

bool TWebUpdate::StarteUpdater(const QString& aUpdater, const QString& aProgrammdatei, qint64 aPid,
                               const QString& aVersion, QString& aFehler, const QString& aInstalliert)
{
    QStringList argumente{ArgWarte,      QString::number(aPid),
                          ArgProgramm,   aProgrammdatei,
                          ArgQuelle,     Downloadordner(aVersion),
                          ArgSchluessel, QString::fromLatin1(Schluessel.toBase64()),
                          ArgLog,        Logdatei};
    if (!aInstalliert.isEmpty())
        argumente << ArgInstalliert << aInstalliert;
    if (!QFileInfo(aUpdater).isExecutable()
        || !QProcess::startDetached(aUpdater, argumente, QFileInfo(aProgrammdatei).absolutePath())) {
        aFehler = TexteUpdate::UpdaterNichtGestartet.arg(QDir::toNativeSeparators(aUpdater));
        Log(aFehler);
        return false;
    }
    Log(TexteUpdate::LogUpdaterGestartet + aVersion);
    return true;
}
