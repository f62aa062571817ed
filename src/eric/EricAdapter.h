#pragma once
// Every call into ERiC: start and shutdown, error texts, the tax office directory, the ELSTER tax
// number, transfer header, processing, certificates and proxy settings. Each operation writes its own
// log lines and boxes; every return buffer is freed and every certificate handle closed on all paths.
// When no ERiC library is loaded (all pointers null), every operation but InitialisiereEric and
// BeendeEric raises ElsterFehler with a German text.

#include "basis/Dialoge.h"
#include "basis/Verzeichniseintrag.h"
#include "eric/EricAntworten.h"
#include "eric/EricBibliothek.h"
#include "basis/Umgebung.h"
#include "log/ProgrammLog.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// One return buffer, created on construction and freed on destruction.
class EricPuffer {
public:
    explicit EricPuffer(const EricFunktionen& aFunktionen);
    ~EricPuffer();
    EricPuffer(const EricPuffer&) = delete;
    EricPuffer& operator=(const EricPuffer&) = delete;

    EricRueckgabepufferHandle Handle() const { return mHandle; }
    // The buffer's text, decoded as UTF-8.
    QString Text() const;

private:
    const EricFunktionen& mF;
    EricRueckgabepufferHandle mHandle = nullptr;
};

// A certificate file opened in ERiC together with the certificate parameters of one transmission.
// The handle is closed on destruction, on every path.
class EricZertifikat {
public:
    // Calls EricGetHandleToCertificate for aPfad.
    EricZertifikat(const EricFunktionen& aFunktionen, const QString& aPfad);
    ~EricZertifikat();
    EricZertifikat(const EricZertifikat&) = delete;
    EricZertifikat& operator=(const EricZertifikat&) = delete;

    // Result of EricGetHandleToCertificate (0 = handle valid).
    int32_t Ergebnis() const { return mErgebnis; }
    EricZertifikatHandle Handle() const { return mParameter.zertifikatHandle; }
    // Stores the PIN as UTF-8 in the parameters.
    void SetzePin(const QString& aPin);
    // Version 3, the handle, the PIN.
    const eric_verschluesselungs_parameter_t& Parameter() const { return mParameter; }

private:
    const EricFunktionen& mF;
    int32_t mErgebnis = 0;
    QByteArray mPin;
    eric_verschluesselungs_parameter_t mParameter{};
};

// Verdict of the certificate check "Zertifikat prüfen".
struct Zertifikatspruefung {
    enum class Urteil { Gueltig, Abgelaufen, NichtGueltig };
    Urteil Ergebnis = Urteil::NichtGueltig;
    int32_t Fehler = 0;   // ERiC's error number, 0 when the certificate could be read
    QDateTime GueltigBis; // invalid: no date
    QString Beschreibung; // "Ausgestellt am : …" and "Gültig bis : …" lines, or ERiC's text
    QString Text;         // the text of the box and of the status line
};

// The proxy settings handed to ERiC.
struct EricProxy {
    QString Host;
    int Port = 0;
    QString Benutzer;
    QString Passwort;
    QString Protokoll; // "any", "basic ", …: the item's text as listed
};

class EricAdapter {
public:
    // aFunktionen must outlive the adapter (the table of ElsterERiC may be filled after construction).
    // aUmgebung: the program folder (plug-ins, log folder, protocols) and the clock (certificate dates).
    EricAdapter(const EricFunktionen& aFunktionen, ProgrammLog& aLog, Dialoge& aDialoge, Umgebung aUmgebung);

    const EricFunktionen& Funktionen() const { return mF; }
    // The log and the dialogs the operations write to; the window's actions on top use the same.
    ProgrammLog& Log() const { return mLog; }
    Dialoge& dialoge() const { return mDialoge; }

    // Start with the plug-in folder <program folder>/plugins (ERiC 42.1 and later), or plugins2 where there
    // is no such folder, and the log folder <program folder>/Log (created). Returns ERiC's result, -1 when
    // no library is loaded; writes no log line.
    int32_t InitialisiereEric();
    int32_t BeendeEric();

    // Text of an ERiC error number, "Fehlerbezeichnung unbekannt" when ERiC has none.
    QString HoleFehlerText(int32_t aFehler);
    // Logs the number and its text and shows both in a warning box; the text is returned.
    QString MeldeEricFehler(int32_t aFehler);
    // The text to show for an error of the call with data-kind version aDatenartVersion: for 610001042 that
    // the installed ERiC cannot check that year and which release is needed, else HoleFehlerText.
    QString Fehlermeldung(int32_t aFehler, const QString& aDatenartVersion);

    // Directory. Each returns ERiC's error number (0 = success) and reports errors itself.
    int32_t ErmittleLaenderliste(QList<Verzeichniseintrag>& aListe);
    // aLand < 0: no state; empties the list and returns -1.
    int32_t ErstelleFinanzamtsliste(int aLand, QList<Verzeichniseintrag>& aListe, const QString& aLandName);
    // The record stays as it was after an ERiC error; an answer without office data leaves it empty.
    int32_t HoleFinanzamtsdaten(const QString& aBufaNr, tFinanzamtsdatenstruktur& aDaten);
    // aElsterSteuernummer is empty on failure.
    int32_t BerechneElsterSteuernummer(int aLand, int aBufaNr, const QString& aSteuernummer,
                                       QString& aElsterSteuernummer);

    // Transfer. aXML is replaced by ERiC's answer on success only. A real transmission (aTest false)
    // goes without test marker.
    int32_t ErstelleTransferHeader(QString& aXML, bool aTest, const QString& aVerfahren, const QString& aHerstellerID,
                                   const QString& aDatenArt, const QString& aVersionClient);
    // aZertifikat null: an unsigned transmission. The protocol goes to <program folder>/PDF/<aDateiname>.PDF.
    // On success aXML becomes ERiC's return, whose ticket and other entries the log's continuation lines
    // keep. aServerantwort, when given, gets the server's answer on every path (empty when there is none).
    // A refusal by the server is shown with the server's code and text.
    int32_t BearbeiteVorgang(QString& aXML, const eric_verschluesselungs_parameter_t* aZertifikat,
                             const QString& aDateiname, const QString& aDatenartVersion, bool aDuplex,
                             QString* aServerantwort = nullptr);
    // The refusal in a server answer (EricGetErrormessagesFromXMLAnswer): the code and text of the first
    // NutzdatenHeader that refused, else of the TransferHeader.
    Serverrueckgabe LiesServerfehler(const QString& aServerantwort);

    // Checks the document against ERiC's rules without sending, printing or a certificate, hints
    // included. aErgebnis gets the result buffer's text: the errors (610001002) or hints (610001003)
    // ERiC found, empty on 0. Writes log lines, shows no box.
    int32_t PruefeVorgang(const QString& aXML, const QString& aDatenartVersion, QString& aErgebnis);

    // The loaded library's version ("42.4.4.0") as EricVersion names it; empty when it cannot be read. With
    // aDatenartversionen: the data-kind versions of its check modules ("UStVA_2025", …), empty when it
    // lists none.
    int32_t HoleVersion(QString& aVersion, QStringList* aDatenartversionen = nullptr);

    // Certificates.
    std::unique_ptr<EricZertifikat> OeffneZertifikat(const QString& aPfad);
    // A PIN outside ASCII is refused (610201211, with a German box) before ERiC is called.
    int32_t HolePublicKey(const eric_verschluesselungs_parameter_t& aParameter, QString& aPublicKey);
    // aGueltigBis: the moment "GueltigBis" names, invalid for no date. A PIN outside ASCII is refused
    // (610201211) before ERiC is called.
    int32_t HoleZertifikatEigenschaften(const QString& aPfad, const QString& aPin, QDateTime& aGueltigBis,
                                        QString& aBeschreibung);
    // The verdict of "Zertifikat prüfen": status lines, one box, the result. A certificate counts as valid
    // until the moment named by "GueltigBis".
    Zertifikatspruefung CheckZertifikat(const QString& aPfad, const QString& aPin);

    // The five proxy settings; 0 only when all five calls returned 0. Nothing is logged.
    int32_t SetProxy(const EricProxy& aProxy);
    int32_t ClearProxy();

private:
    void PruefeGeladen() const;
    void MeldeVerzeichnisfehler(int32_t aFehler, const QString& aLogText, const QString& aFortsetzung,
                                const QString& aBoxText);
    const EricFunktionen& mF;
    ProgrammLog& mLog;
    Dialoge& mDialoge;
    Umgebung mUmgebung;
    QString mVersion; // as HoleVersion read it
};
