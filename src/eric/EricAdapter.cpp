#include "eric/EricAdapter.h"

#include "eric/EricBefunde.h"

#include "basis/Ansi.h"
#include "basis/ElsterFehler.h"
#include "basis/Text.h"
#include "eric/EricAntworten.h"
#include "eric/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace {
// Paths go in the file system's own 8-bit encoding (the system code page), so that ERiC can open them.
QByteArray Pfad8(const QString& aPfad)
{
    return QFile::encodeName(QDir::toNativeSeparators(aPfad));
}

QByteArray Zahl8(int aZahl)
{
    return QByteArray::number(aZahl);
}

QString Zahl(int32_t aZahl)
{
    return QString::number(aZahl);
}

// ERiC takes the PIN in printable ASCII only.
bool PinIstAscii(const QString& aPin)
{
    for (const QChar c : aPin)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// The year of a data-kind version "UStVA_2026"; 0 for another form.
int JahrDer(const QString& aDatenartVersion)
{
    bool ok = false;
    const int jahr = aDatenartVersion.section(QLatin1Char('_'), -1).toInt(&ok);
    return ok ? jahr : 0;
}

// ERiC refuses namespace declarations in the start tags of <Elster> and <DatenTeil> (it sets the
// default namespace on <Elster> itself); every other part of the document stays as it is.
QString OhneNamensraeume(const QString& aXML)
{
    static const QRegularExpression deklaration(QStringLiteral("\\s+xmlns(:[\\w.-]+)?\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    QString xml = aXML;
    for (const QString& name : {QStringLiteral("Elster"), QStringLiteral("DatenTeil")}) {
        const QRegularExpressionMatch tag =
            QRegularExpression(QStringLiteral("<") + name + QStringLiteral("(\\s[^>]*)?>")).match(xml);
        if (!tag.hasMatch())
            continue;
        QString start = tag.captured(0);
        start.remove(deklaration);
        xml.replace(tag.capturedStart(0), tag.capturedLength(0), start);
    }
    return xml;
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
    mParameter.version = ERIC_VERSCHLUESSELUNGS_PARAMETER_VERSION;
    mParameter.zertifikatHandle = 0;
    mParameter.pin = "";
    uint32_t pinStatus = 0;
    const QByteArray pfad = Pfad8(aPfad);
    mErgebnis = mF.EricGetHandleToCertificate(&mParameter.zertifikatHandle, &pinStatus, pfad.constData());
}

EricZertifikat::~EricZertifikat()
{
    mF.EricCloseHandleToCertificate(mParameter.zertifikatHandle);
}

void EricZertifikat::SetzePin(const QString& aPin)
{
    mPin = aPin.toUtf8();
    mParameter.pin = mPin.constData();
}

// ---------------------------------------------------------------------------------------------------

EricAdapter::EricAdapter(const EricFunktionen& aFunktionen, ProgrammLog& aLog, Dialoge& aDialoge, Umgebung aUmgebung)
    : mF(aFunktionen), mLog(aLog), mDialoge(aDialoge), mUmgebung(std::move(aUmgebung))
{ }

void EricAdapter::PruefeGeladen() const
{
    if (!mF.Vollstaendig())
        throw ElsterFehler(TexteEric::NichtGeladen);
}

int32_t EricAdapter::InitialisiereEric()
{
    if (!mF.Vollstaendig())
        return -1;
    const Umgebung& umgebung = mUmgebung;
    const QString logOrdner = umgebung.Pfad(QStringLiteral("Log"));
    QDir().mkpath(logOrdner);
    // ERiC keeps its plug-ins in "plugins" from 42.1 on, in "plugins2" before.
    const QString neu = umgebung.Pfad(QStringLiteral("plugins"));
    const QByteArray plugins = Pfad8(QFileInfo(neu).isDir() ? neu : umgebung.Pfad(QStringLiteral("plugins2")));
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

QString EricAdapter::Fehlermeldung(int32_t aFehler, const QString& aDatenartVersion)
{
    if (aFehler == ERIC_DATENARTVERSION_UNBEKANNT && JahrDer(aDatenartVersion) > 0)
        return TexteEric::DatenartversionFehlt(JahrDer(aDatenartVersion), mVersion);
    return HoleFehlerText(aFehler);
}

QString EricAdapter::MeldeEricFehler(int32_t aFehler)
{
    const QString text = HoleFehlerText(aFehler);
    mLog.SchreibeLog(TexteEric::FehlerDoppelpunkt + Zahl(aFehler), true, LogFehler);
    mLog.SchreibeLog(QString(15, QLatin1Char(' ')) + text, false, QString());
    mDialoge.Warnung(TexteEric::FehlerDoppelpunkt + Zahl(aFehler) + QStringLiteral("\n\r") + text);
    return text;
}

void EricAdapter::MeldeVerzeichnisfehler(int32_t aFehler, const QString& aLogText, const QString& aFortsetzung,
                                         const QString& aBoxText)
{
    mLog.SchreibeLog(aLogText + Zahl(aFehler), true, LogFehler);
    mLog.SchreibeLog(aFortsetzung + HoleFehlerText(aFehler), false, QString());
    const QString meldung = HoleFehlerText(aFehler);
    mDialoge.Fehler(aBoxText + QStringLiteral("\r\n") + TexteEric::BoxFehlernummer + Zahl(aFehler)
                    + QStringLiteral("\r\n") + TexteEric::BoxMeldung + meldung);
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

int32_t EricAdapter::ErstelleFinanzamtsliste(int aLand, QList<Verzeichniseintrag>& aListe, const QString& aLandName)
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
        fehler = mF.EricMakeElsterStnr(steuernummer.constData(), land.constData(), bufa.constData(), puffer.Handle());
        antwort = puffer.Text();
    }
    if (fehler == 0) {
        aElsterSteuernummer = antwort;
        mLog.SchreibeLog(TexteEric::StnrErfolgreich, true, LogOk);
        return 0;
    }
    const QString meldung = HoleFehlerText(fehler);
    mLog.SchreibeLog(TexteEric::StnrFehler + Zahl(fehler), true, LogFehler);
    mLog.SchreibeLog(QString(15, QLatin1Char(' ')) + TexteEric::StnrMeldung + QStringLiteral("\n\r") + meldung, true,
                     LogOk);
    mDialoge.Fehler(TexteEric::StnrFehler + Zahl(fehler) + QStringLiteral("\n\r") + meldung);
    return fehler;
}

int32_t EricAdapter::ErstelleTransferHeader(QString& aXML, bool aTest, const QString& aVerfahren,
                                            const QString& aHerstellerID, const QString& aDatenArt,
                                            const QString& aVersionClient)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::ErstelleHeader, true, LogOk);
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        // A real transmission has no test marker at all (null); the transport key belongs to other
        // procedures than ours, so none is passed.
        const QByteArray testmerker = TexteEric::Testmerker.toUtf8();
        const QByteArray xml = OhneNamensraeume(aXML).toUtf8();
        const QByteArray verfahren = aVerfahren.toUtf8();
        const QByteArray datenArt = aDatenArt.toUtf8();
        const QByteArray vorgang = TexteEric::Vorgang.toUtf8();
        const QByteArray hersteller = aHerstellerID.toUtf8();
        const QByteArray lieferant = TexteEric::DatenLieferant.toUtf8();
        const QByteArray version = aVersionClient.toUtf8();
        fehler = mF.EricCreateTH(xml.constData(), verfahren.constData(), datenArt.constData(), vorgang.constData(),
                                 aTest ? testmerker.constData() : nullptr, hersteller.constData(),
                                 lieferant.constData(), version.constData(), nullptr, puffer.Handle());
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

int32_t EricAdapter::BearbeiteVorgang(QString& aXML, const eric_verschluesselungs_parameter_t* aZertifikat,
                                      const QString& aDateiname, const QString& aDatenartVersion, bool aDuplex,
                                      QString* aServerantwort)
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
        const QByteArray datenart = aDatenartVersion.toUtf8();
        const QByteArray pdf = Pfad8(mUmgebung.Pfad(QStringLiteral("PDF/") + aDateiname + QStringLiteral(".PDF")));
        const QByteArray fuss = TexteEric::FussText.toUtf8();
        const eric_druck_parameter_t druck{
            ERIC_DRUCK_PARAMETER_VERSION, 0, aDuplex ? 1u : 0u, pdf.constData(), fuss.constData(), nullptr, nullptr};
        // The transfer handle belongs to data retrieval only; a filing passes none.
        fehler =
            mF.EricBearbeiteVorgang(xml.constData(), datenart.constData(), ERIC_VALIDIERE | ERIC_SENDE | ERIC_DRUCKE,
                                    &druck, aZertifikat, nullptr, ergebnisPuffer.Handle(), serverPuffer.Handle());
        ergebnis = ergebnisPuffer.Text();
        serverantwort = serverPuffer.Text();
    }
    if (aServerantwort)
        *aServerantwort = serverantwort;
    if (fehler == 0) {
        mLog.SchreibeLog(TexteEric::UebertragungErfolgreich, true, LogOk);
        // ERiC's own return stays in the log; the server's answer is the caller's to keep.
        for (const QString& zeile : RueckgabeAlsLogzeilen(LiesEricRueckgabe(ergebnis)))
            mLog.SchreibeLog(zeile, false, QString());
        aXML = ergebnis;
        return 0;
    }
    mLog.SchreibeLog(TexteEric::UebertragungFehlgeschlagen + Zahl(fehler), true, LogOk);
    mLog.SchreibeLog(ergebnis, false, QString());
    if (!TrimmeText(serverantwort).isEmpty()) {
        mLog.SchreibeLog(TexteEric::Servermeldung, true, LogFehler);
        mLog.SchreibeLog(LeseServerAntwort(serverantwort), false, QString());
    }
    const QString kopf = TexteEric::UebertragungFehlerBox + Zahl(fehler) + QStringLiteral("\n\r");
    // A refusal by the server is shown with the server's own code and text.
    if ((fehler == ERIC_SERVER_TRANSFERHEADER || fehler == ERIC_SERVER_NUTZDATENHEADER)
        && !TrimmeText(serverantwort).isEmpty()) {
        const Serverrueckgabe abweisung = LiesServerfehler(serverantwort);
        if (!abweisung.Code.isEmpty()) {
            mDialoge.Fehler(kopf + TexteEric::Serverabweisung(abweisung.Code, abweisung.Text));
            return fehler;
        }
    }
    if (fehler == ERIC_DATENARTVERSION_UNBEKANNT) {
        mDialoge.Fehler(kopf + Fehlermeldung(fehler, aDatenartVersion));
        return fehler;
    }
    // Findings go to their list; the box then carries only what the list does not show.
    const Befundliste befunde = LiesBefunde(ergebnis, fehler);
    if (befunde.isEmpty()) {
        mDialoge.Fehler(kopf + ergebnis);
    } else {
        mDialoge.Fehler(TexteEric::UebertragungFehlerBox + Zahl(fehler));
        mDialoge.ZeigeBefunde(befunde);
    }
    return fehler;
}

Serverrueckgabe EricAdapter::LiesServerfehler(const QString& aServerantwort)
{
    PruefeGeladen();
    int32_t fehler = 0;
    Serverrueckgabe transferHeader;
    QString nutzdaten;
    {
        EricPuffer ticket(mF), code(mF), text(mF), liste(mF);
        const QByteArray xml = aServerantwort.toUtf8();
        fehler = mF.EricGetErrormessagesFromXMLAnswer(xml.constData(), ticket.Handle(), code.Handle(), text.Handle(),
                                                      liste.Handle());
        transferHeader = {code.Text().trimmed(), text.Text()};
        nutzdaten = liste.Text();
    }
    // Without ERiC's reading the answer is read here, the same way.
    if (fehler != 0) {
        const Serverantwort antwort = LiesServerantwort(aServerantwort);
        return Serverfehler(antwort.TransferHeader, antwort.Nutzdaten);
    }
    return Serverfehler(transferHeader, LiesNutzdatenFehler(nutzdaten));
}

int32_t EricAdapter::PruefeVorgang(const QString& aXML, const QString& aDatenartVersion, QString& aErgebnis)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::PruefeVorgang, true, LogOk);
    int32_t fehler = 0;
    {
        EricPuffer ergebnisPuffer(mF);
        EricPuffer serverPuffer(mF); // declared last: freed first
        const QByteArray xml = aXML.toUtf8();
        const QByteArray datenart = aDatenartVersion.toUtf8();
        fehler = mF.EricBearbeiteVorgang(xml.constData(), datenart.constData(), ERIC_VALIDIERE | ERIC_PRUEFE_HINWEISE,
                                         nullptr, nullptr, nullptr, ergebnisPuffer.Handle(), serverPuffer.Handle());
        aErgebnis = ergebnisPuffer.Text();
    }
    if (fehler == 0)
        mLog.SchreibeLog(TexteEric::PruefungOhneBefund, true, LogOk);
    else if (fehler == ERIC_HINWEISE)
        mLog.SchreibeLog(TexteEric::PruefungMitHinweisen, true, LogOk);
    else
        mLog.SchreibeLog(TexteEric::PruefungFehler + Zahl(fehler), true, LogFehler);
    return fehler;
}

int32_t EricAdapter::HoleVersion(QString& aVersion, QStringList* aDatenartversionen)
{
    PruefeGeladen();
    aVersion.clear();
    if (aDatenartversionen)
        aDatenartversionen->clear();
    EricPuffer puffer(mF);
    const int32_t fehler = mF.EricVersion(puffer.Handle());
    if (fehler == 0) {
        const QString antwort = puffer.Text();
        aVersion = LiesEricVersion(antwort);
        if (aDatenartversionen)
            *aDatenartversionen = LiesPruefModule(antwort);
    }
    mVersion = aVersion;
    return fehler;
}

std::unique_ptr<EricZertifikat> EricAdapter::OeffneZertifikat(const QString& aPfad)
{
    PruefeGeladen();
    return std::make_unique<EricZertifikat>(mF, aPfad);
}

int32_t EricAdapter::HolePublicKey(const eric_verschluesselungs_parameter_t& aParameter, QString& aPublicKey)
{
    PruefeGeladen();
    mLog.SchreibeLog(TexteEric::HolePublicKey, true, LogOk);
    int32_t fehler = 0;
    QString antwort;
    if (!PinIstAscii(QString::fromUtf8(aParameter.pin ? aParameter.pin : ""))) {
        fehler = ERIC_PIN_UNGUELTIGE_ZEICHEN;
        antwort = TexteEric::PinNichtAscii;
    } else {
        EricPuffer puffer(mF);
        fehler = mF.EricGetPublicKey(&aParameter, puffer.Handle());
        antwort = puffer.Text();
    }
    if (fehler == 0) {
        aPublicKey = antwort;
        return 0;
    }
    aPublicKey.clear();
    mLog.SchreibeLog(TexteEric::PublicKeyFehlgeschlagen + Zahl(fehler), true, LogFehler);
    mLog.SchreibeLog(QString(20, QLatin1Char(' ')) + antwort, false, QString());
    // A wrong PIN is the caller's to say: it asks again.
    if (fehler == ERIC_CRYPT_E_PIN_WRONG)
        return fehler;
    mDialoge.Fehler(TexteEric::PublicKeyFehlerBox + Zahl(fehler) + QStringLiteral("\n\r") + antwort);
    return fehler;
}

int32_t EricAdapter::HoleZertifikatEigenschaften(const QString& aPfad, const QString& aPin, QDateTime& aGueltigBis,
                                                 QString& aBeschreibung)
{
    PruefeGeladen();
    aGueltigBis = QDateTime();
    aBeschreibung.clear();
    // ERiC takes a PIN of ASCII characters only: it is refused before the library sees it.
    if (!PinIstAscii(aPin)) {
        aBeschreibung = TexteEric::PinNichtAscii;
        return ERIC_PIN_UNGUELTIGE_ZEICHEN;
    }
    int32_t fehler = 0;
    QString antwort;
    {
        EricPuffer puffer(mF);
        EricZertifikat zertifikat(mF, aPfad); // declared last: closed before the buffer is freed
        fehler = zertifikat.Ergebnis();
        if (fehler == 0) {
            const QByteArray pin = aPin.toUtf8();
            fehler = mF.EricHoleZertifikatEigenschaften(zertifikat.Handle(), pin.constData(), puffer.Handle());
            antwort = puffer.Text();
        }
    }
    if (fehler != 0) {
        aBeschreibung = antwort;
        return fehler;
    }
    LiesZertifikatEigenschaften(antwort, aGueltigBis, aBeschreibung);
    return 0;
}

Zertifikatspruefung EricAdapter::CheckZertifikat(const QString& aPfad, const QString& aPin)
{
    mLog.SchreibeLog(TexteEric::PruefeZertifikat + QLatin1Char('"') + MaskiereSteuerzeichen(aPfad) + QLatin1Char('"'),
                     true, LogOk);
    Zertifikatspruefung pruefung;
    pruefung.Fehler = HoleZertifikatEigenschaften(aPfad, aPin, pruefung.GueltigBis, pruefung.Beschreibung);
    const QString umbruch = QStringLiteral("\r\n");
    if (pruefung.Fehler != 0) {
        pruefung.Ergebnis = Zertifikatspruefung::Urteil::NichtGueltig;
        // With a wrong PIN nothing is known of the certificate itself.
        pruefung.Text = (pruefung.Fehler == ERIC_CRYPT_E_PIN_WRONG ? TexteEric::PinFalschNichtGeprueft
                                                                   : TexteEric::ZertifikatNichtGueltig)
            + Zahl(pruefung.Fehler) + QLatin1Char(']') + umbruch + pruefung.Beschreibung;
        mDialoge.Fehler(pruefung.Text);
    } else if (!pruefung.GueltigBis.isValid() || mUmgebung.Jetzt() >= pruefung.GueltigBis) {
        // "GueltigBis" is the moment from which the certificate is no longer valid.
        pruefung.Ergebnis = Zertifikatspruefung::Urteil::Abgelaufen;
        pruefung.Text = TexteEric::ZertifikatAbgelaufen + umbruch + pruefung.Beschreibung;
        mDialoge.Warnung(pruefung.Text);
    } else {
        pruefung.Ergebnis = Zertifikatspruefung::Urteil::Gueltig;
        pruefung.Text = TexteEric::ZertifikatGueltig + umbruch + pruefung.Beschreibung;
        mDialoge.Hinweis(pruefung.Text);
    }
    mLog.SchreibeLog(pruefung.Text, true,
                     pruefung.Ergebnis == Zertifikatspruefung::Urteil::Gueltig ? LogOk : LogFehler);
    return pruefung;
}

namespace {
const char* const ProxyNamen[] = {"http.proxy_host", "http.proxy_port", "http.proxy_username", "http.proxy_password",
                                  "http.proxy_auth"};
}

int32_t EricAdapter::SetProxy(const EricProxy& aProxy)
{
    PruefeGeladen();
    const QString werte[] = {aProxy.Host, QString::number(aProxy.Port), aProxy.Benutzer, aProxy.Passwort,
                             aProxy.Protokoll};
    int32_t ergebnis = 0;
    for (int i = 0; i < 5; ++i) {
        const QByteArray wert = werte[i].toUtf8();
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
