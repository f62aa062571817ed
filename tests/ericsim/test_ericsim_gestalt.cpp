// Every answer of the simulator held against the shape its API return schema documents: namespace,
// element names, order, occurrences and value types. The shapes are written from the schemas in
// Rueckgabeschemata.h; the first tests show that the check itself tells a documented answer from a wrong one.

#include "Rueckgabeschemata.h"
#include "Simulatorzugang.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Rueckgabeschemata;
using namespace Qt::StringLiterals;

namespace {

const char* const DemoPin = "123456";

QByteArray Dokument(const QByteArray& aSteuernummer, const QByteArray& aKennzahlen)
{
    QFile vorlage(QStringLiteral(ELSTER_TESTDIR "/ustva.xml"));
    vorlage.open(QIODevice::ReadOnly);
    QByteArray d = vorlage.readAll();
    return d.replace("@J", "2024").replace("@Z", "03").replace("@S", aSteuernummer).replace("@K", aKennzahlen);
}

#define PRUEFE_GESTALT(schema, xml)                                                                                    \
    do {                                                                                                               \
        const QStringList verstoesse = Gestalt::Pruefe((schema), (xml));                                               \
        QVERIFY2(verstoesse.isEmpty(),                                                                                 \
                 qPrintable(verstoesse.join(QLatin1Char('\n')) + QStringLiteral("\n") + QString::fromUtf8(xml)));      \
    } while (false)

} // namespace

class TestEricSimGestalt : public QObject {
    Q_OBJECT

    QLibrary m_bibliothek{QStringLiteral(ERICSIM_PFAD)};
    QTemporaryDir m_ordner;
    QByteArray m_plugins, m_log;

    struct Lauf {
        int32_t fehler = 0;
        QByteArray rueckgabe, server;
    };
    Lauf Bearbeite(const QByteArray& aDokument, uint32_t aFlags, bool aSenden)
    {
        Puffer header;
        if (eric.EricCreateTH(aDokument.constData(), "ElsterAnmeldung", "UStVA", "send-Auth", "700000004", "58213",
                              "Tamrel Software GmbH; Hauptstraße 1; 10115 Berlin", "Tamrel ElStEr V3.10.3.0", nullptr,
                              header)
            != 0)
            return {-1, header.text(), {}};
        EricZertifikatHandle handle = 0;
        const QByteArray pfx = QFile::encodeName(QStringLiteral(ELSTER_DEMO "/Zertifikat/Demo-Zertifikat.pfx"));
        if (aSenden && eric.EricGetHandleToCertificate(&handle, nullptr, pfx.constData()) != 0)
            return {-2, {}, {}};
        const eric_verschluesselungs_parameter_t zertifikat{3, handle, DemoPin};
        const QByteArray pdf = QFile::encodeName(m_ordner.filePath(QStringLiteral("protokoll.pdf")));
        const eric_druck_parameter_t druck{4, 0, 0, pdf.constData(), "(* Tamrel Software GmbH *)", nullptr, nullptr};
        Puffer rueckgabe, server;
        Lauf lauf;
        lauf.fehler = eric.EricBearbeiteVorgang(header.text().constData(), "UStVA_2024", aFlags,
                                                aFlags & ERIC_DRUCKE ? &druck : nullptr,
                                                aSenden ? &zertifikat : nullptr, nullptr, rueckgabe, server);
        if (handle)
            eric.EricCloseHandleToCertificate(handle);
        lauf.rueckgabe = rueckgabe.text();
        lauf.server = server.text();
        return lauf;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_bibliothek.load(), qPrintable(m_bibliothek.errorString()));
        const char* fehlt = LoeseAuf(m_bibliothek);
        QVERIFY2(!fehlt, fehlt);
        QVERIFY(m_ordner.isValid());
        QVERIFY(QDir(m_ordner.path()).mkpath(QStringLiteral("plugins"))
                && QDir(m_ordner.path()).mkpath(QStringLiteral("Log")));
        m_plugins = QFile::encodeName(m_ordner.filePath(QStringLiteral("plugins")));
        m_log = QFile::encodeName(m_ordner.filePath(QStringLiteral("Log")));
    }

    void init()
    {
        qunsetenv("ERICSIM_FEHLER");
        qunsetenv("ERICSIM_VERSION");
        QCOMPARE(eric.EricInitialisiere(m_plugins.constData(), m_log.constData()), 0);
    }
    void cleanup()
    {
        eric.EricBeende();
        qunsetenv("ERICSIM_FEHLER");
        qunsetenv("ERICSIM_VERSION");
    }

    // The check itself: the reference's own examples have their shape, answers that break it do not.
    void pruefungSelbst_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("passt");
        const QByteArray ns = "xmlns=\"http://www.elster.de/EricXML/1.0/EricHoleFinanzaemter\"";
        QTest::newRow("Beispiel Finanzämter") << u"Finanzaemter"_s
                                              << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EricHoleFinanzaemter " + ns
                + "><Finanzamt><BuFaNummer>2801</BuFaNummer><Name>Finanzamt Offenburg Außenstelle Achern</Name>"
                  "</Finanzamt></EricHoleFinanzaemter>"
                                              << true;
        QTest::newRow("ohne Namensraum")
            << u"Finanzaemter"_s
            << QByteArray("<EricHoleFinanzaemter><Finanzamt><BuFaNummer>2801</BuFaNummer><Name>A</Name></Finanzamt>"
                          "</EricHoleFinanzaemter>")
            << false;
        QTest::newRow("Reihenfolge") << u"Finanzaemter"_s
                                     << "<EricHoleFinanzaemter " + ns
                + "><Finanzamt><Name>A</Name><BuFaNummer>2801</BuFaNummer></Finanzamt>"
                  "</EricHoleFinanzaemter>"
                                     << false;
        QTest::newRow("leere Liste") << u"Finanzaemter"_s << "<EricHoleFinanzaemter " + ns + "/>" << false;
        QTest::newRow("Nummer dreistellig") << u"Finanzaemter"_s
                                            << "<EricHoleFinanzaemter " + ns
                + "><Finanzamt><BuFaNummer>280</BuFaNummer><Name>A</Name></Finanzamt>"
                  "</EricHoleFinanzaemter>" << false;
        QTest::newRow("Präfix") << u"Finanzaemter"_s
                                << QByteArray("<e:EricHoleFinanzaemter xmlns:e=\"http://www.elster.de/EricXML/1.0/"
                                              "EricHoleFinanzaemter\"><e:Finanzamt><e:BuFaNummer>2801</e:BuFaNummer>"
                                              "<e:Name>A</e:Name></e:Finanzamt></e:EricHoleFinanzaemter>")
                                << false;
        const QByteArray bv = "<EricBearbeiteVorgang xmlns=\"http://www.elster.de/EricXML/1.1/EricBearbeiteVorgang\">";
        QTest::newRow("Beispiel Erfolg") << u"BearbeiteVorgang"_s
                                         << bv + "<Erfolg><Telenummer>N55</Telenummer></Erfolg></EricBearbeiteVorgang>"
                                         << true;
        QTest::newRow("Erfolg und Transfers") << u"BearbeiteVorgang"_s
                                              << bv
                + "<Erfolg/><Transfers><Transfer><TransferTicket>eh123abcdefghijkmnopqrstuvwxyz01</TransferTicket>"
                  "</Transfer></Transfers></EricBearbeiteVorgang>"
                                              << true;
        QTest::newRow("Ticket mit l") << u"BearbeiteVorgang"_s
                                      << bv
                + "<Transfers><Transfer><TransferTicket>eh123lbcdefghijkmnopqrstuvwxyz01"
                  "</TransferTicket></Transfer></Transfers></EricBearbeiteVorgang>"
                                      << false;
        QTest::newRow("erfundenes Transferticket")
            << u"BearbeiteVorgang"_s
            << bv + "<Erfolg><Transferticket>SIM2024</Transferticket></Erfolg></EricBearbeiteVorgang>" << false;
        QTest::newRow("Beispiel Hinweis") << u"BearbeiteVorgang"_s
                                          << bv
                + "<Hinweis><Nutzdatenticket>1075</Nutzdatenticket><Feldidentifikator>100001</Feldidentifikator>"
                  "<Mehrfachzeilenindex>1</Mehrfachzeilenindex><LfdNrVordruck>1</LfdNrVordruck>"
                  "<VordruckZeilennummer>4</VordruckZeilennummer><SemantischerIndex name=\"Person\">PersonA"
                  "</SemantischerIndex><Untersachbereich>5</Untersachbereich><RegelName>testRegelName</RegelName>"
                  "<FachlicheHinweisId>9995</FachlicheHinweisId><Text>Weitere Angaben</Text></Hinweis>"
                  "</EricBearbeiteVorgang>"
                                          << true;
        QTest::newRow("Fehler und Erfolg gemischt") << u"BearbeiteVorgang"_s
                                                    << bv
                + "<Erfolg/><FehlerRegelpruefung><Nutzdatenticket>1</Nutzdatenticket></FehlerRegelpruefung>"
                  "</EricBearbeiteVorgang>" << false;
        QTest::newRow("Zertifikat mit UTC-Zeit")
            << u"ZertifikatEigenschaften"_s
            << QByteArray("<EricHoleZertifikatEigenschaften xmlns=\"http://www.elster.de/EricXML/2.0/"
                          "EricHoleZertifikatEigenschaften\"><Verschluesselungszertifikateigenschaften>"
                          "<GueltigBis>20230817152116Z</GueltigBis><AusgestelltAm>2022081715Z</AusgestelltAm>"
                          "<Signaturalgorithmus>x</Signaturalgorithmus><PublicKeyMD5>6b8b191936677957fe74103198e77f4e"
                          "</PublicKeyMD5><PublicKeySHA1>884b0dfe2e10221a2aedd28c986cf34db0f1d932</PublicKeySHA1>"
                          "<PublicKeyBitLength>2048</PublicKeyBitLength><Issuer/><Subjekt><Info><Wert>1</Wert>"
                          "<Name>CN</Name></Info></Subjekt><Identifikationsmerkmaltyp>Steuernummer"
                          "</Identifikationsmerkmaltyp><TokenTyp>Software</TokenTyp>"
                          "</Verschluesselungszertifikateigenschaften></EricHoleZertifikatEigenschaften>")
            << true;
        QTest::newRow("Zertifikat ohne Verschlüsselung")
            << u"ZertifikatEigenschaften"_s
            << QByteArray("<EricHoleZertifikatEigenschaften xmlns=\"http://www.elster.de/EricXML/2.0/"
                          "EricHoleZertifikatEigenschaften\"/>")
            << false;
    }
    void pruefungSelbst()
    {
        QFETCH(QString, schema);
        QFETCH(QByteArray, xml);
        QFETCH(bool, passt);
        const std::map<QString, std::function<Gestalt::Schema()>> schemata = {
            {u"Finanzaemter"_s, Finanzaemter},
            {u"BearbeiteVorgang"_s, BearbeiteVorgang},
            {u"ZertifikatEigenschaften"_s, ZertifikatEigenschaften},
        };
        const QStringList verstoesse = Gestalt::Pruefe(schemata.at(schema)(), xml);
        QVERIFY2(verstoesse.isEmpty() == passt, qPrintable(verstoesse.join(QLatin1Char('\n'))));
    }

    void verzeichnis()
    {
        Puffer laender;
        QCOMPARE(eric.EricHoleFinanzamtLandNummern(laender), 0);
        PRUEFE_GESTALT(FinanzamtLandNummern(), laender.text());
        int aemter = 0;
        const pugi::xml_document laenderXml = Xml(laender.text());
        for (const auto land : laenderXml.document_element().children("FinanzamtLand")) {
            Puffer liste;
            QCOMPARE(eric.EricHoleFinanzaemter(land.child_value("FinanzamtLandNummer"), liste), 0);
            PRUEFE_GESTALT(Finanzaemter(), liste.text());
            const pugi::xml_document listeXml = Xml(liste.text());
            for (const auto amt : listeXml.document_element().children("Finanzamt")) {
                Puffer daten;
                QCOMPARE(eric.EricHoleFinanzamtsdaten(amt.child_value("BuFaNummer"), daten), 0);
                PRUEFE_GESTALT(Finanzamtsdaten(), daten.text());
                ++aemter;
            }
        }
        QVERIFY2(aemter > 500, qPrintable(QString::number(aemter)));
        Puffer test;
        QCOMPARE(eric.EricHoleTestfinanzaemter(test), 0);
        PRUEFE_GESTALT(Testfinanzaemter(), test.text());
    }

    // Each release lists its check modules: 41 and 42 the UStVA of 2015 to 2025, 43 also 2026.
    void version_data()
    {
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<int>("letztesJahr");
        QTest::newRow("Vorgabe") << QByteArray() << 2026;
        QTest::newRow("41") << QByteArray("41") << 2025;
        QTest::newRow("42") << QByteArray("42") << 2025;
        QTest::newRow("43") << QByteArray("43") << 2026;
    }
    void version()
    {
        QFETCH(QByteArray, release);
        QFETCH(int, letztesJahr);
        eric.EricBeende();
        if (!release.isEmpty())
            qputenv("ERICSIM_VERSION", release);
        const QByteArray plugins = QFile::encodeName(
            m_ordner.filePath(release == "41" ? QStringLiteral("plugins2") : QStringLiteral("plugins")));
        QVERIFY(QDir().mkpath(QString::fromUtf8(plugins)));
        QCOMPARE(eric.EricInitialisiere(plugins.constData(), m_log.constData()), 0);
        Puffer p;
        QCOMPARE(eric.EricVersion(p), 0);
        PRUEFE_GESTALT(Version(), p.text());
        QStringList module;
        const pugi::xml_document versionXml = Xml(p.text());
        for (const auto bibliothek : versionXml.document_element().children("Bibliothek"))
            for (const auto modul : bibliothek.children("PruefModul"))
                module << QString::fromUtf8(modul.child_value("Datenartversion"));
        QStringList erwartet;
        for (int jahr = 2015; jahr <= letztesJahr; ++jahr)
            erwartet << QStringLiteral("UStVA_") + QString::number(jahr);
        QCOMPARE(module, erwartet);
    }

    void zertifikat()
    {
        const QByteArray pfx = QFile::encodeName(QStringLiteral(ELSTER_DEMO "/Zertifikat/Demo-Zertifikat.pfx"));
        EricZertifikatHandle handle = 0;
        QCOMPARE(eric.EricGetHandleToCertificate(&handle, nullptr, pfx.constData()), 0);
        Puffer p;
        QCOMPARE(eric.EricHoleZertifikatEigenschaften(handle, DemoPin, p), 0);
        QCOMPARE(eric.EricCloseHandleToCertificate(handle), 0);
        PRUEFE_GESTALT(ZertifikatEigenschaften(), p.text());
    }

    // The header call's document: ERiC's TransferHeader in the order of the basis schema.
    void transferHeader()
    {
        const QByteArray dokument = Dokument("9181081508155", "<Kz81>10000</Kz81><Kz83>1900.00</Kz83>");
        for (const char* testmerker : {"700000004", static_cast<const char*>(nullptr)}) {
            Puffer header;
            QCOMPARE(eric.EricCreateTH(dokument.constData(), "ElsterAnmeldung", "UStVA", "send-Auth", testmerker,
                                       "58213", "Tamrel Software GmbH; Hauptstraße 1; 10115 Berlin",
                                       "Tamrel ElStEr V3.10.3.0", nullptr, header),
                     0);
            PRUEFE_GESTALT(ElsterDokument(), header.text());
        }
    }

    // Every kind of answer of EricBearbeiteVorgang, and the server's answer with what
    // EricGetErrormessagesFromXMLAnswer reads from it.
    void vorgang_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("senden");
        QTest::addColumn<QByteArray>("injiziert");
        QTest::addColumn<int>("fehler");
        const QByteArray gut = Dokument("9181081508155", "<Kz66>123.45</Kz66><Kz81>10000</Kz81><Kz83>1776.55</Kz83>");
        const QByteArray hinweis = Dokument("9181081508155",
                                            "<Kz23>1</Kz23><Kz23_Begruendung>Siehe Brief</Kz23_Begruendung>"
                                            "<Kz81>10000</Kz81><Kz83>1900.00</Kz83>");
        const QByteArray falsch = Dokument("9143081508155", "<Kz29>1</Kz29><Kz35>100</Kz35><Kz83>12.00</Kz83>");
        QTest::newRow("gesendet und gedruckt") << gut << 38u << true << QByteArray() << 0;
        QTest::newRow("gesendet") << gut << 6u << true << QByteArray() << 0;
        QTest::newRow("geprüft") << gut << 2u << false << QByteArray() << 0;
        QTest::newRow("geprüft und gedruckt") << gut << 34u << false << QByteArray() << 0;
        QTest::newRow("Hinweise") << hinweis << 130u << false << QByteArray() << 610001003;
        QTest::newRow("Fehler") << falsch << 130u << false << QByteArray() << 610001002;
        QTest::newRow("TransferHeader abgewiesen") << gut << 38u << true << QByteArray("610101210") << 610101210;
        QTest::newRow("NutzdatenHeader abgewiesen") << gut << 38u << true << QByteArray("610101292") << 610101292;
    }
    void vorgang()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(uint, flags);
        QFETCH(bool, senden);
        QFETCH(QByteArray, injiziert);
        QFETCH(int, fehler);
        if (!injiziert.isEmpty())
            qputenv("ERICSIM_FEHLER", "EricBearbeiteVorgang=" + injiziert);
        const Lauf lauf = Bearbeite(dokument, flags, senden);
        QCOMPARE(lauf.fehler, fehler);
        // The return buffer is documented for success, findings and hints; after a refusal by the server
        // the server's answer says why.
        if (injiziert.isEmpty())
            PRUEFE_GESTALT(BearbeiteVorgang(), lauf.rueckgabe);
        QCOMPARE(lauf.server.isEmpty(), !senden);
        if (!senden)
            return;
        PRUEFE_GESTALT(ElsterDokument(), lauf.server);
        const pugi::xml_document serverXml = Xml(lauf.server);
        const QString serverTicket =
            QString::fromUtf8(serverXml.document_element().child("TransferHeader").child_value("TransferTicket"));
        if (fehler == 0) {
            const pugi::xml_document rueckgabeXml = Xml(lauf.rueckgabe);
            const QString ticket = QString::fromUtf8(
                rueckgabeXml.document_element().child("Transfers").child("Transfer").child_value("TransferTicket"));
            QCOMPARE(serverTicket, ticket);
            QVERIFY(!rueckgabeXml.document_element().child("Erfolg").child("Ordnungsbegriff"));
        }

        Puffer ticket, code, text, liste;
        QCOMPARE(eric.EricGetErrormessagesFromXMLAnswer(lauf.server.constData(), ticket, code, text, liste), 0);
        PRUEFE_GESTALT(Fehlermeldungen(), liste.text());
        QCOMPARE(QString::fromUtf8(ticket.text()), serverTicket);
        QCOMPARE(code.text() == "0", fehler != 610101210);
        const pugi::xml_document meldungenXml = Xml(liste.text());
        const auto meldungen = meldungenXml.document_element();
        // A refusal in the TransferHeader leaves no NutzdatenHeader to report.
        QCOMPARE(meldungen.child("Fehler").empty(), fehler == 610101210);
        if (fehler == 610101292)
            QVERIFY(QByteArray(meldungen.child("Fehler").child_value("Code")) != "0");
    }
};

QTEST_GUILESS_MAIN(TestEricSimGestalt)
#include "test_ericsim_gestalt.moc"
