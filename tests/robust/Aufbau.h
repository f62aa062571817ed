/*
 * Builds, in the constructor, a Daten folder inside a private copy of the installed program,
 * copies the figures file and the certificate from the demo folder, and writes the demo settings
 * with their @DEMO@ placeholder replaced by that folder. Tests then overwrite single pieces, for
 * instance settings built by EinstellungenMit and written with SchreibeEinstellungen, start the
 * program through Batch, which puts the fixed parameter list after the options, and read back logs
 * and files. Every path is derived from daten, so the accessors stay valid as long as the object
 * lives.
 */
#pragma once
// The demo setup in a private copy of the installed program folder: figure file, settings folder and
// certificate, and the five call parameters of January 2025. Tests change one piece of it at a time.

#include "../e2e/e2e.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// programm is constructed before the constructor body runs, so its folder exists when daten is
// derived from it.
struct Aufbau {
    InstalliertesProgramm programm;
    QString daten;
    QStringList parameter;

    // ELSTER_TESTDIR is joined with the literal at compile time; the demo folder lies two levels
    // above it.
    static QString DemoOrdner() { return QStringLiteral(ELSTER_TESTDIR "/../../demo"); }

    static QByteArray LiesDatei(const QString& aPfad)
    {
        QFile f(aPfad);
        // A missing or unreadable file gives an empty array, not an error.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static bool SchreibeDatei(const QString& aPfad, const QByteArray& aInhalt)
    {
        QFile f(aPfad);
        // True only if the file opened and every byte was written; an existing file is truncated
        // first.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(aInhalt) == aInhalt.size();
    }

    Aufbau()
    {
        daten = programm.dir.path() + QStringLiteral("/Daten");
        QDir().mkpath(daten + QStringLiteral("/Einstellungen"));
        QDir().mkpath(daten + QStringLiteral("/Zertifikat"));
        // QFile::copy does not overwrite an existing target; the folder here is freshly made.
        QFile::copy(DemoOrdner() + QStringLiteral("/Kennzahlen.txt"), Kennzahlen());
        QFile::copy(DemoOrdner() + QStringLiteral("/Zertifikat/Demo-Zertifikat.pfx"), Zertifikat());
        SchreibeEinstellungen(DemoEinstellungen());
        // The program takes these as positional parameters after the options, so their order
        // matters.
        parameter = {QStringLiteral("2025"), Kennzahlen(), QStringLiteral("1"), QStringLiteral("012025"),
                     Einstellungsordner()};
    }

    QString Kennzahlen() const { return daten + QStringLiteral("/Kennzahlen.txt"); }
    QString Zertifikat() const { return daten + QStringLiteral("/Zertifikat/Demo-Zertifikat.pfx"); }
    QString Einstellungsordner() const { return daten + QStringLiteral("/Einstellungen"); }
    QString Einstellungsdatei() const { return Einstellungsordner() + QStringLiteral("/TamrelElster.XML"); }

    // The demo settings with this setup's paths.
    QByteArray DemoEinstellungen() const
    {
        // Every occurrence of @DEMO@ becomes the UTF-8 path of daten.
        return LiesDatei(DemoOrdner() + QStringLiteral("/Einstellungen/TamrelElster.XML"))
            .replace("@DEMO@", daten.toUtf8());
    }

    // Replaces the element <aName>…</aName> of the demo settings by aNeu.
    QByteArray EinstellungenMit(const QByteArray& aName, const QByteArray& aNeu) const
    {
        QByteArray text = DemoEinstellungen();
        const QByteArray auf = '<' + aName + '>';
        const QByteArray zu = "</" + aName + '>';
        const qsizetype anfang = text.indexOf(auf);
        // The closing tag is searched from the opening tag on, so only the first element of that
        // name is replaced.
        const qsizetype ende = text.indexOf(zu, anfang);
        // If either tag is missing the result is empty, and writing it would leave an empty
        // settings file.
        if (anfang < 0 || ende < 0)
            return {};
        // Both tags are replaced along with the content: for "<A>x</A>" at 10, ende is 14 and
        // zu.size() is 4, so 8 bytes from 10 are replaced.
        return text.replace(anfang, ende + zu.size() - anfang, aNeu);
    }

    bool SchreibeEinstellungen(const QByteArray& aInhalt) const { return SchreibeDatei(Einstellungsdatei(), aInhalt); }

    InstalliertesProgramm::Ergebnis Batch(const QStringList& aOptionen, const QByteArray& aEingabe = {},
                                          const QStringList& aUmgebung = {}) const
    {
        // Options come first, then the five fixed parameters.
        return programm.Starte(aOptionen + parameter, aEingabe, aUmgebung);
    }

    InstalliertesProgramm::Ergebnis Testsendung(const QByteArray& aPin = "123456\n",
                                                const QStringList& aUmgebung = {}) const
    {
        // The PIN ends with a newline because the program reads it as a line from standard input.
        return Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")}, aPin,
                     aUmgebung);
    }

    // The program log of the period, decoded from Windows-1252.
    QString Log() const
    {
        const QByteArray roh = programm.Lies(QStringLiteral("Log/2025-01.LOG"));
        return QString::fromLatin1(roh); // every log text of these tests lies in Latin-1
    }
    QString EricLog() const { return QString::fromUtf8(programm.Lies(QStringLiteral("Log/ERIC.Log"))); }

    // The path is taken relative to the copied program folder.
    bool Da(const QString& aRelativ) const { return QFile::exists(programm.ordner + QLatin1Char('/') + aRelativ); }

    // Every file below aOrdner, with its contents.
    static QList<QPair<QString, QByteArray>> AlleDateien(const QString& aOrdner)
    {
        QList<QPair<QString, QByteArray>> dateien;
        // Hidden and system files are included and subfolders are walked, so a stray file anywhere
        // below shows up.
        QDirIterator it(aOrdner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            dateien.append({pfad, LiesDatei(pfad)});
        }
        return dateien;
    }
};
