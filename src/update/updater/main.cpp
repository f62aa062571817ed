// tamrel-elster-updater: started by the program after a checked download; see Updater.h.

#include "update/updater/Updater.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return FuehreUpdateAus(QCoreApplication::arguments().mid(1));
}
