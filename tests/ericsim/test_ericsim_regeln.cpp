// The simulator's checks of a filing: schema, formal checks and the plausibility rules of each year.
// The library is loaded by path, the way the program loads ERiC; the documents are built here.

#include "eric/EricApi.h"

#include <pugixml.hpp>

#include <QDate>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

namespace {

EricInitialisiereFn initialisiere = nullptr;
EricBeendeFn beende = nullptr;
EricBearbeiteVorgangFn bearbeite = nullptr;
EricRueckgabepufferErzeugenFn erzeuge = nullptr;
EricRueckgabepufferInhaltFn inhalt = nullptr;
EricRueckgabepufferFreigebenFn freigeben = nullptr;

constexpr uint32_t Validiere = ERIC_VALIDIERE;
constexpr uint32_t Sende = ERIC_VALIDIERE | ERIC_SENDE;
constexpr uint32_t Hinweise = 128u; // report hints as well

constexpr int SchemaFehler = 610301200;
constexpr int PruefFehler = 610001002;
constexpr int NurHinweise = 610001003;

struct Puffer {
    EricRueckgabepufferHandle h = erzeuge();
    ~Puffer() { freigeben(h); }
    QByteArray text() const { return inhalt(h); }
};

struct Antwort {
    int fehler = 0;
    QByteArray rueckgabe, server;
};

Antwort Bearbeite(const QByteArray& aDokument, int aJahr, uint32_t aFlags)
{
    Puffer rueckgabe, server;
    const QByteArray version = "UStVA_" + QByteArray::number(aJahr);
    Antwort a;
    a.fehler =
        bearbeite(aDokument.constData(), version.constData(), aFlags, nullptr, nullptr, nullptr, rueckgabe.h, server.h);
    a.rueckgabe = rueckgabe.text();
    a.server = server.text();
    return a;
}

// --- documents --------------------------------------------------------------------------------------

QByteArray Elster(int aJahr, const QByteArray& aInhalt, const QByteArray& aNamensraum = {})
{
    const QByteArray jahr = QByteArray::number(aJahr);
    const QByteArray ns =
        aNamensraum.isNull() ? "http://finkonsens.de/elster/elsteranmeldung/ustva/v" + jahr : aNamensraum;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"
           "<TransferHeader version=\"11\"><Verfahren>ElsterAnmeldung</Verfahren><DatenArt>UStVA</DatenArt>"
           "<Vorgang>send-NoSig</Vorgang><HerstellerID>58213</HerstellerID></TransferHeader>"
           "<DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>7</NutzdatenTicket>"
           "<Empfaenger id=\"F\">9181</Empfaenger><DatenLieferant>Muster, Eva</DatenLieferant></NutzdatenHeader>"
           "<Nutzdaten><Anmeldungssteuern xmlns=\""
        + ns + "\" version=\"" + jahr + "\">\n" + aInhalt
        + "\n</Anmeldungssteuern></Nutzdaten></Nutzdatenblock></DatenTeil></Elster>\n";
}

const QByteArray Datum = "<Erstellungsdatum>20250410</Erstellungsdatum>";
const QByteArray Lieferant = "<DatenLieferant><Name>Muster, Eva</Name><Strasse>Hauptstr. 1</Strasse>"
                             "<PLZ>80331</PLZ><Ort>München</Ort><Telefon>089 4711</Telefon></DatenLieferant>";
const QByteArray Unternehmer = "<Unternehmer><Name>Muster</Name><Vorname>Eva</Vorname><Str>Hauptstraße</Str>"
                               "<Hausnummer>12</Hausnummer><HNrZusatz>b</HNrZusatz><Ort>München</Ort>"
                               "<PLZ>80331</PLZ></Unternehmer>";
const QByteArray Steuernummer = "<Steuernummer>9181081508155</Steuernummer>";

QByteArray Fall(int aJahr, const QByteArray& aSteuerfall)
{
    return Elster(aJahr, Datum + Lieferant + "<Steuerfall>" + aSteuerfall + "</Steuerfall>");
}

// A return of aJahr for January with the given figures (in schema order, after Kz09).
QByteArray UStVA(int aJahr, const QByteArray& aKennzahlen, const QByteArray& aPartei = Unternehmer)
{
    return Fall(aJahr,
                aPartei + "<Umsatzsteuervoranmeldung><Jahr>" + QByteArray::number(aJahr)
                    + "</Jahr><Zeitraum>01</Zeitraum>" + Steuernummer + "<Kz09>58213</Kz09>" + aKennzahlen
                    + "</Umsatzsteuervoranmeldung>");
}

QByteArray Anmeldung(int aJahr, const char* aArt, const QByteArray& aInhalt, const QByteArray& aPartei = Unternehmer)
{
    return Fall(aJahr, aPartei + "<" + aArt + ">" + aInhalt + "</" + aArt + ">");
}

QByteArray Dfv(int aJahr, const QByteArray& aNachKz09)
{
    return Anmeldung(aJahr, "Dauerfristverlaengerung",
                     "<Jahr>" + QByteArray::number(aJahr) + "</Jahr>" + Steuernummer + "<Kz09>58213</Kz09>"
                         + aNachKz09);
}

QByteArray Svz(int aJahr, const QByteArray& aNachKz09)
{
    return Anmeldung(aJahr, "Umsatzsteuersondervorauszahlung",
                     "<Jahr>" + QByteArray::number(aJahr) + "</Jahr>" + Steuernummer + "<Kz09>58213</Kz09>"
                         + aNachKz09);
}

// Every figure of the return form of aJahr but Kz70, in schema order, with amounts no hint objects to:
// Kz87 and Kz90 from 2023, WIdNr from 2025.
QByteArray AlleKennzahlen(int aJahr)
{
    QByteArray kennzahlen = QByteArray(aJahr >= 2025 ? "<WIdNr>DE123456789</WIdNr>" : "")
        + "<Kz09>58213</Kz09><Kz10>1</Kz10><Kz21>100</Kz21><Kz22>1</Kz22><Kz23>1</Kz23>"
          "<Kz23_Begruendung>Zahlung erfolgt gesondert.</Kz23_Begruendung><Kz26>1</Kz26><Kz29>1</Kz29>"
          "<Kz35>1000</Kz35><Kz36>100.00</Kz36><Kz37>19.00</Kz37><Kz39>500.00</Kz39><Kz41>2000</Kz41>"
          "<Kz42>300</Kz42><Kz43>400</Kz43><Kz44>500</Kz44><Kz45>600</Kz45><Kz46>1000</Kz46><Kz47>190.00</Kz47>"
          "<Kz48>700</Kz48><Kz49>800</Kz49><Kz50>100</Kz50><Kz59>1.00</Kz59><Kz60>900</Kz60><Kz61>19.00</Kz61>"
          "<Kz62>2.00</Kz62><Kz63>3.00</Kz63><Kz64>-4.00</Kz64><Kz65>5.00</Kz65><Kz66>123.45</Kz66>"
          "<Kz67>190.00</Kz67><Kz69>6.00</Kz69><Kz73>1000</Kz73><Kz74>190.00</Kz74><Kz76>1000</Kz76>"
          "<Kz77>1100</Kz77><Kz80>90.00</Kz80><Kz81>10000</Kz81><Kz83>-1234.56</Kz83><Kz84>1000</Kz84>"
          "<Kz85>190.00</Kz85><Kz86>1200</Kz86><Kz87>1300</Kz87><Kz89>100</Kz89><Kz91>1400</Kz91>"
          "<Kz93>1500</Kz93><Kz90>1600</Kz90><Kz94>1000</Kz94><Kz95>1000</Kz95><Kz96>190.00</Kz96>"
          "<Kz98>70.00</Kz98>";
    if (aJahr < 2023)
        kennzahlen.replace("<Kz87>1300</Kz87>", "").replace("<Kz90>1600</Kz90>", "");
    return kennzahlen;
}

QByteArray GoldeneUStVA(int aJahr)
{
    const QByteArray berater = "<Berater><Bezeichnung>Steuerkanzlei Klug</Bezeichnung><Name>Klug</Name>"
                               "<PostfachOrt>Beraterstadt</PostfachOrt><Postfach>1234</Postfach>"
                               "<PostfachPLZ>54321</PostfachPLZ><Email>k@example.de</Email></Berater>";
    return Fall(aJahr,
                berater + Unternehmer + "<Umsatzsteuervoranmeldung><Jahr>" + QByteArray::number(aJahr)
                    + "</Jahr><Zeitraum>41</Zeitraum>" + Steuernummer + AlleKennzahlen(aJahr)
                    + "</Umsatzsteuervoranmeldung>");
}

QByteArray GoldeneDfv(int aJahr)
{
    const QByteArray widnr = aJahr >= 2025 ? "<WIdNr>DE123456789</WIdNr>" : "";
    return Anmeldung(aJahr, "Dauerfristverlaengerung",
                     "<Jahr>" + QByteArray::number(aJahr) + "</Jahr>" + Steuernummer + widnr
                         + "<Kz09>58213</Kz09><Kz23>1</Kz23><Kz23_Begruendung>Umstellung der Buchhaltung"
                           "</Kz23_Begruendung>");
}

QByteArray GoldeneSvz(int aJahr)
{
    const QByteArray widnr = aJahr >= 2025 ? "<WIdNr>DE123456789</WIdNr>" : "";
    return Anmeldung(aJahr, "Umsatzsteuersondervorauszahlung",
                     "<Jahr>" + QByteArray::number(aJahr) + "</Jahr>" + Steuernummer + widnr
                         + "<Kz09>58213</Kz09><Kz10>1</Kz10><Kz23>1</Kz23><Kz23_Begruendung>Berichtigung"
                           "</Kz23_Begruendung><Kz26>1</Kz26><Kz29>1</Kz29><Kz38>1234</Kz38>");
}

// An address of the business, the parts in schema order.
QByteArray Adresse(const QByteArray& aTeile, const char* aPartei = "Unternehmer")
{
    return QByteArray("<") + aPartei + ">" + aTeile + "</" + aPartei + ">";
}

struct Eintrag {
    QString art, feld, regel, code, text;
    QStringList kinder;
};

QList<Eintrag> Eintraege(const QByteArray& aRueckgabe, QString* aNamensraum = nullptr)
{
    pugi::xml_document xml;
    xml.load_buffer(aRueckgabe.constData(), size_t(aRueckgabe.size()));
    const auto wurzel = xml.document_element();
    if (aNamensraum)
        *aNamensraum = QString::fromUtf8(wurzel.attribute("xmlns").value());
    QList<Eintrag> liste;
    for (const auto e : wurzel.children()) {
        Eintrag eintrag;
        eintrag.art = QString::fromUtf8(e.name());
        eintrag.feld = QString::fromUtf8(e.child_value("Feldidentifikator"));
        eintrag.regel = QString::fromUtf8(e.child_value("RegelName"));
        eintrag.code = QString::fromUtf8(
            e.child_value(eintrag.art == QLatin1String("Hinweis") ? "FachlicheHinweisId" : "FachlicheFehlerId"));
        eintrag.text = QString::fromUtf8(e.child_value("Text"));
        for (const auto k : e.children())
            eintrag.kinder << QString::fromUtf8(k.name());
        liste << eintrag;
    }
    return liste;
}

} // namespace

class TestEricSimRegeln : public QObject {
    Q_OBJECT

    QLibrary m_bibliothek{QStringLiteral(ERICSIM_PFAD)};
    QTemporaryDir m_ordner;
    QByteArray m_plugins, m_log;

    QByteArray Log() const
    {
        QFile f(QString::fromUtf8(m_log) + QStringLiteral("/ERIC.Log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void Zeile(const char* aName, const QByteArray& aDokument, int aJahr, uint aFlags, int aFehler,
                      const char* aRegel = "", const char* aCode = "")
    {
        QTest::newRow(aName) << aDokument << aJahr << aFlags << aFehler << QString::fromUtf8(aRegel)
                             << QString::fromUtf8(aCode);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_bibliothek.load(), qPrintable(m_bibliothek.errorString()));
        initialisiere = reinterpret_cast<EricInitialisiereFn>(m_bibliothek.resolve("EricInitialisiere"));
        beende = reinterpret_cast<EricBeendeFn>(m_bibliothek.resolve("EricBeende"));
        bearbeite = reinterpret_cast<EricBearbeiteVorgangFn>(m_bibliothek.resolve("EricBearbeiteVorgang"));
        erzeuge = reinterpret_cast<EricRueckgabepufferErzeugenFn>(m_bibliothek.resolve("EricRueckgabepufferErzeugen"));
        inhalt = reinterpret_cast<EricRueckgabepufferInhaltFn>(m_bibliothek.resolve("EricRueckgabepufferInhalt"));
        freigeben =
            reinterpret_cast<EricRueckgabepufferFreigebenFn>(m_bibliothek.resolve("EricRueckgabepufferFreigeben"));
        QVERIFY(initialisiere && beende && bearbeite && erzeuge && inhalt && freigeben);
        QVERIFY(m_ordner.isValid());
        QVERIFY(QDir(m_ordner.path()).mkpath(QStringLiteral("plugins")));
        QVERIFY(QDir(m_ordner.path()).mkpath(QStringLiteral("Log")));
        m_plugins = QFile::encodeName(m_ordner.filePath(QStringLiteral("plugins")));
        m_log = QFile::encodeName(m_ordner.filePath(QStringLiteral("Log")));
    }

    void init() { QCOMPARE(initialisiere(m_plugins.constData(), m_log.constData()), 0); }
    void cleanup() { beende(); }

    // Documents the rules of their year accept: sent without a finding.
    void golden_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QStringList>("hinweise"); // reported when asked for
        for (int jahr = 2021; jahr <= 2026; ++jahr) {
            const QStringList kz23 = {QStringLiteral("UStVA_Kz23_Hinweis")};
            QTest::addRow("UStVA %d", jahr) << GoldeneUStVA(jahr) << jahr << kz23;
            QTest::addRow("DFV %d", jahr)
                << GoldeneDfv(jahr) << jahr << QStringList({QStringLiteral("Df_Kz23_Hinweis")});
            QTest::addRow("SVZ %d", jahr)
                << GoldeneSvz(jahr) << jahr << QStringList({QStringLiteral("Svz_Kz23_Hinweis")});
        }
        QTest::newRow("UStVA 2025 Kz70") << UStVA(2025, "<Kz70>01.07.2025</Kz70><Kz81>1000</Kz81><Kz83>190.00</Kz83>")
                                         << 2025 << QStringList();
        QTest::newRow("ohne Partei, Kz09 mit Angaben") << Fall(2025,
                                                               "<Umsatzsteuervoranmeldung><Jahr>2025</Jahr>"
                                                               "<Zeitraum>01</Zeitraum>"
                                                                   + Steuernummer
                                                                   + "<Kz09>58213*Kanzlei*Weg 1*12345*Ort*</Kz09>"
                                                                     "<Kz83>0.00</Kz83></Umsatzsteuervoranmeldung>")
                                                       << 2025 << QStringList();
        QTest::newRow("Auslandsanschrift")
            << UStVA(2025, "<Kz81>100</Kz81><Kz83>19.00</Kz83>",
                     Adresse("<Name>Muster</Name><Str>Rue</Str><Hausnummer>1</Hausnummer><Ort>Paris</Ort>"
                             "<AuslandsPLZ>F-75001</AuslandsPLZ><Land>Frankreich</Land>"))
            << 2025 << QStringList();
        QTest::newRow("Großkundenanschrift")
            << UStVA(2025, "<Kz81>100</Kz81><Kz83>19.00</Kz83>",
                     Adresse("<Bezeichnung>Groß AG</Bezeichnung><Ort>Bonn</Ort><GKPLZ>53105</GKPLZ>"))
            << 2025 << QStringList();
        QTest::newRow("Zeichensatz") << UStVA(2025, "<Kz83>0.00</Kz83>",
                                              Adresse("<Name>Øre-Š€ß &amp; &quot;Söhne&quot;</Name>"
                                                      "<Str>Œuvre</Str><Hausnummer>1</Hausnummer><Ort>Žilina</Ort>"
                                                      "<PLZ>12345</PLZ>"))
                                     << 2025 << QStringList();
    }
    void golden()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(int, jahr);
        QFETCH(QStringList, hinweise);

        const Antwort gesendet = Bearbeite(dokument, jahr, Sende);
        QVERIFY2(gesendet.fehler == 0, gesendet.rueckgabe.constData());
        pugi::xml_document xml;
        QVERIFY(xml.load_buffer(gesendet.rueckgabe.constData(), size_t(gesendet.rueckgabe.size())));
        QVERIFY(xml.document_element().child("Erfolg"));
        QVERIFY(!gesendet.server.isEmpty());

        const Antwort geprueft = Bearbeite(dokument, jahr, Validiere);
        QCOMPARE(geprueft.fehler, 0);
        QVERIFY(geprueft.server.isEmpty()); // nothing left the machine

        // Asked for hints, a document with hints only is not sent: the hints come back instead.
        for (const uint32_t flags : {Validiere | Hinweise, Sende | Hinweise}) {
            const Antwort mitHinweisen = Bearbeite(dokument, jahr, flags);
            QStringList gemeldet;
            if (mitHinweisen.fehler != 0) {
                QCOMPARE(mitHinweisen.fehler, NurHinweise);
                for (const Eintrag& e : Eintraege(mitHinweisen.rueckgabe)) {
                    QCOMPARE(e.art, QStringLiteral("Hinweis"));
                    gemeldet << e.regel;
                }
            }
            // The period rules depend on today; only the others are certain.
            gemeldet.removeAll(QStringLiteral("UStVA_Zeitraum_nicht_beendet"));
            gemeldet.removeAll(QStringLiteral("UStVA_Zeitraum_Zukunft"));
            QCOMPARE(gemeldet, hinweise);
            if (!hinweise.isEmpty()) {
                QCOMPARE(mitHinweisen.fehler, NurHinweise);
                QVERIFY(mitHinweisen.server.isEmpty());
            }
        }
    }

    // One document per check, with the answer the simulator must give.
    void befund_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("regel"); // the rule that must be reported, empty for a schema error
        QTest::addColumn<QString>("code");
        const uint v = Validiere, h = Validiere | Hinweise;
        const int S = SchemaFehler, P = PruefFehler, N = NurHinweise;
        const QByteArray k83 = "<Kz83>0.00</Kz83>";

        // Schema: order, formats, character set, empty, lengths, doubled and unknown elements.
        Zeile("Kz90 vor Kz91", UStVA(2024, "<Kz83>0.00</Kz83><Kz90>5</Kz90><Kz91>6</Kz91>"), 2024, v, S);
        Zeile("Kz83 vor Kz81", UStVA(2025, "<Kz83>19.00</Kz83><Kz81>100</Kz81>"), 2025, v, S);
        Zeile("Partei nach der Anmeldung",
              Fall(2025,
                   "<Umsatzsteuervoranmeldung><Jahr>2025</Jahr><Kz83>0.00</Kz83>"
                   "</Umsatzsteuervoranmeldung>"
                       + Unternehmer),
              2025, v, S);
        Zeile("Hausnummer mit Buchstabe",
              UStVA(2025, k83,
                    Adresse("<Name>M</Name><Str>Weg</Str><Hausnummer>12b</Hausnummer><Ort>O</Ort>"
                            "<PLZ>12345</PLZ>")),
              2025, v, S);
        Zeile("typografische Anführungszeichen",
              UStVA(2025, k83,
                    Adresse("<Name>„Muster“</Name><Str>Weg</Str><Hausnummer>1</Hausnummer><Ort>O</Ort>"
                            "<PLZ>12345</PLZ>")),
              2025, v, S);
        Zeile("Gedankenstrich", Dfv(2025, "<Kz23>1</Kz23><Kz23_Begruendung>Grund – neu</Kz23_Begruendung>"), 2025, v,
              S);
        Zeile("Zeilenumbruch", Dfv(2025, "<Kz23>1</Kz23><Kz23_Begruendung>Grund\nneu</Kz23_Begruendung>"), 2025, v, S);
        Zeile("leere Hausnummer",
              UStVA(2025, k83, Adresse("<Name>M</Name><Str>Weg</Str><Hausnummer/><Ort>O</Ort><PLZ>12345</PLZ>")), 2025,
              v, S);
        Zeile("leere Kennzahl", UStVA(2025, "<Kz81></Kz81><Kz83>0.00</Kz83>"), 2025, v, S);
        Zeile("Name zu lang",
              UStVA(2025, k83,
                    Adresse("<Name>" + QByteArray(61, 'x')
                            + "</Name><Str>Weg</Str><Hausnummer>1</Hausnummer>"
                              "<Ort>O</Ort><PLZ>12345</PLZ>")),
              2025, v, S);
        Zeile("Begründung zu lang",
              Dfv(2025, "<Kz23>1</Kz23><Kz23_Begruendung>" + QByteArray(181, 'x') + "</Kz23_Begruendung>"), 2025, v, S);
        Zeile("PLZ vierstellig",
              UStVA(2025, k83,
                    Adresse("<Name>M</Name><Str>Weg</Str><Hausnummer>1</Hausnummer><Ort>O</Ort>"
                            "<PLZ>1234</PLZ>")),
              2025, v, S);
        Zeile("Kennzahl doppelt", UStVA(2025, "<Kz81>100</Kz81><Kz81>100</Kz81><Kz83>38.00</Kz83>"), 2025, v, S);
        Zeile("Kennzahl unbekannt", UStVA(2025, "<Kz83>0.00</Kz83><Kz99>1</Kz99>"), 2025, v, S);
        Zeile("Kz70 im Jahr 2024", UStVA(2024, "<Kz70>01.07.2024</Kz70><Kz83>0.00</Kz83>"), 2024, v, S);
        Zeile("Kz87 im Jahr 2022", UStVA(2022, "<Kz83>0.00</Kz83><Kz87>5</Kz87>"), 2022, v, S);
        Zeile("Kz90 im Jahr 2021", UStVA(2021, "<Kz83>0.00</Kz83><Kz93>5</Kz93><Kz90>5</Kz90>"), 2021, v, S);
        Zeile("WIdNr im Jahr 2023", Dfv(2023, "").replace("<Kz09>", "<WIdNr>DE123456789</WIdNr><Kz09>"), 2023, v, S);
        Zeile("Namensraum 2022 im Jahr 2021",
              Elster(2021, Datum + Lieferant, "http://finkonsens.de/elster/elsteranmeldung/ustva/v2022"), 2021, v, S);
        Zeile("WIdNr im Jahr 2024", Svz(2024, "<Kz38>0</Kz38>").replace("<Kz09>", "<WIdNr>DE123456789</WIdNr><Kz09>"),
              2024, v, S);
        Zeile("Kz38 in der DFV", Dfv(2025, "<Kz38>0</Kz38>"), 2025, v, S);
        Zeile("Zeitraum 13", UStVA(2025, k83).replace("<Zeitraum>01<", "<Zeitraum>13<"), 2025, v, S);
        Zeile("Euro mit Cent", UStVA(2025, "<Kz81>100.50</Kz81><Kz83>19.00</Kz83>"), 2025, v, S);
        Zeile("Euro mit führender Null", UStVA(2025, "<Kz81>0100</Kz81><Kz83>19.00</Kz83>"), 2025, v, S);
        Zeile("Euro 14 Stellen", UStVA(2025, "<Kz81>12345678901234</Kz81><Kz83>19.00</Kz83>"), 2025, v, S);
        Zeile("Cent ohne Nachkommastellen", UStVA(2025, "<Kz83>12</Kz83>"), 2025, v, S);
        Zeile("Cent mit Komma", UStVA(2025, "<Kz83>12,00</Kz83>"), 2025, v, S);
        Zeile("minus null", UStVA(2025, "<Kz83>-0.00</Kz83>"), 2025, v, S);
        Zeile("Kz50 negativ", UStVA(2025, "<Kz50>-100</Kz50><Kz83>0.00</Kz83>"), 2025, v, S);
        Zeile("Kz37 negativ", UStVA(2025, "<Kz37>-19.00</Kz37><Kz83>0.00</Kz83>"), 2025, v, S);
        Zeile("Kz38 negativ", Svz(2025, "<Kz38>-1</Kz38>"), 2025, v, S);
        Zeile("Merker 2", UStVA(2025, "<Kz10>2</Kz10><Kz83>0.00</Kz83>"), 2025, v, S);
        Zeile("Kz09 mit Buchstaben", UStVA(2025, k83).replace("<Kz09>58213<", "<Kz09>5821A<"), 2025, v, S);
        Zeile("Steuernummer fünfte Ziffer", UStVA(2025, k83).replace("9181081508155", "9181181508155"), 2025, v, S);
        Zeile("WIdNr ohne DE", Svz(2025, "<Kz38>0</Kz38>").replace("<Kz09>", "<WIdNr>AT123456789</WIdNr><Kz09>"), 2025,
              v, S);
        Zeile("Kz70 falsches Format", UStVA(2025, "<Kz70>2025-07-01</Kz70><Kz83>0.00</Kz83>"), 2025, v, S);
        Zeile("Erstellungsdatum falsch",
              Elster(2025,
                     "<Erstellungsdatum>20251340</Erstellungsdatum>" + Lieferant + "<Steuerfall>" + Unternehmer
                         + "</Steuerfall>"),
              2025, v, S);
        Zeile("Element im Wert", UStVA(2025, "<Kz81><Betrag>1</Betrag></Kz81><Kz83>0.00</Kz83>"), 2025, v, S);
        Zeile("Attribut", UStVA(2025, "<Kz81 waehrung=\"EUR\">100</Kz81><Kz83>19.00</Kz83>"), 2025, v, S);
        Zeile("falscher Namensraum",
              Elster(2025, Datum + Lieferant, "http://www.elster.de/elster/elsteranmeldung/ustva/v2025"), 2025, v, S);
        Zeile("Namensraum des Vorjahres",
              Elster(2025, Datum + Lieferant, "http://finkonsens.de/elster/elsteranmeldung/ustva/v2024"), 2025, v, S);

        // Formal checks of a value that passed the schema.
        Zeile("führendes Leerzeichen",
              UStVA(2025, k83,
                    Adresse("<Name> Muster</Name><Str>Weg</Str><Hausnummer>1</Hausnummer><Ort>O</Ort>"
                            "<PLZ>12345</PLZ>")),
              2025, v, P, "fuehrendesBlank");
        Zeile("nur Leerzeichen",
              UStVA(2025, k83,
                    Adresse("<Name>   </Name><Str>Weg</Str><Hausnummer>1</Hausnummer><Ort>O</Ort>"
                            "<PLZ>12345</PLZ>")),
              2025, v, P, "feldLeer");
        Zeile("Steuernummer eines anderen Amts", UStVA(2025, k83).replace("9181081508155", "9143081508155"), 2025, v,
              P);

        // The document, the data supplier, the case.
        Zeile("ohne Erstellungsdatum",
              Elster(2025,
                     Lieferant + "<Steuerfall>" + Unternehmer + "<Dauerfristverlaengerung><Jahr>2025</Jahr>"
                         + Steuernummer + "<Kz09>58213</Kz09></Dauerfristverlaengerung></Steuerfall>"),
              2025, v, P, "Erstellungsdatum_Pflichtfeld", "110085074");
        const auto lieferant = [&](const char* aName, const QByteArray& aOhne, const char* aRegel, const char* aCode) {
            QByteArray ohne = Lieferant;
            ohne.replace(aOhne, "");
            Zeile(aName,
                  Elster(2025,
                         Datum + ohne + "<Steuerfall>" + Unternehmer
                             + "<Dauerfristverlaengerung><Jahr>2025"
                               "</Jahr>"
                             + Steuernummer
                             + "<Kz09>58213</Kz09></Dauerfristverlaengerung>"
                               "</Steuerfall>"),
                  2025, v, P, aRegel, aCode);
        };
        lieferant("Lieferant ohne Name", "<Name>Muster, Eva</Name>", "Name_Pflichtfeld", "110085075");
        lieferant("Lieferant ohne Straße", "<Strasse>Hauptstr. 1</Strasse>", "Strasse_Pflichtfeld", "110085076");
        lieferant("Lieferant ohne PLZ", "<PLZ>80331</PLZ>", "PLZ_Pflichtfeld", "110085077");
        lieferant("Lieferant ohne Ort", "<Ort>München</Ort>", "Ort_Pflichtfeld", "110085078");
        Zeile("Kz09 lang mit Unternehmer", UStVA(2025, k83).replace("<Kz09>58213<", "<Kz09>58213*a*b*c*d*e<"), 2025, v,
              P, "UStVA_Laenge_Kz09", "110085046");
        Zeile("DFV Kz09 lang", Dfv(2025, "").replace("<Kz09>58213<", "<Kz09>58213*a*b*c*d*e<"), 2025, v, P,
              "Df_Kz09_Laenge", "110085046");
        Zeile("SVZ Kz09 lang", Svz(2025, "<Kz38>0</Kz38>").replace("<Kz09>58213<", "<Kz09>58213*a*b*c*d*e<"), 2025, v,
              P, "Svz_Kz09_Laenge", "110085046");
        Zeile("UStVA und DFV",
              Fall(2025,
                   Unternehmer
                       + "<Umsatzsteuervoranmeldung><Jahr>2025</Jahr><Zeitraum>01"
                         "</Zeitraum>"
                       + Steuernummer + "<Kz09>58213</Kz09>" + k83
                       + "</Umsatzsteuervoranmeldung><Dauerfristverlaengerung><Jahr>2025</Jahr>" + Steuernummer
                       + "<Kz09>58213</Kz09></Dauerfristverlaengerung>"),
              2025, v, P, "UStVA_Df_oder_Svz", "110085099");
        Zeile("keine Anmeldung", Fall(2025, Unternehmer), 2025, v, P, "UStVA_Df_oder_Svz", "110085099");

        // Adviser and business: the same eleven rules.
        for (const char* partei : {"Berater", "Unternehmer"}) {
            const QByteArray p = partei;
            const auto adresse = [&](const char* aFall, const QByteArray& aTeile, uint aFlags, int aFehler,
                                     const char* aRegel, const char* aCode) {
                const QByteArray dokument = p == "Berater" ? UStVA(2025, k83, Adresse(aTeile, "Berater") + Unternehmer)
                                                           : UStVA(2025, k83, Adresse(aTeile));
                const QByteArray name = p + " " + aFall;
                const QByteArray regel = p + "_" + aRegel;
                QTest::newRow(name.constData())
                    << dokument << 2025 << aFlags << aFehler << QString::fromUtf8(regel) << QString::fromLatin1(aCode);
            };
            const bool b = p == "Berater";
            adresse("ohne Namen",
                    "<Vorname>Eva</Vorname><Str>Weg</Str><Hausnummer>1</Hausnummer><Ort>O</Ort>"
                    "<PLZ>12345</PLZ>",
                    v, P, "Name", b ? "110085144" : "110085165");
            adresse("ohne Anschrift", "<Name>Muster</Name><Telefon>0815</Telefon>", v, P, "Adresse",
                    b ? "110085145" : "110085166");
            adresse("zwei Anschriften",
                    "<Name>M</Name><Str>Weg</Str><Hausnummer>1</Hausnummer><Ort>O</Ort>"
                    "<PLZ>12345</PLZ><GKPLZ>54321</GKPLZ>",
                    v, P, "Anschrift", b ? "110085147" : "110085168");
            adresse("ohne Ort", "<Name>M</Name><Str>Weg</Str><Hausnummer>1</Hausnummer><PLZ>12345</PLZ>", v, P, "Ort",
                    b ? "110085149" : "110085170");
            adresse("Postfach ohne Ort", "<Name>M</Name><Postfach>12</Postfach><PostfachPLZ>12345</PostfachPLZ>", v, P,
                    "PostfachOrt", b ? "110085151" : "110085172");
            adresse("ohne PLZ", "<Name>M</Name><Str>Weg</Str><Hausnummer>1</Hausnummer><Ort>O</Ort>", v, P, "PLZ",
                    b ? "110085153" : "110085174");
            adresse("Ausland ohne Land",
                    "<Name>M</Name><Str>Rue</Str><Hausnummer>1</Hausnummer><Ort>Paris</Ort>"
                    "<AuslandsPLZ>75001</AuslandsPLZ>",
                    v, P, "Land", b ? "110085155" : "110085176");
            adresse("Land im Inland",
                    "<Name>M</Name><Str>Weg</Str><Hausnummer>1</Hausnummer><Ort>O</Ort>"
                    "<Land>Deutschland</Land>",
                    v, P, "Land_Ausland", b ? "110085157" : "110085178");
            adresse("Postfach ohne PLZ", "<Name>M</Name><PostfachOrt>O</PostfachOrt><Postfach>12</Postfach>", v, P,
                    "Postfachanschrift", b ? "110085159" : "110085180");
            adresse("Zusatz ohne Hausnummer",
                    "<Name>M</Name><Str>Weg</Str><HNrZusatz>b</HNrZusatz><Ort>O</Ort>"
                    "<PLZ>12345</PLZ>",
                    v, P, "Hausnummerzusatz", b ? "110085161" : "110085182");
            adresse("ohne Hausnummer", "<Name>M</Name><Str>Weg</Str><Ort>O</Ort><PLZ>12345</PLZ>", h, N,
                    "Str_Hausnummer", b ? "110085163" : "110085184");
        }

        // The return.
        Zeile("ohne Zeitraum", UStVA(2025, k83).replace("<Zeitraum>01</Zeitraum>", ""), 2025, v, P,
              "UStVA_Zeitraum_Pflichtfeld", "110085037");
        Zeile("ohne Jahr", UStVA(2025, k83).replace("<Jahr>2025</Jahr>", ""), 2025, v, P, "UStVA_Jahr_Pflichtfeld",
              "110085048");
        Zeile("Jahr des Vorjahres", UStVA(2025, k83).replace("<Jahr>2025<", "<Jahr>2024<"), 2025, v, P,
              "UStVA_Jahr_gleich_VZ", "110085047");
        Zeile("ohne Steuernummer", UStVA(2025, k83).replace(Steuernummer, ""), 2025, v, P,
              "UStVA_Steuernummer_Pflichtfeld", "110085044");
        Zeile("ohne Kz09", UStVA(2025, k83).replace("<Kz09>58213</Kz09>", ""), 2025, v, P, "UStVA_Kz09_Pflichtfeld",
              "110085045");
        Zeile("Kz23 ohne Begründung", UStVA(2024, "<Kz23>1</Kz23><Kz83>0.00</Kz83>"), 2024, v, P,
              "UStVA_Kz23_Begr_Gemeinsam", "11085137");
        Zeile("Begründung ohne Kz23", UStVA(2025, "<Kz23_Begruendung>x</Kz23_Begruendung><Kz83>0.00</Kz83>"), 2025, v,
              P, "UStVA_Kz23_Begr_Gemeinsam", "11085137");
        Zeile("Kz35 ohne Kz36", UStVA(2025, "<Kz35>100</Kz35><Kz83>0.00</Kz83>"), 2025, v, P, "UStVA_Kz35_36_Gemeinsam",
              "110085065");
        Zeile("Kz47 ohne Kz46", UStVA(2025, "<Kz47>19.00</Kz47><Kz83>0.00</Kz83>"), 2025, v, P,
              "UStVA_Kz46_47_Gemeinsam", "110085066");
        Zeile("Kz73 ohne Kz74", UStVA(2025, "<Kz73>100</Kz73><Kz83>0.00</Kz83>"), 2025, v, P, "UStVA_Kz73_74_Gemeinsam",
              "110085068");
        Zeile("Kz76 ohne Kz80", UStVA(2025, "<Kz76>100</Kz76><Kz83>0.00</Kz83>"), 2025, v, P, "UStVA_Kz76_80_Gemeinsam",
              "110085069");
        Zeile("ohne Kz83", UStVA(2026, "<Kz81>100</Kz81>"), 2026, v, P, "UStVA_Kz83_Gesamtsaldo_Pflichtfeld",
              "110085064");
        Zeile("Kz85 ohne Kz84", UStVA(2025, "<Kz83>0.00</Kz83><Kz85>19.00</Kz85>"), 2025, v, P,
              "UStVA_Kz84_85_Gemeinsam", "110085072");
        Zeile("Kz95 ohne Kz98", UStVA(2025, "<Kz83>0.00</Kz83><Kz95>100</Kz95>"), 2025, v, P, "UStVA_Kz95_98_Gemeinsam",
              "110085070");
        Zeile("Kz96 ohne Kz94", UStVA(2025, "<Kz83>0.00</Kz83><Kz96>19.00</Kz96>"), 2025, v, P,
              "UStVA_Kz94_96_Gemeinsam", "110085071");
        Zeile("Kz23 mit Begründung", UStVA(2025, "<Kz23>1</Kz23><Kz23_Begruendung>x</Kz23_Begruendung>" + k83), 2025, h,
              N, "UStVA_Kz23_Hinweis", "110085049");
        struct Null {
            const char* kz;
            const char* felder;
            const char* code;
        };
        const Null nullwerte[] = {
            {"Kz41", "<Kz41>0</Kz41>", "110085186"},
            {"Kz44", "<Kz44>0</Kz44>", "110085187"},
            {"Kz49", "<Kz49>0</Kz49>", "110085188"},
            {"Kz43", "<Kz43>0</Kz43>", "110085189"},
            {"Kz48", "<Kz48>0</Kz48>", "110085190"},
            {"Kz86", "<Kz83>0.00</Kz83><Kz86>0</Kz86>", "110085191"},
            {"Kz35", "<Kz35>0</Kz35><Kz36>0.00</Kz36>", "110085192"},
            {"Kz77", "<Kz77>0</Kz77><Kz83>0.00</Kz83>", "110085193"},
            {"Kz76", "<Kz76>0</Kz76><Kz80>0.00</Kz80><Kz83>0.00</Kz83>", "110085194"},
            {"Kz91", "<Kz83>0.00</Kz83><Kz91>0</Kz91>", "110085195"},
            {"Kz89", "<Kz83>0.00</Kz83><Kz89>0</Kz89>", "110085196"},
            {"Kz93", "<Kz83>0.00</Kz83><Kz93>0</Kz93>", "110085197"},
            {"Kz95", "<Kz83>0.00</Kz83><Kz95>0</Kz95><Kz98>0.00</Kz98>", "110085198"},
            {"Kz94", "<Kz83>0.00</Kz83><Kz94>0</Kz94><Kz96>0.00</Kz96>", "110085199"},
            {"Kz42", "<Kz42>0</Kz42>", "110085200"},
            {"Kz60", "<Kz60>0</Kz60>", "110085201"},
            {"Kz21", "<Kz21>0</Kz21>", "110085202"},
            {"Kz45", "<Kz45>0</Kz45>", "110085203"},
            {"Kz46", "<Kz46>0</Kz46><Kz47>0.00</Kz47>", "110085204"},
            {"Kz73", "<Kz73>0</Kz73><Kz74>0.00</Kz74><Kz83>0.00</Kz83>", "110085205"},
            {"Kz84", "<Kz83>0.00</Kz83><Kz84>0</Kz84><Kz85>0.00</Kz85>", "110085206"},
            {"Kz61", "<Kz61>0.00</Kz61>", "110085207"},
            {"Kz62", "<Kz62>0.00</Kz62>", "110085208"},
            {"Kz67", "<Kz67>0.00</Kz67>", "110085209"},
            {"Kz63", "<Kz63>0.00</Kz63>", "110085210"},
            {"Kz64", "<Kz64>0.00</Kz64>", "110085211"},
            {"Kz59", "<Kz59>0.00</Kz59>", "110085212"},
            {"Kz65", "<Kz65>0.00</Kz65>", "110085213"},
            {"Kz69", "<Kz69>0.00</Kz69>", "110085214"},
            {"Kz39", "<Kz39>0.00</Kz39>", "110085215"},
            {"Kz50", "<Kz50>0</Kz50>", "110085216"},
            {"Kz37", "<Kz37>0.00</Kz37>", "110085217"},
        };
        for (const Null& n : nullwerte) {
            QByteArray felder = n.felder;
            if (!felder.contains("<Kz83>")) // Kz83 sits between Kz81 and Kz84; these figures all come before it
                felder += "<Kz83>0.00</Kz83>";
            const QByteArray name = QByteArray(n.kz) + " null";
            const QByteArray regel = "UStVA_" + QByteArray(n.kz) + "_Nullwertangabe_Hinweis";
            QTest::newRow(name.constData())
                << UStVA(2025, felder) << 2025 << h << N << QString::fromUtf8(regel) << QString::fromLatin1(n.code);
        }
        Zeile("Kz35/36 unwahrscheinlich", UStVA(2025, "<Kz35>1000</Kz35><Kz36>200.01</Kz36>" + k83), 2025, h, N,
              "UStVA_Kz35_und_36_Verhaeltnis_Hinweis", "11085142");
        Zeile("Kz46/47 zu wenig", UStVA(2025, "<Kz46>1000</Kz46><Kz47>39.99</Kz47>" + k83), 2025, h, N,
              "UStVA_Kz46_und_47_Verhaeltnis_Hinweis", "11085143");
        Zeile("Kz73/74 ohne Basis", UStVA(2025, "<Kz73>0</Kz73><Kz74>10.01</Kz74>" + k83), 2025, h, N,
              "UStVA_Kz73_und_74_Verhaeltnis_Hinweis", "11085144");
        Zeile("Kz76/80 unwahrscheinlich", UStVA(2025, "<Kz76>1000</Kz76><Kz80>122.01</Kz80>" + k83), 2025, h, N,
              "UStVA_Kz76_und_80_Verhaeltnis_Hinweis", "11085145");
        Zeile("Kz84/85 negativ", UStVA(2025, "<Kz83>0.00</Kz83><Kz84>-1000</Kz84><Kz85>10.01</Kz85>"), 2025, h, N,
              "UStVA_Kz84_und_85_Verhaeltnis_Hinweis", "11085146");
        Zeile("Kz94/96 unwahrscheinlich", UStVA(2025, "<Kz83>0.00</Kz83><Kz94>1000</Kz94><Kz96>149.99</Kz96>"), 2025, h,
              N, "UStVA_Kz94_und_96_Verhaeltnis_Hinweis", "11085147");
        Zeile("Kz95/98 unwahrscheinlich", UStVA(2025, "<Kz83>0.00</Kz83><Kz95>-1000</Kz95><Kz98>-200.01</Kz98>"), 2025,
              h, N, "UStVA_Kz95_und_98_Verhaeltnis_Hinweis", "11085148");
        Zeile("Kz29 bei Zahllast", UStVA(2025, "<Kz29>1</Kz29><Kz81>100</Kz81><Kz83>19.00</Kz83>"), 2025, v, P,
              "UStVA_KZ29_bei_positiver_Kz83", "11085149");
        Zeile("Kz29 bei null", UStVA(2024, "<Kz29>1</Kz29><Kz83>0.00</Kz83>"), 2024, v, P,
              "UStVA_KZ29_bei_positiver_Kz83", "11085149");
        Zeile("Kz61 ohne Erwerb", UStVA(2025, "<Kz61>19.00</Kz61><Kz83>-19.00</Kz83>"), 2025, h, N,
              "UstVA_Kz61_ohne_Kz89_Kz93_Kz95", "11085152");
        Zeile("Kz70 im Vorjahr", UStVA(2025, "<Kz70>01.07.2024</Kz70><Kz83>0.00</Kz83>"), 2025, v, P,
              "UStVA_Kz70_falsches_Jahr", "11085153");
        Zeile("Kz70 im Jahr 2026", UStVA(2026, "<Kz70>31.12.2025</Kz70><Kz83>0.00</Kz83>"), 2026, v, P,
              "UStVA_Kz70_falsches_Jahr", "11085153");

        // The extension and the special advance payment.
        Zeile("DFV ohne Steuernummer", Dfv(2025, "").replace(Steuernummer, ""), 2025, v, P, "Steuernummer_Pflichtfeld",
              "110085044");
        Zeile("DFV ohne Kz09", Dfv(2025, "").replace("<Kz09>58213</Kz09>", ""), 2025, v, P, "Df_Kz09_Pflichtfeld",
              "110085045");
        Zeile("DFV Vorjahr", Dfv(2025, "").replace("<Jahr>2025<", "<Jahr>2024<"), 2025, v, P, "Df_Jahr_gleich_VZ",
              "110085130");
        Zeile("DFV ohne Jahr", Dfv(2025, "").replace("<Jahr>2025</Jahr>", ""), 2025, v, P, "Df_Jahr_Pflichtfeld",
              "110085048");
        Zeile("DFV Kz23 ohne Begründung", Dfv(2024, "<Kz23>1</Kz23>"), 2024, v, P, "Df_Kz23_Begr_Gemeinsam",
              "11085137");
        Zeile("DFV Kz23", Dfv(2026, "<Kz23>1</Kz23><Kz23_Begruendung>x</Kz23_Begruendung>"), 2026, h, N,
              "Df_Kz23_Hinweis", "110085049");
        Zeile("SVZ ohne Steuernummer", Svz(2025, "<Kz38>0</Kz38>").replace(Steuernummer, ""), 2025, v, P,
              "Steuernummer_Pflichtfeld", "110085044");
        Zeile("SVZ ohne Kz09", Svz(2025, "<Kz38>0</Kz38>").replace("<Kz09>58213</Kz09>", ""), 2025, v, P,
              "Svz_Kz09_Pflichtfeld", "110085045");
        Zeile("SVZ ohne Kz38", Svz(2025, ""), 2025, v, P, "Svz_Kz38_Pflichtfeld", "110085143");
        Zeile("SVZ Vorjahr", Svz(2026, "<Kz38>0</Kz38>").replace("<Jahr>2026<", "<Jahr>2025<"), 2026, v, P,
              "Svz_Jahr_gleich_VZ", "110085131");
        Zeile("SVZ ohne Jahr", Svz(2025, "<Kz38>0</Kz38>").replace("<Jahr>2025</Jahr>", ""), 2025, v, P,
              "Svz_Jahr_Pflichtfeld", "110085048");
        Zeile("SVZ Begründung ohne Kz23", Svz(2025, "<Kz23_Begruendung>x</Kz23_Begruendung><Kz38>0</Kz38>"), 2025, v, P,
              "Svz_Kz23_Begr_Gemeinsam", "11085137");
        Zeile("SVZ Kz23", Svz(2025, "<Kz23>1</Kz23><Kz23_Begruendung>x</Kz23_Begruendung><Kz38>0</Kz38>"), 2025, h, N,
              "Svz_Kz23_Hinweis", "110085049");
        Zeile("SVZ Kz29 ohne Kz10", Svz(2025, "<Kz29>1</Kz29><Kz38>0</Kz38>"), 2025, v, P, "Svz_Kz29_ohne_Kz10",
              "11085150");
    }
    void befund()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(int, jahr);
        QFETCH(uint, flags);
        QFETCH(int, fehler);
        QFETCH(QString, regel);
        QFETCH(QString, code);

        const QByteArray logVorher = Log();
        const Antwort a = Bearbeite(dokument, jahr, flags);
        QVERIFY2(a.fehler == fehler,
                 qPrintable(QString::number(a.fehler) + QLatin1Char(' ') + QString::fromUtf8(a.rueckgabe)));
        QVERIFY(a.server.isEmpty());

        if (fehler == SchemaFehler) {
            // The details go to ERIC.Log and, after the message of the number, to the buffer.
            const QByteArray neu = Log().mid(logVorher.size());
            QVERIFY2(neu.contains("Schemaprüfung: /Anmeldungssteuern"), neu.constData());
            QVERIFY(a.rueckgabe.startsWith("Es traten Fehler beim Validieren des XML auf."));
            QVERIFY(a.rueckgabe.contains("/Anmeldungssteuern"));
            QCOMPARE(Bearbeite(dokument, jahr, Sende | Hinweise).fehler, SchemaFehler);
            return;
        }

        QString namensraum;
        const QList<Eintrag> eintraege = Eintraege(a.rueckgabe, &namensraum);
        QCOMPARE(namensraum, QStringLiteral("http://www.elster.de/EricXML/1.1/EricBearbeiteVorgang"));
        QVERIFY(!eintraege.isEmpty());
        bool gefunden = regel.isEmpty();
        for (const Eintrag& e : eintraege) {
            if (!(flags & Hinweise))
                QCOMPARE(e.art, QStringLiteral("FehlerRegelpruefung"));
            QVERIFY2(e.feld.startsWith(QLatin1String("/Anmeldungssteuern[1]/"))
                         || e.feld == QLatin1String("/Anmeldungssteuern[1]"),
                     qPrintable(e.feld));
            QVERIFY(!e.text.isEmpty());
            QVERIFY2(!e.text.contains(QLatin1Char('$')), qPrintable(e.text));
            QCOMPARE(e.kinder.first(), QStringLiteral("Nutzdatenticket"));
            QCOMPARE(e.kinder.last(), QStringLiteral("Text"));
            if (e.regel == regel && e.code == code)
                gefunden = true;
        }
        QVERIFY2(gefunden, qPrintable(QString::fromUtf8(a.rueckgabe)));

        if (fehler == NurHinweise) {
            for (const Eintrag& e : eintraege)
                QCOMPARE(e.art, QStringLiteral("Hinweis"));
            // Without the flag a hint is not reported: the document passes, and is sent.
            QCOMPARE(Bearbeite(dokument, jahr, flags & ~Hinweise).fehler, 0);
            QCOMPARE(Bearbeite(dokument, jahr, Sende).fehler, 0);
            QCOMPARE(Bearbeite(dokument, jahr, Sende | Hinweise).fehler, NurHinweise);
        } else {
            // An error stops the filing with or without hints.
            QCOMPARE(Bearbeite(dokument, jahr, Sende).fehler, PruefFehler);
            QCOMPARE(Bearbeite(dokument, jahr, Sende | Hinweise).fehler, PruefFehler);
        }
    }

    // What each year's Jahresdokumentation has: a rule from its first year on, in the wording and with the
    // rates of that year. textAnfang empty: the rule is not reported for that year.
    void regelnDerJahre_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QString>("textAnfang");
        const auto zeile = [](const char* aName, int aJahr, const QByteArray& aDokument, const char* aRegel,
                              const char* aText) {
            QTest::addRow("%s %d", aName, aJahr)
                << aDokument << aJahr << QString::fromUtf8(aRegel) << QString::fromUtf8(aText);
        };
        const char* kz29 = "UStVA_KZ29_bei_positiver_Kz83";
        const QByteArray zahllast = "<Kz29>1</Kz29><Kz81>100</Kz81><Kz83>19.00</Kz83>";
        zeile("Kz29 bei Zahllast", 2021, UStVA(2021, zahllast), kz29, "");
        zeile("Kz29 bei Zahllast", 2022, UStVA(2022, zahllast), kz29, "Es wurde in Kennzahl 29");
        zeile("SVZ Kz29 ohne Kz10", 2021, Svz(2021, "<Kz29>1</Kz29><Kz38>0</Kz38>"), "Svz_Kz29_ohne_Kz10", "");
        zeile("SVZ Kz29 ohne Kz10", 2022, Svz(2022, "<Kz29>1</Kz29><Kz38>0</Kz38>"), "Svz_Kz29_ohne_Kz10",
              "Es wurde in Kennzahl 29");
        const QByteArray kz35 = "<Kz35>1000</Kz35><Kz36>200.01</Kz36><Kz83>0.00</Kz83>";
        zeile("Kz35/36", 2021, UStVA(2021, kz35), "UStVA_Kz35_und_36_Verhaeltnis_Hinweis", "");
        zeile("Kz35/36", 2022, UStVA(2022, kz35), "UStVA_Kz35_und_36_Verhaeltnis_Hinweis",
              "Der angegebene Steuerbetrag");
        // § 24 UStG: at most 9.5 % of the base in 2022, 10 % in 2023 and 2024, 11.2 % from 2025 (plus 10 euros).
        const char* kz76 = "UStVA_Kz76_und_80_Verhaeltnis_Hinweis";
        const QByteArray kz80von107 = "<Kz76>1000</Kz76><Kz80>107.00</Kz80><Kz83>0.00</Kz83>";
        const QByteArray kz80von115 = "<Kz76>1000</Kz76><Kz80>115.00</Kz80><Kz83>0.00</Kz83>";
        zeile("Kz80 10,7 Prozent", 2022, UStVA(2022, kz80von107), kz76, "Der angegebene Steuerbetrag");
        zeile("Kz80 10,7 Prozent", 2023, UStVA(2023, kz80von107), kz76, "");
        zeile("Kz80 11,5 Prozent", 2024, UStVA(2024, kz80von115), kz76, "Der angegebene Steuerbetrag");
        zeile("Kz80 11,5 Prozent", 2025, UStVA(2025, kz80von115), kz76, "");
        // Other services under § 13b: at least 5 % of the base in 2022, no lower bound from 2023.
        const QByteArray kz85von3 = "<Kz83>0.00</Kz83><Kz84>1000</Kz84><Kz85>30.00</Kz85>";
        zeile("Kz85 3 Prozent", 2022, UStVA(2022, kz85von3), "UStVA_Kz84_und_85_Verhaeltnis_Hinweis",
              "Der angegebene Steuerbetrag");
        zeile("Kz85 3 Prozent", 2023, UStVA(2023, kz85von3), "UStVA_Kz84_und_85_Verhaeltnis_Hinweis", "");
        const QByteArray kz61 = "<Kz61>19.00</Kz61><Kz83>-19.00</Kz83>";
        zeile("Kz61 ohne Erwerb", 2022, UStVA(2022, kz61), "UstVA_Kz61_ohne_Kz89_Kz93_Kz95", "");
        zeile("Kz61 ohne Erwerb", 2023, UStVA(2023, kz61), "UstVA_Kz61_ohne_Kz89_Kz93_Kz95", "Es wurde Vorsteuer");
        const char* frueher = "Sie haben ergänzende Angaben eingetragen, die das Finanzamt prüfen wird.";
        const QByteArray kz23 = "<Kz23>1</Kz23><Kz23_Begruendung>x</Kz23_Begruendung>";
        zeile("Kz23 Hinweis", 2021, UStVA(2021, kz23 + "<Kz83>0.00</Kz83>"), "UStVA_Kz23_Hinweis", frueher);
        zeile("Kz23 Hinweis", 2022, UStVA(2022, kz23 + "<Kz83>0.00</Kz83>"), "UStVA_Kz23_Hinweis",
              "Sie haben ergänzende Angaben eingetragen. Diese Eintragung");
        zeile("DFV Kz23 Hinweis", 2021, Dfv(2021, kz23), "Df_Kz23_Hinweis", frueher);
        zeile("SVZ Kz23 Hinweis", 2021, Svz(2021, kz23 + "<Kz38>0</Kz38>"), "Svz_Kz23_Hinweis", frueher);
        const QByteArray kz63 = "<Kz63>0.00</Kz63><Kz83>0.00</Kz83>";
        zeile("Kz63 null", 2022, UStVA(2022, kz63), "UStVA_Kz63_Nullwertangabe_Hinweis",
              "Die Vorsteuerbeträge, die nach allgemeinen Durchschnittssätzen berechnet sind (§§ 23 und 23a UStG)");
        zeile("Kz63 null", 2023, UStVA(2023, kz63), "UStVA_Kz63_Nullwertangabe_Hinweis",
              "Die Vorsteuerbeträge, die nach allgemeinen Durchschnittssätzen berechnet sind (§ 23a UStG)");
    }
    void regelnDerJahre()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(int, jahr);
        QFETCH(QString, regel);
        QFETCH(QString, textAnfang);
        const Antwort a = Bearbeite(dokument, jahr, Validiere | Hinweise);
        QStringList texte;
        for (const Eintrag& e : Eintraege(a.rueckgabe))
            if (e.regel == regel)
                texte << e.text;
        if (textAnfang.isEmpty()) {
            QVERIFY2(texte.isEmpty(), a.rueckgabe.constData());
            return;
        }
        QCOMPARE(texte.size(), 1);
        QVERIFY2(texte.first().startsWith(textAnfang), qPrintable(texte.first()));
    }

    // The answer of a finding in full: ticket, field, rule, code, text.
    void antwort()
    {
        const Antwort a = Bearbeite(UStVA(2025, "<Kz35>100</Kz35><Kz83>0.00</Kz83>"), 2025, Validiere);
        QCOMPARE(a.fehler, PruefFehler);
        pugi::xml_document xml;
        QVERIFY(xml.load_buffer(a.rueckgabe.constData(), size_t(a.rueckgabe.size())));
        const auto f = xml.document_element().child("FehlerRegelpruefung");
        QCOMPARE(QString::fromUtf8(f.child_value("Nutzdatenticket")), QStringLiteral("7"));
        QCOMPARE(QString::fromUtf8(f.child_value("Feldidentifikator")),
                 QStringLiteral("/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/Kz35[1]"));
        QCOMPARE(QString::fromUtf8(f.child_value("RegelName")), QStringLiteral("UStVA_Kz35_36_Gemeinsam"));
        QCOMPARE(QString::fromUtf8(f.child_value("FachlicheFehlerId")), QStringLiteral("110085065"));
        QCOMPARE(QString::fromUtf8(f.child_value("Text")),
                 QStringLiteral("Die Felder 'Kz35' und 'Kz36' sind gemeinsam einzugeben."));
        QVERIFY(!f.next_sibling());
    }

    // The period rules compare with today: a period of this year that is running, or one still to come.
    void zeitraum()
    {
        const QDate heute = QDate::currentDate();
        if (heute.year() < 2024 || heute.year() > 2026)
            QSKIP("The period rules need a year whose form the simulator knows.");
        const int jahr = heute.year();
        const QByteArray monat = QByteArray::number(heute.month()).rightJustified(2, '0');
        const QByteArray quartal = QByteArray::number(40 + (heute.month() - 1) / 3 + 1);
        for (const QByteArray& zeitraum : {monat, quartal}) {
            const QByteArray dokument =
                UStVA(jahr, "<Kz83>0.00</Kz83>").replace("<Zeitraum>01<", QByteArray("<Zeitraum>" + zeitraum + "<"));
            const Antwort a = Bearbeite(dokument, jahr, Validiere | Hinweise);
            QCOMPARE(a.fehler, NurHinweise);
            const QList<Eintrag> e = Eintraege(a.rueckgabe);
            QCOMPARE(e.size(), 1);
            QCOMPARE(e.first().regel, QStringLiteral("UStVA_Zeitraum_nicht_beendet"));
            QCOMPARE(e.first().code, QStringLiteral("11085136"));
        }
        if (heute.month() < 12) {
            const QByteArray dokument = UStVA(jahr, "<Kz83>0.00</Kz83>").replace("<Zeitraum>01<", "<Zeitraum>12<");
            const QList<Eintrag> e = Eintraege(Bearbeite(dokument, jahr, Validiere | Hinweise).rueckgabe);
            QCOMPARE(e.size(), 1);
            QCOMPARE(e.first().regel, QStringLiteral("UStVA_Zeitraum_Zukunft"));
            QCOMPARE(e.first().code, QStringLiteral("11085134"));
        }
        if (jahr < 2026) {
            const QList<Eintrag> e =
                Eintraege(Bearbeite(UStVA(2026, "<Kz83>0.00</Kz83>"), 2026, Validiere | Hinweise).rueckgabe);
            QCOMPARE(e.size(), 1);
            QCOMPARE(e.first().regel, QStringLiteral("UStVA_Zeitraum_Zukunft"));
        }
    }

    void flags_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("fehler");
        QTest::newRow("nur validieren") << uint(Validiere) << 0;
        QTest::newRow("validieren und senden") << uint(Sende) << 0;
        QTest::newRow("senden ohne validieren") << uint(ERIC_SENDE) << 610001218;
        QTest::newRow("nur Hinweise") << uint(Hinweise) << 610001218;
        QTest::newRow("keine") << 0u << 610001222;
    }
    void flags()
    {
        QFETCH(uint, flags);
        QFETCH(int, fehler);
        const Antwort a = Bearbeite(GoldeneDfv(2025), 2025, flags);
        QCOMPARE(a.fehler, fehler);
        if (fehler == 0 && !(flags & ERIC_SENDE)) {
            // Validation only: success without a transfer ticket and without a server answer.
            QVERIFY(a.rueckgabe.contains("<Erfolg"));
            QVERIFY(!a.rueckgabe.contains("Transferticket"));
            QVERIFY(a.server.isEmpty());
        }
    }

    void jahre_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("fehler");
        QTest::newRow("2020") << 2020 << 610001042;
        QTest::newRow("2021") << 2021 << 0;
        QTest::newRow("2023") << 2023 << 0;
        QTest::newRow("2024") << 2024 << 0;
        QTest::newRow("2026") << 2026 << 0;
        QTest::newRow("2027") << 2027 << 610001042;
    }
    void jahre()
    {
        QFETCH(int, jahr);
        QFETCH(int, fehler);
        QCOMPARE(Bearbeite(GoldeneSvz(jahr), jahr, Validiere).fehler, fehler);
    }
};

QTEST_GUILESS_MAIN(TestEricSimRegeln)
#include "test_ericsim_regeln.moc"
