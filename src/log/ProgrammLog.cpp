#include "log/ProgrammLog.h"

#include "basis/Ansi.h"
#include "basis/Datei.h"
#include "basis/ElsterFehler.h"
#include "basis/Text.h"
#include "basis/Version.h"
#include "log/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString HoleDateiVersion()
{
    return QStringLiteral(ELSTER_DATEIVERSION);
}

ProgrammLog::ProgrammLog(Umgebung aUmgebung) : mUmgebung(std::move(aUmgebung)) { }

QString ProgrammLog::Logordner() const
{
    return mUmgebung.Pfad(QStringLiteral("Log"));
}

QString ProgrammLog::Logdatei() const
{
    return Logordner() + QLatin1Char('/') + mFName + QStringLiteral(".LOG");
}

QString ProgrammLog::Zeile(const QString& aText, bool aMitZeit, const QString& aToken, const QDateTime& aJetzt)
{
    if (aText.isEmpty())
        return QString();
    QString prefix = aToken;
    if (aMitZeit) {
        const QString zeit = aJetzt.toString(QStringLiteral("HH:mm:ss"));
        prefix = prefix.isEmpty() ? zeit : prefix + QStringLiteral("  ") + zeit;
    }
    if (prefix.isEmpty())
        return QString(15, QLatin1Char(' ')) + aText;
    return prefix + QStringLiteral(" : ") + aText;
}

void ProgrammLog::setzeLetzteUebertragung(const QString& aName)
{
    const QMutexLocker sperre(mLetzteSperre.get());
    mLetzteUebertragung = aName;
}

QString ProgrammLog::LetzteUebertragung() const
{
    const QMutexLocker sperre(mLetzteSperre.get());
    return mLetzteUebertragung.isEmpty() ? mFName : mLetzteUebertragung;
}

QString ProgrammLog::Maskiert(const QString& aText)
{
    return MaskiereSteuerzeichen(aText);
}

ProgrammLog::Nachsicht::Nachsicht(ProgrammLog& aLog) : mLog(aLog)
{
    if (mLog.mNachsicht++ == 0)
        mLog.mAusgelassen.clear();
}

ProgrammLog::Nachsicht::~Nachsicht()
{
    --mLog.mNachsicht;
}

namespace {
// Why a folder cannot be made: a file in the way, or no right to write in the nearest folder there is.
QString OrdnerGrund(const QString& aOrdner)
{
    QFileInfo info(aOrdner);
    while (!info.exists() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    if (info.exists() && !info.isDir())
        return TexteLog::DateiImWeg(QDir::toNativeSeparators(info.absoluteFilePath()));
    if (info.exists() && !info.isWritable())
        return TexteLog::KeineSchreibrechte(QDir::toNativeSeparators(info.absoluteFilePath()));
    return TexteLog::UnbekannterGrund;
}
} // namespace

void ProgrammLog::Schreibe(const QByteArray& aBytes, bool aNeu)
{
    if (!QDir().mkpath(Logordner()))
        throw ElsterFehler(
            TexteLog::OrdnerNichtAngelegt(QDir::toNativeSeparators(Logordner()), OrdnerGrund(Logordner())));
    const auto fehler = [this](const QString& aGrund) {
        return ElsterFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                .arg(QDir::toNativeSeparators(Logdatei()), aGrund));
    };
    if (aNeu) {
        QString grund;
        if (!SpeichereDatei(Logdatei(), aBytes, grund))
            throw fehler(grund);
        return;
    }
    // Unbuffered, so that a full disk shows at the write and not at a close nobody checks.
    QFile datei(Logdatei());
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw fehler(datei.errorString());
    if (datei.write(aBytes) != aBytes.size() || !datei.flush())
        throw fehler(Schreibgrund(datei));
    datei.close();
    if (datei.error() != QFileDevice::NoError)
        throw fehler(Schreibgrund(datei));
}

void ProgrammLog::SchreibeLog(const QString& aText, bool aMitZeit, const QString& aToken)
{
    if (mStumm)
        return;
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    const QStringList zeilen = aText.split(umbruch);
    const QString erste = Zeile(Maskiert(zeilen.first()), aMitZeit, aToken, mUmgebung.Jetzt());
    try {
        Schreibe(ZuAnsi(erste) + "\r\n", false);
    } catch (const ElsterFehler& e) {
        if (mNachsicht == 0)
            throw;
        if (mAusgelassen.isEmpty())
            mAusgelassen = e.Text();
    }
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        SchreibeLog(zeilen[i], false, QString());
}

void ProgrammLog::LogHeader(const QStringList& aParameter)
{
    const QDateTime jetzt = mUmgebung.Jetzt();
    QStringList zeilen;
    zeilen << QStringLiteral("Tamrel Elster Schnittstelle Ver.") + HoleDateiVersion()
           << QStringLiteral("Datum     : ") + jetzt.toString(QStringLiteral("dd.MM.yyyy"))
           << QStringLiteral("Startzeit : ") + jetzt.toString(QStringLiteral("HH:mm:ss"));
    for (qsizetype i = 0; i < aParameter.size(); ++i) {
        const QString nummer = QString::number(i + 1) + QStringLiteral(". ") + Maskiert(aParameter[i]);
        zeilen << (i == 0 ? QStringLiteral("Parameter : ") : QString(12, QLatin1Char(' '))) + nummer;
    }
    zeilen << QString() << QString(57, QLatin1Char('=')) << QString();
    QByteArray bytes;
    for (const QString& z : zeilen)
        bytes += ZuAnsi(z) + "\r\n";
    Schreibe(bytes, true);
}
