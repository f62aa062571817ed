#pragma once
// Every call into ERiC: start and shutdown, error texts, the tax office directory, the ELSTER tax
// number, transfer header, processing, certificates and proxy settings. Each operation writes its own
// log lines and boxes; every return buffer is freed and every certificate handle closed on all paths.
// When no ERiC library is loaded (all pointers null), every operation but InitialisiereEric and
// BeendeEric raises ElsterFehler with a German text.

#include "basis/Dialoge.h"
#include "basis/Felder.h"
#include "eric/Elster_ERiC.h"
#include "log/ProgrammLog.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// The data of one tax office, as ERiC delivers it.
struct tFinanzamtsdatenstruktur {
    uint32_t Version = 0;
    QString BUFA_NR;
    QString Finanzamtsname;
    QString Ergaenzung_FAName;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Telefon;
    QString FAX;
    QString PLZ_Grosskunden;
    QString PLZ_Postfach;
    QString Postfach_Nr;
    QString BLZ_1;
    QString Kontonummer_1;
    QString Bankbezeichnung_1;
    QString IBAN_1;
    QString BIC_1;
    QString Kontoinhaber_1_BUFA_NR;
    QString BLZ_oertlich;
    QString Kontonummer_oertlich;
    QString Bankbezeichnung_oertlich;
    QString IBAN_oertlich;
    QString BIC_oertlich;
    QString Kontoinhaber_oertlich_BUFA_NR;
    QString Oeffnungszeiten; // each entry followed by CR LF
    QString EMail_Adresse;
    QString URL;
    QString Bemerkung;
    QString Hauptstelle_BUFA_NR;
    QString Hauptstelle_Aussenstellen;
    bool operator==(const tFinanzamtsdatenstruktur&) const = default;
};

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
    // Stores the PIN as 8-bit text in the parameters.
    void SetzePin(const QString& aPin);
    // Version 2, the handle, the PIN, a null fourth field.
    const eric_zertifikat_parameter_t& Parameter() const { return mParameter; }

private:
    const EricFunktionen& mF;
    int32_t mErgebnis = 0;
    QByteArray mPin;
    eric_zertifikat_parameter_t mParameter{};
};

// Verdict of the certificate check "Zertifikat prüfen".
struct Zertifikatspruefung {
    enum class Urteil { Gueltig, Abgelaufen, NichtGueltig };
    Urteil Ergebnis = Urteil::NichtGueltig;
    int32_t Fehler = 0;      // ERiC's error number, 0 when the certificate could be read
    QDateTime GueltigBis;    // invalid: no date
    QString Beschreibung;    // "Ausgestellt am : …" and "Gültig bis : …" lines, or ERiC's text
    QString Text;            // the text of the box and of the status line
};

class EricAdapter {
public:
    // aFunktionen must outlive the adapter (the table of ElsterERiC may be filled after construction).
    EricAdapter(const EricFunktionen& aFunktionen, ProgrammLog& aLog, Dialoge& aDialoge);

    const EricFunktionen& Funktionen() const { return mF; }

    // Start with plug-in folder <program folder>/plugins2 and log folder <program folder>/Log (created).
    // Returns ERiC's result, -1 when no library is loaded; writes no log line.
    int32_t InitialisiereEric();
    int32_t BeendeEric();

    // Text of an ERiC error number, "Fehlerbezeichnung unbekannt" when ERiC has none.
    QString HoleFehlerText(int32_t aFehler);
    // Logs the number and its text and shows both in a warning box.
    void MeldeEricFehler(int32_t aFehler);

    // Directory. Each returns ERiC's error number (0 = success) and reports errors itself.
    int32_t ErmittleLaenderliste(QList<Verzeichniseintrag>& aListe);
    // aLand < 0: no state; empties the list and returns -1.
    int32_t ErstelleFinanzamtsliste(int aLand, QList<Verzeichniseintrag>& aListe, const QString& aLandName);
    // The record stays as it was after an ERiC error; an answer without office data leaves it empty.
    int32_t HoleFinanzamtsdaten(const QString& aBufaNr, tFinanzamtsdatenstruktur& aDaten);
    // aElsterSteuernummer is empty on failure.
    int32_t BerechneElsterSteuernummer(int aLand, int aBufaNr, const QString& aSteuernummer,
                                       QString& aElsterSteuernummer);

    // Transfer. aXML is replaced by ERiC's answer on success only.
    int32_t ErstelleTransferHeader(QString& aXML, bool aTest, const QString& aPublicKey,
                                   const QString& aVerfahren, const QString& aHerstellerID,
                                   const QString& aDatenArt, const QString& aVersionClient);
    // aZertifikat null: an unsigned transmission. The protocol goes to <program folder>/PDF/<aDateiname>.PDF.
    int32_t BearbeiteVorgang(QString& aXML, const eric_zertifikat_parameter_t* aZertifikat,
                             const QString& aDateiname, const QString& aDatenartVersion, bool aDuplex);
    // Code CR LF Text of a server answer, or the whole answer when it cannot be read so.
    static QString LeseServerAntwort(const QString& aAntwort);

    // Certificates.
    std::unique_ptr<EricZertifikat> OeffneZertifikat(const QString& aPfad);
    int32_t HolePublicKey(const eric_zertifikat_parameter_t& aParameter, QString& aPublicKey);
    // aGueltigBis: 00:00 of the day named by "GueltigBis", invalid for no date.
    int32_t HoleZertifikatEigenschaften(const QString& aPfad, const QString& aPin, QDateTime& aGueltigBis,
                                        QString& aBeschreibung);
    // The verdict of "Zertifikat prüfen": status lines, one box, the result. A certificate counts as
    // valid through the whole day named by "GueltigBis".
    Zertifikatspruefung CheckZertifikat(const QString& aPfad, const QString& aPin);
    // The same with AuthFileFNEdit and AuthPasswordEdit.
    Zertifikatspruefung CheckZertifikatAction(const Felder& aFelder);

    // Proxy settings from the Proxy page; 0 only when all five calls returned 0. Nothing is logged.
    int32_t SetProxy(const Felder& aFelder);
    int32_t ClearProxy();

    // Actions on the tax office pages of the main window.
    int32_t GetLaenderAction(Felder& aFelder);    // fills FALandListe (selection cleared)
    int32_t GetAemterAction(Felder& aFelder);     // fills FAFinanzamtListe for the selected state
    int32_t GetFinanzamtAction(Felder& aFelder);  // fills the FA* office fields for the selected office
    // Fills FAElsterSteuernummerEdit; with no state or office selected it calls nothing and shows an
    // error box.
    int32_t FASteuernummerEditClickBtn(Felder& aFelder);

    // The office data as the controls of the tax office page show them; FAOeffnungszeitenEdit gets
    // one line per opening-time entry and per ";"-separated part, lines separated by "\n".
    static void SchreibeFinanzamtsdaten(const tFinanzamtsdatenstruktur& aDaten, Felder& aFelder);

private:
    void PruefeGeladen() const;
    void MeldeVerzeichnisfehler(int32_t aFehler, const QString& aLogText, const QString& aFortsetzung,
                                const QString& aBoxText);
    const EricFunktionen& mF;
    ProgrammLog& mLog;
    Dialoge& mDialoge;
};
