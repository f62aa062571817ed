/*
 * Runs the installed program from a throwaway copy, so every file a run writes lands in a
 * temporary folder and never in the installed tree. InstalliertesProgramm copies the whole program
 * folder on construction, and Starte runs its executable with arguments, standard input and extra
 * environment. DemoProgramm adds a sibling data folder with the figure file, certificate and
 * settings, and keeps the fixed trailing parameters. Batch appends those parameters to each call's
 * options.
 */
#pragma once
// Runs the installed program from a private copy of its program folder.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

struct InstalliertesProgramm {
    // Everything under it, the program copy and the data folder alike, goes when the object is
    // destroyed.
    QTemporaryDir dir;
    QString ordner; // the program folder of the copy

    InstalliertesProgramm()
    {
        ordner = dir.path() + QStringLiteral("/Programm");
        const QString quelle = QStringLiteral(ELSTER_PROGRAMMORDNER);
        QDirIterator it(quelle, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QDir().mkpath(ordner);
        while (it.hasNext()) {
            const QString pfad = it.next();
            // The target keeps the path below the source. For example, quelle "/a/P" and pfad
            // "/a/P/lib/x" give ordner + "/lib/x".
            const QString ziel = ordner + pfad.mid(quelle.size());
            if (it.fileInfo().isDir())
                QDir().mkpath(ziel);
            else
                QFile::copy(pfad, ziel);
        }
    }

    struct Ergebnis {
        // Stays -1 when the process did not end normally, as after the kill on timeout.
        int code = -1;
        // Kept as raw bytes for byte-level checks, while standard error is decoded as UTF-8.
        QByteArray stdout_;
        QString stderr_;
    };

    Ergebnis Starte(const QStringList& aArgumente, const QByteArray& aEingabe = {},
                    const QStringList& aUmgebung = {}) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& e : aUmgebung)
            env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
        p.start(ordner + QStringLiteral("/tamrel-elster"), aArgumente);
        p.waitForStarted();
        p.write(aEingabe);
        // Closing the channel gives the program end of input after the PIN line, so a read of
        // standard input cannot wait for more.
        p.closeWriteChannel();
        // After two minutes the process is killed, which makes the exit status abnormal and the
        // code -1.
        if (!p.waitForFinished(120000))
            p.kill();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QByteArray Lies(const QString& aRelativ) const
    {
        QFile f(ordner + QLatin1Char('/') + aRelativ);
        // A missing file yields an empty array, so callers' contains() checks fail instead of
        // crashing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A private program folder with a copy of the demo data: figure file, certificate and settings (with the
// certificate path of the copy), started as the host starts it.
struct DemoProgramm {
    InstalliertesProgramm programm;
    QString daten;
    QStringList parameter;

    // aZeitraum: period and year; aKennzahlen replaces the demo figure file; aEinstellungen may change
    // the settings file's text.
    explicit DemoProgramm(const QString& aZeitraum = QStringLiteral("012025"), const QString& aKennzahlen = {},
                          const std::function<void(QByteArray&)>& aEinstellungen = {})
    {
        daten = programm.dir.path() + QStringLiteral("/Daten");
        const QString quelle = QStringLiteral(ELSTER_TESTDIR "/../../demo");
        QDir().mkpath(daten + QStringLiteral("/Einstellungen"));
        QDir().mkpath(daten + QStringLiteral("/Zertifikat"));
        QFile::copy(aKennzahlen.isEmpty() ? quelle + QStringLiteral("/Kennzahlen.txt") : aKennzahlen,
                    daten + QStringLiteral("/Kennzahlen.txt"));
        QFile::copy(quelle + QStringLiteral("/Zertifikat/Demo-Zertifikat.pfx"),
                    daten + QStringLiteral("/Zertifikat/Demo-Zertifikat.pfx"));
        QFile ein(quelle + QStringLiteral("/Einstellungen/TamrelElster.XML"));
        ein.open(QIODevice::ReadOnly);
        // Replaces the placeholder with this copy's data folder, so the settings point at the
        // copied certificate.
        QByteArray text = ein.readAll().replace("@DEMO@", daten.toUtf8());
        // Runs after the substitution, so the hook sees the real paths.
        if (aEinstellungen)
            aEinstellungen(text);
        QFile aus(daten + QStringLiteral("/Einstellungen/TamrelElster.XML"));
        aus.open(QIODevice::WriteOnly);
        aus.write(text);
        // The first parameter stays "2025" whatever aZeitraum says; only aZeitraum carries the
        // period.
        parameter = {QStringLiteral("2025"), daten + QStringLiteral("/Kennzahlen.txt"), QStringLiteral("1"), aZeitraum,
                     daten + QStringLiteral("/Einstellungen")};
    }
    InstalliertesProgramm::Ergebnis Batch(const QStringList& aOptionen, const QByteArray& aEingabe = {},
                                          const QStringList& aUmgebung = {}) const
    {
        // Options first, then the fixed parameters.
        return programm.Starte(aOptionen + parameter, aEingabe, aUmgebung);
    }
    // Relative to the program folder, where the runs write XML, PDF and the index.
    bool Da(const QString& aRelativ) const { return QFile::exists(programm.ordner + QLatin1Char('/') + aRelativ); }
};
