#include "eric/EricAntworten.h"

#include "eric/Texte.h"

#include <pugixml.hpp>

#include <QRegularExpression>

#include <cstring>

namespace {
bool LiesXml(const QString& aText, pugi::xml_document& aDokument)
{
    const QByteArray utf8 = aText.toUtf8();
    return aDokument.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8)
        && aDokument.document_element();
}

// The element's name without a namespace prefix.
const char* Lokal(const pugi::xml_node& aKnoten)
{
    const char* name = aKnoten.name();
    const char* doppelpunkt = std::strchr(name, ':');
    return doppelpunkt ? doppelpunkt + 1 : name;
}

bool Heisst(const pugi::xml_node& aKnoten, const char* aName)
{
    return aKnoten.type() == pugi::node_element && std::strcmp(Lokal(aKnoten), aName) == 0;
}

// The first child element of that local name; an empty node when there is none.
pugi::xml_node Kind(const pugi::xml_node& aKnoten, const char* aName)
{
    for (const pugi::xml_node& kind : aKnoten.children())
        if (Heisst(kind, aName))
            return kind;
    return {};
}

pugi::xml_node Pfad(pugi::xml_node aKnoten, std::initializer_list<const char*> aNamen)
{
    for (const char* name : aNamen)
        aKnoten = Kind(aKnoten, name);
    return aKnoten;
}

template<typename Fn> void JedesKind(const pugi::xml_node& aKnoten, const char* aName, Fn aFn)
{
    for (const pugi::xml_node& kind : aKnoten.children())
        if (Heisst(kind, aName))
            aFn(kind);
}

QString Wert(const pugi::xml_node& aKnoten)
{
    return QString::fromUtf8(aKnoten.text().get());
}
QString Wert(const pugi::xml_node& aKnoten, const char* aName)
{
    return Wert(Kind(aKnoten, aName));
}

int Ganzzahl(const QString& aText)
{
    bool ok = false;
    const int zahl = aText.trimmed().toInt(&ok);
    return ok ? zahl : 0;
}

// RC/Rueckgabe below aEltern; nothing when its Code or its Text element is missing.
Serverrueckgabe Rueckgabe(const pugi::xml_node& aEltern)
{
    const pugi::xml_node rueckgabe = Pfad(aEltern, {"RC", "Rueckgabe"});
    if (!Kind(rueckgabe, "Code") || !Kind(rueckgabe, "Text"))
        return {};
    return {Wert(rueckgabe, "Code").trimmed(), Wert(rueckgabe, "Text")};
}
} // namespace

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
        fa = Kind(dokument.document_element(), "Finanzamtsdaten");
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
    JedesKind(Kind(fa, "AdresseListe"), "Adresse", [&d](const pugi::xml_node& adresse) {
        const char* typ = adresse.attribute("typ").value();
        if (qstrcmp(typ, "Hausanschrift") == 0) {
            d.PLZ = Wert(adresse, "PLZ");
            d.Ort = Wert(adresse, "Ort");
            d.Strasse = Wert(adresse, "Strasse");
        } else if (qstrcmp(typ, "Postfachadresse") == 0) {
            d.PLZ_Postfach = Wert(adresse, "PLZ");
            d.Postfach_Nr = Wert(adresse, "Postfachnummer");
        }
    });
    for (const pugi::xml_node& kontakt : Kind(fa, "KontaktListe").children()) {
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
    JedesKind(Kind(fa, "BankverbindungListe"), "Bankverbindung", [&d, &bank](const pugi::xml_node& verbindung) {
        ++bank;
        if (bank == 1) {
            d.Bankbezeichnung_1 = Wert(verbindung, "Finanzinstitut");
            d.IBAN_1 = Wert(verbindung, "IBAN");
            d.BIC_1 = Wert(verbindung, "BIC");
            d.Kontoinhaber_1 = Wert(verbindung, "Kontoinhaber");
        } else if (bank == 2) {
            d.Bankbezeichnung_oertlich = Wert(verbindung, "Finanzinstitut");
            d.IBAN_oertlich = Wert(verbindung, "IBAN");
            d.BIC_oertlich = Wert(verbindung, "BIC");
            d.Kontoinhaber_oertlich = Wert(verbindung, "Kontoinhaber");
        }
    });
    JedesKind(Kind(fa, "OeffnungszeitListe"), "Oeffnungszeit",
              [&d](const pugi::xml_node& zeit) { d.Oeffnungszeiten += Wert(zeit) + QStringLiteral("\r\n"); });
}

QDateTime LiesZeitpunkt(const QString& aWert)
{
    const QString wert = aWert.trimmed();
    // YYMMDDHHMMSSZ: the UTCTime of X.509, as the reference's example shows it.
    static const QRegularExpression utc(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)Z$"));
    static const QRegularExpression generalisiert(QStringLiteral(
        "^(\\d{4})(\\d\\d)(\\d\\d)(\\d\\d)(?:(\\d\\d)(?:(\\d\\d)(?:[.,](\\d*))?)?)?(Z|([+-])(\\d\\d)(\\d\\d)?)?$"));
    if (const QRegularExpressionMatch m = utc.match(wert); m.hasMatch()) {
        const int jahr = m.captured(1).toInt();
        const QDate tag(jahr < 50 ? 2000 + jahr : 1900 + jahr, m.captured(2).toInt(), m.captured(3).toInt());
        const QTime zeit(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (tag.isValid() && zeit.isValid())
            return QDateTime(tag, zeit, Qt::UTC);
        return {};
    }
    const QRegularExpressionMatch m = generalisiert.match(wert);
    if (!m.hasMatch())
        return {};
    const QDate tag(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int millisekunden = 0;
    if (!m.captured(7).isEmpty())
        millisekunden = QString(m.captured(7) + QStringLiteral("000")).left(3).toInt();
    const QTime zeit(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), millisekunden);
    if (!tag.isValid() || !zeit.isValid())
        return {};
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(tag, zeit);
    if (zone == QLatin1String("Z"))
        return QDateTime(tag, zeit, Qt::UTC);
    const int versatz = (m.captured(10).toInt() * 60 + m.captured(11).toInt()) * 60;
    if (versatz >= 24 * 3600)
        return {};
    return QDateTime(tag, zeit, Qt::OffsetFromUTC, m.captured(9) == QLatin1String("-") ? -versatz : versatz);
}

void LiesZertifikatEigenschaften(const QString& aAntwort, QDateTime& aGueltigBis, QString& aBeschreibung)
{
    aGueltigBis = QDateTime();
    aBeschreibung.clear();
    pugi::xml_document dokument;
    if (!LiesXml(aAntwort, dokument))
        return;
    const pugi::xml_node eigenschaften = Kind(dokument.document_element(), "Signaturzertifikateigenschaften");
    const QDateTime ausgestellt = LiesZeitpunkt(Wert(eigenschaften, "AusgestelltAm"));
    const QDateTime gueltig = LiesZeitpunkt(Wert(eigenschaften, "GueltigBis"));
    if (!ausgestellt.isValid() || !gueltig.isValid())
        return;
    const auto alsText = [](const QDateTime& aZeit) -> QString {
        return aZeit.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    };
    aBeschreibung = TexteEric::AusgestelltAm + alsText(ausgestellt) + QStringLiteral("\r\n") + TexteEric::GueltigBis
        + alsText(gueltig) + QStringLiteral("\r\n");
    aGueltigBis = gueltig;
}

EricRueckgabe LiesEricRueckgabe(const QString& aRueckgabe)
{
    EricRueckgabe r;
    pugi::xml_document dokument;
    if (!LiesXml(aRueckgabe, dokument) || !Heisst(dokument.document_element(), "EricBearbeiteVorgang"))
        return r;
    const pugi::xml_node wurzel = dokument.document_element();
    JedesKind(wurzel, "Erfolg", [&r](const pugi::xml_node& erfolg) {
        JedesKind(erfolg, "Telenummer", [&r](const pugi::xml_node& n) { r.Telenummern << Wert(n).trimmed(); });
        JedesKind(erfolg, "Ordnungsbegriff",
                  [&r](const pugi::xml_node& n) { r.Ordnungsbegriffe << Wert(n).trimmed(); });
    });
    JedesKind(Kind(wurzel, "Transfers"), "Transfer", [&r](const pugi::xml_node& transfer) {
        const QString ticket = Wert(transfer, "TransferTicket").trimmed();
        if (!ticket.isEmpty())
            r.Transfertickets << ticket;
    });
    return r;
}

QStringList RueckgabeAlsLogzeilen(const EricRueckgabe& aRueckgabe)
{
    QStringList zeilen;
    for (const QString& ticket : aRueckgabe.Transfertickets)
        zeilen << TexteEric::LogTransferticket + ticket;
    for (const QString& telenummer : aRueckgabe.Telenummern)
        zeilen << TexteEric::LogTelenummer + telenummer;
    for (const QString& ordnungsbegriff : aRueckgabe.Ordnungsbegriffe)
        zeilen << TexteEric::LogOrdnungsbegriff + ordnungsbegriff;
    return zeilen;
}

QString LiesTransferticket(const QString& aAntwort)
{
    const EricRueckgabe rueckgabe = LiesEricRueckgabe(aAntwort);
    if (!rueckgabe.Transfertickets.isEmpty())
        return rueckgabe.Transfertickets.first();
    return LiesServerantwort(aAntwort).Ticket;
}

QString LiesTransferticket(const QString& aRueckgabe, const QString& aServerantwort)
{
    const QString ticket = LiesTransferticket(aRueckgabe);
    return ticket.isEmpty() ? LiesTransferticket(aServerantwort) : ticket;
}

Serverantwort LiesServerantwort(const QString& aAntwort)
{
    Serverantwort antwort;
    pugi::xml_document dokument;
    if (!LiesXml(aAntwort, dokument) || !Heisst(dokument.document_element(), "Elster"))
        return antwort;
    const pugi::xml_node header = Kind(dokument.document_element(), "TransferHeader");
    if (!header)
        return antwort;
    antwort.Gelesen = true;
    antwort.Ticket = Wert(header, "TransferTicket").trimmed();
    antwort.TransferHeader = Rueckgabe(header);
    JedesKind(Kind(dokument.document_element(), "DatenTeil"), "Nutzdatenblock",
              [&antwort](const pugi::xml_node& block) {
                  const Serverrueckgabe rueckgabe = Rueckgabe(Kind(block, "NutzdatenHeader"));
                  if (!rueckgabe.Code.isEmpty())
                      antwort.Nutzdaten << rueckgabe;
              });
    return antwort;
}

QList<Serverrueckgabe> LiesNutzdatenFehler(const QString& aAntwort)
{
    QList<Serverrueckgabe> fehler;
    pugi::xml_document dokument;
    if (!LiesXml(aAntwort, dokument))
        return fehler;
    JedesKind(dokument.document_element(), "Fehler", [&fehler](const pugi::xml_node& f) {
        fehler << Serverrueckgabe{Wert(f, "Code").trimmed(), Wert(f, "Meldung")};
    });
    return fehler;
}

Serverrueckgabe Serverfehler(const Serverrueckgabe& aTransferHeader, const QList<Serverrueckgabe>& aNutzdaten)
{
    for (const Serverrueckgabe& r : aNutzdaten)
        if (!r.Code.isEmpty() && r.Code != QLatin1String("0"))
            return r;
    return aTransferHeader;
}

QString LeseServerAntwort(const QString& aAntwort)
{
    const Serverantwort antwort = LiesServerantwort(aAntwort);
    const Serverrueckgabe fehler = Serverfehler(antwort.TransferHeader, antwort.Nutzdaten);
    if (!antwort.Gelesen || fehler.Code.isEmpty())
        return aAntwort;
    return fehler.Code + QStringLiteral("\r\n") + fehler.Text;
}

QString LiesEricVersion(const QString& aAntwort)
{
    pugi::xml_document dokument;
    if (!LiesXml(aAntwort, dokument))
        return {};
    pugi::xml_node gewaehlt;
    for (const pugi::xml_node& bibliothek : dokument.document_element().children()) {
        if (!Heisst(bibliothek, "Bibliothek"))
            continue;
        if (!gewaehlt)
            gewaehlt = bibliothek;
        if (Wert(bibliothek, "Name").contains(QLatin1String("ericapi"), Qt::CaseInsensitive)) {
            gewaehlt = bibliothek;
            break;
        }
    }
    // "42, 4, 4, 0"
    QStringList teile = Wert(gewaehlt, "Produktversion").split(QLatin1Char(','));
    for (QString& teil : teile)
        teil = teil.trimmed();
    teile.removeAll(QString());
    return teile.join(QLatin1Char('.'));
}

QStringList LiesPruefModule(const QString& aAntwort)
{
    QStringList module;
    pugi::xml_document dokument;
    if (!LiesXml(aAntwort, dokument))
        return module;
    JedesKind(dokument.document_element(), "Bibliothek", [&module](const pugi::xml_node& bibliothek) {
        JedesKind(bibliothek, "PruefModul", [&module](const pugi::xml_node& modul) {
            const QString version = Wert(modul, "Datenartversion").trimmed();
            if (!version.isEmpty() && !module.contains(version))
                module << version;
        });
    });
    return module;
}

int HauptVersion(const QString& aVersion)
{
    bool ok = false;
    const int zahl = aVersion.section(QLatin1Char('.'), 0, 0).toInt(&ok);
    return ok && zahl > 0 ? zahl : 0;
}
