#include "transfer/Historie.h"

#include "basis/Datei.h"
#include "basis/ElsterFehler.h"
#include "basis/Text.h"
#include "elsterxml/XMLDokument.h"
#include "eric/EricAntworten.h"
#include "transfer/Anmeldungsansicht.h"
#include "transfer/Texte.h"
#include "transfer/Zahlungsangaben.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

using namespace TexteSenden;

namespace {
const QString Zeitformat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The column "Berichtigt" came later: an index begun before it has the first ten columns only, and its
// lines are read as they are.
const QByteArray KopfzeileOhneBerichtigt =
    "Zeit\tArt\tZeitraum\tJahr\tSteuernummer\tTest/Echt\tErgebnis\tTicket/Fehlernummer\tKz83\tDateiname";
const QByteArray Kopfzeile = KopfzeileOhneBerichtigt + "\tBerichtigt";
const QByteArray MarkeBerichtigt = "Kz10";
// How long a run waits for another to finish its line of the index.
constexpr int IndexWarteMs = 30 * 1000;

QString Nativ(const QString& aPfad)
{
    return QDir::toNativeSeparators(aPfad);
}

QString Vorhanden(const QString& aPfad)
{
    return QFileInfo::exists(aPfad) ? aPfad : QString();
}

// Digits of aText from aPos on, -1 when one is no digit.
int Zahl(QByteArrayView aText, qsizetype aPos, qsizetype aLaenge)
{
    int n = 0;
    for (qsizetype i = aPos; i < aPos + aLaenge; ++i) {
        const char c = aText[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Reads an index line by line. The times of the index are local wall-clock times; looking up the
// local time zone costs system calls per time, so each day's offset from UTC is looked up once. The
// wall-clock time shown and sorted by stays exact; only on the day of a clock change an entry's
// instant may be an hour off, which nothing here uses.
class Indexleser {
public:
    // "2024-04-02 08:00:01" read directly: the general format parser costs more than the rest of a line.
    QDateTime LiesZeit(QByteArrayView aText)
    {
        if (aText.size() != 19 || aText[4] != '-' || aText[7] != '-' || aText[10] != ' ' || aText[13] != ':'
            || aText[16] != ':')
            return {};
        const QDate datum(Zahl(aText, 0, 4), Zahl(aText, 5, 2), Zahl(aText, 8, 2));
        const QTime zeit(Zahl(aText, 11, 2), Zahl(aText, 14, 2), Zahl(aText, 17, 2));
        if (!datum.isValid() || !zeit.isValid())
            return {};
        auto zone = mZonen.constFind(datum.toJulianDay());
        if (zone == mZonen.cend())
            zone = mZonen.insert(datum.toJulianDay(), QTimeZone(QDateTime(datum, QTime(12, 0)).offsetFromUtc()));
        return QDateTime(datum, zeit, *zone);
    }

    // Kind and period come again and again: one shared text each.
    QString Gemeinsam(QByteArrayView aText)
    {
        for (const QString& t : std::as_const(mTexte))
            if (t.size() == aText.size() && QLatin1StringView(aText.data(), aText.size()) == t)
                return t;
        QString text = QString::fromUtf8(aText);
        if (mTexte.size() < 32)
            mTexte << text;
        return text;
    }

    std::optional<Uebermittlung> LiesZeile(QByteArrayView aZeile);

private:
    QHash<qint64, QTimeZone> mZonen; // by day
    QStringList mTexte;
};

// One line of the index, read from its bytes: each field is decoded once, straight into its place.
std::optional<Uebermittlung> Indexleser::LiesZeile(QByteArrayView aZeile)
{
    QByteArrayView t[11];
    qsizetype anfang = 0;
    for (int i = 0; i < 10; ++i) {
        const qsizetype ende = i < 9 ? aZeile.indexOf('\t', anfang) : aZeile.size();
        if (ende < 0)
            return std::nullopt;
        t[i] = aZeile.sliced(anfang, ende - anfang);
        anfang = ende + 1;
    }
    if (const qsizetype tab = t[9].indexOf('\t'); tab >= 0) {
        t[10] = t[9].sliced(tab + 1);
        t[9] = t[9].first(tab);
        if (t[10].contains('\t') || (!t[10].isEmpty() && t[10] != MarkeBerichtigt))
            return std::nullopt;
    }
    Uebermittlung u;
    u.Zeit = LiesZeit(t[0]);
    bool jahrOk = false;
    u.Jahr = t[3].toInt(&jahrOk);
    u.Datei = t[5] == HistorieDateiArt.toUtf8() && t[6] == HistorieDatei.toUtf8();
    if (!u.Zeit.isValid() || !jahrOk
        || (!u.Datei && ((t[5] != "Test" && t[5] != "Echt") || (t[6] != "angenommen" && t[6] != "abgelehnt")))
        || t[9].isEmpty())
        return std::nullopt;
    u.Art = Gemeinsam(t[1]);
    u.Zeitraum = Gemeinsam(t[2]);
    u.Steuernummer = QString::fromUtf8(t[4]);
    u.Test = t[5] == "Test";
    u.Angenommen = t[6] == "angenommen";
    if (u.Angenommen)
        u.Ticket = QString::fromUtf8(t[7]);
    else
        u.Fehlernummer = t[7].toInt();
    u.Kz83 = QString::fromUtf8(t[8]);
    u.Basis = QString::fromUtf8(t[9]);
    u.Berichtigt = t[10] == MarkeBerichtigt;
    return u;
}

QString Indexzeile(const Uebermittlung& u)
{
    QStringList t{u.Zeit.toString(Zeitformat),
                  u.Art,
                  u.Zeitraum,
                  QString::number(u.Jahr),
                  u.Steuernummer,
                  u.Datei      ? HistorieDateiArt
                      : u.Test ? QStringLiteral("Test")
                               : QStringLiteral("Echt"),
                  u.Datei            ? HistorieDatei
                      : u.Angenommen ? QStringLiteral("angenommen")
                                     : QStringLiteral("abgelehnt"),
                  u.Datei            ? QString()
                      : u.Angenommen ? u.Ticket
                                     : QString::number(u.Fehlernummer),
                  u.Kz83,
                  u.Basis,
                  u.Berichtigt ? QString::fromLatin1(MarkeBerichtigt) : QString()};
    for (QString& s : t)
        s.replace(QLatin1Char('\t'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '))
            .remove(QLatin1Char('\r'));
    return t.join(QLatin1Char('\t'));
}

// A file of the folder as text; empty when it is no regular file of bounded size.
std::optional<QString> LiesDatei(const QString& aPfad)
{
    QByteArray daten;
    QString grund;
    if (!LiesEingabedatei(aPfad, daten, grund))
        return std::nullopt;
    return QString::fromUtf8(daten);
}

// A transmission the index does not know, read from the document it left and its answer. An answer
// file is written only after ERiC accepted the transmission, so a file in its place marks it accepted,
// also when its text cannot be read.
Uebermittlung LiesAlteUebermittlung(const Umgebung& aUmgebung, const QString& aBasis)
{
    Uebermittlung u;
    u.Basis = aBasis;
    const QString pfad = aUmgebung.Pfad(QStringLiteral("XML/") + aBasis + QStringLiteral(".XML"));
    u.Zeit = QFileInfo(pfad).lastModified();
    const QString antwortPfad = aUmgebung.Pfad(QStringLiteral("XML/R_") + aBasis + QStringLiteral(".XML"));
    u.Angenommen = QFileInfo(antwortPfad).isFile();
    const std::optional<QString> text = LiesDatei(pfad);
    XMLDokument xml;
    if (!text || !xml.LiesText(*text)) {
        u.Lesbar = false;
        u.Problem = HistorieNichtLesbar;
        return u;
    }
    const XMLElement wurzel = xml.Wurzel();
    u.Test = wurzel.Kind(QStringLiteral("TransferHeader")).Kind(QStringLiteral("Testmerker")).istGueltig();
    const XMLElement steuerfall = wurzel.Kind(QStringLiteral("DatenTeil"))
                                      .Kind(QStringLiteral("Nutzdatenblock"))
                                      .Kind(QStringLiteral("Nutzdaten"))
                                      .Kind(QStringLiteral("Anmeldungssteuern"))
                                      .Kind(QStringLiteral("Steuerfall"));
    XMLElement anmeldung;
    for (const auto& [name, art] :
         {std::pair{QStringLiteral("Umsatzsteuervoranmeldung"), QStringLiteral("UStVA")},
          std::pair{QStringLiteral("Dauerfristverlaengerung"), QStringLiteral("DFV")},
          std::pair{QStringLiteral("Umsatzsteuersondervorauszahlung"), QStringLiteral("SVZ")}}) {
        if (!anmeldung.istGueltig() && steuerfall.Kind(name).istGueltig()) {
            anmeldung = steuerfall.Kind(name);
            u.Art = art;
        }
    }
    if (!anmeldung.istGueltig()) {
        u.Lesbar = false;
        u.Problem = HistorieNichtLesbar;
        return u;
    }
    u.Jahr = anmeldung.Kind(QStringLiteral("Jahr")).Wert().toInt();
    u.Zeitraum = anmeldung.Kind(QStringLiteral("Zeitraum")).Wert();
    u.Steuernummer = anmeldung.Kind(QStringLiteral("Steuernummer")).Wert();
    u.Kz83 = anmeldung.Kind(QStringLiteral("Kz83")).Wert();
    u.Berichtigt = anmeldung.Kind(QStringLiteral("Kz10")).istGueltig();
    if (u.Angenommen)
        if (const std::optional<QString> antwort = LiesDatei(antwortPfad))
            u.Ticket = LiesTransferticket(*antwort);
    return u;
}

// The order of the list: the wall-clock time of an entry in seconds, without any time zone lookup.
qint64 Zeitschluessel(const QDateTime& aZeit)
{
    if (!aZeit.isValid())
        return std::numeric_limits<qint64>::min();
    return aZeit.date().toJulianDay() * 86400 + aZeit.time().msecsSinceStartOfDay() / 1000;
}

void ErstelleLogordner(const Umgebung& aUmgebung)
{
    const QString ordner = aUmgebung.Pfad(QStringLiteral("Log"));
    if (!QDir().mkpath(ordner))
        throw ElsterFehler(
            QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(MaskiereSteuerzeichen(Nativ(ordner))));
}

// A lock entry in Log/ that another run waits for. A process that died leaves an entry that is taken
// over; one that lives holds it however long its transmission takes.
std::unique_ptr<QLockFile> Sperre(const QString& aEintrag, int aWarteMs, const QString& aBesetzt)
{
    // A link as the entry would make the lock write where it points.
    if (QFileInfo(aEintrag).isSymLink())
        throw ElsterFehler(SperreNichtMoeglich(MaskiereSteuerzeichen(Nativ(aEintrag))));
    auto sperre = std::make_unique<QLockFile>(aEintrag);
    sperre->setStaleLockTime(0);
    if (sperre->tryLock(aWarteMs))
        return sperre;
    if (sperre->error() == QLockFile::LockFailedError)
        throw ElsterFehler(aBesetzt);
    throw ElsterFehler(SperreNichtMoeglich(MaskiereSteuerzeichen(Nativ(aEintrag))));
}
} // namespace

QString Uebermittlung::Protokoll(const Umgebung& aUmgebung) const
{
    return Vorhanden(aUmgebung.Pfad(QStringLiteral("PDF/") + Basis + QStringLiteral(".PDF")));
}

QString Uebermittlung::Dokument(const Umgebung& aUmgebung) const
{
    return Vorhanden(aUmgebung.Pfad(QStringLiteral("XML/") + Basis + QStringLiteral(".XML")));
}

QString Uebermittlung::Antwort(const Umgebung& aUmgebung) const
{
    return Vorhanden(aUmgebung.Pfad(QStringLiteral("XML/R_") + Basis + QStringLiteral(".XML")));
}

QString Indexdatei(const Umgebung& aUmgebung)
{
    return aUmgebung.Pfad(QStringLiteral("Uebermittlungen.txt"));
}

QString Anmeldungsart(const Felder& aFelder)
{
    return aFelder.OptUStVARB() ? QStringLiteral("UStVA")
        : aFelder.OptDFVRB()    ? QStringLiteral("DFV")
                                : QStringLiteral("SVZ");
}

void HaengeAnIndex(const Umgebung& aUmgebung, const Uebermittlung& aEintrag)
{
    const QString pfad = Indexdatei(aUmgebung);
    const QString anzeige = MaskiereSteuerzeichen(Nativ(pfad));
    ErstelleLogordner(aUmgebung);
    const auto sperre =
        Sperre(aUmgebung.Pfad(QStringLiteral("Log/.Uebermittlungen.sperre")), IndexWarteMs, IndexGesperrt(anzeige));
    QString grund;
    if (!HaengeZeileAn(pfad, Indexzeile(aEintrag).toUtf8() + "\r\n", Kopfzeile + "\r\n", grund))
        throw ElsterFehler(IndexNichtGeschrieben(anzeige, grund));
}

QList<Uebermittlung> LiesHistorie(const Umgebung& aUmgebung)
{
    QList<Uebermittlung> liste;
    std::vector<qint64> schluessel; // the order of each entry, the largest first
    const auto neu = [&](Uebermittlung&& aEintrag, qint64 aSchluessel) {
        liste.append(std::move(aEintrag));
        schluessel.push_back(aSchluessel);
    };
    const QString indexPfad = Indexdatei(aUmgebung);
    const QFileInfo indexInfo(indexPfad);
    if (indexInfo.exists() || indexInfo.isSymLink()) {
        QByteArray daten;
        QString grund;
        if (LiesEingabedatei(indexPfad, daten, grund, IndexGrenze)) {
            const qsizetype zeilen = daten.count('\n') + 1;
            liste.reserve(zeilen);
            schluessel.reserve(size_t(zeilen));
            const QByteArrayView text(daten);
            Indexleser leser;
            qsizetype anfang = 0;
            for (qsizetype nummer = 1; anfang < text.size(); ++nummer) {
                qsizetype ende = text.indexOf('\n', anfang);
                if (ende < 0)
                    ende = text.size();
                QByteArrayView zeile = text.sliced(anfang, ende - anfang);
                anfang = ende + 1;
                if (zeile.endsWith('\r'))
                    zeile.chop(1);
                if (zeile.isEmpty() || (nummer == 1 && (zeile == Kopfzeile || zeile == KopfzeileOhneBerichtigt)))
                    continue;
                if (std::optional<Uebermittlung> u = leser.LiesZeile(zeile)) {
                    const qint64 zeit = Zeitschluessel(u->Zeit);
                    neu(std::move(*u), zeit);
                } else {
                    Uebermittlung kaputt;
                    kaputt.Lesbar = false;
                    kaputt.Problem = HistorieZeileNichtLesbar.arg(nummer);
                    neu(std::move(kaputt), std::numeric_limits<qint64>::min());
                }
            }
        } else {
            // Named first, above every entry.
            Uebermittlung problem;
            problem.Lesbar = false;
            problem.Problem = HistorieIndexNichtLesbar(MaskiereSteuerzeichen(Nativ(indexPfad)), grund);
            neu(std::move(problem), std::numeric_limits<qint64>::max());
        }
    }
    // Looked up by name first: only a transmission the index does not know is read from its files.
    // Special files and dangling links are listed too, as unreadable entries.
    QStringList basen;
    QDirIterator xml(aUmgebung.Pfad(QStringLiteral("XML")), {QStringLiteral("*.XML"), QStringLiteral("*.xml")},
                     QDir::Files | QDir::System);
    while (xml.hasNext()) {
        xml.next();
        const QString name = xml.fileName();
        if (!name.startsWith(QStringLiteral("R_")))
            basen << name.chopped(4);
    }
    if (!basen.isEmpty()) {
        QSet<QString> bekannt;
        bekannt.reserve(liste.size() + basen.size());
        for (const Uebermittlung& u : std::as_const(liste))
            bekannt.insert(u.Basis);
        for (const QString& basis : std::as_const(basen)) {
            if (bekannt.contains(basis))
                continue;
            bekannt.insert(basis);
            Uebermittlung u = LiesAlteUebermittlung(aUmgebung, basis);
            const qint64 zeit = Zeitschluessel(u.Zeit);
            neu(std::move(u), zeit);
        }
    }
    // Newest first. The entries are put in that order where they are: every cycle of the order moves
    // its entries once, without a second list of a hundred thousand entries.
    std::vector<qsizetype> ordnung(size_t(liste.size()));
    for (size_t i = 0; i < ordnung.size(); ++i)
        ordnung[i] = qsizetype(i);
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&schluessel](qsizetype a, qsizetype b) { return schluessel[size_t(a)] > schluessel[size_t(b)]; });
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (ordnung[size_t(i)] < 0 || ordnung[size_t(i)] == i)
            continue;
        Uebermittlung erster = std::move(liste[i]);
        qsizetype j = i;
        for (;;) {
            const qsizetype k = ordnung[size_t(j)];
            ordnung[size_t(j)] = -1;
            if (k == i) {
                liste[j] = std::move(erster);
                break;
            }
            liste[j] = std::move(liste[k]);
            j = k;
        }
    }
    return liste;
}

QString ArtText(const Uebermittlung& u)
{
    return u.Berichtigt ? u.Art + QLatin1Char(' ') + HistorieBerichtigt : u.Art;
}

QString ErgebnisText(const Uebermittlung& u)
{
    if (u.Datei)
        return HistorieDatei;
    QString ergebnis = u.Angenommen ? HistorieAngenommen : HistorieAbgelehnt;
    if (u.Angenommen)
        ergebnis += QStringLiteral(" (") + u.Ticket + QLatin1Char(')');
    else if (u.Fehlernummer)
        ergebnis += QStringLiteral(" (") + QString::number(u.Fehlernummer) + QLatin1Char(')');
    return ergebnis;
}

namespace {
// The text and blanks up to aBreite characters.
void Spalte(QString& aZeile, QStringView aText, qsizetype aBreite)
{
    aZeile += aText;
    if (aText.size() < aBreite)
        aZeile.append(QString(aBreite - aText.size(), QLatin1Char(' ')));
}

// Two digits, as the time columns need them.
void Zweistellig(QString& aZeile, int aZahl)
{
    aZeile += QLatin1Char(char('0' + aZahl / 10 % 10));
    aZeile += QLatin1Char(char('0' + aZahl % 10));
}
} // namespace

QString HistorieAlsText(const QList<Uebermittlung>& aListe)
{
    if (aListe.isEmpty())
        return HistorieLeer;
    // Written into one text, line by line: a year of an office is tens of thousands of lines.
    QString text;
    text.reserve(aListe.size() * 130);
    const Verlaufsauszug auszug = FasseVerlaufZusammen(aListe);
    QString zeile;
    for (const Uebermittlung& u : aListe) {
        zeile.clear();
        if (!u.Lesbar) {
            if (!u.Basis.isEmpty())
                zeile += u.Basis + QStringLiteral(": ");
            zeile += u.Problem;
        } else {
            if (u.Zeit.isValid()) {
                const QDate d = u.Zeit.date();
                const QTime t = u.Zeit.time();
                Zweistellig(zeile, d.day());
                zeile += QLatin1Char('.');
                Zweistellig(zeile, d.month());
                zeile += QLatin1Char('.');
                zeile += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
                zeile += QLatin1Char(' ');
                Zweistellig(zeile, t.hour());
                zeile += QLatin1Char(':');
                Zweistellig(zeile, t.minute());
            }
            zeile += QStringLiteral("  ");
            Spalte(zeile, u.Art, 5);
            zeile += QStringLiteral("  ");
            const qsizetype anfang = zeile.size();
            if (!u.Zeitraum.isEmpty())
                zeile += u.Zeitraum + QLatin1Char('/');
            zeile += QString::number(u.Jahr);
            if (zeile.size() - anfang < 7)
                zeile.append(QString(7 - (zeile.size() - anfang), QLatin1Char(' ')));
            zeile += QStringLiteral("  ");
            Spalte(zeile, u.Steuernummer, 13);
            zeile += QStringLiteral("  ");
            Spalte(zeile, u.Datei ? HistorieDateiArt : u.Test ? HistorieTest : HistorieEcht, 5);
            zeile += QStringLiteral("  ");
            zeile += ErgebnisText(u);
            // A corrected filing says so after its outcome; the columns before it stay aligned.
            if (u.Berichtigt)
                zeile += QStringLiteral("  ") + HistorieBerichtigt;
            if (!u.Kz83.isEmpty())
                zeile += QStringLiteral("  Kz83 ") + FormatiereBetrag(u.Kz83);
            if (const QString faellig = FaelligkeitImVerlauf(u, auszug); !faellig.isEmpty())
                zeile += QStringLiteral("  ") + faellig;
            zeile += QStringLiteral("  ") + u.Basis;
        }
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        // The index is a text file anyone can edit: nothing of it reaches the terminal raw.
        text += MaskiereSteuerzeichen(zeile);
    }
    return text;
}

std::optional<Uebermittlung> FruehereAnmeldung(const QList<Uebermittlung>& aListe, const QString& aArt,
                                               const QString& aSteuernummer, const QString& aZeitraum, int aJahr)
{
    for (const Uebermittlung& u : aListe)
        if (u.Lesbar && !u.Test && u.Angenommen && u.Art == aArt && u.Steuernummer == aSteuernummer && u.Jahr == aJahr
            && (aArt != QStringLiteral("UStVA") || u.Zeitraum == aZeitraum))
            return u;
    return std::nullopt;
}

Anmeldungssperre::Anmeldungssperre() = default;
Anmeldungssperre::Anmeldungssperre(std::unique_ptr<QLockFile> aSperre) : mSperre(std::move(aSperre)) { }
Anmeldungssperre::Anmeldungssperre(Anmeldungssperre&&) noexcept = default;
Anmeldungssperre& Anmeldungssperre::operator=(Anmeldungssperre&&) noexcept = default;
Anmeldungssperre::~Anmeldungssperre() = default; // QLockFile removes its entry

Anmeldungssperre SperreAnmeldung(const Umgebung& aUmgebung, const QString& aArt, const QString& aSteuernummer,
                                 const QString& aZeitraum, int aJahr, int aWarteMs)
{
    // The entry's name from letters and digits only: the tax number comes from the settings file.
    QString name = QStringLiteral("Log/.Anmeldung-") + aArt + QLatin1Char('-');
    for (const QChar c : aSteuernummer)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            name += c;
    name += QLatin1Char('-') + (aZeitraum.isEmpty() ? QStringLiteral("Jahr") : aZeitraum) + QLatin1Char('-')
        + QString::number(aJahr) + QStringLiteral(".sperre");
    ErstelleLogordner(aUmgebung);
    return Anmeldungssperre(Sperre(aUmgebung.Pfad(name), aWarteMs, AnmeldungGesperrt));
}
