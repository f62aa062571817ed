#pragma once
// A table of ERiC functions for tests: each call is recorded with its arguments as text and answered
// from a table the test fills (any text, any error number). Buffers and certificate handles are
// tracked, so a test can see that every one was freed or closed.
//
// C function pointers cannot carry state, so the functions reach the fake of the running test through
// one static pointer that AktiverFake sets for its lifetime.

#include "eric/EricBibliothek.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>

struct FakeEric {
    struct Antwort {
        int32_t Fehler = 0;
        QByteArray Text;                    // into the (result) buffer
        QByteArray Server;                  // into the server answer buffer of EricBearbeiteVorgang
        EricZertifikatHandle Handle = 4711; // handed out by EricGetHandleToCertificate on success
        // EricGetErrormessagesFromXMLAnswer: ticket, code and text of the TransferHeader; Text holds the
        // NutzdatenHeaders' list.
        QByteArray Ticket{}, Code{}, Meldung{};
    };
    struct Aufruf {
        QByteArray Name;
        QList<QByteArray> Argumente; // each argument as text; null pointers as "(null)"
    };

    // Keyed by function name, or by "name:first argument" (that one wins), e.g.
    // "EricHoleFehlerText:610001034" or "EricEinstellungSetzen:http.proxy_port".
    // A call without an entry answers 0 and an empty text.
    QHash<QByteArray, Antwort> Antworten;

    QList<Aufruf> Aufrufe; // every call but the three buffer calls, in order
    // Runs at every recorded call, before it answers, on the thread that called: what happens on disk
    // while ERiC works, or a test holding a call there.
    std::function<void(const Aufruf&)> BeiAufruf;
    int PufferErzeugt = 0;
    int PufferFreigegeben = 0;
    QList<int> Freigabefolge;                // creation numbers (1, 2, …) of the buffers in the order freed
    QList<EricZertifikatHandle> Geschlossen; // arguments of EricCloseHandleToCertificate, in order
    int HandlesGeoeffnet = 0;
    int Fehlgriffe = 0; // unknown or freed buffer used, unknown handle closed

    // Creation number of the buffer a recorded call was handed (its n-th argument); 0 for none.
    static int PufferNummer(const QByteArray& aArgument);

    // No buffer left alive, no handle left open, no misuse.
    bool Aufgeraeumt() const { return mPuffer.isEmpty() && mHandles.isEmpty() && Fehlgriffe == 0; }
    // Names of the recorded calls.
    QList<QByteArray> Namen() const;
    // The recorded calls of one function.
    QList<Aufruf> AufrufeVon(const QByteArray& aName) const;

    static EricFunktionen Tabelle();

    // Internals used by the fake functions.
    struct Puffer {
        int Nummer = 0;
        QByteArray Text;
    };
    const Antwort& Zu(const QByteArray& aName, const QByteArray& aErstesArgument) const;
    Puffer* Lebend(EricRueckgabepufferHandle aHandle);
    QHash<void*, Puffer*> mPuffer;
    QSet<EricZertifikatHandle> mHandles;
    ~FakeEric();
};

// Makes aFake the one the fake functions answer from, for the guard's lifetime.
class AktiverFake {
public:
    explicit AktiverFake(FakeEric& aFake);
    ~AktiverFake();
    AktiverFake(const AktiverFake&) = delete;
    AktiverFake& operator=(const AktiverFake&) = delete;
};
