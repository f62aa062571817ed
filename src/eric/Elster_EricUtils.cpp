#include "eric/Elster_EricUtils.h"

#include "basis/Text.h"

#include "eric/Texte.h"
#include "basis/Ansi.h"
#include "basis/ElsterFehler.h"

#include <QDir>
#include <QFile>

#include <pugixml.hpp>

#include <utility>

namespace {
// Paths go in the file system's own 8-bit encoding (the system code page), so that ERiC can open them.
QByteArray Pfad8(const QString& aPfad) { return QFile::encodeName(QDir::toNativeSeparators(aPfad)); }

QByteArray Zahl8(int aZahl) { return QByteArray::number(aZahl); }

QString Zahl(int32_t aZahl) { return QString::number(aZahl); }


bool LiesXml(const QString& aText, pugi::xml_document& aDokument)
{
    const QByteArray utf8 = aText.toUtf8();
    return aDokument.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8) &&
           aDokument.document_element();
}

QString Wert(const pugi::xml_node& aKnoten) { return QString::fromUtf8(aKnoten.text().get()); }
QString Wert(const pugi::xml_node& aKnoten, const char* aName) { return Wert(aKnoten.child(aName)); }

int Ganzzahl(const QString& aText)
{
    bool ok = false;
    const int zahl = aText.trimmed().toInt(&ok);
    return ok ? zahl : 0;
}

// Every child element of the root, whatever its name: number and name of one entry.
void LiesVerzeichnis(const QString& aAntwort, const char* aNummer, QList<Verzeichniseintrag>& aListe)
{
    pugi::xml_document dokument;
    if (!LiesXml(aAntwort, dokument))
        return;
    for (const pugi::xml_node& kind : dokument.document_element().children()) {
        if (kind.type() == pugi::node_element)
            aListe.append({Wert(kind, "Name"), Ganzzahl(Wert(kind, aNummer))});
    }
}

void LiesFinanzamtsdaten(const QString& aAntwort, tFinanzamtsdatenstruktur& d)
{
    pugi::xml_document dokument;
    pugi::xml_node fa;
    if (LiesXml(aAntwort, dokument))
        fa = dokument.document_element().child("Finanzamtsdaten");
    if (!fa) {
        d = {};
        return;
    }
    bool ok = false;
    d.Version = QString::fromUtf8(dokument.document_element().attribute("version").value()).trimmed().toUInt(&ok);
    if (!ok)
        d.Version = 0;
    d.BUFA_NR = Wert(fa, "BuFaNr");
    d.Finanzamtsname = Wert(fa, "Name");
    for (const pugi::xml_node& adresse : fa.child("AdresseListe").children("Adresse")) {
        const char* typ = adresse.attribute("typ").value();
        if (qstrcmp(typ, "Hausanschrift") == 0) {
            d.PLZ = Wert(adresse, "PLZ");
            d.Ort = Wert(adresse, "Ort");
            d.Strasse = Wert(adresse, "Strasse");
        } else if (qstrcmp(typ, "Postfachadresse") == 0) {
            d.PLZ_Postfach = Wert(adresse, "PLZ");
            d.Postfach_Nr = Wert(adresse, "Postfachnummer");
        }
    }
    for (const pugi::xml_node& kontakt : fa.child("KontaktListe").children()) {
        if (kontakt.type() != pugi::node_element)
            continue;
        const QString bezeichnung = Wert(kontakt, "Bezeichnung");
        const QString inhalt = Wert(kontakt, "Inhalt");
        if (bezeichnung == QLatin1String("Mail"))
            d.EMail_Adresse = inhalt;
        else if (bezeichnung == QLatin1String("Tel"))
            d.Telefon = inhalt;
        else if (bezeichnung == QLatin1String("Fax"))
            d.FAX = inhalt;
        else if (bezeichnung == QLatin1String("URL"))
            d.URL = inhalt;
    }
    int bank = 0;
    for (const pugi::xml_node& verbindung : fa.child("BankverbindungListe").children("Bankverbindung")) {
        ++bank;
        if (bank == 1) {
            d.Bankbezeichnung_1 = Wert(verbindung, "Finanzinstitut");
            d.IBAN_1 = Wert(verbindung, "IBAN");
            d.BIC_1 = Wert(verbindung, "BIC");
        } else if (bank == 2) {
            d.Bankbezeichnung_oertlich = Wert(verbindung, "Finanzinstitut");
            d.IBAN_oertlich = Wert(verbindung, "IBAN");
            d.BIC_oertlich = Wert(verbindung, "BIC");
        }
    }
    for (const pugi::xml_node& zeit : fa.child("OeffnungszeitListe").children("Oeffnungszeit"))
        d.Oeffnungszeiten += Wert(zeit) + QStringLiteral("\r\n");
}

// "yyyyMMdd…": the first eight characters as a calendar day; anything else is no date.
QDate LiesDatum(const QString& aWert)
{
    if (aWert.size() < 8)
        return {};
    for (qsizetype i = 0; i < 8; ++i) {
        if (!aWert[i].isDigit() || aWert[i].unicode() > '9')
            return {};
    }
    return QDate(aWert.left(4).toInt(), aWert.mid(4, 2).toInt(), aWert.mid(6, 2).toInt());
}
} // namespace

// ---------------------------------------------------------------------------------------------------

EricPuffer::EricPuffer(const EricFunktionen& aFunktionen) : mF(aFunktionen)
{
    mHandle = mF.EricRueckgabepufferErzeugen();
}

EricPuffer::~EricPuffer()
{
    if (mHandle)
        mF.EricRueckgabepufferFreigeben(mHandle);
}

QString EricPuffer::Text() const
{
    const char* inhalt = mHandle ? mF.EricRueckgabepufferInhalt(mHandle) : nullptr;
    return inhalt ? QString::fromUtf8(inhalt) : QString();
}

EricZertifikat::EricZertifikat(const EricFunktionen& aFunktionen, const QString& aPfad) : mF(aFunktionen)
{
    if (!mF.EricGetHandleToCertificate || !mF.EricCloseHandleToCertificate)
        throw ElsterFehler(TexteEric::NichtGeladen);
    mParameter.version = 2;
    mParameter.zertifikatHandle = 0;
    mParameter.pin = "";
    mParameter.reserviert = nullptr;
    uint32_t pinStatus = 0;
    const QByteArray pfad = Pfad8(aPfad);
    mErgebnis = mF.EricGetHandleToCertificate(&mParameter.zertifikatHandle, &pinStatus, pfad.constData());
}

EricZertifikat::~EricZertifikat() { mF.EricCloseHandleToCertificate(mParameter.zertifikatHandle); }

void EricZertifikat::SetzePin(const QString& aPin)
{
    mPin = ZuAnsi(aPin);
    mParameter.pin = mPin.constData();
}

// ---------------------------------------------------------------------------------------------------

EricAdapter::EricAdapter(const EricFunktionen& aFunktionen, ProgrammLog& aLog, Dialoge& aDialoge)
    : mF(aFunktionen), mLog(aLog), mDialoge(aDialoge)
{
}

void EricAdapter::PruefeGeladen() const
{
    if (!mF.Vollstaendig())
        throw ElsterFehler(TexteEric::NichtGeladen);
}

int32_t EricAdapter::InitialisiereEric()
{
    if (!mF.Vollstaendig())
        return -1;
    const Umgebung& umgebung = mLog.umgebung();
    const QString logOrdner = umgebung.Pfad(QStringLiteral("Log"));
    QDir().mkpath(logOrdner);
    const QByteArray plugins = Pfad8(umgebung.Pfad(QStringLiteral("plugins2")));
    const QByteArray log = Pfad8(logOrdner);
    return mF.EricInitialisiere(plugins.constData(), log.constData());
}

int32_t EricAdapter::BeendeEric()
{
    if (!mF.Vollstaendig())
        return -1;
    return mF.EricBeende();
}

QString EricAdapter::HoleFehlerText(int32_t aFehler)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::ErmittleFehlertext + Zahl(aFehler), true, LogOk);
    EricPuffer puffer(mF);
    if (mF.EricHoleFehlerText(aFehler, puffer.Handle()) == 0)
        return puffer.Text();
    return TexteEric::FehlerbezeichnungUnbekannt;
}

void EricAdapter::MeldeEricFehler(int32_t aFehler)
{
    const QString text = HoleFehlerText(aFehler);
    mLog.SchreibeLog(TexteEric::FehlerDoppelpunkt + Zahl(aFehler), true, LogFehler);
    mLog.SchreibeLog(QString(15, QLatin1Char(' ')) + text, false, QString());
    mDialoge.Warnung(TexteEric::FehlerDoppelpunkt + Zahl(aFehler) + QStringLiteral("\n\r") + text);
}

void EricAdapter::MeldeVerzeichnisfehler(int32_t aFehler, const QString& aLogText, const QString& aFortsetzung,
                                         const QString& aBoxText)
{
    mLog.SchreibeLog(aLogText + Zahl(aFehler), true, LogFehler);
    mLog.SchreibeLog(aFortsetzung + HoleFehlerText(aFehler), false, QString());
    const QString meldung = HoleFehlerText(aFehler);
    mDialoge.Fehler(aBoxText + QStringLiteral("\r\n") + TexteEric::BoxFehlernummer + Zahl(aFehler) +
                    QStringLiteral("\r\n") + TexteEric::BoxMeldung + meldung);
}

int32_t EricAdapter::ErmittleLaenderliste(QList<Verzeichniseintrag>& aListe)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::ErmittleLaender, true, LogOk);
    aListe.clear();
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        fehler = mF.EricHoleFinanzamtLandNummern(puffer.Handle());
        if (fehler == 0)
            antwort = puffer.Text();
    }
    if (fehler == 0)
        LiesVerzeichnis(antwort, "FinanzamtLandNummer", aListe);
    else
        MeldeVerzeichnisfehler(fehler, TexteEric::LaenderFehlerLog, TexteEric::LaenderFehlerFortsetzung,
                               TexteEric::LaenderFehlerBox);
    mLog.SchreibeLog(TexteEric::LaenderAbgeschlossen, true, LogOk);
    return fehler;
}

int32_t EricAdapter::ErstelleFinanzamtsliste(int aLand, QList<Verzeichniseintrag>& aListe,
                                             const QString& aLandName)
{
    aListe.clear();
    if (aLand < 0) {
        mLog.SchreibeLog(TexteEric::AemterKeinLand, true, LogOk);
        return -1;
    }
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::AemterFuer + Zahl(aLand) + QStringLiteral("] - ") + aLandName, true, LogOk);
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        const QByteArray land = Zahl8(aLand);
        fehler = mF.EricHoleFinanzaemter(land.constData(), puffer.Handle());
        if (fehler == 0)
            antwort = puffer.Text();
    }
    if (fehler == 0)
        LiesVerzeichnis(antwort, "BuFaNummer", aListe);
    else
        MeldeVerzeichnisfehler(fehler, TexteEric::AemterFehlerLog, TexteEric::AemterFehlerFortsetzung,
                               TexteEric::AemterFehlerBox);
    mLog.SchreibeLog(TexteEric::AemterAbgeschlossen + Zahl(int32_t(aListe.size())), true, LogOk);
    return fehler;
}

int32_t EricAdapter::HoleFinanzamtsdaten(const QString& aBufaNr, tFinanzamtsdatenstruktur& aDaten)
{
    PruefeGeladen();
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        const QByteArray bufa = ZuAnsi(aBufaNr);
        fehler = mF.EricHoleFinanzamtsdaten(bufa.constData(), puffer.Handle());
        antwort = puffer.Text();
    }
    if (fehler == 0)
        LiesFinanzamtsdaten(antwort, aDaten);
    else
        MeldeVerzeichnisfehler(fehler, TexteEric::DatenFehlerLog, TexteEric::DatenFehlerFortsetzung,
                               TexteEric::DatenFehlerBox);
    mLog.SchreibeLog(TexteEric::DatenAbgeschlossen, true, LogOk);
    return fehler;
}

int32_t EricAdapter::BerechneElsterSteuernummer(int aLand, int aBufaNr, const QString& aSteuernummer,
                                                QString& aElsterSteuernummer)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::BerechneStnr, true, LogOk);
    aElsterSteuernummer.clear();
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        const QByteArray steuernummer = ZuAnsi(aSteuernummer);
        const QByteArray land = Zahl8(aLand);
        const QByteArray bufa = Zahl8(aBufaNr);
        fehler = mF.EricMakeElsterStnr(steuernummer.constData(), land.constData(), bufa.constData(),
                                       puffer.Handle());
        antwort = puffer.Text();
    }
    if (fehler == 0) {
        aElsterSteuernummer = antwort;
        mLog.SchreibeLog(TexteEric::StnrErfolgreich, true, LogOk);
        return 0;
    }
    const QString meldung = HoleFehlerText(fehler);
    mLog.SchreibeLog(TexteEric::StnrFehler + Zahl(fehler), true, LogFehler);
    mLog.SchreibeLog(QString(15, QLatin1Char(' ')) + TexteEric::StnrMeldung + QStringLiteral("\n\r") + meldung,
                     true, LogOk);
    mDialoge.Fehler(TexteEric::StnrFehler + Zahl(fehler) + QStringLiteral("\n\r") + meldung);
    return fehler;
}

int32_t EricAdapter::ErstelleTransferHeader(QString& aXML, bool aTest, const QString& aPublicKey,
                                            const QString& aVerfahren, const QString& aHerstellerID,
                                            const QString& aDatenArt, const QString& aVersionClient)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::ErstelleHeader, true, LogOk);
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        const QByteArray testmerker = aTest ? ZuAnsi(TexteEric::Testmerker) : QByteArray("");
        const QByteArray xml = aXML.toUtf8();
        const QByteArray verfahren = ZuAnsi(aVerfahren);
        const QByteArray datenArt = ZuAnsi(aDatenArt);
        const QByteArray vorgang = ZuAnsi(TexteEric::Vorgang);
        const QByteArray hersteller = ZuAnsi(aHerstellerID);
        const QByteArray lieferant = ZuAnsi(TexteEric::DatenLieferant);
        const QByteArray version = ZuAnsi(aVersionClient);
        const QByteArray publicKey = ZuAnsi(aPublicKey);
        fehler = mF.EricCreateTH(xml.constData(), verfahren.constData(), datenArt.constData(), vorgang.constData(),
                                 testmerker.constData(), hersteller.constData(), lieferant.constData(),
                                 version.constData(), publicKey.constData(), puffer.Handle());
        antwort = puffer.Text();
    }
    if (fehler == 0) {
        aXML = antwort;
        mLog.SchreibeLog(TexteEric::HeaderErfolgreich, true, LogOk);
    } else {
        mLog.SchreibeLog(TexteEric::HeaderFehler + Zahl(fehler), true, LogFehler);
    }
    return fehler;
}

int32_t EricAdapter::BearbeiteVorgang(QString& aXML, const eric_zertifikat_parameter_t* aZertifikat,
                                      const QString& aDateiname, const QString& aDatenartVersion, bool aDuplex)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::BearbeiteVorgang, true, LogOk);
    int32_t fehler = 0;
    QString ergebnis;
    QString serverantwort;
    {
        EricPuffer ergebnisPuffer(mF);
        EricPuffer serverPuffer(mF); // declared last: freed first
        const QByteArray xml = aXML.toUtf8();
        const QByteArray datenart = ZuAnsi(aDatenartVersion);
        const QByteArray pdf =
            Pfad8(mLog.umgebung().Pfad(QStringLiteral("PDF/") + aDateiname + QStringLiteral(".PDF")));
        const QByteArray fuss = ZuAnsi(TexteEric::FussText);
        const eric_druck_parameter_t druck{2, 0, 0, aDuplex ? 1u : 0u, pdf.constData(), fuss.constData()};
        uint32_t transferHandle = 0;
        fehler = mF.EricBearbeiteVorgang(xml.constData(), datenart.constData(), ERIC_VALIDIERE | ERIC_SENDE | ERIC_DRUCKE,
                                         &druck, aZertifikat, &transferHandle, ergebnisPuffer.Handle(),
                                         serverPuffer.Handle());
        ergebnis = ergebnisPuffer.Text();
        serverantwort = serverPuffer.Text();
    }
    if (fehler == 0) {
        mLog.SchreibeLog(TexteEric::UebertragungErfolgreich, true, LogOk);
        aXML = ergebnis;
        return 0;
    }
    mLog.SchreibeLog(TexteEric::UebertragungFehlgeschlagen + Zahl(fehler), true, LogOk);
    mLog.SchreibeLog(ergebnis, false, QString());
    if (!TrimmeText(serverantwort).isEmpty()) {
        mLog.SchreibeLog(TexteEric::Servermeldung, true, LogFehler);
        mLog.SchreibeLog(LeseServerAntwort(serverantwort), false, QString());
    }
    mDialoge.Fehler(TexteEric::UebertragungFehlerBox + Zahl(fehler) + QStringLiteral("\n\r") + ergebnis);
    return fehler;
}

QString EricAdapter::LeseServerAntwort(const QString& aAntwort)
{
    pugi::xml_document dokument;
    if (!LiesXml(aAntwort, dokument))
        return aAntwort;
    const pugi::xml_node rueckgabe =
        dokument.document_element().child("TransferHeader").child("RC").child("Rueckgabe");
    const pugi::xml_node code = rueckgabe.child("Code");
    const pugi::xml_node text = rueckgabe.child("Text");
    if (!code || !text)
        return aAntwort;
    return Wert(code) + QStringLiteral("\r\n") + Wert(text);
}

std::unique_ptr<EricZertifikat> EricAdapter::OeffneZertifikat(const QString& aPfad)
{
    PruefeGeladen();
    return std::make_unique<EricZertifikat>(mF, aPfad);
}

int32_t EricAdapter::HolePublicKey(const eric_zertifikat_parameter_t& aParameter, QString& aPublicKey)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::HolePublicKey, true, LogOk);
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        fehler = mF.EricGetPublicKey(&aParameter, puffer.Handle());
        antwort = puffer.Text();
    }
    if (fehler == 0) {
        aPublicKey = antwort;
        return 0;
    }
    aPublicKey.clear();
    mLog.SchreibeLog(TexteEric::PublicKeyFehlgeschlagen + Zahl(fehler), true, LogOk);
    mLog.SchreibeLog(QString(20, QLatin1Char(' ')) + antwort, false, QString());
    mDialoge.Fehler(TexteEric::PublicKeyFehlerBox + Zahl(fehler) + QStringLiteral("\n\r") + antwort);
    return fehler;
}

int32_t EricAdapter::HoleZertifikatEigenschaften(const QString& aPfad, const QString& aPin, QDateTime& aGueltigBis,
                                                 QString& aBeschreibung)
{
    PruefeGeladen();
    aGueltigBis = QDateTime();
    aBeschreibung.clear();
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        EricZertifikat zertifikat(mF, aPfad); // declared last: closed before the buffer is freed
        fehler = zertifikat.Ergebnis();
        if (fehler == 0) {
            const QByteArray pin = ZuAnsi(aPin);
            fehler = mF.EricHoleZertifikatEigenschaften(zertifikat.Handle(), pin.constData(), puffer.Handle());
            antwort = puffer.Text();
        }
    }
    if (fehler != 0) {
        aBeschreibung = antwort;
        return fehler;
    }
    pugi::xml_document dokument;
    if (!LiesXml(antwort, dokument))
        return 0;
    const pugi::xml_node eigenschaften = dokument.document_element().child("Signaturzertifikateigenschaften");
    const QString ausgestellt = Wert(eigenschaften, "AusgestelltAm");
    const QString gueltig = Wert(eigenschaften, "GueltigBis");
    const QDate ausgestelltAm = LiesDatum(ausgestellt);
    const QDate gueltigBis = LiesDatum(gueltig);
    if (!ausgestelltAm.isValid() || !gueltigBis.isValid())
        return 0;
    // Returns QString, not auto: a string builder would outlive the pieces it refers to.
    const auto alsText = [](const QString& aWert) -> QString {
        return aWert.mid(6, 2) + QLatin1Char('.') + aWert.mid(4, 2) + QLatin1Char('.') + aWert.left(4);
    };
    aBeschreibung = TexteEric::AusgestelltAm + alsText(ausgestellt) + QStringLiteral("\r\n") + TexteEric::GueltigBis +
                    alsText(gueltig) + QStringLiteral("\r\n");
    aGueltigBis = QDateTime(gueltigBis, QTime(0, 0));
    return 0;
}

Zertifikatspruefung EricAdapter::CheckZertifikat(const QString& aPfad, const QString& aPin)
{
    mLog.SchreibeLog(TexteEric::PruefeZertifikat + QLatin1Char('"') + aPfad + QLatin1Char('"'), true, LogOk);
    Zertifikatspruefung pruefung;
    pruefung.Fehler = HoleZertifikatEigenschaften(aPfad, aPin, pruefung.GueltigBis, pruefung.Beschreibung);
    const QString umbruch = QStringLiteral("\r\n");
    if (pruefung.Fehler != 0) {
        pruefung.Ergebnis = Zertifikatspruefung::Urteil::NichtGueltig;
        pruefung.Text = TexteEric::ZertifikatNichtGueltig + Zahl(pruefung.Fehler) + QLatin1Char(']') + umbruch +
                        pruefung.Beschreibung;
        mDialoge.Fehler(pruefung.Text);
    } else if (!pruefung.GueltigBis.isValid() ||
               mLog.umgebung().Jetzt().date() > pruefung.GueltigBis.date()) {
        // Valid through the whole day named by "GueltigBis", expired from the next day on.
        pruefung.Ergebnis = Zertifikatspruefung::Urteil::Abgelaufen;
        pruefung.Text = TexteEric::ZertifikatAbgelaufen + umbruch + pruefung.Beschreibung;
        mDialoge.Warnung(pruefung.Text);
    } else {
        pruefung.Ergebnis = Zertifikatspruefung::Urteil::Gueltig;
        pruefung.Text = TexteEric::ZertifikatGueltig + umbruch + pruefung.Beschreibung;
        mDialoge.Hinweis(pruefung.Text);
    }
    mLog.SchreibeLog(pruefung.Text, true, LogOk);
    return pruefung;
}

Zertifikatspruefung EricAdapter::CheckZertifikatAction(const Felder& aFelder)
{
    return CheckZertifikat(aFelder.AuthFileFNEdit, aFelder.AuthPasswordEdit);
}

namespace {
const char* const ProxyNamen[] = {"http.proxy_host", "http.proxy_port", "http.proxy_username",
                                  "http.proxy_password", "http.proxy_auth"};
}

int32_t EricAdapter::SetProxy(const Felder& aFelder)
{
    PruefeGeladen();
    const QString werte[] = {aFelder.ProxyHostEdit, QString::number(aFelder.ProxyPortEdit), aFelder.ProxyUserEdit,
                             aFelder.ProxyPassword1Edit, aFelder.ProxyProtokollCombo};
    int32_t ergebnis = 0;
    for (int i = 0; i < 5; ++i) {
        const QByteArray wert = ZuAnsi(werte[i]);
        const int32_t fehler = mF.EricEinstellungSetzen(ProxyNamen[i], wert.constData());
        if (ergebnis == 0)
            ergebnis = fehler;
    }
    return ergebnis;
}

int32_t EricAdapter::ClearProxy()
{
    PruefeGeladen();
    int32_t ergebnis = 0;
    for (const char* name : ProxyNamen) {
        const int32_t fehler = mF.EricEinstellungZuruecksetzen(name);
        if (ergebnis == 0)
            ergebnis = fehler;
    }
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------------

int32_t EricAdapter::GetLaenderAction(Felder& aFelder)
{
    aFelder.FALandIndex = -1;
    return ErmittleLaenderliste(aFelder.FALandListe);
}

int32_t EricAdapter::GetAemterAction(Felder& aFelder)
{
    aFelder.FAFinanzamtIndex = -1;
    const int index = aFelder.FALandIndex;
    if (index < 0 || index >= aFelder.FALandListe.size())
        return ErstelleFinanzamtsliste(-1, aFelder.FAFinanzamtListe, QString());
    const Verzeichniseintrag& land = aFelder.FALandListe[index];
    return ErstelleFinanzamtsliste(land.Nummer, aFelder.FAFinanzamtListe, land.Name);
}

int32_t EricAdapter::GetFinanzamtAction(Felder& aFelder)
{
    const int index = aFelder.FAFinanzamtIndex;
    const bool gewaehlt = index >= 0 && index < aFelder.FAFinanzamtListe.size();
    tFinanzamtsdatenstruktur daten;
    int32_t fehler = 0;
    if (gewaehlt) {
        const Verzeichniseintrag& amt = aFelder.FAFinanzamtListe[index];
        mLog.SchreibeLog(TexteEric::LadeFinanzamtdatenFuer + Zahl(amt.Nummer) + QStringLiteral("] - ") + amt.Name,
                         true, LogOk);
        fehler = HoleFinanzamtsdaten(Zahl(amt.Nummer), daten);
    } else {
        mLog.SchreibeLog(TexteEric::LadeFinanzamtdaten, true, LogOk);
    }
    SchreibeFinanzamtsdaten(daten, aFelder);
    mLog.SchreibeLog(TexteEric::FinanzamtdatenBeendet, true, LogOk);
    return fehler;
}

void EricAdapter::SchreibeFinanzamtsdaten(const tFinanzamtsdatenstruktur& aDaten, Felder& aFelder)
{
    aFelder.FAFinanzamtEdit = aDaten.Finanzamtsname;
    aFelder.FAErgaenzungEdit = aDaten.Ergaenzung_FAName;
    aFelder.FAStrasseEdit = aDaten.Strasse;
    aFelder.FAPLZEdit = aDaten.PLZ;
    aFelder.FAOrtEdit = aDaten.Ort;
    aFelder.FATelefonEdit = aDaten.Telefon;
    aFelder.FAFaxEdit = aDaten.FAX;
    aFelder.FAEMailEdit = aDaten.EMail_Adresse;
    aFelder.FAURLEdit = aDaten.URL;
    aFelder.FAKontoinhaberEdit = aDaten.Kontoinhaber_1_BUFA_NR;
    aFelder.FABLZEdit = aDaten.BLZ_1;
    aFelder.FAKontoEdit = aDaten.Kontonummer_1;
    aFelder.FABankbezeichnungEdit = aDaten.Bankbezeichnung_1;
    aFelder.FABICEdit = aDaten.BIC_1;
    aFelder.FAIBANEdit = aDaten.IBAN_1;
    // Each entry ends with CR LF; only ";" splits an entry further. The last entry's line end makes
    // no extra empty line.
    QString zeilen = aDaten.Oeffnungszeiten;
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    zeilen.replace(QLatin1Char(';'), QLatin1Char('\n'));
    if (zeilen.endsWith(QLatin1Char('\n')))
        zeilen.chop(1);
    aFelder.FAOeffnungszeitenEdit = zeilen;
}

int32_t EricAdapter::FASteuernummerEditClickBtn(Felder& aFelder)
{
    const bool landGewaehlt = aFelder.FALandIndex >= 0 && aFelder.FALandIndex < aFelder.FALandListe.size();
    const bool amtGewaehlt =
        aFelder.FAFinanzamtIndex >= 0 && aFelder.FAFinanzamtIndex < aFelder.FAFinanzamtListe.size();
    if (!landGewaehlt || !amtGewaehlt) {
        mDialoge.Fehler(TexteEric::LandUndFinanzamtWaehlen);
        return -1;
    }
    QString elsterSteuernummer;
    const int32_t fehler = BerechneElsterSteuernummer(aFelder.LandNummer(), aFelder.FinanzamtNummer(),
                                                      aFelder.FASteuernummerEdit, elsterSteuernummer);
    aFelder.FAElsterSteuernummerEdit = elsterSteuernummer;
    return fehler;
}
