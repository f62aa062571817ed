#include "app/Programmstart.h"

#include "app/Texte.h"
#include "basis/Ansi.h"
#include "basis/Datei.h"
#include "basis/Text.h"
#include "figures/Formular.h"
#include "transfer/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr int MindestHostversion = 2024;
constexpr int HostversionKeineZahl = 2000;
// The parameter file holds a handful of short lines.
constexpr qint64 ParameterdateiGrenze = 64 * 1024;

// Why the call's period and year cannot be used; empty when they can. Six digits: the period code of
// a month or quarter, then a year the program has a form for.
QString PruefeZeitraum(const QString& aZeitraum)
{
    static const QRegularExpression sechsZiffern(QStringLiteral("^[0-9]{6}$"));
    const QString anzeige = MaskiereSteuerzeichen(aZeitraum);
    if (!sechsZiffern.match(aZeitraum).hasMatch())
        return TexteApp::ZeitraumUngueltig(anzeige);
    const QString periode = aZeitraum.left(2);
    const int nummer = periode.toInt();
    if (!((nummer >= 1 && nummer <= 12) || (nummer >= 41 && nummer <= 44)))
        return TexteApp::PeriodeUngueltig(anzeige, periode);
    const int jahr = aZeitraum.mid(2).toInt();
    if (!HatFormular(jahr))
        return TexteSenden::KeinFormular(jahr, AeltestesFormularjahr(), NeuestesFormularjahr());
    return QString();
}

// A name whose bytes are not valid in the file system's encoding reaches the program with U+FFFD in
// their place; such a name can never be found, and saying it does not exist would mislead.
bool UngueltigKodiert(const QString& aPfad)
{
    return aPfad.contains(QChar::ReplacementCharacter);
}
} // namespace

Programmstart::Programmstart(const Umgebung& aUmgebung, ProgrammLog& aLog, Dialoge& aDialoge, Felder& aFelder)
    : mUmgebung(aUmgebung), mLog(aLog), mDialoge(aDialoge), mFelder(aFelder)
{ }

void Programmstart::LegeDateinamenFest()
{
    mNamensreservierung = ReserviereDateinamen(mUmgebung, mFelder.JahrSE, mFelder.PeriodeCombo);
    mLog.setzeFName(mNamensreservierung.Name());
}

QString Programmstart::Parameterdatei(const QString& aProgrammdatei)
{
    Umgebung u;
    u.Programmdatei = aProgrammdatei;
    return u.Parameterdatei();
}

bool Programmstart::LoadParamsAction(const QStringList& aKommandozeile)
{
    ParamSL.clear();
    if (aKommandozeile.size() == 1 && aKommandozeile.first() == QStringLiteral("R")) {
        const QString pfad = Parameterdatei(mUmgebung.Programmdatei);
        const QFileInfo info(pfad);
        if (!info.exists() && !info.isSymLink()) {
            mDialoge.Nachricht(TexteApp::ParameterNachUpdate);
            return false;
        }
        // Only a regular file of a few lines: a FIFO or a device in its place would never end.
        QByteArray roh;
        QString grund;
        if (!LiesEingabedatei(pfad, roh, grund, ParameterdateiGrenze)) {
            mDialoge.Nachricht(TexteApp::ParameterNachUpdate + QStringLiteral("\r\n") + TexteApp::ParameterdateiUnlesbar
                               + grund);
            return false;
        }
        const QByteArray utf8Marke("\xEF\xBB\xBF");
        const QString inhalt = roh.startsWith(utf8Marke) ? QString::fromUtf8(roh.mid(utf8Marke.size())) : VonAnsi(roh);
        static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
        QStringList zeilen = inhalt.split(umbruch);
        // A final line break ends the last line; it does not start another one.
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        ParamSL = zeilen;
        QFile::remove(pfad);
        return true;
    }
    ParamSL = aKommandozeile;
    return true;
}

bool Programmstart::FormCreate(const QStringList& aKommandozeile)
{
    CurDir = QDir::currentPath();
    QDir::setCurrent(mUmgebung.Programmordner);
    if (!LoadParamsAction(aKommandozeile))
        return false;
    if (ParamSL.size() >= 4) {
        const QString& zeitraum = ParamSL[3];
        const QString periode = zeitraum.left(2);
        mFelder.PeriodeCombo = PeriodeComboEintraege().contains(periode) ? periode : QString();
        bool ok = false;
        const int jahr = zeitraum.mid(2, 4).toInt(&ok);
        if (ok)
            mFelder.JahrSE = jahr;
    }
    Rufe(anschluesse.InitialisiereEric);
    return true;
}

Startergebnis Programmstart::FormShow()
{
    mLog.LogHeader(ParamSL);
    Rufe(anschluesse.NachLogHeader);
    Rufe(anschluesse.CheckUpdateAction);

    const QString ordner = ParamSL.size() > 4 ? Pfadparameter(4) : mUmgebung.Programmordner;
    IniDir = ordner + QDir::separator();

    if (ParamSL.size() < 4) {
        mLog.SchreibeLog(TexteApp::ZuWenigParameterLog, true, LogOk);
        mDialoge.Fehler(TexteApp::ZuWenigParameter);
        return Startergebnis::Parameteranzahl;
    }
    // An empty or missing settings folder would put the settings file into whatever folder the empty
    // path resolves to (the root folder).
    if (ParamSL.size() > 4 && (ParamSL[4].isEmpty() || !QFileInfo(ordner).isDir())) {
        const QString text = UngueltigKodiert(ordner)
            ? TexteApp::DateinameUngueltigKodiert(MaskiereSteuerzeichen(ordner))
            : TexteApp::EinstellungsordnerFehlt(MaskiereSteuerzeichen(ordner));
        mLog.SchreibeLog(text, true, LogOk);
        mDialoge.Fehler(text);
        return Startergebnis::Parameteranzahl;
    }
    bool ok = false;
    int version = ParamSL[0].toInt(&ok);
    if (!ok)
        version = HostversionKeineZahl;
    if (version < MindestHostversion) {
        mLog.SchreibeLog(TexteApp::AlteVersionLog, true, LogOk);
        mDialoge.Fehler(TexteApp::AlteVersion);
        return Startergebnis::Hostversion;
    }
    // The host always sends period and year as six digits; a period that is no month or quarter, or
    // a year without a form, would leave every file name, document and printout without a valid
    // return, so the start stops here, for every action.
    if (const QString text = PruefeZeitraum(ParamSL[3]); !text.isEmpty()) {
        mLog.SchreibeLog(text, true, LogOk);
        mDialoge.Fehler(text);
        return Startergebnis::Zeitraum;
    }
    // Only a regular file is a figure file: a folder, a device or a FIFO would fail every send, or
    // never end being read.
    const QString kennzahlen = Pfadparameter(1);
    if (!QFileInfo(kennzahlen).isFile()) {
        const QString anzeige = MaskiereSteuerzeichen(kennzahlen);
        const QFileInfo info(kennzahlen);
        const QString text = info.exists() ? TexteApp::KeineDatei(anzeige)
            : info.isSymLink()             ? TexteApp::ToterLink(anzeige)
            : UngueltigKodiert(kennzahlen) ? TexteApp::DateinameUngueltigKodiert(anzeige)
                                           : TexteApp::DateiFehlt(anzeige);
        mLog.SchreibeLog(text, true, LogOk);
        mDialoge.Fehler(text);
        return Startergebnis::Zahlendatei;
    }
    Rufe(anschluesse.AppStylerChange);
    Rufe(anschluesse.GetLaenderAction);
    mFelder.PfadFNEdit = kennzahlen;
    Rufe(anschluesse.LoadAction);
    return Startergebnis::Bereit;
}

QString Programmstart::Pfadparameter(qsizetype aIndex) const
{
    const QString pfad = ParamSL.value(aIndex);
    if (pfad.isEmpty() || QDir::isAbsolutePath(pfad))
        return pfad;
    return QDir::cleanPath(QDir(CurDir.isEmpty() ? QDir::currentPath() : CurDir).absoluteFilePath(pfad));
}

void Programmstart::FormClose(bool aSpeichern)
{
    if (aSpeichern)
        Rufe(anschluesse.SaveAction);
    mLog.SchreibeLog(TexteApp::ProgrammEnde, true, LogOk);
    if (!CurDir.isEmpty() && QDir(CurDir) != QDir(QDir::currentPath()))
        QDir::setCurrent(CurDir);
    Rufe(anschluesse.BeendeEric);
}
