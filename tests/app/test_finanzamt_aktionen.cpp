// The window's actions on the tax office pages and the certificate check, on the settings snapshot,
// against the fake ERiC table: which calls they make, what they fill in, what they log and show.

#include "app/FinanzamtAktionen.h"
#include "eric/Texte.h"
#include "support/EricUmfeld.h"

using namespace Qt::StringLiterals;
using namespace EricTest;
using Aufrufe = QList<DialogeSkript::Aufruf>;
using Zeilen = QList<QByteArray>;

class TestFinanzamtAktionen : public QObject {
    Q_OBJECT

private slots:
    void laenderliste();
    void finanzamtsliste_data();
    void finanzamtsliste();
    void finanzamtslisteOhneLand();
    void oeffnungszeiten_data();
    void oeffnungszeiten();
    void getFinanzamtAction_data();
    void getFinanzamtAction();
    void kontoinhaber();
    void steuernummer_data();
    void steuernummer();
    void steuernummerOhneAuswahl_data();
    void steuernummerOhneAuswahl();
    void zertifikatUrteil_data();
    void zertifikatOhneGespeichertePin();
    void zertifikatUrteil();
};

void TestFinanzamtAktionen::laenderliste()
{
    Umfeld u;
    u.Antwort("EricHoleFinanzamtLandNummern", 0, R"(<?xml version="1.0" encoding="UTF-8"?>
<FinanzamtLandNummern>
  <FinanzamtLand><FinanzamtLandNummer>28</FinanzamtLandNummer><Name>Baden-Württemberg</Name></FinanzamtLand>
  <Land><FinanzamtLandNummer>9</FinanzamtLandNummer><Name>Bayern</Name></Land>
  <FinanzamtLand><Name>Ohne Nummer</Name></FinanzamtLand>
  <FinanzamtLand><FinanzamtLandNummer>X1</FinanzamtLandNummer><Name>Keine Zahl</Name></FinanzamtLand>
  <FinanzamtLand><FinanzamtLandNummer>11</FinanzamtLandNummer></FinanzamtLand>
</FinanzamtLandNummern>)");
    Felder felder;
    felder.FALandListe = {{u"alt"_s, 1}};
    felder.FALandIndex = 0;

    QCOMPARE(GetLaenderAction(u.adapter, felder), 0);
    QCOMPARE(felder.FALandListe,
             (QList<Verzeichniseintrag>{{u"Baden-Württemberg"_s, 28},
                                        {u"Bayern"_s, 9},
                                        {u"Ohne Nummer"_s, 0},
                                        {u"Keine Zahl"_s, 0},
                                        {QString(), 11}}));
    QCOMPARE(felder.FALandIndex, -1);
    QCOMPARE(
        u.Log(),
        (QStringList{u.S(u"Ermittle Länderliste über ERiC"_s), u.S(u"Ermittlung der Länderliste abgeschlossen"_s)}));
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
    PRUEFE_AUFGERAEUMT(u);
}

void TestFinanzamtAktionen::finanzamtsliste_data()
{
    QTest::addColumn<QByteArray>("antwort");
    QTest::addColumn<QList<Verzeichniseintrag>>("erwartet");
    QTest::newRow("zwei Ämter") << QByteArray(
        "<Finanzaemter><Finanzamt><BuFaNummer>9181</BuFaNummer><Name>München</Name>"
        "</Finanzamt><Amt><BuFaNummer>9143</BuFaNummer><Name>Ingolstadt</Name>"
        "</Amt></Finanzaemter>") << QList<Verzeichniseintrag>{{u"München"_s, 9181}, {u"Ingolstadt"_s, 9143}};
    QTest::newRow("leer") << QByteArray("<Finanzaemter/>") << QList<Verzeichniseintrag>{};
    QTest::newRow("kein XML") << QByteArray("Finanzamt München") << QList<Verzeichniseintrag>{};
}

void TestFinanzamtAktionen::finanzamtsliste()
{
    QFETCH(QByteArray, antwort);
    QFETCH(QList<Verzeichniseintrag>, erwartet);
    Umfeld u;
    u.Antwort("EricHoleFinanzaemter", 0, antwort);
    Felder felder;
    felder.FALandListe = {{u"Berlin"_s, 11}, {u"Bayern"_s, 9}};
    felder.FALandIndex = 1;
    felder.FAFinanzamtListe = {{u"alt"_s, 1}};
    felder.FAFinanzamtIndex = 0;
    felder.FAStrasseEdit = u"Bleibt"_s;

    QCOMPARE(GetAemterAction(u.adapter, felder), 0);
    QCOMPARE(u.fake.AufrufeVon("EricHoleFinanzaemter").value(0).Argumente.value(0), QByteArray("9"));
    QCOMPARE(felder.FAFinanzamtListe, erwartet);
    QCOMPARE(felder.FAFinanzamtIndex, -1);
    QCOMPARE(felder.FAStrasseEdit, u"Bleibt"_s); // the office page keeps its contents until an office is chosen
    QCOMPARE(u.Log(),
             (QStringList{u.S(u"Erstelle Liste der Finanzämter für : [9] - Bayern"_s),
                          u.S(u"Erstellen der Finanzämterliste abgeschlossen. Gefunden :"_s
                              + QString::number(erwartet.size()))}));
    QCOMPARE(u.dialoge.Aufrufe, Aufrufe());
    PRUEFE_AUFGERAEUMT(u);
}

void TestFinanzamtAktionen::finanzamtslisteOhneLand()
{
    Umfeld u;
    Felder felder;
    felder.FALandListe = {{u"Bayern"_s, 9}};
    felder.FAFinanzamtListe = {{u"alt"_s, 1}};
    felder.FAFinanzamtIndex = 0;

    QCOMPARE(GetAemterAction(u.adapter, felder), -1);
    QVERIFY(felder.FAFinanzamtListe.isEmpty());
    QCOMPARE(felder.FAFinanzamtIndex, -1);
    QCOMPARE(u.Log(), QStringList{u.S(u"Erstelle Liste der Finanzämter : Kein Land ausgewählt."_s)});
    QVERIFY(u.fake.Aufrufe.isEmpty());
    QCOMPARE(u.fake.PufferErzeugt, 0);
}

void TestFinanzamtAktionen::oeffnungszeiten_data()
{
    QTest::addColumn<QByteArrayList>("werte");
    QTest::addColumn<QString>("memo");
    QTest::newRow("drei Einträge") << QByteArrayList{"Mo 8-12", "Di 8-12", "Mi 8-12"} << u"Mo 8-12\nDi 8-12\nMi 8-12"_s;
    QTest::newRow("Semikolon teilt") << QByteArrayList{"Mo 8-12;Do 14-18"} << u"Mo 8-12\nDo 14-18"_s;
    QTest::newRow("Umbruch im Wert bleibt")
        << QByteArrayList{"Mo 8-12\nnach Vereinbarung;Fr 8-12"} << u"Mo 8-12\nnach Vereinbarung\nFr 8-12"_s;
    QTest::newRow("keine") << QByteArrayList{} << QString();
}

void TestFinanzamtAktionen::oeffnungszeiten()
{
    QFETCH(QByteArrayList, werte);
    QFETCH(QString, memo);
    Umfeld u;
    QByteArray antwort = "<A><Finanzamtsdaten><OeffnungszeitListe>";
    for (const QByteArray& wert : werte)
        antwort += "<Oeffnungszeit>" + wert + "</Oeffnungszeit>";
    u.Antwort("EricHoleFinanzamtsdaten", 0, antwort + "</OeffnungszeitListe></Finanzamtsdaten></A>");
    tFinanzamtsdatenstruktur daten;
    QCOMPARE(u.adapter.HoleFinanzamtsdaten(u"9181"_s, daten), 0);

    Felder felder;
    SchreibeFinanzamtsdaten(daten, felder);
    QCOMPARE(felder.FAOeffnungszeitenEdit, memo);
}

// The holder of the first account, as the answer names it, is the recipient of a transfer.
void TestFinanzamtAktionen::kontoinhaber()
{
    Umfeld u;
    u.Antwort("EricHoleFinanzamtsdaten", 0,
              "<A><Finanzamtsdaten><BankverbindungListe><Bankverbindung><IBAN>DE89370400440532013000</IBAN>"
              "<BIC>MARKDEF1700</BIC><Kontoinhaber>Freistaat Bayern</Kontoinhaber></Bankverbindung>"
              "<Bankverbindung><IBAN>DE02</IBAN><Kontoinhaber>Stadtkasse</Kontoinhaber></Bankverbindung>"
              "</BankverbindungListe></Finanzamtsdaten></A>");
    tFinanzamtsdatenstruktur daten;
    QCOMPARE(u.adapter.HoleFinanzamtsdaten(u"9181"_s, daten), 0);
    QCOMPARE(daten.Kontoinhaber_oertlich, u"Stadtkasse"_s);
    Felder felder;
    SchreibeFinanzamtsdaten(daten, felder);
    QCOMPARE(felder.FAKontoinhaberEdit, u"Freistaat Bayern"_s);
    QCOMPARE(felder.FAIBANEdit, u"DE89370400440532013000"_s);
}

void TestFinanzamtAktionen::getFinanzamtAction_data()
{
    QTest::addColumn<bool>("gewaehlt");
    QTest::newRow("Amt gewählt") << true;
    QTest::newRow("kein Amt") << false;
}

void TestFinanzamtAktionen::getFinanzamtAction()
{
    QFETCH(bool, gewaehlt);
    Umfeld u;
    u.Antwort("EricHoleFinanzamtsdaten", 0, Amtsdaten);
    Felder felder;
    felder.FAFinanzamtListe = {{u"Finanzamt Ingolstadt"_s, 9143}, {u"Finanzamt München"_s, 9181}};
    felder.FAFinanzamtIndex = gewaehlt ? 1 : -1;
    // Fields ERiC never fills are emptied all the same.
    felder.FAErgaenzungEdit = felder.FAKontoinhaberEdit = felder.FABLZEdit = felder.FAKontoEdit = u"alt"_s;
    felder.FAFinanzamtEdit = felder.FAStrasseEdit = u"alt"_s;

    QCOMPARE(GetFinanzamtAction(u.adapter, felder), 0);
    const QStringList leer{QString(), QString(), QString(), QString()};
    QCOMPARE((QStringList{felder.FAErgaenzungEdit, felder.FAKontoinhaberEdit, felder.FABLZEdit, felder.FAKontoEdit}),
             leer);
    QCOMPARE(felder.FAStrasseEdit, QString());
    if (gewaehlt) {
        QCOMPARE(u.fake.Aufrufe.value(0).Argumente.value(0), QByteArray("9181"));
        QCOMPARE((QStringList{felder.FAFinanzamtEdit, felder.FAPLZEdit, felder.FAOrtEdit, felder.FATelefonEdit,
                              felder.FAFaxEdit, felder.FAEMailEdit, felder.FAURLEdit, felder.FABankbezeichnungEdit,
                              felder.FABICEdit, felder.FAIBANEdit, felder.FAOeffnungszeitenEdit}),
                 (QStringList{u"Finanzamt München"_s, u"80335"_s, u"München"_s, u"089 3"_s, u"089 2"_s,
                              u"poststelle@example.org"_s, u"https://example.org"_s, u"Bundesbank"_s, u"MARKDEF1700"_s,
                              u"DE01"_s, u"Mo-Fr 8-12\nDo 14-18\nFr 13-15"_s}));
        QCOMPARE(u.Log(),
                 (QStringList{u.S(u"Lade Finanzamtdaten für [9181] - Finanzamt München"_s),
                              u.S(u"Ermittlung der Finanzamtsdaten abgeschlossen"_s),
                              u.S(u"Finanzamtdaten laden beendet"_s)}));
    } else {
        QVERIFY(u.fake.Aufrufe.isEmpty());
        QCOMPARE(felder.FAFinanzamtEdit, QString());
        QCOMPARE(u.Log(), (QStringList{u.S(u"Lade Finanzamtdaten"_s), u.S(u"Finanzamtdaten laden beendet"_s)}));
    }
    PRUEFE_AUFGERAEUMT(u);
}

void TestFinanzamtAktionen::steuernummer_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QByteArray>("antwort");
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<Aufrufe>("boxen");
    const Umfeld u;
    QTest::newRow("berechnet") << 0 << QByteArray("9181081508155") << u"9181081508155"_s
                               << QStringList{u.S(u"Berechne Elster-Steuernummer"_s),
                                              u.S(u"Berechnung der Steuernummer erfolgreich"_s)}
                               << Aufrufe{};
    // The message line holds LF CR, which the log writes as two line breaks.
    QTest::newRow("abgelehnt") << 610001034 << QByteArray("9181") << QString()
                               << QStringList{u.S(u"Berechne Elster-Steuernummer"_s),
                                              u.S(u"Ermittle Fehlertext anhand ID:610001034"_s),
                                              u.S(u"Fehler beim Ermitteln der Steuernummer. ID : 610001034"_s,
                                                  LogFehler),
                                              u.S(Blanks15 + u"Meldung  : "_s),
                                              QString(),
                                              u.K(u"Ungültige Steuernummer."_s)}
                               << Aufrufe{{u"Fehler"_s,
                                           u"Fehler beim Ermitteln der Steuernummer. ID : 610001034\n\r"
                                           u"Ungültige Steuernummer."_s}};
}

void TestFinanzamtAktionen::steuernummer()
{
    QFETCH(int, fehler);
    QFETCH(QByteArray, antwort);
    QFETCH(QString, ergebnis);
    QFETCH(QStringList, log);
    QFETCH(Aufrufe, boxen);
    Umfeld u;
    u.Antwort("EricMakeElsterStnr", fehler, antwort);
    u.Antwort("EricHoleFehlerText:610001034", 0, "Ungültige Steuernummer.");
    Felder felder;
    felder.FALandListe = {{u"Berlin"_s, 11}, {u"Bayern"_s, 9}};
    felder.FALandIndex = 1;
    felder.FAFinanzamtListe = {{u"Finanzamt München"_s, 9181}};
    felder.FAFinanzamtIndex = 0;
    felder.FASteuernummerEdit = u"181/815/08155"_s;
    felder.FAElsterSteuernummerEdit = u"alt"_s;

    QCOMPARE(FASteuernummerEditClickBtn(u.adapter, felder), fehler);
    QCOMPARE(felder.FAElsterSteuernummerEdit, ergebnis);
    QCOMPARE(u.fake.AufrufeVon("EricMakeElsterStnr").value(0).Argumente.mid(0, 3),
             Zeilen({"181/815/08155", "9", "9181"}));
    QCOMPARE(u.Log(), log);
    QCOMPARE(u.dialoge.Aufrufe, boxen);
    PRUEFE_AUFGERAEUMT(u);
}

void TestFinanzamtAktionen::steuernummerOhneAuswahl_data()
{
    QTest::addColumn<int>("land");
    QTest::addColumn<int>("amt");
    QTest::newRow("nichts gewählt") << -1 << -1;
    QTest::newRow("nur Land") << 0 << -1;
    QTest::newRow("nur Amt") << -1 << 0;
}

void TestFinanzamtAktionen::steuernummerOhneAuswahl()
{
    QFETCH(int, land);
    QFETCH(int, amt);
    Umfeld u;
    Felder felder;
    felder.FALandListe = {{u"Bayern"_s, 9}};
    felder.FALandIndex = land;
    felder.FAFinanzamtListe = {{u"Finanzamt München"_s, 9181}};
    felder.FAFinanzamtIndex = amt;
    felder.FASteuernummerEdit = u"181/815/08155"_s;
    felder.FAElsterSteuernummerEdit = u"9181081508155"_s;

    QVERIFY(FASteuernummerEditClickBtn(u.adapter, felder) != 0);
    QCOMPARE(u.dialoge.Aufrufe, (Aufrufe{{u"Fehler"_s, u"Bitte wählen Sie zuerst Land und Finanzamt aus."_s}}));
    QVERIFY(u.fake.Aufrufe.isEmpty());
    QCOMPARE(u.fake.PufferErzeugt, 0);
    QCOMPARE(felder.FAElsterSteuernummerEdit, u"9181081508155"_s);
}

void TestFinanzamtAktionen::zertifikatUrteil_data()
{
    QTest::addColumn<QDateTime>("jetzt");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QByteArray>("antwort");
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("text");
    // "GueltigBis" is the moment from which the certificate is no longer valid (the schema's type).
    const QByteArray gelesen = Zertifikatsantwort("20130115093000Z", "20160114120000Z");
    const QString daten = u"\r\nAusgestellt am : 15.01.2013\r\nGültig bis : 14.01.2016\r\n"_s;
    QTest::newRow("Tag davor") << QDateTime(QDate(2016, 1, 13), QTime(12, 0), Qt::UTC) << 0 << gelesen << u"Hinweis"_s
                               << u"Zertifikat ist gültig"_s + daten;
    QTest::newRow("eine Sekunde davor") << QDateTime(QDate(2016, 1, 14), QTime(11, 59, 59), Qt::UTC) << 0 << gelesen
                                        << u"Hinweis"_s << u"Zertifikat ist gültig"_s + daten;
    QTest::newRow("genau dann") << QDateTime(QDate(2016, 1, 14), QTime(12, 0), Qt::UTC) << 0 << gelesen << u"Warnung"_s
                                << u"Zertifikat ist abgelaufen"_s + daten;
    QTest::newRow("Tag danach") << QDateTime(QDate(2016, 1, 15), QTime(0, 0), Qt::UTC) << 0 << gelesen << u"Warnung"_s
                                << u"Zertifikat ist abgelaufen"_s + daten;
    // The UTC form of the reference's example: 17 August 2023, 15:21:16 UTC.
    const QByteArray utc = Zertifikatsantwort("220817152116Z", "230817152116Z");
    const QString utcDaten = u"\r\nAusgestellt am : 17.08.2022\r\nGültig bis : 17.08.2023\r\n"_s;
    QTest::newRow("UTC-Form gültig") << QDateTime(QDate(2023, 8, 17), QTime(15, 21, 15), Qt::UTC) << 0 << utc
                                     << u"Hinweis"_s << u"Zertifikat ist gültig"_s + utcDaten;
    QTest::newRow("UTC-Form abgelaufen") << QDateTime(QDate(2023, 8, 17), QTime(15, 21, 16), Qt::UTC) << 0 << utc
                                         << u"Warnung"_s << u"Zertifikat ist abgelaufen"_s + utcDaten;
    QTest::newRow("PIN mit Umlaut") << QDateTime(QDate(2014, 1, 1), QTime(0, 0)) << 610201211 << gelesen << u"Fehler"_s
                                    << u"Zertifikat ist nicht gültig [610201211]\r\n"_s + TexteEric::PinNichtAscii;
    QTest::newRow("ohne Datum") << QDateTime(QDate(2014, 1, 1), QTime(0, 0)) << 0 << QByteArray("<E/>") << u"Warnung"_s
                                << u"Zertifikat ist abgelaufen\r\n"_s;
    QTest::newRow("falsche PIN") << QDateTime(QDate(2014, 1, 1), QTime(0, 0)) << 610201106
                                 << QByteArray("eSigner: Falsche PIN.") << u"Fehler"_s
                                 << TexteEric::PinFalschNichtGeprueft + u"610201106]\r\neSigner: Falsche PIN."_s;
}

void TestFinanzamtAktionen::zertifikatUrteil()
{
    QFETCH(QDateTime, jetzt);
    QFETCH(int, fehler);
    QFETCH(QByteArray, antwort);
    QFETCH(QString, art);
    QFETCH(QString, text);
    Umfeld u;
    u.jetzt = jetzt;
    u.Antwort("EricHoleZertifikatEigenschaften", fehler, antwort);
    Felder felder;
    felder.AuthFileFNEdit = u"/daten/zertifikat.pfx"_s;
    // A PIN outside ASCII is refused before ERiC sees it.
    const bool umlaut = fehler == 610201211;
    felder.AuthPasswordEdit = umlaut ? u"geheimä"_s : u"geheim"_s;

    const Zertifikatspruefung pruefung = CheckZertifikatAction(u.adapter, felder, u.dialoge);
    QCOMPARE(pruefung.Text, text);
    QCOMPARE(pruefung.Fehler, fehler);
    QCOMPARE(u.dialoge.Aufrufe, (Aufrufe{{art, text}}));
    if (umlaut) {
        QVERIFY(u.fake.Aufrufe.isEmpty());
    } else {
        QCOMPARE(u.fake.AufrufeVon("EricGetHandleToCertificate").value(0).Argumente.value(0),
                 QFile::encodeName(Nativ(u"/daten/zertifikat.pfx"_s)));
        QCOMPARE(u.fake.AufrufeVon("EricHoleZertifikatEigenschaften").value(0).Argumente.value(1),
                 QByteArray("geheim"));
    }

    // The verdict is also the status line; its further lines follow as continuation lines.
    QStringList log{u.S(u"Prüfe Zertifikat \"/daten/zertifikat.pfx\""_s)};
    const QStringList zeilen = text.split(u"\r\n"_s);
    // Only a valid certificate is logged as a success.
    log << u.S(zeilen.first(), art == u"Hinweis"_s ? LogOk : LogFehler);
    for (const QString& zeile : zeilen.mid(1))
        log << (zeile.isEmpty() ? QString() : u.K(zeile));
    QCOMPARE(u.Log(), log);
    PRUEFE_AUFGERAEUMT(u);
}

// With an empty password field the check asks for the PIN instead of failing on the missing one; a
// cancelled prompt checks nothing.
void TestFinanzamtAktionen::zertifikatOhneGespeichertePin()
{
    for (const bool bestaetigt : {true, false}) {
        Umfeld u;
        u.jetzt = QDateTime(QDate(2014, 1, 1), QTime(0, 0));
        u.Antwort("EricHoleZertifikatEigenschaften", 0, Zertifikatsantwort("20130115093000Z", "20160114235959Z"));
        u.dialoge.PasswortAntworten.enqueue({bestaetigt ? 1 : 2, u"geheim"_s});
        Felder felder;
        felder.AuthFileFNEdit = u"/daten/zertifikat.pfx"_s;
        felder.AuthPasswordEdit = u"  "_s;
        const Zertifikatspruefung pruefung = CheckZertifikatAction(u.adapter, felder, u.dialoge);
        QCOMPARE(u.dialoge.Aufrufe.value(0).Art, u"Passwort"_s);
        if (bestaetigt) {
            QCOMPARE(pruefung.Ergebnis, Zertifikatspruefung::Urteil::Gueltig);
            QCOMPARE(u.fake.AufrufeVon("EricHoleZertifikatEigenschaften").value(0).Argumente.value(1),
                     QByteArray("geheim"));
            QCOMPARE(u.dialoge.Aufrufe.value(1).Art, u"Hinweis"_s);
        } else {
            QVERIFY(pruefung.Text.isEmpty());
            QVERIFY(u.fake.Aufrufe.isEmpty());
            QCOMPARE(u.dialoge.Aufrufe.size(), 1);
        }
        PRUEFE_AUFGERAEUMT(u);
    }
}

QTEST_GUILESS_MAIN(TestFinanzamtAktionen)
#include "test_finanzamt_aktionen.moc"
