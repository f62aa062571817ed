#pragma once
// The filing history of one program folder: an index file with one line per transmission, appended
// by every transmission, and for transmissions the index does not know (from before it, or whose line
// could not be written) the files they left in XML/ and PDF/. An entry that cannot be read stays in the
// list, marked so. An index that cannot be read is named in the list, and the history then comes from
// the files alone, so that an accepted filing is still found.

#include "basis/Felder.h"
#include "basis/Umgebung.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

struct Uebermittlung {
    QDateTime Zeit;
    QString Art;      // "UStVA", "DFV", "SVZ"
    QString Zeitraum; // period code; empty for DFV and SVZ
    int Jahr = 0;
    QString Steuernummer; // the ELSTER tax number of the document
    bool Test = false;
    bool Angenommen = false;
    bool Datei = false;      // saved as a file for Mein ELSTER: not sent, never a filing
    bool Berichtigt = false; // a corrected filing (Kz10 ticked)
    QString Ticket;          // ERiC's transfer ticket when accepted
    int Fehlernummer = 0;    // ERiC's error number when refused; 0: unknown
    QString Kz83;            // as in the document, empty without
    QString Basis;           // the base name of its files; of a file for Mein ELSTER its path
    bool Lesbar = true;
    QString Problem; // what could not be read

    // The files it left, as paths in the program folder; empty when not there.
    QString Protokoll(const Umgebung& aUmgebung) const;
    QString Dokument(const Umgebung& aUmgebung) const;
    QString Antwort(const Umgebung& aUmgebung) const;
};

// The index file in the program folder.
QString Indexdatei(const Umgebung& aUmgebung);

// The largest index read: some hundred thousand lines, decades of a busy office. A larger one is
// named as unreadable and the history comes from the files.
inline constexpr qint64 IndexGrenze = 64 * 1024 * 1024;

// "UStVA", "DFV" or "SVZ" for the filing of aFelder.
QString Anmeldungsart(const Felder& aFelder);

// Appends one line to the index, under a lock shared by every run of the folder, so that runs at the
// same time keep every line. Never writes through a symbolic link. Raises ElsterFehler when the line
// cannot be written.
void HaengeAnIndex(const Umgebung& aUmgebung, const Uebermittlung& aEintrag);

// Every transmission of the folder, newest first. Reads only regular files of bounded size; takes
// time linear in the length of the index.
QList<Uebermittlung> LiesHistorie(const Umgebung& aUmgebung);

// "UStVA", or "UStVA berichtigt" for a corrected filing.
QString ArtText(const Uebermittlung& aEintrag);

// "angenommen (<ticket>)", "abgelehnt (<error number>)" or "Datei für Mein ELSTER".
QString ErgebnisText(const Uebermittlung& aEintrag);

// The history as aligned German text lines for `--batch history`, every control character of its
// texts shown as \xNN.
QString HistorieAlsText(const QList<Uebermittlung>& aListe);

// The earlier real, accepted filing of the same kind, tax number and period (for DFV and SVZ the year).
std::optional<Uebermittlung> FruehereAnmeldung(const QList<Uebermittlung>& aListe, const QString& aArt,
                                               const QString& aSteuernummer, const QString& aZeitraum, int aJahr);

// Held by a real filing from the look into the history until its line is written: another run for the
// same kind, tax number and period waits for it and then finds the filing. An entry in Log/ like the
// reservation of a file name; one left by a process that died is taken over.
class Anmeldungssperre {
public:
    Anmeldungssperre();
    explicit Anmeldungssperre(std::unique_ptr<QLockFile> aSperre);
    Anmeldungssperre(Anmeldungssperre&&) noexcept;
    Anmeldungssperre& operator=(Anmeldungssperre&&) noexcept;
    ~Anmeldungssperre();

private:
    std::unique_ptr<QLockFile> mSperre;
};

// Waits up to aWarteMs for the filing of aArt, aSteuernummer, aZeitraum and aJahr. Raises ElsterFehler
// when another run holds it longer or the entry cannot be made.
Anmeldungssperre SperreAnmeldung(const Umgebung& aUmgebung, const QString& aArt, const QString& aSteuernummer,
                                 const QString& aZeitraum, int aJahr, int aWarteMs = 10 * 60 * 1000);
