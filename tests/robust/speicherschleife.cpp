// Saves the settings of one folder again and again through Einstellungen::SaveAction, so that a test
// can kill it at any moment of a save. Each save n writes the values of Werte(n) and then prints
// "gespeichert n" on standard output.
//
//   robust_speicherschleife ORDNER ERSTE ANZAHL [BYTEGRENZE]
//
// BYTEGRENZE limits the size of any file the process writes (a full disk as the program sees it).
// Run as root, the helper gives up its rights first, so that a read-only folder is read-only for it.
// A failed save prints "Fehler: " and its text on standard error and ends with 15.

#include "support/DialogeSkript.h"
#include "basis/ElsterFehler.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"
#include "settings/Schluesselbund.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#include "Werte.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() < 4) {
        std::fprintf(stderr, "Aufruf: robust_speicherschleife ORDNER ERSTE ANZAHL [BYTEGRENZE]\n");
        return 64;
    }
    const QString ordner = argumente.at(1);
    const int erste = argumente.at(2).toInt();
    const int anzahl = argumente.at(3).toInt();
    if (argumente.size() > 4) {
        const rlim_t grenze = argumente.at(4).toULongLong();
        const rlimit r{grenze, grenze};
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        setrlimit(RLIMIT_FSIZE, &r);
    }
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::fprintf(stderr, "Rechte lassen sich nicht abgeben\n");
        return 70;
    }

    // The program log goes to a folder of its own, so that only the settings file counts.
    Umgebung umgebung;
    umgebung.Programmordner = ordner + QStringLiteral("/../Log-Schleife");
    ProgrammLog log(umgebung);
    log.setzeFName(QStringLiteral("schleife"));
    SpeicherSchluesselbund schluesselbund;
    DialogeSkript dialoge;
    Einstellungen einstellungen(ordner, umgebung, log, schluesselbund, dialoge);

    // Bounded in count and time: a test that forgets to kill it does not hang.
    QElapsedTimer uhr;
    uhr.start();
    try {
        for (int n = erste; n < erste + anzahl && uhr.elapsed() < 60000; ++n) {
            einstellungen.SaveAction(RobustWerte::Werte(n));
            std::printf("gespeichert %d\n", n);
            std::fflush(stdout);
        }
    } catch (const ElsterFehler& e) {
        std::fprintf(stderr, "Fehler: %s\n", qUtf8Printable(e.Text()));
        return 15;
    }
    return 0;
}
