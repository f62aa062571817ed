// Stands in for the program after an update: takes its call parameters the way the program does
// (R reads and deletes the parameter file) and writes the log header, or the message it would show.

#include "support/DialogeSkript.h"
#include "basis/Felder.h"
#include "app/Programmstart.h"
#include "log/ProgrammLog.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Umgebung u;
    u.Programmordner = QCoreApplication::applicationDirPath();
    u.Programmdatei = QCoreApplication::applicationFilePath();
    ProgrammLog log(u);
    log.setzeFName(QStringLiteral("Neustart"));
    DialogeSkript dialoge;
    Felder felder;
    Programmstart start(u, log, dialoge, felder);
    if (!start.LoadParamsAction(QCoreApplication::arguments().mid(1))) {
        QFile nachricht(u.Pfad(QStringLiteral("Nachricht.txt")));
        if (nachricht.open(QIODevice::WriteOnly))
            nachricht.write(dialoge.Aufrufe.value(0).Text.toUtf8());
        return 10;
    }
    log.LogHeader(start.ParamSL);
    return 0;
}
