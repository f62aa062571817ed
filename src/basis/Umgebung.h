#pragma once
// What an operation needs from its surroundings and a test must control: the program folder, the
// program file and the clock.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <functional>

struct Umgebung {
    QString Programmordner; // folder of the program file, without trailing separator
    QString Programmdatei;  // full path of the program file
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    // The parameter file that carries the call parameters across an update: the program file's path
    // with its extension (the text after the last point of the name) replaced by ".PAR".
    QString Parameterdatei() const
    {
        const QFileInfo programm(Programmdatei);
        QString name = programm.fileName();
        const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
        if (punkt >= 0)
            name.truncate(punkt);
        return programm.absolutePath() + QLatin1Char('/') + name + QStringLiteral(".PAR");
    }

    // Path inside the program folder, e.g. Pfad("Log") or Pfad("XML/R_2024-03.XML").
    QString Pfad(const QString& aRelativ) const
    {
        return QDir::cleanPath(Programmordner + QLatin1Char('/') + aRelativ);
    }
};
