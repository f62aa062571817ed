#include "eric/EricBibliothek.h"

#include "eric/EricAntworten.h"
#include "eric/Texte.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QStringList EricFunktionen::Fehlende() const
{
    QStringList namen;
#define ERIC_FEHLT(name)                                                                                               \
    if (!name)                                                                                                         \
        namen << QStringLiteral(#name);
    ERIC_FUNKTIONEN(ERIC_FEHLT)
#undef ERIC_FEHLT
    return namen;
}

bool EricFunktionen::Vollstaendig() const
{
    return Fehlende().isEmpty();
}

ElsterERiC::ElsterERiC() = default;
// The library stays mapped until the program ends: ERiC may still hold threads or handlers.
ElsterERiC::~ElsterERiC() = default;

QStringList ElsterERiC::EchteBibliotheken()
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("ericapi.dll")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("libericapi.dylib")};
#else
    return {QStringLiteral("libericapi.so")};
#endif
}

QStringList ElsterERiC::Simulatoren()
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("ericsim.dll"), QStringLiteral("libericsim.dll")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("libericsim.dylib")};
#else
    return {QStringLiteral("libericsim.so")};
#endif
}

bool ElsterERiC::Lade(const QString& aProgrammordner)
{
    const QDir ordner(QFileInfo(aProgrammordner).absoluteFilePath());
    for (const QString& name : EchteBibliotheken()) {
        const QString pfad = ordner.absoluteFilePath(name);
        if (QFileInfo::exists(pfad))
            return LadeDatei(pfad, false);
    }
    for (const QString& name : Simulatoren()) {
        const QString pfad = ordner.absoluteFilePath(name);
        if (QFileInfo::exists(pfad))
            return LadeDatei(pfad, true);
    }
    mFunktionen = {};
    mSimulation = false;
    mPfad.clear();
    mStatus = TexteEric::NichtGefunden(QDir::toNativeSeparators(ordner.absolutePath()));
    return false;
}

bool ElsterERiC::LadeDatei(const QString& aPfad, bool aSimulation)
{
    mFunktionen = {};
    mSimulation = false;
    mPfad.clear();
    const QString anzeige = QDir::toNativeSeparators(aPfad);
    // Never unloaded (see the destructor), so the QLibrary object can go with this loader.
    auto bibliothek = std::make_unique<QLibrary>(aPfad);
    if (!bibliothek->load()) {
        mStatus = TexteEric::NichtLadbar(anzeige, bibliothek->errorString());
        return false;
    }
    EricFunktionen tabelle;
#define ERIC_LOESE(name) tabelle.name = reinterpret_cast<name##Fn>(bibliothek->resolve(#name));
    ERIC_FUNKTIONEN(ERIC_LOESE)
#undef ERIC_LOESE
    const QStringList fehlende = tabelle.Fehlende();
    if (!fehlende.isEmpty()) {
        mStatus = TexteEric::FunktionFehlt(anzeige, fehlende.join(QStringLiteral(", ")));
        bibliothek->unload();
        return false;
    }
    mBibliothek = std::move(bibliothek);
    mFunktionen = tabelle;
    mSimulation = aSimulation;
    mPfad = aPfad;
    mStatus = aSimulation ? TexteEric::SimulatorGeladen(anzeige) : TexteEric::Geladen(anzeige);
    return true;
}

bool ElsterERiC::NimmVersion(const QString& aVersion)
{
    mVersion = aVersion;
    const QString anzeige = aVersion.isEmpty() ? TexteEric::VersionUnbekannt : aVersion;
    if (HauptVersion(aVersion) < AeltesteVersion) {
        mStatus = TexteEric::VersionZuAlt(QDir::toNativeSeparators(mPfad), anzeige, AeltesteVersion);
        return false;
    }
    mStatus = TexteEric::MitVersion(mStatus, anzeige);
    return true;
}

void ElsterERiC::Verwerfen()
{
    mFunktionen = {};
    mDatenartversionen.clear();
    mSimulation = false;
    mPfad.clear();
}
