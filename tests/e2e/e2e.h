#pragma once
// Runs the installed program from a private copy of its program folder.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

struct InstalliertesProgramm {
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
            const QString ziel = ordner + pfad.mid(quelle.size());
            if (it.fileInfo().isDir())
                QDir().mkpath(ziel);
            else
                QFile::copy(pfad, ziel);
        }
    }

    struct Ergebnis {
        int code = -1;
        QByteArray stdout_;
        QString stderr_;
    };

    Ergebnis Starte(const QStringList& aArgumente, const QByteArray& aEingabe = {}, const QStringList& aUmgebung = {}) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& e : aUmgebung)
            env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
        p.start(ordner + QStringLiteral("/tamrel-elster"), aArgumente);
        p.waitForStarted();
        p.write(aEingabe);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000))
            p.kill();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QByteArray Lies(const QString& aRelativ) const
    {
        QFile f(ordner + QLatin1Char('/') + aRelativ);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
