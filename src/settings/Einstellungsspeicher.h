#pragma once
// The settings file TamrelElster.XML as a store: a small XML key-value tree read with pugixml and
// written in the file's own fixed text form, with typed read and write operations on it.

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <optional>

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
bool SchreibeString(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, const QString& aWert,
                    const QString& aVerwuerfelung = {});
bool SchreibeInteger(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, int aWert,
                     const QString& aVerwuerfelung = {});
bool SchreibeBoolean(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, bool aWert,
                     const QString& aVerwuerfelung = {});
bool SchreibeFloat(XMLStorage& aSpeicher, const QString& aAbschnitt, const QString& aSchluessel, double aWert,
                   const QString& aVerwuerfelung = {});
