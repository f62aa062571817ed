// The simulator on its own, loaded the way the program loads ERiC: by path, through the C typedefs.

#include "Simulatorzugang.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray PIN = "Pin-4711!";
const char* const Fusstext = "(* Tamrel Software GmbH *)";

QByteArray Dokument(const QByteArray& aJahr, const QByteArray& aSteuernummer, const QByteArray& aZeitraum,
                    const QByteArray& aKennzahlen)
{
    QFile vorlage(QStringLiteral(ELSTER_TESTDIR "/ustva.xml"));
    vorlage.open(QIODevice::ReadOnly);
    QByteArray d = vorlage.readAll();
    return d.replace("@J", aJahr).replace("@Z", aZeitraum).replace("@S", aSteuernummer).replace("@K", aKennzahlen);
}

QByteArray GutesDokument()
{
    return Dokument("2024", "9181081508155", "03",
                    "<Kz10>1</Kz10><Kz66>123.45</Kz66><Kz81>10000</Kz81><Kz83>1776.55</Kz83>");
}

} // namespace

class TestEricSim : public QObject {
    Q_OBJECT

    QLibrary m_bibliothek{QStringLiteral(ERICSIM_PFAD)};
    QTemporaryDir m_ordner;
    QByteArray m_plugins, m_log;
    QHash<QString, QByteArray> m_publicKeys;

    QString Pfad(const QString& aName) const { return m_ordner.filePath(aName); }

    static bool Openssl(const QStringList& aArgumente, const QString& aOrdner, QByteArray* aAusgabe = nullptr)
    {
        QProcess p;
        p.setWorkingDirectory(aOrdner);
        p.start(QStringLiteral("openssl"), aArgumente);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning() << aArgumente << p.readAllStandardError();
            return false;
        }
        if (aAusgabe)
            *aAusgabe = p.readAllStandardOutput();
        return true;
    }

    // A self-signed certificate with fixed dates, so the answer's dates can be compared exactly.
    bool MacheZertifikat(const QString& aName, const QString& aVon, const QString& aBis)
    {
        const QString ordner = Pfad(aName);
        QDir().mkpath(ordner + QStringLiteral("/db"));
        QFile(ordner + QStringLiteral("/db/index.txt")).open(QIODevice::WriteOnly);
        QFile serial(ordner + QStringLiteral("/db/serial"));
        serial.open(QIODevice::WriteOnly);
        serial.write("01\n");
        serial.close();
        QFile konfiguration(ordner + QStringLiteral("/ca.cnf"));
        konfiguration.open(QIODevice::WriteOnly);
        konfiguration.write("[ca]\ndefault_ca = sim\n[sim]\ndatabase = db/index.txt\nnew_certs_dir = db\n"
                            "serial = db/serial\ndefault_md = sha256\npolicy = frei\nunique_subject = no\n"
                            "[frei]\ncommonName = supplied\n");
        konfiguration.close();
        QByteArray pem;
        const bool ok = Openssl({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"),
                                 QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                                 QStringLiteral("k.pem"), QStringLiteral("-subj"), QStringLiteral("/CN=Eva Muster"),
                                 QStringLiteral("-out"), QStringLiteral("r.csr")},
                                ordner)
            && Openssl({QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-config"),
                        QStringLiteral("ca.cnf"), QStringLiteral("-selfsign"), QStringLiteral("-keyfile"),
                        QStringLiteral("k.pem"), QStringLiteral("-in"), QStringLiteral("r.csr"),
                        QStringLiteral("-startdate"), aVon, QStringLiteral("-enddate"), aBis, QStringLiteral("-out"),
                        QStringLiteral("c.pem")},
                       ordner)
            && Openssl({QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"),
                        QStringLiteral("k.pem"), QStringLiteral("-in"), QStringLiteral("c.pem"),
                        QStringLiteral("-passout"), QStringLiteral("pass:") + QString::fromLatin1(PIN),
                        QStringLiteral("-out"), Pfad(aName + QStringLiteral(".pfx"))},
                       ordner)
            && Openssl({QStringLiteral("pkey"), QStringLiteral("-in"), QStringLiteral("k.pem"),
                        QStringLiteral("-pubout")},
                       ordner, &pem);
        m_publicKeys[aName] =
            pem.replace("-----BEGIN PUBLIC KEY-----", "").replace("-----END PUBLIC KEY-----", "").replace("\n", "");
        return ok;
    }

    QByteArray Fehlertext(int32_t aNummer)
    {
        Puffer p;
        return eric.EricHoleFehlerText(aNummer, p) == 0 ? p.text() : QByteArray();
    }

    int32_t Header(const QByteArray& aDokument, const char* aTestmerker, QByteArray& aErgebnis,
                   const char* aLieferant = "Tamrel Software GmbH; Weg 1; 12345 Ort")
    {
        Puffer p;
        const int32_t fehler =
            eric.EricCreateTH(aDokument.constData(), "ElsterAnmeldung", "UStVA", "send-Auth", aTestmerker, "58213",
                              aLieferant, "Tamrel ElStEr V3.10.3.0", nullptr, p);
        aErgebnis = p.text();
        return fehler;
    }

    // EricBearbeiteVorgang with a fresh header, the given flags and records; the certificate handle of
    // gueltig.pfx is opened for aZertifikat and closed again.
    struct Lauf {
        int32_t fehler = 0;
        QByteArray rueckgabe, server;
    };
    Lauf Bearbeite(uint32_t aFlags, const eric_druck_parameter_t* aDruck, bool aZertifikat,
                   const QByteArray& aPin = PIN, uint32_t aVersion = ERIC_VERSCHLUESSELUNGS_PARAMETER_VERSION,
                   EricTransferHandle* aTransfer = nullptr)
    {
        QByteArray mitHeader;
        if (Header(GutesDokument(), "700000004", mitHeader) != 0)
            return {-1, {}, {}};
        EricZertifikatHandle handle = 0;
        const QByteArray pfx = QFile::encodeName(Pfad(QStringLiteral("gueltig.pfx")));
        if (aZertifikat && eric.EricGetHandleToCertificate(&handle, nullptr, pfx.constData()) != 0)
            return {-2, {}, {}};
        const eric_verschluesselungs_parameter_t zertifikat{aVersion, handle, aPin.constData()};
        Puffer rueckgabe, server;
        Lauf lauf;
        lauf.fehler = eric.EricBearbeiteVorgang(mitHeader.constData(), "UStVA_2024", aFlags, aDruck,
                                                aZertifikat ? &zertifikat : nullptr, aTransfer, rueckgabe, server);
        if (handle)
            eric.EricCloseHandleToCertificate(handle);
        lauf.rueckgabe = rueckgabe.text();
        lauf.server = server.text();
        return lauf;
    }

    QByteArray Log() const
    {
        QFile f(QString::fromUtf8(m_log) + QStringLiteral("/ERIC.Log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_bibliothek.load());
        const char* fehlt = LoeseAuf(m_bibliothek);
        QVERIFY2(!fehlt, fehlt);
        QVERIFY(m_ordner.isValid());
        m_plugins = QFile::encodeName(Pfad(QStringLiteral("plugins")));
        m_log = QFile::encodeName(Pfad(QStringLiteral("Log")));
        QVERIFY(QDir().mkpath(Pfad(QStringLiteral("plugins"))) && QDir().mkpath(Pfad(QStringLiteral("Log"))));
        QVERIFY(MacheZertifikat(QStringLiteral("gueltig"), QStringLiteral("20240101000000Z"),
                                QStringLiteral("20391231235959Z")));
        QVERIFY(MacheZertifikat(QStringLiteral("abgelaufen"), QStringLiteral("20130115000000Z"),
                                QStringLiteral("20160114000000Z")));
        QFile kaputt(Pfad(QStringLiteral("kaputt.pfx")));
        QVERIFY(kaputt.open(QIODevice::WriteOnly) && kaputt.write("kein PKCS#12\n") > 0);
    }

    void init()
    {
        qunsetenv("ERICSIM_FEHLER");
        QCOMPARE(eric.EricInitialisiere(m_plugins.constData(), m_log.constData()), 0);
    }

    void cleanup()
    {
        qunsetenv("ERICSIM_FEHLER");
        eric.EricBeende();
    }

    void lebenszyklus()
    {
        Puffer p;
        QCOMPARE(eric.EricInitialisiere(m_plugins.constData(), m_log.constData()), 610001082);
        QCOMPARE(eric.EricBeende(), 0);
        QCOMPARE(eric.EricHoleFinanzamtLandNummern(p), 610001081);
        QCOMPARE(eric.EricBeende(), 610001081);
        QCOMPARE(Fehlertext(610001081).isEmpty(), false); // explainable even without a start

        const QByteArray fehlt = QFile::encodeName(Pfad(QStringLiteral("gibt-es-nicht")));
        QCOMPARE(eric.EricInitialisiere(fehlt.constData(), m_log.constData()), 0);
        QCOMPARE(eric.EricHoleFinanzamtLandNummern(p), 0);
        QByteArray ergebnis;
        QCOMPARE(Header(GutesDokument(), nullptr, ergebnis), 610001083);
    }

    void fehlertexte_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("Verarbeitung fehlerfrei.");
        QTest::newRow("plausi") << 610001002
                                << QStringLiteral(
                                       "Fehler während der Plausibilitätsprüfung, Datensatz nicht plausibel.");
        QTest::newRow("steuernummer") << 610001034 << QStringLiteral("Ungültige Steuernummer.");
        QTest::newRow("pin") << 610201106 << QStringLiteral("eSigner: Falsche PIN.");
        for (const int n : {610001001, 610001025, 610001037, 610001038, 610001042, 610001081, 610001082, 610001083,
                            610001222, 610001226, 610001860, 610001861, 610101210, 610101278, 610101283, 610201105,
                            610201111, 610301006, 610301200})
            QTest::addRow("%d", n) << n << QString();
    }
    void fehlertexte()
    {
        QFETCH(int, nummer);
        QFETCH(QString, text);
        Puffer p;
        QCOMPARE(eric.EricHoleFehlerText(nummer, p), 0);
        const QString gelesen = QString::fromUtf8(p.text());
        QVERIFY(!gelesen.isEmpty());
        QCOMPARE(gelesen.toUtf8(), p.text());
        if (!text.isEmpty())
            QCOMPARE(gelesen, text);
    }

    void unbekannterFehlertext()
    {
        Puffer p;
        QCOMPARE(eric.EricHoleFehlerText(4711, p), 610001007);
        QVERIFY(Log().contains("EricHoleFehlerText(4711): Fehler 610001007"));
        QVERIFY(!Fehlertext(610001007).isEmpty());
    }

    void verzeichnis()
    {
        Puffer laender;
        QCOMPARE(eric.EricHoleFinanzamtLandNummern(laender), 0);
        const auto laenderXml = Xml(laender.text());
        QList<int> nummern;
        for (const auto land : laenderXml.document_element().children()) {
            const QString nummer = Wert(land, "FinanzamtLandNummer");
            QVERIFY(!Wert(land, "Name").isEmpty());
            nummern << nummer.toInt();
            Puffer aemter;
            QCOMPARE(eric.EricHoleFinanzaemter(nummer.toUtf8().constData(), aemter), 0);
            const auto aemterXml = Xml(aemter.text());
            int anzahl = 0;
            for (const auto amt : aemterXml.document_element().children()) {
                ++anzahl;
                const QString bufa = Wert(amt, "BuFaNummer");
                QVERIFY2(bufa.size() == 4 && bufa.startsWith(nummer), qPrintable(bufa));
                Puffer daten;
                QCOMPARE(eric.EricHoleFinanzamtsdaten(bufa.toUtf8().constData(), daten), 0);
                const auto datenXml = Xml(daten.text());
                const auto fa = datenXml.document_element().child("Finanzamtsdaten");
                QCOMPARE(Wert(fa, "BuFaNr"), bufa);
                QCOMPARE(Wert(fa, "Name"), Wert(amt, "Name"));
                const auto haus = fa.child("AdresseListe").find_child_by_attribute("Adresse", "typ", "Hausanschrift");
                const auto postfach =
                    fa.child("AdresseListe").find_child_by_attribute("Adresse", "typ", "Postfachadresse");
                QVERIFY(!Wert(haus, "Strasse").isEmpty() && !Wert(haus, "PLZ").isEmpty()
                        && !Wert(haus, "Ort").isEmpty());
                QVERIFY(!Wert(postfach, "PLZ").isEmpty() && !Wert(postfach, "Postfachnummer").isEmpty());
                QStringList kontakte;
                for (const auto k : fa.child("KontaktListe").children())
                    if (!Wert(k, "Inhalt").isEmpty())
                        kontakte << Wert(k, "Bezeichnung");
                kontakte.sort();
                QCOMPARE(kontakte,
                         QStringList({QStringLiteral("Fax"), QStringLiteral("Mail"), QStringLiteral("Tel"),
                                      QStringLiteral("URL")}));
                int banken = 0;
                for (const auto b : fa.child("BankverbindungListe").children("Bankverbindung")) {
                    ++banken;
                    QVERIFY(!Wert(b, "Finanzinstitut").isEmpty() && !Wert(b, "BIC").isEmpty());
                    QVERIFY(QRegularExpression(QStringLiteral("^DE\\d{20}$")).match(Wert(b, "IBAN")).hasMatch());
                }
                QCOMPARE(banken, 2);
                QVERIFY(!Wert(fa.child("OeffnungszeitListe"), "Oeffnungszeit").isEmpty());
            }
            QVERIFY2(anzahl >= 3, qPrintable(nummer));
        }
        std::sort(nummern.begin(), nummern.end());
        // A land number is the first two digits of its offices' numbers.
        QCOMPARE(nummern, QList<int>({10, 11, 21, 22, 23, 24, 26, 27, 28, 30, 31, 32, 40, 41, 51, 52, 53, 91, 92}));

        Puffer p;
        QCOMPARE(eric.EricHoleFinanzaemter("99", p), 610001404);
        QCOMPARE(eric.EricHoleFinanzamtsdaten("9999", p), 610001038);
    }

    void steuernummer_data()
    {
        QTest::addColumn<QByteArray>("land");
        QTest::addColumn<QByteArray>("bufa");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QByteArray>("ergebnis");
        const auto gut = [](const char* name, const char* land, const char* bufa, const char* eingabe,
                            const char* ergebnis) {
            QTest::newRow(name) << QByteArray(land) << QByteArray(bufa) << QByteArray(eingabe) << 0
                                << QByteArray(ergebnis);
        };
        gut("BW", "28", "2893", "93815/08152", "2893081508152");
        gut("BW ohne Amt", "28", "", "93815/08152", "2893081508152");
        gut("BY München", "91", "9181", "181/815/08155", "9181081508155");
        gut("BY Nürnberg", "92", "9241", "241/815/08155", "9241081508155");
        gut("BE", "11", "1121", "21/815/08150", "1121081508150");
        gut("BB", "30", "3046", "046/815/08150", "3046081508150");
        gut("HB", "24", "2457", "57 815 08154", "2457081508154");
        gut("HH", "22", "2217", "17/815/08159", "2217081508159");
        gut("HE", "26", "2620", "020 815 08154", "2620081508154");
        gut("MV", "40", "4079", "079/815/08151", "4079081508151");
        gut("NI", "23", "2324", "24/815/08151", "2324081508151");
        gut("NW", "51", "5133", "133/8150/8159", "5133081508159");
        gut("RP", "27", "2722", "22/815/0815/4", "2722081508154");
        gut("SL", "10", "1010", "010/815/08182", "1010081508182");
        gut("SN", "32", "3202", "202/815/08157", "3202081508157");
        gut("ST", "31", "3102", "102/815/08151", "3102081508151");
        gut("SH", "21", "2115", "15 815 08154", "2115081508154");
        gut("TH", "41", "4151", "151/815/08156", "4151081508156");
        const auto schlecht = [](const char* name, const char* land, const char* bufa, const char* eingabe,
                                 int fehler) {
            QTest::newRow(name) << QByteArray(land) << QByteArray(bufa) << QByteArray(eingabe) << fehler
                                << QByteArray();
        };
        schlecht("zu kurz", "28", "2893", "9381/08152", 610001034);
        schlecht("zu lang", "51", "5133", "133/8150/81590", 610001034);
        schlecht("feste Ziffer falsch", "26", "2613", "113 815 08153", 610001034);
        schlecht("Buchstabe", "28", "2893", "93A15/08152", 610001034);
        schlecht("anderes Amt", "91", "9143", "181/815/08155", 610001034);
        schlecht("Land unbekannt", "99", "", "181/815/08155", 610001037);
    }
    void steuernummer()
    {
        QFETCH(QByteArray, land);
        QFETCH(QByteArray, bufa);
        QFETCH(QByteArray, eingabe);
        QFETCH(int, fehler);
        QFETCH(QByteArray, ergebnis);
        Puffer p;
        QCOMPARE(eric.EricMakeElsterStnr(eingabe.constData(), land.constData(), bufa.constData(), p), fehler);
        if (fehler == 0)
            QCOMPARE(p.text(), ergebnis);
    }

    void zertifikate_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("pin");
        QTest::addColumn<int>("handleFehler");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("ausgestellt");
        QTest::addColumn<QString>("gueltigBis");
        QTest::newRow("gültig") << QStringLiteral("gueltig") << PIN << 0 << 0 << QStringLiteral("20240101000000Z")
                                << QStringLiteral("20391231235959Z");
        QTest::newRow("abgelaufen") << QStringLiteral("abgelaufen") << PIN << 0 << 0
                                    << QStringLiteral("20130115000000Z") << QStringLiteral("20160114000000Z");
        QTest::newRow("falsche PIN") << QStringLiteral("gueltig") << QByteArray("123456") << 0 << 610201106 << QString()
                                     << QString();
        QTest::newRow("leere PIN") << QStringLiteral("gueltig") << QByteArray() << 0 << 610201106 << QString()
                                   << QString();
        QTest::newRow("fehlt") << QStringLiteral("fehlt") << PIN << 610201105 << 0 << QString() << QString();
        QTest::newRow("unlesbar") << QStringLiteral("kaputt") << PIN << 610201111 << 0 << QString() << QString();
    }
    void zertifikate()
    {
        QFETCH(QString, datei);
        QFETCH(QByteArray, pin);
        QFETCH(int, handleFehler);
        QFETCH(int, fehler);
        QFETCH(QString, ausgestellt);
        QFETCH(QString, gueltigBis);
        const QByteArray pfad = QFile::encodeName(Pfad(datei + QStringLiteral(".pfx")));
        EricZertifikatHandle handle = 0;
        uint32_t pinStatus = 0;
        QCOMPARE(eric.EricGetHandleToCertificate(&handle, &pinStatus, pfad.constData()), handleFehler);
        if (handleFehler)
            return;
        Puffer eigenschaften, schluessel;
        QCOMPARE(eric.EricHoleZertifikatEigenschaften(handle, pin.constData(), eigenschaften), fehler);
        const eric_verschluesselungs_parameter_t parameter{3, handle, pin.constData()};
        QCOMPARE(eric.EricGetPublicKey(&parameter, schluessel), fehler);
        const eric_verschluesselungs_parameter_t alt{2, handle, pin.constData()};
        Puffer altSchluessel;
        QCOMPARE(eric.EricGetPublicKey(&alt, altSchluessel), 610001226);
        QCOMPARE(eric.EricCloseHandleToCertificate(handle), 0);
        QCOMPARE(eric.EricCloseHandleToCertificate(handle), 610001222);
        if (fehler)
            return;
        const auto xml = Xml(eigenschaften.text());
        const auto e = xml.document_element().child("Signaturzertifikateigenschaften");
        QCOMPARE(Wert(e, "AusgestelltAm"), ausgestellt);
        QCOMPARE(Wert(e, "GueltigBis"), gueltigBis);
        QCOMPARE(schluessel.text(), m_publicKeys.value(datei));
    }

    void header_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<QByteArray>("testmerker");
        QTest::addColumn<int>("fehler");
        QTest::newRow("echt") << GutesDokument() << QByteArray() << 0;
        QTest::newRow("leerer Testmerker") << GutesDokument() << QByteArray("") << 610001025;
        QByteArray elsterNs = GutesDokument();
        elsterNs.replace("<Elster>", "<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">");
        QTest::newRow("Namensraum an Elster") << elsterNs << QByteArray("700000004") << 610301006;
        QByteArray praefixNs = GutesDokument();
        praefixNs.replace("<Elster>", "<Elster xmlns:e=\"http://www.elster.de/elsterxml/schema/v11\">");
        QTest::newRow("Präfix an Elster") << praefixNs << QByteArray("700000004") << 610301006;
        QByteArray datenteilNs = GutesDokument();
        datenteilNs.replace("<DatenTeil>", "<DatenTeil xmlns=\"http://www.elster.de/elsterxml/schema/v11\">");
        QTest::newRow("Namensraum an DatenTeil") << datenteilNs << QByteArray("700000004") << 610301006;
        QByteArray attribute = GutesDokument();
        attribute.replace("<Elster>", "<Elster id=\"1\">").replace("<DatenTeil>", "<DatenTeil art=\"x\">");
        QTest::newRow("Attribute fallen weg") << attribute << QByteArray("700000004") << 0;
        QTest::newRow("test") << GutesDokument() << QByteArray("700000004") << 0;
        QTest::newRow("test 1") << GutesDokument() << QByteArray("700000001") << 0;
        QTest::newRow("testmerker falsch") << GutesDokument() << QByteArray("700000002") << 610001025;
        QTest::newRow("kein XML") << QByteArray("<Elster><DatenTeil>") << QByteArray("") << 610301006;
        QTest::newRow("falsche Wurzel") << QByteArray("<Anders><DatenTeil/></Anders>") << QByteArray("") << 610301006;
        QTest::newRow("ohne DatenTeil") << QByteArray("<Elster><Anders/></Elster>") << QByteArray("") << 610301006;
    }
    void header()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(QByteArray, testmerker);
        QFETCH(int, fehler);
        QByteArray ergebnis;
        QCOMPARE(Header(dokument, testmerker.isNull() ? nullptr : testmerker.constData(), ergebnis), fehler);
        if (fehler) {
            QVERIFY(Log().contains("EricCreateTH(ElsterAnmeldung, UStVA, send-Auth, Testmerker "));
            QVERIFY(Log().contains(QByteArray("): Fehler " + QByteArray::number(fehler))));
            return;
        }
        const auto xml = Xml(ergebnis);
        // ERiC's own default namespace on <Elster>; nothing else of the start tags is carried over.
        QCOMPARE(QString::fromUtf8(xml.document_element().attribute("xmlns").value()),
                 QStringLiteral("http://www.elster.de/elsterxml/schema/v11"));
        QCOMPARE(std::distance(xml.document_element().attributes_begin(), xml.document_element().attributes_end()), 1);
        QVERIFY(!xml.document_element().child("DatenTeil").first_attribute());
        const auto th = xml.document_element().first_child();
        QCOMPARE(QString::fromUtf8(th.name()), QStringLiteral("TransferHeader"));
        QCOMPARE(QString::fromUtf8(th.attribute("version").value()), QStringLiteral("11"));
        QStringList namen;
        for (const auto k : th.children())
            namen << QString::fromUtf8(k.name());
        QStringList erwartet = {QStringLiteral("Verfahren"),      QStringLiteral("DatenArt"),
                                QStringLiteral("Vorgang"),        QStringLiteral("HerstellerID"),
                                QStringLiteral("DatenLieferant"), QStringLiteral("Datei"),
                                QStringLiteral("VersionClient")};
        if (!testmerker.isEmpty())
            erwartet.insert(3, QStringLiteral("Testmerker"));
        QCOMPARE(namen, erwartet);
        QCOMPARE(Wert(th, "Testmerker").toUtf8(), testmerker);
        QCOMPARE(Wert(th.child("Datei"), "Verschluesselung"), QStringLiteral("CMSEncryptedData"));
        QCOMPARE(Wert(th.child("Datei"), "Kompression"), QStringLiteral("GZIP"));
        QVERIFY(!th.child("Datei").child("TransportSchluessel")); // no key passed, none written
        QCOMPARE(Wert(xml.document_element().child("DatenTeil").child("Nutzdatenblock").child("NutzdatenHeader"),
                      "DatenLieferant"),
                 QStringLiteral("Müster, Eva"));
    }

    // The public test manufacturer number is taken for test cases only, as by the library itself.
    void testHersteller_data()
    {
        QTest::addColumn<QByteArray>("testmerker");
        QTest::addColumn<int>("fehler");
        QTest::newRow("Testfall") << QByteArray("700000004") << 0;
        QTest::newRow("Echtfall") << QByteArray("") << 610001019;
    }
    void testHersteller()
    {
        QFETCH(QByteArray, testmerker);
        QFETCH(int, fehler);
        Puffer p;
        // A real transmission has no test marker at all (NULL).
        QCOMPARE(eric.EricCreateTH(GutesDokument().constData(), "ElsterAnmeldung", "UStVA", "send-Auth",
                                   testmerker.isEmpty() ? nullptr : testmerker.constData(), "74931",
                                   "Tamrel Software GmbH; Weg 1; 12345 Ort", "Tamrel ElStEr V3.10.3.0", nullptr, p),
                 fehler);
        QCOMPARE(Fehlertext(610001019), QByteArray("Mit der Test-Hersteller-ID ist kein Echtfall erlaubt."));
    }

    void vorgang_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<QByteArray>("datenartVersion");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("duplex");
        QTest::addColumn<QByteArray>("pin"); // null: unsigned
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QStringList>("felder");
        const QByteArray v24("UStVA_2024");
        QTest::newRow("gut") << GutesDokument() << v24 << 38u << false << PIN << 0 << QStringList();
        QTest::newRow("duplex") << GutesDokument() << v24 << 38u << true << PIN << 0 << QStringList();
        QTest::newRow("ohne Zertifikat") << GutesDokument() << v24 << 38u << false << QByteArray() << 610001206
                                         << QStringList();
        QTest::newRow("signiert") << GutesDokument() << v24 << 38u << false << PIN << 0 << QStringList();
        QTest::newRow("falsche PIN") << GutesDokument() << v24 << 38u << false << QByteArray("0000") << 610201106
                                     << QStringList();
        QTest::newRow("senden ohne Validieren")
            << GutesDokument() << v24 << 36u << false << PIN << 610001218 << QStringList();
        QTest::newRow("Jahr 2009") << GutesDokument() << QByteArray("UStVA_2009") << 38u << false << QByteArray()
                                   << 610001042 << QStringList();
        QTest::newRow("Version passt nicht")
            << GutesDokument() << QByteArray("UStVA_2025") << 38u << false << PIN << 610001044 << QStringList();
        QTest::newRow("Datenart klein") << GutesDokument() << QByteArray("ustva_2024") << 38u << false << PIN
                                        << 610001042 << QStringList();
        QTest::newRow("Kz50 ab 2026") << Dokument("2026", "9181081508155", "41",
                                                  "<Kz37>19.00</Kz37><Kz50>100</Kz50><Kz83>0.00</Kz83>")
                                      << QByteArray("UStVA_2026") << 38u << false << PIN << 0 << QStringList();
        QTest::newRow("schemawidrig") << Dokument(
            "2024", "9143081508155", "13",
            "<Kz10>2</Kz10><Kz81>100.50</Kz81><Kz83>12</Kz83><Kz99>1</Kz99><Kz50>100</Kz50>")
                                      << v24 << 38u << false << PIN << 610301200 << QStringList();
        const QString ustva = QStringLiteral("/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/");
        QTest::newRow("fehlerhaft") << Dokument("2024", "9143081508155", "03",
                                                "<Kz29>1</Kz29><Kz35>100</Kz35><Kz83>12.00</Kz83>")
                                    << v24 << 38u << false << PIN << 610001002
                                    << QStringList({ustva + QStringLiteral("Kz35[1]"),
                                                    ustva + QStringLiteral("Kz29[1]"),
                                                    ustva + QStringLiteral("Steuernummer[1]")});
    }
    void vorgang()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(QByteArray, datenartVersion);
        QFETCH(uint, flags);
        QFETCH(bool, duplex);
        QFETCH(QByteArray, pin);
        QFETCH(int, fehler);
        QFETCH(QStringList, felder);

        QByteArray mitHeader;
        QCOMPARE(Header(dokument, "700000004", mitHeader), 0);
        const QString pdf = Pfad(QStringLiteral("PDF/%1.PDF").arg(QString::fromLatin1(QTest::currentDataTag())));
        QDir().mkpath(QFileInfo(pdf).path());
        QFile::remove(pdf);
        const QByteArray pdfName = QFile::encodeName(pdf);
        const eric_druck_parameter_t druck{4, 0, duplex ? 1u : 0u, pdfName.constData(), Fusstext, nullptr, nullptr};
        EricZertifikatHandle handle = 0;
        const QByteArray pfx = QFile::encodeName(Pfad(QStringLiteral("gueltig.pfx")));
        if (!pin.isNull())
            QCOMPARE(eric.EricGetHandleToCertificate(&handle, nullptr, pfx.constData()), 0);
        const eric_verschluesselungs_parameter_t zertifikat{3, handle, pin.constData()};
        Puffer rueckgabe, server;
        const int32_t ergebnis =
            eric.EricBearbeiteVorgang(mitHeader.constData(), datenartVersion.constData(), flags, &druck,
                                      pin.isNull() ? nullptr : &zertifikat, nullptr, rueckgabe, server);
        if (handle)
            eric.EricCloseHandleToCertificate(handle);
        QCOMPARE(ergebnis, fehler);
        QCOMPARE(QFile::exists(pdf), fehler == 0);

        if (fehler == 610001002) {
            const auto xml = Xml(rueckgabe.text());
            QStringList gemeldet;
            for (const auto f : xml.document_element().children("FehlerRegelpruefung")) {
                gemeldet << Wert(f, "Feldidentifikator");
                QVERIFY(!Wert(f, "Text").isEmpty());
            }
            QCOMPARE(gemeldet, felder);
        }
        if (fehler)
            return;

        const auto antwort = Xml(rueckgabe.text());
        const QString ticket = Wert(antwort.document_element().child("Transfers").child("Transfer"), "TransferTicket");
        QVERIFY2(QRegularExpression(QStringLiteral("^eh[0-9]{3}[0-9a-km-z]{27}$")).match(ticket).hasMatch(),
                 qPrintable(ticket));
        const auto serverXml = Xml(server.text());
        QCOMPARE(Wert(serverXml.document_element().child("TransferHeader"), "TransferTicket"), ticket);
        const auto rc = serverXml.document_element().child("TransferHeader").child("RC").child("Rueckgabe");
        QCOMPARE(Wert(rc, "Code"), QStringLiteral("0"));
        QVERIFY(Wert(rc, "Text").contains(QStringLiteral("Simulation")));
        QVERIFY(Wert(rc, "Text").contains(QStringLiteral("nichts")));

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(inhalt.contains(QString::fromUtf8(Fusstext)));
        QVERIFY(inhalt.contains(QStringLiteral("Übertragungsprotokoll")));
        QVERIFY(inhalt.contains(QStringLiteral("SIMULATION")));
        QVERIFY(inhalt.contains(QStringLiteral("Transferticket: ") + ticket));
        QVERIFY(inhalt.contains(
            QStringLiteral("Steuernummer: ")
            + QString::fromUtf8(
                Xml(dokument)
                    .document_element()
                    .first_element_by_path(
                        "DatenTeil/Nutzdatenblock/Nutzdaten/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung")
                    .child_value("Steuernummer"))));
        const int seiten = int(inhalt.count(QLatin1Char('\f')));
        QCOMPARE(seiten, duplex ? 2 : 1);
    }

    // Records of yesterday and of today: only print parameters version 4 and certificate parameters
    // version 3 are taken; any other version is refused before a field behind it is read.
    void satzversionen_data()
    {
        QTest::addColumn<uint>("druckVersion");
        QTest::addColumn<bool>("alterDruck"); // laid out as version 2 with "ersteSeite"
        QTest::addColumn<uint>("zertifikatVersion");
        QTest::addColumn<int>("fehler");
        QTest::newRow("heute: 4 und 3") << 4u << false << 3u << 0;
        QTest::newRow("Druck 2, alter Aufbau") << 2u << true << 3u << 610001226;
        QTest::newRow("Druck 3, alter Aufbau") << 3u << true << 3u << 610001226;
        QTest::newRow("Druck 5") << 5u << false << 3u << 610001226;
        QTest::newRow("Zertifikat 2") << 4u << false << 2u << 610001226;
        QTest::newRow("Zertifikat 4") << 4u << false << 4u << 610001226;
        QTest::newRow("beide alt") << 2u << true << 2u << 610001226;
    }
    void satzversionen()
    {
        QFETCH(uint, druckVersion);
        QFETCH(bool, alterDruck);
        QFETCH(uint, zertifikatVersion);
        QFETCH(int, fehler);
        struct AlterDruck {
            uint32_t version, vorschau, ersteSeite, duplexDruck;
            const char* pdfName;
            const char* fussText;
        };
        const QString pdf = Pfad(
            QStringLiteral("satz-%1.PDF").arg(QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' '))));
        QFile::remove(pdf);
        const QByteArray pdfName = QFile::encodeName(pdf);
        const AlterDruck alt{druckVersion, 0, 0, 1, pdfName.constData(), Fusstext};
        const eric_druck_parameter_t neu{druckVersion, 0, 1, pdfName.constData(), Fusstext, nullptr, nullptr};
        const auto* druck = alterDruck ? reinterpret_cast<const eric_druck_parameter_t*>(&alt) : &neu;
        const QByteArray vorher = Log();
        const Lauf lauf = Bearbeite(ERIC_VALIDIERE | ERIC_SENDE | ERIC_DRUCKE, druck, true, PIN, zertifikatVersion);
        QCOMPARE(lauf.fehler, fehler);
        QCOMPARE(QFile::exists(pdf), fehler == 0);
        // Every refusal stands in ERIC.Log with its number.
        QVERIFY(Log().mid(vorher.size()).contains("EricBearbeiteVorgang(UStVA_2024, Flags 38, PDF "));
        if (fehler)
            QVERIFY(Log().mid(vorher.size()).contains("signiert): Fehler 610001226"));
    }

    // Every char parameter must be UTF-8; nothing is re-read as Windows-1252.
    void utf8_data()
    {
        QTest::addColumn<QByteArray>("aufruf");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("fehler");
        const QByteArray cp1252("M\xFCller"); // "Müller" in Windows-1252
        const QByteArray ueberlang("M\xC3\xBCller \xC0\xAF");
        const QByteArray gut("M\xC3\xBCller \xC3\x9F\xE2\x82\xAC");
        QTest::newRow("Dokument Windows-1252") << QByteArray("dokument") << cp1252 << 610101293;
        QTest::newRow("Dokument überlang") << QByteArray("dokument") << ueberlang << 610101293;
        QTest::newRow("Dokument UTF-8") << QByteArray("dokument") << gut << 0;
        QTest::newRow("Datenlieferant Windows-1252") << QByteArray("lieferant") << cp1252 << 610301400;
        QTest::newRow("Datenlieferant UTF-8") << QByteArray("lieferant") << gut << 0;
        QTest::newRow("Fußtext Windows-1252") << QByteArray("fusstext") << cp1252 << 610301400;
        QTest::newRow("Fußtext UTF-8") << QByteArray("fusstext") << gut << 0;
        QTest::newRow("PIN Windows-1252") << QByteArray("pin") << QByteArray("Pin-\xE4") << 610301400;
        QTest::newRow("Proxy-Benutzer Windows-1252") << QByteArray("proxy") << cp1252 << 610301400;
        QTest::newRow("Proxy-Benutzer UTF-8") << QByteArray("proxy") << gut << 0;
        QTest::newRow("Proxy-Benutzer Surrogat") << QByteArray("proxy") << QByteArray("\xED\xA0\x80") << 610301400;
    }
    void utf8()
    {
        QFETCH(QByteArray, aufruf);
        QFETCH(QByteArray, text);
        QFETCH(int, fehler);
        const QByteArray vorher = Log();
        if (aufruf == "dokument" || aufruf == "lieferant") {
            QByteArray dokument = GutesDokument();
            if (aufruf == "dokument")
                dokument.replace("M\xC3\xBCster", text);
            QByteArray ergebnis;
            QCOMPARE(Header(dokument, "700000004", ergebnis, aufruf == "lieferant" ? text.constData() : "Tamrel"),
                     fehler);
            if (fehler == 0) {
                const auto xml = Xml(ergebnis);
                if (aufruf == "lieferant")
                    QCOMPARE(Wert(xml.document_element().child("TransferHeader"), "DatenLieferant").toUtf8(), text);
                else
                    QVERIFY(ergebnis.contains(text));
            }
        } else if (aufruf == "fusstext" || aufruf == "pin") {
            const QByteArray pdfName = QFile::encodeName(Pfad(QStringLiteral("utf8.PDF")));
            const eric_druck_parameter_t druck{
                4, 0, 0, pdfName.constData(), aufruf == "fusstext" ? text.constData() : Fusstext, nullptr, nullptr};
            const Lauf lauf =
                Bearbeite(ERIC_VALIDIERE | ERIC_SENDE | ERIC_DRUCKE, &druck, true, aufruf == "pin" ? text : PIN);
            QCOMPARE(lauf.fehler, fehler);
        } else {
            QCOMPARE(eric.EricEinstellungSetzen("http.proxy_username", text.constData()), fehler);
        }
        if (fehler)
            QVERIFY(Log().mid(vorher.size()).contains(QByteArray("Fehler " + QByteArray::number(fehler))));
    }

    // The combinations of EricBearbeiteVorgang's flags as documented, and what the buffers hold.
    void flags_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("druck");
        QTest::addColumn<bool>("zertifikat");
        QTest::addColumn<int>("fehler");
        QTest::newRow("nur prüfen") << 2u << false << false << 0;
        QTest::newRow("prüfen mit Hinweisen") << 130u << false << false << 0;
        QTest::newRow("prüfen und drucken") << 34u << true << false << 0;
        QTest::newRow("prüfen und senden") << 6u << false << true << 0;
        QTest::newRow("prüfen, senden, drucken") << 38u << true << true << 0;
        QTest::newRow("ohne Freigabedatum") << 256u << false << false << 0;
        QTest::newRow("ohne Freigabedatum und prüfen") << 258u << false << false << 610001218;
        QTest::newRow("ohne Freigabedatum und senden") << 260u << false << true << 610001218;
        QTest::newRow("senden ohne prüfen") << 4u << false << true << 610001218;
        QTest::newRow("nur drucken") << 32u << true << false << 610001218;
        QTest::newRow("unbekanntes Flag") << 2u + 512u << false << false << 610001218;
        QTest::newRow("keine Flags") << 0u << false << false << 610001222;
        QTest::newRow("drucken ohne Druckparameter") << 34u << false << false << 610001222;
        QTest::newRow("senden ohne Zertifikat") << 6u << false << false << 610001206;
        QTest::newRow("Zertifikat ohne Senden") << 2u << false << true << 610001027;
    }
    void flags()
    {
        QFETCH(uint, flags);
        QFETCH(bool, druck);
        QFETCH(bool, zertifikat);
        QFETCH(int, fehler);
        const QString pdf = Pfad(QStringLiteral("flags-%1.PDF").arg(flags));
        QFile::remove(pdf);
        const QByteArray pdfName = QFile::encodeName(pdf);
        const eric_druck_parameter_t parameter{4, 0, 0, pdfName.constData(), Fusstext, nullptr, nullptr};
        const QByteArray vorher = Log();
        const Lauf lauf = Bearbeite(flags, druck ? &parameter : nullptr, zertifikat);
        QCOMPARE(lauf.fehler, fehler);
        QCOMPARE(QFile::exists(pdf), fehler == 0 && (flags & ERIC_DRUCKE));
        const QByteArray log = Log().mid(vorher.size());
        QVERIFY2(log.contains(QByteArray("EricBearbeiteVorgang(UStVA_2024, Flags " + QByteArray::number(flags))),
                 log.constData());
        if (fehler) {
            QVERIFY(log.contains(QByteArray("Fehler " + QByteArray::number(fehler))));
            return;
        }
        const auto antwort = Xml(lauf.rueckgabe);
        QCOMPARE(QString::fromUtf8(antwort.document_element().name()), QStringLiteral("EricBearbeiteVorgang"));
        const bool gesendet = flags & ERIC_SENDE;
        // Only a transmission has a ticket and a server answer.
        QCOMPARE(!Wert(antwort.document_element().child("Transfers").child("Transfer"), "TransferTicket").isEmpty(),
                 gesendet);
        QCOMPARE(lauf.server.isEmpty(), !gesendet);
        if (flags & ERIC_DRUCKE) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(30000));
            const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
            QCOMPARE(inhalt.contains(QStringLiteral("nicht gesendet")), !gesendet);
        }
    }

    // After a rule error the result buffer holds the errors; after a refused header the server answer
    // holds the server's message; a transfer handle outside data retrieval is ignored.
    void puffernachFehler()
    {
        EricTransferHandle transfer = 4711;
        const Lauf gut = Bearbeite(ERIC_VALIDIERE | ERIC_SENDE, nullptr, true, PIN, 3, &transfer);
        QCOMPARE(gut.fehler, 0);
        QCOMPARE(transfer, 4711u);

        QByteArray mitHeader;
        QCOMPARE(Header(Dokument("2024", "9143081508155", "03", "<Kz29>1</Kz29><Kz35>100</Kz35><Kz83>12.00</Kz83>"),
                        "700000004", mitHeader),
                 0);
        Puffer rueckgabe, server;
        QCOMPARE(eric.EricBearbeiteVorgang(mitHeader.constData(), "UStVA_2024", ERIC_VALIDIERE, nullptr, nullptr,
                                           nullptr, rueckgabe, server),
                 610001002);
        QVERIFY(Xml(rueckgabe.text()).document_element().child("FehlerRegelpruefung"));
        QVERIFY(server.text().isEmpty());

        // The server's refusals come in its answer: in the TransferHeader with an empty data part, or in
        // the NutzdatenHeader with the TransferHeader's code 0.
        qputenv("ERICSIM_FEHLER", "EricBearbeiteVorgang=610101210");
        const Lauf abgewiesen = Bearbeite(ERIC_VALIDIERE | ERIC_SENDE, nullptr, true);
        QCOMPARE(abgewiesen.fehler, 610101210);
        const pugi::xml_document antwort = Xml(abgewiesen.server);
        const auto th = antwort.document_element().child("TransferHeader");
        QVERIFY(Wert(th.child("RC").child("Rueckgabe"), "Code") != QStringLiteral("0"));
        QVERIFY(!Wert(th, "TransferTicket").isEmpty());
        QVERIFY(!antwort.document_element().child("DatenTeil").first_child());

        qputenv("ERICSIM_FEHLER", "EricBearbeiteVorgang=610101292");
        const Lauf ndh = Bearbeite(ERIC_VALIDIERE | ERIC_SENDE, nullptr, true);
        qunsetenv("ERICSIM_FEHLER");
        QCOMPARE(ndh.fehler, 610101292);
        const pugi::xml_document ndhAntwort = Xml(ndh.server);
        QCOMPARE(Wert(ndhAntwort.document_element().child("TransferHeader").child("RC").child("Rueckgabe"), "Code"),
                 QStringLiteral("0"));
        const auto block = ndhAntwort.document_element().child("DatenTeil").child("Nutzdatenblock");
        QVERIFY(Wert(block.child("NutzdatenHeader").child("RC").child("Rueckgabe"), "Code") != QStringLiteral("0"));
        QVERIFY(!block.child("Nutzdaten").first_child());
    }

    void version()
    {
        Puffer p;
        QCOMPARE(eric.EricVersion(p), 0);
        const auto xml = Xml(p.text());
        QCOMPARE(QString::fromUtf8(xml.document_element().name()), QStringLiteral("EricVersion"));
        const QString version = Wert(xml.document_element().child("Bibliothek"), "Produktversion");
        QVERIFY2(version.section(QLatin1Char(','), 0, 0).toInt() >= 42, qPrintable(version));
    }

    // The simulated release (ERICSIM_VERSION) decides which years can be checked and where the plug-ins
    // are: 41 and 42 up to UStVA_2025, 43 also UStVA_2026; 41 in "plugins2", 42 and 43 in "plugins".
    void releases_data()
    {
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QByteArray>("jahr");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("produktversion");
        QTest::newRow("43 mit 2026") << QByteArray("43") << u"plugins"_s << QByteArray("2026") << 0 << u"43,"_s;
        QTest::newRow("Vorgabe ist 43") << QByteArray() << u"plugins"_s << QByteArray("2026") << 0 << u"43,"_s;
        QTest::newRow("42 ohne 2026") << QByteArray("42") << u"plugins"_s << QByteArray("2026") << 610001042
                                      << u"42, 4"_s;
        QTest::newRow("42 mit 2025") << QByteArray("42") << u"plugins"_s << QByteArray("2025") << 0 << u"42, 4"_s;
        QTest::newRow("41 mit 2024") << QByteArray("41") << u"plugins2"_s << QByteArray("2024") << 0 << u"41,"_s;
        QTest::newRow("41 ohne 2026") << QByteArray("41") << u"plugins2"_s << QByteArray("2026") << 610001042
                                      << u"41,"_s;
        QTest::newRow("43 mit altem Ordner")
            << QByteArray("43") << u"plugins2"_s << QByteArray("2024") << 610001042 << u"43,"_s;
        QTest::newRow("41 mit neuem Ordner")
            << QByteArray("41") << u"plugins"_s << QByteArray("2024") << 610001042 << u"41,"_s;
        QTest::newRow("kein Jahr 2027") << QByteArray("43") << u"plugins"_s << QByteArray("2027") << 610001042
                                        << u"43,"_s;
    }
    void releases()
    {
        QFETCH(QByteArray, release);
        QFETCH(QString, ordner);
        QFETCH(QByteArray, jahr);
        QFETCH(int, fehler);
        QFETCH(QString, produktversion);
        eric.EricBeende();
        if (!release.isEmpty())
            qputenv("ERICSIM_VERSION", release);
        QVERIFY(QDir().mkpath(Pfad(ordner)));
        const QByteArray plugins = QFile::encodeName(Pfad(ordner));
        const int32_t start = eric.EricInitialisiere(plugins.constData(), m_log.constData());
        qunsetenv("ERICSIM_VERSION");
        QCOMPARE(start, 0);
        Puffer version;
        QCOMPARE(eric.EricVersion(version), 0);
        QVERIFY(Wert(Xml(version.text()).document_element().child("Bibliothek"), "Produktversion")
                    .startsWith(produktversion));

        QByteArray mitHeader;
        QCOMPARE(Header(Dokument(jahr, "9181081508155", "03", "<Kz81>10000</Kz81><Kz83>1900.00</Kz83>"), "700000004",
                        mitHeader),
                 0);
        Puffer rueckgabe, server;
        const QByteArray datenart = "UStVA_" + jahr;
        const QByteArray vorher = Log();
        QCOMPARE(eric.EricBearbeiteVorgang(mitHeader.constData(), datenart.constData(), ERIC_VALIDIERE, nullptr,
                                           nullptr, nullptr, rueckgabe, server),
                 fehler);
        if (fehler)
            QVERIFY(Log().mid(vorher.size()).contains("Fehler 610001042"));
    }

    void unbekanntesRelease()
    {
        eric.EricBeende();
        qputenv("ERICSIM_VERSION", "40");
        const int32_t start = eric.EricInitialisiere(m_plugins.constData(), m_log.constData());
        qunsetenv("ERICSIM_VERSION");
        QCOMPARE(start, 610001083);
        QVERIFY(Log().contains("ERICSIM_VERSION"));
        QCOMPARE(eric.EricInitialisiere(m_plugins.constData(), m_log.constData()), 0);
    }

    // The header call refuses what the transfer header's schema refuses, as a document that fails its
    // validation; arguments it must not be NULL give 610001526.
    void headerSchema_data()
    {
        QTest::addColumn<QByteArray>("hersteller");
        QTest::addColumn<QByteArray>("vorgang");
        QTest::addColumn<QByteArray>("version"); // "NULL": none
        QTest::addColumn<QByteArray>("lieferant");
        QTest::addColumn<int>("fehler");
        const QByteArray v42(42, 'v'), v43(43, 'v');
        QTest::newRow("gut") << QByteArray("58213") << QByteArray("send-Auth") << QByteArray("V1") << QByteArray("L")
                             << 0;
        QTest::newRow("ohne VersionClient")
            << QByteArray("58213") << QByteArray("send-Auth") << QByteArray("NULL") << QByteArray("L") << 0;
        QTest::newRow("VersionClient 42")
            << QByteArray("58213") << QByteArray("send-Auth") << v42 << QByteArray("L") << 0;
        QTest::newRow("VersionClient 43")
            << QByteArray("58213") << QByteArray("send-Auth") << v43 << QByteArray("L") << 610301200;
        QTest::newRow("VersionClient leer")
            << QByteArray("58213") << QByteArray("send-Auth") << QByteArray("") << QByteArray("L") << 610301200;
        QTest::newRow("HerstellerID vierstellig")
            << QByteArray("5821") << QByteArray("send-Auth") << QByteArray("V1") << QByteArray("L") << 610301200;
        QTest::newRow("HerstellerID Buchstabe")
            << QByteArray("5821x") << QByteArray("send-Auth") << QByteArray("V1") << QByteArray("L") << 610301200;
        QTest::newRow("Vorgang unbekannt")
            << QByteArray("58213") << QByteArray("send-Sig") << QByteArray("V1") << QByteArray("L") << 610301200;
        QTest::newRow("send-NoSig") << QByteArray("58213") << QByteArray("send-NoSig") << QByteArray("V1")
                                    << QByteArray("L") << 0;
        QTest::newRow("Datenlieferant leer")
            << QByteArray("58213") << QByteArray("send-Auth") << QByteArray("V1") << QByteArray("") << 0;
        QTest::newRow("Datenlieferant NULL")
            << QByteArray("58213") << QByteArray("send-Auth") << QByteArray("V1") << QByteArray("NULL") << 610001526;
        QTest::newRow("HerstellerID NULL")
            << QByteArray("NULL") << QByteArray("send-Auth") << QByteArray("V1") << QByteArray("L") << 610001526;
        QTest::newRow("Vorgang NULL") << QByteArray("58213") << QByteArray("NULL") << QByteArray("V1")
                                      << QByteArray("L") << 610001526;
    }
    void headerSchema()
    {
        QFETCH(QByteArray, hersteller);
        QFETCH(QByteArray, vorgang);
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, lieferant);
        QFETCH(int, fehler);
        const auto arg = [](const QByteArray& a) { return a == "NULL" ? nullptr : a.constData(); };
        const QByteArray vorher = Log();
        Puffer p;
        QCOMPARE(eric.EricCreateTH(GutesDokument().constData(), "ElsterAnmeldung", "UStVA", arg(vorgang), "700000004",
                                   arg(hersteller), arg(lieferant), arg(version), nullptr, p),
                 fehler);
        // Each refusal stands in ERiC's log with its number.
        if (fehler)
            QVERIFY(Log().mid(vorher.size()).contains(QByteArray("Fehler " + QByteArray::number(fehler))));
    }

    // The footer may have ERIC_MAX_LAENGE_FUSSTEXT (30) characters, umlauts counting one each.
    void fusstext_data()
    {
        QTest::addColumn<QByteArray>("fusstext");
        QTest::addColumn<int>("fehler");
        QTest::newRow("29") << QByteArray(29, 'x') << 0;
        QTest::newRow("30") << QByteArray(30, 'x') << 0;
        QTest::newRow("31") << QByteArray(31, 'x') << 610501012;
        QTest::newRow("30 mit Umlauten") << QByteArray(26, 'x').append("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F") << 0;
        QTest::newRow("keiner") << QByteArray() << 0;
    }
    void fusstext()
    {
        QFETCH(QByteArray, fusstext);
        QFETCH(int, fehler);
        const QString pdf = Pfad(QStringLiteral("fuss-%1.PDF").arg(QString::fromLatin1(QTest::currentDataTag())));
        QFile::remove(pdf);
        const QByteArray pdfName = QFile::encodeName(pdf);
        const eric_druck_parameter_t druck{
            4, 0, 0, pdfName.constData(), fusstext.isNull() ? nullptr : fusstext.constData(), nullptr, nullptr};
        const QByteArray vorher = Log();
        const int32_t ergebnis = Bearbeite(ERIC_VALIDIERE | ERIC_SENDE | ERIC_DRUCKE, &druck, true).fehler;
        QVERIFY2(ergebnis == fehler, Log().mid(vorher.size()).constData());
        QCOMPARE(QFile::exists(pdf), fehler == 0);
        if (fehler)
            QVERIFY(Log().mid(vorher.size()).contains("Fehler 610501012"));
    }

    // NULL where the reference forbids it: 610001526.
    void nullParameter()
    {
        Puffer p, q, r, s;
        QCOMPARE(eric.EricHoleFinanzaemter(nullptr, p), 610001526);
        QCOMPARE(eric.EricHoleFinanzamtsdaten(nullptr, p), 610001526);
        QCOMPARE(eric.EricHoleFinanzamtLandNummern(nullptr), 610001526);
        QCOMPARE(eric.EricHoleFehlerText(610001034, nullptr), 610001526);
        QCOMPARE(eric.EricVersion(nullptr), 610001526);
        QCOMPARE(eric.EricBearbeiteVorgang(nullptr, "UStVA_2024", 2, nullptr, nullptr, nullptr, p, q), 610001526);
        QCOMPARE(eric.EricBearbeiteVorgang(GutesDokument().constData(), nullptr, 2, nullptr, nullptr, nullptr, p, q),
                 610001526);
        QCOMPARE(eric.EricCreateTH(nullptr, "ElsterAnmeldung", "UStVA", "send-Auth", nullptr, "58213", "L", nullptr,
                                   nullptr, p),
                 610001526);
        QCOMPARE(eric.EricGetPublicKey(nullptr, p), 610001526);
        QCOMPARE(eric.EricGetHandleToCertificate(nullptr, nullptr, "x.pfx"), 610001526);
        EricZertifikatHandle handle = 0;
        QCOMPARE(eric.EricGetHandleToCertificate(&handle, nullptr, nullptr), 610001526);
        QCOMPARE(eric.EricEinstellungSetzen("http.proxy_host", nullptr), 610001526);
        QCOMPARE(eric.EricGetErrormessagesFromXMLAnswer(nullptr, p, q, r, s), 610001526);
        QCOMPARE(eric.EricGetErrormessagesFromXMLAnswer("<Elster/>", p, nullptr, r, s), 610001526);
        QCOMPARE(eric.EricGetErrormessagesFromXMLAnswer("kein XML", p, q, r, s), 610301006);
        // A test office's data: none, as the reference says; a number that is no whole number: 610001002.
        QCOMPARE(eric.EricHoleFinanzamtsdaten("9198", p), 610001008);
        QCOMPARE(eric.EricHoleFinanzamtsdaten("91a1", p), 610001002);
    }

    void einstellungen_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<int>("setzen");
        QTest::addColumn<int>("zuruecksetzen");
        QTest::newRow("host") << QByteArray("http.proxy_host") << QByteArray("proxy.firma.example") << 0 << 0;
        QTest::newRow("port") << QByteArray("http.proxy_port") << QByteArray("8080") << 0 << 0;
        QTest::newRow("port 65535") << QByteArray("http.proxy_port") << QByteArray("65535") << 0 << 0;
        QTest::newRow("port zu groß") << QByteArray("http.proxy_port") << QByteArray("65536") << 610001861 << 0;
        QTest::newRow("port keine Zahl") << QByteArray("http.proxy_port") << QByteArray("80a") << 610001861 << 0;
        QTest::newRow("benutzer") << QByteArray("http.proxy_username") << QByteArray("eva") << 0 << 0;
        QTest::newRow("passwort") << QByteArray("http.proxy_password") << QByteArray("Geheim-0815") << 0 << 0;
        QTest::newRow("auth") << QByteArray("http.proxy_auth") << QByteArray("basic ") << 0 << 0;
        QTest::newRow("unbekannt") << QByteArray("http.proxy_typ") << QByteArray("x") << 610001860 << 610001860;
    }
    void einstellungen()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, wert);
        QFETCH(int, setzen);
        QFETCH(int, zuruecksetzen);
        QCOMPARE(eric.EricEinstellungSetzen(name.constData(), wert.constData()), setzen);
        QCOMPARE(eric.EricEinstellungZuruecksetzen(name.constData()), zuruecksetzen);
    }

    void fehlerInjektion()
    {
        qputenv("ERICSIM_FEHLER", "EricHoleFinanzaemter=610101278, EricBearbeiteVorgang=610101210");
        Puffer p;
        QCOMPARE(eric.EricHoleFinanzaemter("28", p), 610101278);
        QCOMPARE(eric.EricHoleFinanzamtLandNummern(p), 0);
        const QString pdf = Pfad(QStringLiteral("injiziert.PDF"));
        const QByteArray pdfName = QFile::encodeName(pdf);
        const eric_druck_parameter_t druck{4, 0, 0, pdfName.constData(), Fusstext, nullptr, nullptr};
        // The server refuses after ERiC's own checks: no protocol, ERiC's text in the result buffer, the
        // server's code and text in its answer.
        const Lauf lauf = Bearbeite(38, &druck, true);
        QCOMPARE(lauf.fehler, 610101210);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(lauf.rueckgabe, Fehlertext(610101210));
        const auto xml = Xml(lauf.server);
        const auto rc = xml.document_element().child("TransferHeader").child("RC").child("Rueckgabe");
        QVERIFY(!Wert(rc, "Code").isEmpty() && Wert(rc, "Code") != QStringLiteral("0"));
        QVERIFY(Wert(rc, "Text").startsWith(QStringLiteral("Simulation")));

        qputenv("ERICSIM_FEHLER", "EricHoleFehlerText=610001001");
        QVERIFY(Fehlertext(0).isEmpty());
        qunsetenv("ERICSIM_FEHLER");
        QCOMPARE(eric.EricHoleFinanzaemter("28", p), 0);
    }

    void protokoll()
    {
        const QByteArray pfx = QFile::encodeName(Pfad(QStringLiteral("gueltig.pfx")));
        EricZertifikatHandle handle = 0;
        QCOMPARE(eric.EricGetHandleToCertificate(&handle, nullptr, pfx.constData()), 0);
        Puffer p;
        QCOMPARE(eric.EricHoleZertifikatEigenschaften(handle, PIN.constData(), p), 0);
        QCOMPARE(eric.EricCloseHandleToCertificate(handle), 0);
        QCOMPARE(eric.EricEinstellungSetzen("http.proxy_password", "Geheim-0815"), 0);
        QCOMPARE(eric.EricBeende(), 0);
        const QByteArray vorher = Log();
        QCOMPARE(eric.EricInitialisiere(m_plugins.constData(), m_log.constData()), 0);
        const QByteArray log = Log();

        QVERIFY(log.startsWith(vorher));
        QVERIFY(log.size() > vorher.size());
        QVERIFY(log.contains("EricHoleZertifikatEigenschaften"));
        QVERIFY(!log.contains(PIN));
        QVERIFY(!log.contains("Geheim-0815"));
        const QRegularExpression zeile(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  \\S"));
        for (const QByteArray& z : log.split('\n'))
            if (!z.isEmpty())
                QVERIFY2(zeile.match(QString::fromUtf8(z)).hasMatch(), z.constData());
    }
};

QTEST_GUILESS_MAIN(TestEricSim)
#include "test_ericsim.moc"
