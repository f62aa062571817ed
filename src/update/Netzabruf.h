#pragma once
// One HTTPS request of the update component. The transfer itself lives in a module of its own
// (tamrel-elster-netz, beside the program) that is loaded the first time the update component goes
// online: the program starts without the network libraries (Qt Network, Kerberos, the proxy
// resolver), and batch runs and the window's first paint never pay for them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

struct Abrufauftrag {
    QUrl Adresse; // https only; the caller checks
    QString UserAgent;
    QList<QByteArray> ZusaetzlicheZertifikate; // PEM, trusted besides the system's (a private server)
    int ZeitlimitMs = 0;                       // for the whole request; 0: none
    int StillstandMs = 0;                      // no data for this long ends it; 0: none
};

struct Abrufergebnis {
    enum class Art {
        Fertig,        // the whole answer has come
        NichtGefunden, // the server has no such file
        Abgebrochen,   // the receiver stopped it
        Fehler         // anything else: no connection, certificate, time limit, the program ending
    };
    Art Ergebnis = Art::Fehler;
    QString Fehlertext; // the system's words for it
};

class Netzabruf {
public:
    virtual ~Netzabruf() = default;
    // Sends the request and waits for its end in a local event loop of the calling thread (which the
    // thread's quit ends early, as Art::Fehler). aStueck gets each piece as it arrives; false from it
    // stops the transfer (Art::Abgebrochen).
    virtual Abrufergebnis Hole(const Abrufauftrag& aAuftrag, const std::function<bool(const QByteArray&)>& aStueck) = 0;
};

// The module's one exported function: makes a transfer object, which the caller deletes.
using NetzabrufFabrik = Netzabruf* (*)();
inline constexpr char NetzabrufEinstieg[] = "ElsterErzeugeNetzabruf";

// Loads the module once (from the program's folder, unless SetzeNetzmodul named another file) and
// makes a transfer object; null with aFehler saying why when the module is missing or foreign.
std::unique_ptr<Netzabruf> LadeNetzabruf(QString& aFehler);
// The module's file; tests name the one of their build.
void SetzeNetzmodul(const QString& aPfad);
