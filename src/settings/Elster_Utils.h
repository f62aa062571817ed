#pragma once
// The settings file TamrelElster.XML: a small XML key-value store, the typed read and write
// operations on it, and the mapping between the file and the main window's values (Felder).
// Passwords are never written to the file: they go to the keychain (Schluesselbund).

#include "basis/Felder.h"
#include "settings/Schluesselbund.h"

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <functional>
#include <optional>

class Dialoge;
class ProgrammLog;

inline const QString EinstellungenDateiname = QStringLiteral("TamrelElster.XML");

// Hierarchical store behind the settings file: root "Configuration", one element per path step, the
// value as the element's text. Elements the program does not know are kept as they were read.
class XMLStorage {
public:
    void setzeDateiname(const QString& aDateiname) { mDateiname = aDateiname; }
    const QString& Dateiname() const { return mDateiname; }

    // Reads the file. A missing file gives an empty store. A file that cannot be read as settings
    // also gives an empty store; its reason is returned (German) and the file is moved aside before
    // the next save, so it is never overwritten.
    std::optional<QString> Neuladen();

    // Value at a path below the root; none when an element is missing.
    std::optional<QString> Wert(const QStringList& aPfad) const;
    // Sets the value at a path, creating missing elements; saves the file unless saving is deferred.
    void SetzeWert(const QStringList& aPfad, const QString& aWert);

    // Writes the whole file atomically. Raises ElsterFehler with the reason when that fails; the
    // previous file then stays as it was.
    void Speichern();

    // While deferred, SetzeWert does not save; the caller saves once at the end.
    void setzeSpeichernAufschieben(bool aAufschieben) { mAufschieben = aAufschieben; }

    // The file text as Speichern writes it.
    QByteArray Text() const;

    // Where an unreadable file was moved to, empty if none was.
    const QString& BeiseiteGelegt() const { return mBeiseiteGelegt; }

private:
    void LegeDefekteDateiBeiseite();
    QString mDateiname;
    pugi::xml_document mDokument;
    bool mDefekt = false;
    bool mAufschieben = false;
    QString mBeiseiteGelegt;
};

// Blanks and characters not allowed in XML names become "_".
QString XmlName(const QString& aName);

// Value accessor for Einstellungen / Setup / section.
struct Abschnitt {
    XMLStorage* Speicher = nullptr;
    QString Name;
    QStringList Pfad(const QString& aSchluessel) const;
};
Abschnitt OeffneAbschnitt(XMLStorage& aSpeicher, const QString& aAbschnitt);

// Typed access. A missing element gives the default. A non-empty scrambling key scrambles (on
// writing) or unscrambles (on reading) the text. Every Schreibe… saves the file (unless deferred)
// and returns true; a failed save raises ElsterFehler.
QString LeseString(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel,
                   const QString& aVorgabe, const QString& aVerwuerfelung = {});
int LeseInteger(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, int aVorgabe,
                const QString& aVerwuerfelung = {});
bool LeseBoolean(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, bool aVorgabe,
                 const QString& aVerwuerfelung = {});
double LeseFloat(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, double aVorgabe,
                 const QString& aVerwuerfelung = {});
bool SchreibeString(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel,
                    const QString& aWert, const QString& aVerwuerfelung = {});
bool SchreibeInteger(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, int aWert,
                     const QString& aVerwuerfelung = {});
bool SchreibeBoolean(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, bool aWert,
                     const QString& aVerwuerfelung = {});
bool SchreibeFloat(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, double aWert,
                   const QString& aVerwuerfelung = {});

// Amounts as the 80-bit extended form, 10 bytes least significant first, 20 upper-case hex digits.
QString ExtendedHex(double aWert);
// None when the text has fewer than 20 hex digits at its start.
std::optional<double> AusExtendedHex(const QString& aText);

// The password scrambling of older settings files: UTF-8 bytes XOR the key's UTF-8 bytes, as
// lower-case hex. Entwuerfeln gives none for a text that is not pairs of hex digits.
QString Verwuerfeln(const QString& aWert, const QString& aSchluessel);
std::optional<QString> Entwuerfeln(const QString& aText, const QString& aSchluessel);

// Our defaults of the two scrambling keys (settings Sicherheit/Schluessel and Proxy/Schluessel).
inline const QString ZertifikatSchluesselVorgabe = QStringLiteral("{5C2E8A17-94D3-4B6F-A0E1-7F3B26C9D48E}");
inline const QString ProxySchluesselVorgabe = QStringLiteral("Tamrel-Proxy-2013");

// The money field text of OptSVZEdit ("1234,50") and back; a text that is no amount gives 0.
QString BetragAlsFeldtext(double aBetrag);
double BetragAusFeldtext(const QString& aText);

// LoadAction and SaveAction of the main window on Felder, for the window and for batch mode.
class Einstellungen {
public:
    // aIniDir: the settings folder; aLog's clock decides the authentication date rule.
    Einstellungen(const QString& aIniDir, ProgrammLog& aLog, Schluesselbund& aSchluesselbund, Dialoge& aDialoge);

    // Called by LoadAction after it selected the stored state (fills FAFinanzamtListe) and after it
    // selected the stored office (fills the office fields); left empty, nothing is called.
    std::function<void(Felder&)> FALandComboClick;
    std::function<void(Felder&)> FAFinanzamtComboClick;

    // Fills aFelder from the file. An unreadable file is reported through Dialoge::Fehler and the
    // defaults load. Does not run the readiness check: the caller runs CheckEingaben afterwards.
    void LoadAction(Felder& aFelder);
    // Writes aFelder to the file (passwords to the keychain). Raises ElsterFehler when the file cannot
    // be written; the previous file then stays whole.
    void SaveAction(const Felder& aFelder);

    // True when no keychain answered: the passwords then last for this run only, and the hint of
    // AuthPasswordEdit gets TexteEinstellungen::PasswortNurFuerDiesenLauf appended.
    bool PasswoerterNurFuerDiesenLauf() const { return mNurFuerDiesenLauf; }

    QString Dateiname() const;
    XMLStorage& Speicher() { return mSpeicher; }

    // Keychain entry names of this settings folder.
    QString ZertifikatEintrag() const;
    QString ProxyEintrag() const;

private:
    QString LiesPasswort(const QString& aAbschnitt, const QString& aSchluesselVorgabe, const QString& aEintrag);
    void SpeicherePasswort(const QString& aEintrag, const QString& aWert);

    QString mIniDir;
    ProgrammLog& mLog;
    Schluesselbund& mSchluesselbund;
    Dialoge& mDialoge;
    XMLStorage mSpeicher;
    bool mNurFuerDiesenLauf = false;
};
