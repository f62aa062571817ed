#include "settings/Einstellungen.h"

#include "basis/Dialoge.h"
#include "basis/Text.h"
#include "log/ProgrammLog.h"
#include "settings/Texte.h"
#include "settings/Verschleierung.h"

#include <QDate>
#include <QDir>
#include <QHash>

namespace {

const QString Steuernummer = QStringLiteral("Steuernummer");
const QString Finanzamt = QStringLiteral("Finanzamt");
const QString Sicherheit = QStringLiteral("Sicherheit");
const QString Unternehmer = Einstellungsabschnitt(Anschriftrolle::Unternehmer);
const QString Datenlieferant = Einstellungsabschnitt(Anschriftrolle::Datenlieferant);
const QString Berater = Einstellungsabschnitt(Anschriftrolle::Berater);
const QString Proxy = QStringLiteral("Proxy");
const QString Optionen = QStringLiteral("Optionen");
const QString Aktiv = QStringLiteral("Aktiv");
const QString Passwort = QStringLiteral("Passwort");
const QString Schluessel = QStringLiteral("Schluessel");
const QString WIdNr = QStringLiteral("WIdNr");

// From this day on authenticated transmission is always on.
const QString Stichtag = QStringLiteral("01.07.2013");

// A text setting, the member of Felder it belongs to and that member's control.
struct Textfeld {
    const char* Schluessel;
    QString Felder::*Wert;
    const char* Steuerelement;
};
#define TEXTFELD(aSchluessel, aFeld)                                                                                   \
    {                                                                                                                  \
        aSchluessel, &Felder::aFeld, #aFeld                                                                            \
    }

const Textfeld FinanzamtFelder[] = {
    TEXTFELD("Finanzamt", FAFinanzamtEdit),
    TEXTFELD("Ergaenzung", FAErgaenzungEdit),
    TEXTFELD("Strasse", FAStrasseEdit),
    TEXTFELD("PLZ", FAPLZEdit),
    TEXTFELD("Ort", FAOrtEdit),
    TEXTFELD("Telefon", FATelefonEdit),
    TEXTFELD("Fax", FAFaxEdit),
    TEXTFELD("EMail", FAEMailEdit),
    TEXTFELD("URL", FAURLEdit),
    TEXTFELD("Kontoinhaber", FAKontoinhaberEdit),
    TEXTFELD("BLZ", FABLZEdit),
    TEXTFELD("Konto", FAKontoEdit),
    TEXTFELD("Bankbezeichnung", FABankbezeichnungEdit),
    TEXTFELD("BIC", FABICEdit),
    TEXTFELD("IBAN", FAIBANEdit),
    TEXTFELD("Oeffnungszeiten", FAOeffnungszeitenEdit),
};

// The text settings of one section, each under its key, into the members its table names; and back.
// The tables are FinanzamtFelder and the address tables of Anschriftfelder.
template<typename Tabelle, typename Ziel>
void LeseTexte(XMLStorage& aSpeicher, const QString& aAbschnitt, const Tabelle& aFelder, Ziel& aZiel)
{
    for (const auto& t : aFelder)
        aZiel.*t.Wert = LeseString(aSpeicher, aAbschnitt, QString::fromLatin1(t.Schluessel), QString());
}

template<typename Tabelle, typename Quelle>
void SchreibeTexte(XMLStorage& aSpeicher, const QString& aAbschnitt, const Tabelle& aFelder, const Quelle& aQuelle)
{
    for (const auto& t : aFelder)
        SchreibeString(aSpeicher, aAbschnitt, QString::fromLatin1(t.Schluessel), aQuelle.*t.Wert);
}

int IndexVon(const QList<Verzeichniseintrag>& aListe, int aNummer)
{
    for (qsizetype i = 0; i < aListe.size(); ++i)
        if (aListe[i].Nummer == aNummer)
            return int(i);
    return -1;
}

// Keeps SaveAction's single save at its end, also when a write raises.
class Aufschub {
public:
    explicit Aufschub(XMLStorage& aSpeicher) : mSpeicher(aSpeicher) { mSpeicher.setzeSpeichernAufschieben(true); }
    ~Aufschub() { mSpeicher.setzeSpeichernAufschieben(false); }
    Aufschub(const Aufschub&) = delete;
    Aufschub& operator=(const Aufschub&) = delete;

private:
    XMLStorage& mSpeicher;
};

} // namespace

Einstellungen::Einstellungen(const QString& aIniDir, const Umgebung& aUmgebung, ProgrammLog& aLog,
                             Schluesselbund& aSchluesselbund, Dialoge& aDialoge)
    : mIniDir(aIniDir), mUmgebung(aUmgebung), mLog(aLog), mSchluesselbund(aSchluesselbund), mDialoge(aDialoge)
{ }

QString Einstellungen::Dateiname() const
{
    return QDir(mIniDir).filePath(EinstellungenDateiname);
}

QString Einstellungen::ZertifikatEintrag() const
{
    return QDir(mIniDir).absolutePath() + QStringLiteral("|Zertifikat");
}

QString Einstellungen::ProxyEintrag() const
{
    return QDir(mIniDir).absolutePath() + QStringLiteral("|Proxy");
}

QString Einstellungen::LiesPasswort(const QString& aAbschnitt, const QString& aSchluesselVorgabe,
                                    const QString& aEintrag)
{
    // A password still in the file comes from an older program; it wins and moves to the keychain
    // at the next save.
    QString schluessel = LeseString(mSpeicher, aAbschnitt, Schluessel, aSchluesselVorgabe);
    if (schluessel.isEmpty())
        schluessel = aSchluesselVorgabe;
    const QString ausDatei = LeseString(mSpeicher, aAbschnitt, Passwort, QString(), schluessel);
    if (!ausDatei.isEmpty())
        return ausDatei;
    if (mNurFuerDiesenLauf)
        return QString();
    const Schluesselbund::Antwort a = mSchluesselbund.Lies(aEintrag);
    if (a.Ergebnis == Schluesselbund::Status::KeinSchluesselbund)
        mNurFuerDiesenLauf = true;
    return a.Ergebnis == Schluesselbund::Status::Ok ? a.Wert : QString();
}

void Einstellungen::SpeicherePasswort(const QString& aEintrag, const QString& aWert)
{
    if (mNurFuerDiesenLauf)
        return;
    const Schluesselbund::Antwort a =
        aWert.isEmpty() ? mSchluesselbund.Loesche(aEintrag) : mSchluesselbund.Schreibe(aEintrag, aWert);
    if (a.Ergebnis == Schluesselbund::Status::KeinSchluesselbund)
        mNurFuerDiesenLauf = true;
    else if (a.Ergebnis != Schluesselbund::Status::Ok)
        mLog.SchreibeLog(TexteEinstellungen::PasswortNichtGespeichert(a.Fehlertext), true, LogFehler);
}

void Einstellungen::LoadAction(Felder& f)
{
    mLog.SchreibeLog(TexteEinstellungen::LadeEinstellungen);
    mSpeicher.setzeDateiname(Dateiname());
    if (const std::optional<QString> fehler = mSpeicher.Neuladen())
        mDialoge.Fehler(TexteEinstellungen::DateiUnlesbar(MaskiereSteuerzeichen(Dateiname()), *fehler));
    XMLStorage& s = mSpeicher;

    const int bufa = LeseInteger(s, Steuernummer, QStringLiteral("BuFa"), 0);
    const int land = LeseInteger(s, Steuernummer, QStringLiteral("Land"), 0);
    f.FALandGespeichert = land;
    f.FAFinanzamtGespeichert = bufa;
    f.FALandIndex = IndexVon(f.FALandListe, land);
    // A land number is the first two digits of its offices' numbers; a file of older versions may hold
    // another one (North Rhine-Westphalia's "5"), so the office names the land then. The next save
    // writes the land's own number.
    if (f.FALandIndex < 0 && bufa >= 1000 && bufa <= 9999)
        f.FALandIndex = IndexVon(f.FALandListe, bufa / 100);
    if (FALandComboClick)
        FALandComboClick(f);
    f.FAFinanzamtIndex = IndexVon(f.FAFinanzamtListe, bufa);
    if (FAFinanzamtComboClick)
        FAFinanzamtComboClick(f);
    f.FASteuernummerEdit = LeseString(s, Steuernummer, QStringLiteral("Steuernummer"), QString());
    f.FAElsterSteuernummerEdit = LeseString(s, Steuernummer, QStringLiteral("ElsterSteuernummer"), QString());
    LeseTexte(s, Finanzamt, FinanzamtFelder, f);

    const bool abStichtag = mUmgebung.Jetzt().date() >= QDate::fromString(Stichtag, QStringLiteral("dd.MM.yyyy"));
    f.AuthActiveCB = LeseBoolean(s, Sicherheit, Aktiv, true) || abStichtag;
    f.AuthActiveCBEnabled = !abStichtag;
    f.AuthPasswordEdit = LiesPasswort(Sicherheit, ZertifikatSchluesselVorgabe, ZertifikatEintrag());
    f.AuthFileFNEdit = LeseString(s, Sicherheit, QStringLiteral("Datei"), QString());

    LeseTexte(s, Unternehmer, Anschriftfelder(Anschriftrolle::Unternehmer), f.Unternehmer);
    f.PDWIdNrEdit = LeseString(s, Unternehmer, WIdNr, QString());

    LeseTexte(s, Datenlieferant, Anschriftfelder(Anschriftrolle::Datenlieferant), f.Datenlieferant);
    f.DatenLieferantRB2 = LeseBoolean(s, Datenlieferant, Aktiv, false);

    f.BeraterUseCB = LeseBoolean(s, Berater, Aktiv, false);
    LeseTexte(s, Berater, Anschriftfelder(Anschriftrolle::Berater), f.Berater);

    f.ProxyUseCB = LeseBoolean(s, Proxy, Aktiv, false);
    f.ProxyHostEdit = LeseString(s, Proxy, QStringLiteral("Host"), QString());
    f.ProxyPortEdit = LeseInteger(s, Proxy, QStringLiteral("Port"), 0);
    f.ProxyUserEdit = LeseString(s, Proxy, QStringLiteral("User"), QString());
    f.ProxyPassword1Edit = LiesPasswort(Proxy, ProxySchluesselVorgabe, ProxyEintrag());
    f.ProxyPassword2Edit = f.ProxyPassword1Edit;
    const QString protokoll = LeseString(s, Proxy, QStringLiteral("Protokoll"), QString());
    f.ProxyProtokollCombo.clear();
    for (const QString& eintrag : ProxyProtokollEintraege())
        if (eintrag.compare(protokoll, Qt::CaseInsensitive) == 0) {
            f.ProxyProtokollCombo = eintrag;
            break;
        }

    f.OptShowPDFCB = LeseBoolean(s, Optionen, QStringLiteral("PDFanzeigen"), true);
    f.OptPDFDuplexCB = LeseBoolean(s, Optionen, QStringLiteral("PDFDuplex"), false);
    f.FensterBreite = LeseInteger(s, Optionen, QStringLiteral("Fensterbreite"), 0);
    f.FensterHoehe = LeseInteger(s, Optionen, QStringLiteral("Fensterhoehe"), 0);
    f.OptSVZEdit = BetragAlsFeldtext(LeseFloat(s, Optionen, QStringLiteral("SVZBetrag"), 0.0));
    f.OptLastschriftCB = LeseBoolean(s, Optionen, QStringLiteral("Lastschrift"), false);
    f.OptDauerfristCB = LeseBoolean(s, Optionen, QStringLiteral("Dauerfrist"), false);
    f.DauerfristWiderrufenAm =
        QDateTime::fromString(LeseString(s, Optionen, QStringLiteral("DauerfristWiderrufen"), QString()), Qt::ISODate);

    mLog.SchreibeLog(TexteEinstellungen::LadenBeendet);
}

void Einstellungen::SaveAction(const Felder& f)
{
    mLog.SchreibeLog(TexteEinstellungen::SpeichereEinstellungen);
    mSpeicher.setzeDateiname(Dateiname());
    {
        // One atomic save at the end leaves the same file as a save after every value.
        const Aufschub aufschub(mSpeicher);
        XMLStorage& s = mSpeicher;
        // A list that could not be filled keeps what was stored; an office list left empty keeps the
        // stored office while its state is still the one chosen.
        const bool landOffen = f.FALandListe.isEmpty();
        const bool amtOffen = f.FAFinanzamtListe.isEmpty() && (landOffen || f.LandNummer() == f.FALandGespeichert);
        SchreibeInteger(s, Steuernummer, QStringLiteral("Land"), landOffen ? f.FALandGespeichert : f.LandNummer());
        SchreibeInteger(s, Steuernummer, QStringLiteral("BuFa"),
                        amtOffen ? f.FAFinanzamtGespeichert : f.FinanzamtNummer());
        SchreibeString(s, Steuernummer, QStringLiteral("Steuernummer"), f.FASteuernummerEdit);
        SchreibeString(s, Steuernummer, QStringLiteral("ElsterSteuernummer"), f.FAElsterSteuernummerEdit);
        SchreibeTexte(s, Finanzamt, FinanzamtFelder, f);

        SchreibeBoolean(s, Sicherheit, Aktiv, f.AuthActiveCB);
        // Passwords go to the keychain; the file keeps the element, empty.
        SpeicherePasswort(ZertifikatEintrag(), f.AuthPasswordEdit);
        SchreibeString(s, Sicherheit, Passwort, QString());
        SchreibeString(s, Sicherheit, QStringLiteral("Datei"), f.AuthFileFNEdit);

        SchreibeTexte(s, Unternehmer, Anschriftfelder(Anschriftrolle::Unternehmer), f.Unternehmer);
        SchreibeString(s, Unternehmer, WIdNr, f.PDWIdNrEdit);

        SchreibeBoolean(s, Datenlieferant, Aktiv, f.DatenLieferantRB2);
        SchreibeTexte(s, Datenlieferant, Anschriftfelder(Anschriftrolle::Datenlieferant), f.Datenlieferant);

        SchreibeBoolean(s, Berater, Aktiv, f.BeraterUseCB);
        SchreibeTexte(s, Berater, Anschriftfelder(Anschriftrolle::Berater), f.Berater);

        SchreibeBoolean(s, Proxy, Aktiv, f.ProxyUseCB);
        SchreibeString(s, Proxy, QStringLiteral("Host"), f.ProxyHostEdit);
        SchreibeInteger(s, Proxy, QStringLiteral("Port"), f.ProxyPortEdit);
        SchreibeString(s, Proxy, QStringLiteral("User"), f.ProxyUserEdit);
        SpeicherePasswort(ProxyEintrag(), f.ProxyPassword1Edit);
        SchreibeString(s, Proxy, Passwort, QString());
        SchreibeString(s, Proxy, QStringLiteral("Protokoll"), f.ProxyProtokollCombo);

        SchreibeBoolean(s, Optionen, QStringLiteral("PDFanzeigen"), f.OptShowPDFCB);
        SchreibeBoolean(s, Optionen, QStringLiteral("PDFDuplex"), f.OptPDFDuplexCB);
        // Only a window that was shown has a size to keep; files written without one stay as they were.
        if (f.FensterBreite > 0 && f.FensterHoehe > 0) {
            SchreibeInteger(s, Optionen, QStringLiteral("Fensterbreite"), f.FensterBreite);
            SchreibeInteger(s, Optionen, QStringLiteral("Fensterhoehe"), f.FensterHoehe);
        }
        SchreibeFloat(s, Optionen, QStringLiteral("SVZBetrag"), BetragAusFeldtext(f.OptSVZEdit));
        SchreibeBoolean(s, Optionen, QStringLiteral("Lastschrift"), f.OptLastschriftCB);
        SchreibeBoolean(s, Optionen, QStringLiteral("Dauerfrist"), f.OptDauerfristCB);
        SchreibeString(s, Optionen, QStringLiteral("DauerfristWiderrufen"),
                       f.DauerfristWiderrufenAm.isValid() ? f.DauerfristWiderrufenAm.toString(Qt::ISODate) : QString());
    }
    mSpeicher.Speichern();
    mLog.SchreibeLog(TexteEinstellungen::SpeichernBeendet);
}

QString BetragAlsFeldtext(double aBetrag)
{
    QString text = QString::number(aBetrag, 'f', 2);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

double BetragAusFeldtext(const QString& aText)
{
    QString text = aText.trimmed();
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = text.toDouble(&ok);
    return ok ? wert : 0.0;
}

QString Einstellungsschluessel(const QString& aSteuerelement)
{
    for (const Textfeld& t : FinanzamtFelder)
        if (aSteuerelement == QLatin1String(t.Steuerelement))
            return Finanzamt + QLatin1Char('/') + QLatin1String(t.Schluessel);
    for (const Anschriftrolle rolle : Anschriftrollen)
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            if (aSteuerelement == QLatin1String(feld.Steuerelement))
                return Einstellungsabschnitt(rolle) + QLatin1Char('/') + QLatin1String(feld.Schluessel);
    // The settings LoadAction reads one by one; the passwords live in the keychain, not in the file.
    static const QHash<QString, QString> einzeln{
        {QStringLiteral("FALandCombo"), Steuernummer + QStringLiteral("/Land")},
        {QStringLiteral("FAFinanzamtCombo"), Steuernummer + QStringLiteral("/BuFa")},
        {QStringLiteral("FASteuernummerEdit"), Steuernummer + QStringLiteral("/Steuernummer")},
        {QStringLiteral("FAElsterSteuernummerEdit"), Steuernummer + QStringLiteral("/ElsterSteuernummer")},
        {QStringLiteral("AuthActiveCB"), Sicherheit + QLatin1Char('/') + Aktiv},
        {QStringLiteral("AuthFileFNEdit"), Sicherheit + QStringLiteral("/Datei")},
        {QStringLiteral("PDWIdNrEdit"), Unternehmer + QLatin1Char('/') + WIdNr},
        {QStringLiteral("DatenLieferantRB2"), Datenlieferant + QLatin1Char('/') + Aktiv},
        {QStringLiteral("BeraterUseCB"), Berater + QLatin1Char('/') + Aktiv},
        {QStringLiteral("ProxyUseCB"), Proxy + QLatin1Char('/') + Aktiv},
        {QStringLiteral("ProxyHostEdit"), Proxy + QStringLiteral("/Host")},
        {QStringLiteral("ProxyPortEdit"), Proxy + QStringLiteral("/Port")},
        {QStringLiteral("ProxyUserEdit"), Proxy + QStringLiteral("/User")},
        {QStringLiteral("ProxyProtokollCombo"), Proxy + QStringLiteral("/Protokoll")},
        {QStringLiteral("OptSVZEdit"), Optionen + QStringLiteral("/SVZBetrag")},
    };
    return einzeln.value(aSteuerelement);
}
