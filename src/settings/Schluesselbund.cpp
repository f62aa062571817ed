#include "settings/Schluesselbund.h"
#include "settings/Texte.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

Schluesselbund::~Schluesselbund() = default;

namespace {

Schluesselbund::Antwort Warte(QKeychain::Job& aJob)
{
    aJob.setAutoDelete(false);
    QEventLoop schleife;
    QObject::connect(&aJob, &QKeychain::Job::finished, &schleife, &QEventLoop::quit);
    aJob.start();
    schleife.exec();

    Schluesselbund::Antwort a;
    switch (aJob.error()) {
    case QKeychain::NoError: a.Ergebnis = Schluesselbund::Status::Ok; break;
    case QKeychain::EntryNotFound: a.Ergebnis = Schluesselbund::Status::NichtGefunden; break;
    // Without a secret service QtKeychain answers OtherError as well, within milliseconds.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError: a.Ergebnis = Schluesselbund::Status::KeinSchluesselbund; break;
    default: a.Ergebnis = Schluesselbund::Status::Fehler; break;
    }
    a.Fehlertext = aJob.errorString();
    return a;
}

} // namespace

Schluesselbund::Antwort SystemSchluesselbund::Lies(const QString& aEintrag)
{
    QKeychain::ReadPasswordJob job(TexteEinstellungen::SchluesselbundDienst);
    job.setKey(aEintrag);
    Antwort a = Warte(job);
    if (a.Ergebnis == Status::Ok)
        a.Wert = job.textData();
    return a;
}

Schluesselbund::Antwort SystemSchluesselbund::Schreibe(const QString& aEintrag, const QString& aWert)
{
    QKeychain::WritePasswordJob job(TexteEinstellungen::SchluesselbundDienst);
    job.setKey(aEintrag);
    job.setTextData(aWert);
    return Warte(job);
}

Schluesselbund::Antwort SystemSchluesselbund::Loesche(const QString& aEintrag)
{
    QKeychain::DeletePasswordJob job(TexteEinstellungen::SchluesselbundDienst);
    job.setKey(aEintrag);
    Antwort a = Warte(job);
    if (a.Ergebnis == Status::NichtGefunden)
        a.Ergebnis = Status::Ok;
    return a;
}

Schluesselbund::Antwort SpeicherSchluesselbund::Lies(const QString& aEintrag)
{
    if (!Verfuegbar)
        return {Status::KeinSchluesselbund, {}, QStringLiteral("No keychain backend")};
    const auto it = Eintraege.constFind(aEintrag);
    if (it == Eintraege.constEnd())
        return {Status::NichtGefunden, {}, {}};
    return {Status::Ok, *it, {}};
}

Schluesselbund::Antwort SpeicherSchluesselbund::Schreibe(const QString& aEintrag, const QString& aWert)
{
    if (!Verfuegbar)
        return {Status::KeinSchluesselbund, {}, QStringLiteral("No keychain backend")};
    Eintraege.insert(aEintrag, aWert);
    return {Status::Ok, {}, {}};
}

Schluesselbund::Antwort SpeicherSchluesselbund::Loesche(const QString& aEintrag)
{
    if (!Verfuegbar)
        return {Status::KeinSchluesselbund, {}, QStringLiteral("No keychain backend")};
    Eintraege.remove(aEintrag);
    return {Status::Ok, {}, {}};
}
