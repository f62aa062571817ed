#include "app/Programmstart.h"

#include "app/Texte.h"
#include "basis/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr int MindestHostversion = 2024;
constexpr int HostversionKeineZahl = 2000;
} // namespace

Programmstart::Programmstart(const Umgebung& aUmgebung, ProgrammLog& aLog, Dialoge& aDialoge, Felder& aFelder)
    : mUmgebung(aUmgebung), mLog(aLog), mDialoge(aDialoge), mFelder(aFelder)
{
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
        QFile datei(Parameterdatei(mUmgebung.Programmdatei));
        if (!datei.open(QIODevice::ReadOnly)) {
            mDialoge.Nachricht(TexteApp::ParameterNachUpdate);
            return false;
        }
        const QByteArray roh = datei.readAll();
        const QByteArray utf8Marke("\xEF\xBB\xBF");
        const QString inhalt = roh.startsWith(utf8Marke) ? QString::fromUtf8(roh.mid(utf8Marke.size())) : VonAnsi(roh);
        datei.close();
        static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
        QStringList zeilen = inhalt.split(umbruch);
        // A final line break ends the last line; it does not start another one.
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        ParamSL = zeilen;
        datei.remove();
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

    const QString ordner = ParamSL.size() > 4 ? ParamSL[4] : mUmgebung.Programmordner;
    IniDir = ordner + QDir::separator();

    if (ParamSL.size() < 4) {
        mLog.SchreibeLog(TexteApp::ZuWenigParameterLog, true, LogOk);
        mDialoge.Fehler(TexteApp::ZuWenigParameter);
        return Startergebnis::Parameteranzahl;
    }
    // An empty or missing settings folder would put the settings file into whatever folder the empty
    // path resolves to (the root folder).
    if (ParamSL.size() > 4 && (ParamSL[4].isEmpty() || !QFileInfo(ParamSL[4]).isDir())) {
        const QString text = TexteApp::EinstellungsordnerFehlt(ParamSL[4]);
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
    // The host always sends period and year as six characters; anything else would leave the year
    // of every file name, document and printout undefined, so the start stops here.
    ParamSL[3].mid(2, 4).toInt(&ok);
    if (!ok) {
        const QString text = TexteApp::ZeitraumUngueltig(ParamSL[3]);
        mLog.SchreibeLog(text, true, LogOk);
        mDialoge.Fehler(text);
        return Startergebnis::Zeitraum;
    }
    // Only a regular file is a figure file: a folder, a device or a FIFO would fail every send, or
    // never end being read.
    if (!QFileInfo(ParamSL[1]).isFile()) {
        const QString text = QFileInfo::exists(ParamSL[1]) ? TexteApp::KeineDatei(ParamSL[1]) : TexteApp::DateiFehlt(ParamSL[1]);
        mLog.SchreibeLog(text, true, LogOk);
        mDialoge.Fehler(text);
        return Startergebnis::Zahlendatei;
    }
    Rufe(anschluesse.AppStylerChange);
    Rufe(anschluesse.GetLaenderAction);
    mFelder.PfadFNEdit = ParamSL[1];
    Rufe(anschluesse.LoadAction);
    return Startergebnis::Bereit;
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
