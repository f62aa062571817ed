#pragma once
// What an operation needs from its surroundings and a test must control: the program folder, the
// program file and the clock.

#include <QDateTime>
#include <QDir>
#include <QString>

#include <functional>

struct Umgebung {
    QString Programmordner;  // folder of the program file, without trailing separator
    QString Programmdatei;   // full path of the program file
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    // Path inside the program folder, e.g. Pfad("Log") or Pfad("XML/R_2024-03.XML").
    QString Pfad(const QString& aRelativ) const
    {
        return QDir::cleanPath(Programmordner + QLatin1Char('/') + aRelativ);
    }
};
