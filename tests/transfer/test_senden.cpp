/*
 * Runs the send workflow against a fake ERiC function table. For each path it checks the returned
 * result code, the dialog boxes in order, the log lines, the files under XML and PDF, the history,
 * and that the fake reports everything released. Lauf builds on SendeUmfeld: its constructor sets
 * up a run that succeeds, Kontext hands every part to a SendeKontext, and its helpers read back
 * the state the workflow left. Each test varies one input: the fake's answers (keyed by function
 * name, or by name and arguments), the queued dialog answers, or a file or folder placed where a
 * write would go. It then calls Senden or one of the Execute actions.
 */
#include "support/SendeUmfeld.h"

#include "eric/EricAdapter.h"
#include "basis/Ansi.h"
#include "basis/ElsterFehler.h"
#include "figures/Formular.h"
#include "transfer/Historie.h"
#include "transfer/Pruefen.h"
#include "transfer/Senden.h"
#include "transfer/Texte.h"
#include "transfer/Eingabepruefung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The send workflow with ERiC replaced by a table of fake functions: results, boxes, log lines, the
// files left behind, and that every buffer and certificate handle is released on every path.
class TestSenden : public QObject {
    Q_OBJECT

    struct Lauf : SendeUmfeld {
        // Filled by the ShowPDF callback that Kontext passes in, with one entry per path opened.
        QStringList geoeffnet; // ShowPDF calls

        // Every test starts from a run that succeeds: a PIN in the settings plus success answers
        // for processing and for the public key. A test overrides only what it changes.
        Lauf()
        {
            felder.AuthPasswordEdit = QStringLiteral("123456");
            Antwort("EricBearbeiteVorgang",
                    "<EricBearbeiteVorgang><Erfolg><Telenummer>1</Telenummer></Erfolg></EricBearbeiteVorgang>");
            Antwort("EricGetPublicKey", "U0NIVUVTU0VM");
        }
        // The callback captures this, so the Lauf must outlive the returned context.
        SendeKontext Kontext()
        {
            return SendeKontext{
                felder, *log, umgebung, dialoge, *eric, kenner, [this](const QString& aPfad) { geoeffnet << aPfad; },
                false};
        }
        // Resolves the relative path under the program folder through Umgebung::Pfad, the same way
        // the workflow's files are checked elsewhere in these tests.
        bool Da(const QString& aRelativ) const { return QFile::exists(umgebung.Pfad(aRelativ)); }
        // The whole file is decoded with VonAnsi and split at CRLF, with empty lines dropped. A
        // log that cannot be opened yields an empty list rather than a failure.
        QStringList Log() const
        {
            QFile f(log->Logdatei());
            if (!f.open(QIODevice::ReadOnly))
                return {};
            return VonAnsi(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        }
        // Collects the first argument of each EricGetPublicKey call recorded by the fake, so the
        // list's size is the number of PIN tries ERiC saw.
        QList<QByteArray> PinsAnEric() const
        {
            QList<QByteArray> pins;
            for (const auto& a : fake.AufrufeVon("EricGetPublicKey"))
                pins << a.Argumente.value(0);
            return pins;
        }
    };

private slots:
    void erfolg()
    {
        Lauf lauf;
        lauf.felder.OptShowPDFCB = false;
        SendeKontext k = lauf.Kontext();
        // Under simulation the success box ends with the simulator hint checked below.
        k.Simulation = true;
        QCOMPARE(Senden(k, true), int(SendenOk));
        QVERIFY(lauf.Da(QStringLiteral("XML/2024-03.XML")));
        QVERIFY(lauf.Da(QStringLiteral("XML/R_2024-03.XML")));
        QVERIFY(lauf.fake.Aufgeraeumt());
        // Senden asks no confirmation question, so the only box is the success notice.
        QCOMPARE(lauf.dialoge.Aufrufe.size(), 1);
        QCOMPARE(lauf.dialoge.Aufrufe.first().Art, QStringLiteral("Hinweis"));
        QVERIFY(lauf.dialoge.Aufrufe.first().Text.startsWith(TexteSenden::ErfolgreichTest));
        QVERIFY(lauf.dialoge.Aufrufe.first().Text.endsWith(TexteSenden::SimulationHinweis));
        QVERIFY(lauf.Log().contains(QStringLiteral(":)  08:00:01 : Proxy gesetzt.")));
        // The data kind carries the year of the return, the flags are always 38.
        const auto vorgang = lauf.fake.AufrufeVon("EricBearbeiteVorgang");
        // The check comes first (validation with hints, 2 | 128, nothing sent), then the transmission.
        QCOMPARE(vorgang.size(), 2);
        // The first call is the check and the last is the transmission; both carry the same data
        // kind.
        QCOMPARE(vorgang.first().Argumente.value(1), QByteArray("UStVA_2024"));
        QCOMPARE(vorgang.first().Argumente.value(2), QByteArray("130"));
        QCOMPARE(vorgang.last().Argumente.value(1), QByteArray("UStVA_2024"));
        QCOMPARE(vorgang.last().Argumente.value(2), QByteArray("38"));

        // With the option ticked the protocol is opened, and the box still says what happened.
        Lauf zwei;
        zwei.felder.OptShowPDFCB = true;
        SendeKontext k2 = zwei.Kontext();
        QCOMPARE(Senden(k2, false), int(SendenOk));
        // The protocol is opened through the callback, with its path under PDF.
        QCOMPARE(zwei.geoeffnet, QStringList{zwei.umgebung.Pfad(QStringLiteral("PDF/2024-03.PDF"))});
        QCOMPARE(zwei.dialoge.Aufrufe.size(), 1);
        QVERIFY(zwei.dialoge.Aufrufe[0].Text.startsWith(TexteSenden::ErfolgreichEcht));
    }

    // Each row makes one step fail and names the result code, the log line and the last box as art
    // and text joined by a colon. The codes count the steps in order, from 1 for the proxy
    // settings to 7 for the processing call; cancelling the password prompt gives 4.
    void fehlerfaelle_data()
    {
        QTest::addColumn<QByteArray>("fehlerIn"); // fake function that fails
        QTest::addColumn<QString>("passwortFeld");
        QTest::addColumn<int>("promptErgebnis"); // -1: no prompt expected
        QTest::addColumn<bool>("zertifikatFehlt");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("logzeile");
        QTest::addColumn<QString>("letzteBox");
        QTest::addColumn<bool>("xmlDatei");

        // Every failing ERiC call names its number and text in an error box.
        const QString pin = QStringLiteral("\r\nFehlernummer : 610201106\r\nMeldung : eSigner: Falsche PIN.");
        QTest::newRow("Proxy") << QByteArray("EricEinstellungZuruecksetzen") << QStringLiteral("1") << -1 << false << 1
                               << QStringLiteral(":@  08:00:01 : Fehler beim Setzen der Proxy-Einstellungen")
                               << QStringLiteral(
                                      "Fehler:Die Proxy-Einstellungen können nicht an ERiC übergeben werden.")
                + pin << false;
        // No fake fails in this row: a suffix on the key file path makes it name no file.
        QTest::newRow("Schlüsseldatei fehlt")
            << QByteArray() << QStringLiteral("1") << -1 << true << 2
            << QStringLiteral(":@  08:00:01 : Angegebene Schlüsseldatei existiert nicht")
            << QStringLiteral("Fehler:Schlüsseldatei existiert nicht !") << false;
        // A field of blanks and a tab counts as empty, so the prompt is shown. It answers 1 with
        // no text, which is refused as an invalid password.
        QTest::newRow("leeres Passwort") << QByteArray() << QStringLiteral("  \t") << 1 << false << 3
                                         << QStringLiteral(":@  08:00:01 : Ungültiges Passwort !")
                                         << QStringLiteral("Fehler:Ungültiges Passwort !") << false;
        // An empty field and a prompt answered with 2 cancel the transmission.
        QTest::newRow("abgebrochen") << QByteArray() << QString() << 2 << false << 4
                                     << QStringLiteral(":@  08:00:01 : Übertragung bei Passworteingabe abgebrochen")
                                     << QStringLiteral("Warnung:Übertragung abgebrochen.") << false;
        // The handle's own error is reported, not the parameter error of the calls after it.
        QTest::newRow("Zertifikat unlesbar")
            << QByteArray("EricGetHandleToCertificate") << QStringLiteral("1") << -1 << false << 5
            << QStringLiteral(":@  08:00:01 : Fehler beim Öffnen des Zertifikats. Fehler-Nr. : 610201106")
            << QStringLiteral("Fehler:Das Zertifikat kann nicht geöffnet werden.") + pin << false;
        // ERiC's number here is the wrong PIN's: the prompt asks again, and cancelling it ends the transmission.
        QTest::newRow("Public Key") << QByteArray("EricGetPublicKey") << QStringLiteral("1") << 2 << false << 5
                                    << QStringLiteral(
                                           ":@  08:00:01 : Fehler beim Erfassen des Public-Key. Fehler-Nr. : 610201106")
                                    << QString() << false;
        QTest::newRow("Kopf") << QByteArray("EricCreateTH") << QStringLiteral("1") << -1 << false << 6
                              << QStringLiteral(":@  08:00:01 : Fehler beim Erstellen der XML-Exportdatei")
                              << QStringLiteral("Fehler:Bei der Erstellung des Headers ist ein Fehler aufgetreten.")
                + pin << false;
        // Only in this row does the document file exist afterwards.
        QTest::newRow("Verarbeitung")
            << QByteArray("EricBearbeiteVorgang") << QStringLiteral("1") << -1 << false << 7
            << QStringLiteral(":@  08:00:01 : Fehler bei der Übertragung an das Finanzamt. Fehlernummer : 610201106")
            << QStringLiteral(
                   "Fehler:Es ist ein Fehler bei der Übertragung aufgetreten.\r\nFehlernummer : 610201106\r\n"
                   "Meldung : eSigner: Falsche PIN.")
            << true;
    }
    void fehlerfaelle()
    {
        QFETCH(QByteArray, fehlerIn);
        QFETCH(QString, passwortFeld);
        QFETCH(int, promptErgebnis);
        QFETCH(bool, zertifikatFehlt);
        QFETCH(int, ergebnis);
        QFETCH(QString, logzeile);
        QFETCH(QString, letzteBox);
        QFETCH(bool, xmlDatei);
        Lauf lauf;
        lauf.felder.AuthPasswordEdit = passwortFeld;
        if (zertifikatFehlt)
            lauf.felder.AuthFileFNEdit += QStringLiteral(".fehlt");
        if (promptErgebnis >= 0)
            lauf.dialoge.PasswortAntworten.enqueue({promptErgebnis, QString()});
        if (!fehlerIn.isEmpty())
            lauf.fake.Antworten[fehlerIn] = {610201106, QByteArray("Fehler"), {}, 4711};
        // Supplies ERiC's error text for the number, which the boxes and log lines quote.
        lauf.fake.Antworten.insert("EricHoleFehlerText:610201106", {0, QByteArray("eSigner: Falsche PIN."), {}, 4711});

        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, true), ergebnis);
        QVERIFY2(lauf.Log().contains(logzeile), qPrintable(lauf.Log().join(QLatin1Char('\n'))));
        // The public-key row expects no box text, because its run ends at the cancelled PIN
        // prompt.
        if (!letzteBox.isEmpty()) {
            const auto& box = lauf.dialoge.Aufrufe.last();
            // The last box is compared in full, so any text added after the message fails the row.
            QCOMPARE(box.Art + QLatin1Char(':') + box.Text, letzteBox);
        }
        // The prompt is recorded with art Passwort and empty text, so this checks whether it was
        // shown at all.
        QCOMPARE(lauf.dialoge.Aufrufe.contains({QStringLiteral("Passwort"), QString()}), promptErgebnis >= 0);
        QCOMPARE(lauf.Da(QStringLiteral("XML/2024-03.XML")), xmlDatei);
        // No failing row leaves an answer file behind.
        QVERIFY(!lauf.Da(QStringLiteral("XML/R_2024-03.XML")));
        // Must hold on every failing path, including those that stop before ERiC is called.
        QVERIFY(lauf.fake.Aufgeraeumt());
    }

    // A wrong PIN is asked for again, up to three tries in all; each wrong try says so, the PIN box says
    // which try it is; cancelling after a wrong PIN leaves the wrong PIN the outcome.
    void falschePin_data()
    {
        QTest::addColumn<QString>("feld");          // the PIN kept in the settings
        QTest::addColumn<QStringList>("antworten"); // the prompt's answers, "-" cancels
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<int>("versuche"); // PINs handed to ERiC
        QTest::addColumn<QString>("logzeile");
        // The stored PIN counts as the first try. The prompt's 123456 then meets the constructor's
        // answer, giving two tries.
        QTest::newRow("gespeicherte falsch, dann richtig")
            << QStringLiteral("111") << QStringList{QStringLiteral("123456")} << int(SendenOk) << 2
            << QStringLiteral(":@  08:00:01 : Fehler beim Erfassen des Public-Key. Fehler-Nr. : 610201106");
        QTest::newRow("zweimal falsch, dann richtig")
            << QString() << QStringList{QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("123456")}
            << int(SendenOk) << 3
            << QStringLiteral(":@  08:00:01 : Fehler beim Erfassen des Public-Key. Fehler-Nr. : 610201106");
        // After the third wrong PIN no prompt follows, and the result is SendenPublicKey.
        QTest::newRow("dreimal falsch") << QString()
                                        << QStringList{QStringLiteral("111"), QStringLiteral("222"),
                                                       QStringLiteral("333")}
                                        << int(SendenPublicKey) << 3
                                        << QStringLiteral(":@  08:00:01 : ") + TexteSenden::PinDreimalFalsch(3);
        // Cancelling after one wrong try leaves one PIN handed to ERiC and the wrong PIN as the
        // result.
        QTest::newRow("nach falscher abgebrochen")
            << QString() << QStringList{QStringLiteral("111"), QStringLiteral("-")} << int(SendenPublicKey) << 1
            << QStringLiteral(":@  08:00:01 : ") + TexteSenden::AbgebrochenPinLog;
    }
    void falschePin()
    {
        QFETCH(QString, feld);
        QFETCH(QStringList, antworten);
        QFETCH(int, ergebnis);
        QFETCH(int, versuche);
        QFETCH(QString, logzeile);
        Lauf lauf;
        lauf.felder.AuthPasswordEdit = feld;
        for (const QString& a : antworten)
            lauf.dialoge.PasswortAntworten.enqueue({a == QStringLiteral("-") ? 2 : 1, a});
        // Keys that carry the arguments fail only the calls with these PINs, so 123456 still gets
        // the constructor's answer.
        for (const QByteArray& falsch : {QByteArray("111"), QByteArray("222"), QByteArray("333")})
            lauf.fake.Antworten.insert("EricGetPublicKey:version=3 handle=4711 pin=" + falsch,
                                       {610201106, {}, {}, 4711});
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, true), ergebnis);
        QCOMPARE(lauf.PinsAnEric().size(), versuche);
        QVERIFY2(lauf.Log().contains(logzeile), qPrintable(lauf.Log().join(QLatin1Char('\n'))));
        // Every wrong PIN but the last of three is named before the prompt asks again.
        const int falsche = ergebnis == SendenOk ? versuche - 1 : versuche;
        for (int i = 1; i <= falsche && i < 3; ++i)
            QVERIFY(lauf.dialoge.Aufrufe.contains({QStringLiteral("Fehler"), TexteSenden::PinFalsch(i, 3)}));
        QCOMPARE(lauf.dialoge.Aufrufe.contains({QStringLiteral("Fehler"), TexteSenden::PinDreimalFalsch(3)}),
                 versuche == 3 && ergebnis != SendenOk);
        // Nothing of a transmission after a wrong PIN.
        QCOMPARE(lauf.Da(QStringLiteral("XML/R_2024-03.XML")), ergebnis == SendenOk);
        QVERIFY(lauf.fake.Aufgeraeumt());
    }

    void pinUngekuerztUndAusDemPrompt()
    {
        Lauf mitBlanks;
        // Blanks around and inside the PIN are kept. A field that is not all blanks is used
        // without a prompt.
        mitBlanks.felder.AuthPasswordEdit = QStringLiteral("  12 34 ");
        SendeKontext k = mitBlanks.Kontext();
        QCOMPARE(Senden(k, true), int(SendenOk));
        QVERIFY(!mitBlanks.dialoge.Aufrufe.contains({QStringLiteral("Passwort"), QString()}));
        QVERIFY2(mitBlanks.PinsAnEric().first().contains("  12 34 "), mitBlanks.PinsAnEric().first().constData());

        Lauf prompt;
        // A field of only blanks counts as empty and brings up the prompt.
        prompt.felder.AuthPasswordEdit = QStringLiteral("   ");
        prompt.dialoge.PasswortAntworten.enqueue({1, QStringLiteral("geheim")});
        SendeKontext k2 = prompt.Kontext();
        QCOMPARE(Senden(k2, true), int(SendenOk));
        QVERIFY(prompt.PinsAnEric().first().contains("geheim"));
        // The PIN typed at the prompt reaches ERiC but never the log.
        QVERIFY(!prompt.Log().join(QLatin1Char('\n')).contains(QStringLiteral("geheim")));
    }

    void ohneAuthentifizierungKeinZertifikat()
    {
        Lauf lauf;
        // With authentication off, neither the certificate handle nor the public key is requested.
        lauf.felder.AuthActiveCB = false;
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, true), int(SendenOk));
        QVERIFY(!lauf.fake.Namen().contains("EricGetHandleToCertificate"));
        QVERIFY(!lauf.fake.Namen().contains("EricGetPublicKey"));
    }

    void dfvNaechstesJahr()
    {
        Lauf lauf;
        lauf.felder.Art = Felder::Anmeldung::DFV;
        // A DFV goes through a year choice; answering with the next year sends the data kind for
        // 2025.
        lauf.dialoge.JahrAntworten.enqueue(Dialoge::Jahrwahl::NaechstesJahr);
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, true), int(SendenOk));
        // The choice is recorded with the window's year, 2024, as its text.
        QVERIFY(lauf.dialoge.Aufrufe.contains({QStringLiteral("Jahr"), QStringLiteral("2024")}));
        QCOMPARE(lauf.fake.AufrufeVon("EricBearbeiteVorgang").first().Argumente.value(1), QByteArray("UStVA_2025"));
        // Named after the window's year and period.
        QVERIFY(lauf.Da(QStringLiteral("XML/2024-03.XML")));
    }

    // Closing the year choice without picking a year cancels; it never files for the next year.
    void jahresauswahlGeschlossen()
    {
        Lauf lauf;
        lauf.felder.Art = Felder::Anmeldung::SVZ;
        // SVZ goes through the same year choice. Closing it ends the run with SendenAbgebrochen
        // before ERiC processes anything.
        lauf.dialoge.JahrAntworten.enqueue(Dialoge::Jahrwahl::Abgebrochen);
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, false), int(SendenAbgebrochen));
        QVERIFY(lauf.dialoge.Aufrufe.contains({QStringLiteral("Warnung"), QStringLiteral("Übertragung abgebrochen.")}));
        QVERIFY(lauf.Log().contains(QStringLiteral(":@  08:00:01 : Übertragung bei Jahresauswahl abgebrochen")));
        QVERIFY(lauf.fake.AufrufeVon("EricBearbeiteVorgang").isEmpty());
        QVERIFY(!lauf.Da(QStringLiteral("XML/2024-03.XML")));
        QVERIFY(lauf.fake.Aufgeraeumt());
    }

    // The ticket comes from ERiC's return (Transfers/Transfer/TransferTicket), else from the server's
    // TransferHeader; the answer file keeps the server's answer, the log ERiC's own return.
    void ticketUndAntwort_data()
    {
        QTest::addColumn<QByteArray>("rueckgabe");
        QTest::addColumn<QString>("ticket");
        const QByteArray ns = "xmlns=\"http://www.elster.de/EricXML/1.1/EricBearbeiteVorgang\"";
        // Each row gives ERiC's return buffer. The ticket is expected from its Transfers element
        // where there is one, and otherwise from the server's TransferHeader.
        QTest::newRow("aus ERiCs Rückgabe") << "<EricBearbeiteVorgang " + ns
                + "><Transfers><Transfer><TransferTicket>eh111abcdefghijkmnopqrstuvwxyz01"
                  "</TransferTicket></Transfer></Transfers></EricBearbeiteVorgang>"
                                            << QStringLiteral("eh111abcdefghijkmnopqrstuvwxyz01");
        // A Telenummer in the return does not keep the ticket that follows it from being read.
        QTest::newRow("nach Erfolg") << "<EricBearbeiteVorgang " + ns
                + "><Erfolg><Telenummer>N55</Telenummer></Erfolg>"
                  "<Transfers><Transfer><TransferTicket>eh222abcdefghijkmnopqrstuvwxyz01"
                  "</TransferTicket></Transfer></Transfers></EricBearbeiteVorgang>"
                                     << QStringLiteral("eh222abcdefghijkmnopqrstuvwxyz01");
        // The return has no Transfers, so the ticket is the one in the server header below.
        QTest::newRow("aus der Serverantwort") << "<EricBearbeiteVorgang " + ns + "><Erfolg/></EricBearbeiteVorgang>"
                                               << QStringLiteral("eh999abcdefghijkmnopqrstuvwxyz01");
    }
    void ticketUndAntwort()
    {
        QFETCH(QByteArray, rueckgabe);
        QFETCH(QString, ticket);
        Lauf lauf;
        lauf.felder.OptShowPDFCB = false;
        const QByteArray server =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"
            "<TransferHeader version=\"11\"><TransferTicket>eh999abcdefghijkmnopqrstuvwxyz01</TransferTicket><RC>"
            "<Rueckgabe><Code>0</Code><Text>angenommen</Text></Rueckgabe></RC></TransferHeader><DatenTeil/></Elster>";
        // The check before the transmission answers without findings; the transmission with both buffers.
        lauf.fake.Antworten.insert("EricBearbeiteVorgang", {0, rueckgabe, server, 4711});
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, false), int(SendenOk));

        QFile antwort(lauf.umgebung.Pfad(QStringLiteral("XML/R_2024-03.XML")));
        QVERIFY(antwort.open(QIODevice::ReadOnly));
        const QByteArray gespeichert = antwort.readAll();
        // The answer file holds the server buffer only: its header and text, and nothing of ERiC's
        // return.
        QVERIFY2(gespeichert.contains("<TransferHeader") && gespeichert.contains("angenommen")
                     && !gespeichert.contains("EricBearbeiteVorgang"),
                 gespeichert.constData());
        const QList<Uebermittlung> historie = LiesHistorie(lauf.umgebung);
        QCOMPARE(historie.size(), 1);
        QCOMPARE(historie.first().Ticket, ticket);
        // The success box names the ticket.
        QVERIFY(lauf.dialoge.Aufrufe.first().Text.contains(QStringLiteral("Transferticket : ") + ticket));
        // The guard against filing twice names the same ticket.
        QVERIFY(FruehereAnmeldungText(lauf.felder, lauf.umgebung, 2024).contains(ticket));
        // The ticket line appears in the log only when ERiC's return carried it.
        if (rueckgabe.contains("Transfers"))
            QVERIFY(lauf.Log().contains(QStringLiteral("               Transferticket : ") + ticket));
        QVERIFY(lauf.fake.Aufgeraeumt());
    }

    // ERiC's success counts whatever cannot be written after it: the answer file first, then the
    // history, then the success message; result 0 and one warning that names what is missing.
    void angenommenTrotzSchreibfehlern_data()
    {
        QTest::addColumn<bool>("antwortSperren");
        QTest::addColumn<bool>("indexSperren");
        QTest::newRow("Antwort") << true << false;
        QTest::newRow("Übersicht") << false << true;
        QTest::newRow("beide") << true << true;
    }
    void angenommenTrotzSchreibfehlern()
    {
        QFETCH(bool, antwortSperren);
        QFETCH(bool, indexSperren);
        Lauf lauf;
        lauf.felder.OptShowPDFCB = true;
        const QString antwortdatei = lauf.umgebung.Pfad(QStringLiteral("XML/R_2024-03.XML"));
        const QString index = lauf.umgebung.Pfad(QStringLiteral("Uebermittlungen.txt"));
        // While ERiC sends, folders take the places of the files written after it.
        lauf.fake.BeiAufruf = [&](const FakeEric::Aufruf& aAufruf) {
            // Only the transmission, recognised by its flags 38, blocks the paths. The check with
            // 130 runs first and must still succeed.
            if (aAufruf.Name != "EricBearbeiteVorgang" || aAufruf.Argumente.value(2) != "38")
                return;
            // A folder at the file's path makes every later attempt to write that file fail.
            if (antwortSperren)
                QDir().mkpath(antwortdatei);
            if (indexSperren)
                QDir().mkpath(index);
        };
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, false), int(SendenOk));
        // The document as ERiC's header call returns it: the one it was given, with its header.
        {
            QFile dokument(lauf.umgebung.Pfad(QStringLiteral("XML/2024-03.XML")));
            QVERIFY(dokument.open(QIODevice::WriteOnly | QIODevice::Truncate));
            dokument.write(lauf.fake.AufrufeVon("EricCreateTH").last().Argumente.value(0));
        }
        // The protocol is still opened even though later writes fail.
        QCOMPARE(lauf.geoeffnet, QStringList{lauf.umgebung.Pfad(QStringLiteral("PDF/2024-03.PDF"))});
        // The success box, then what could not be kept.
        QCOMPARE(lauf.dialoge.Aufrufe.size(), 2);
        QVERIFY(lauf.dialoge.Aufrufe.first().Text.startsWith(TexteSenden::ErfolgreichEcht));
        const DialogeSkript::Aufruf warnung = lauf.dialoge.Aufrufe.last();
        QCOMPARE(warnung.Art, QStringLiteral("Warnung"));
        QVERIFY2(warnung.Text.startsWith(QStringLiteral("Die Übertragung wurde angenommen")), qPrintable(warnung.Text));
        QCOMPARE(warnung.Text.contains(QDir::toNativeSeparators(antwortdatei)), antwortSperren);
        QCOMPARE(warnung.Text.contains(QDir::toNativeSeparators(index)), indexSperren);
        const QStringList log = lauf.Log();
        if (antwortSperren) {
            // Without an answer file, the log keeps its path and, on a following line, ERiC's own
            // return.
            QVERIFY(
                log.contains(QStringLiteral(":@  08:00:01 : Übertragung erfolgreich, die Antwort des Finanzamts kann "
                                            "nicht gespeichert werden: ")
                             + QDir::toNativeSeparators(antwortdatei)));
            QVERIFY(
                log.contains(QStringLiteral("               <EricBearbeiteVorgang><Erfolg><Telenummer>1</Telenummer>"
                                            "</Erfolg></EricBearbeiteVorgang>")));
        } else {
            QVERIFY(QFileInfo(antwortdatei).isFile());
        }
        // Whatever is missing, the guard still knows the period as filed.
        QCOMPARE(bool(FruehereAnmeldung(LiesHistorie(lauf.umgebung), QStringLiteral("UStVA"),
                                        lauf.felder.FAElsterSteuernummerEdit, QStringLiteral("03"), 2024)),
                 !(antwortSperren && indexSperren));
        QVERIFY(lauf.fake.Aufgeraeumt());
    }

    // A log that cannot take a line once ERiC accepted: the result stays 0, the warning says so.
    void angenommenBeiVollemLog()
    {
        Lauf lauf;
        lauf.felder.OptShowPDFCB = true;
        lauf.fake.BeiAufruf = [&](const FakeEric::Aufruf& aAufruf) {
            if (aAufruf.Name == "EricBearbeiteVorgang" && aAufruf.Argumente.value(2) == "38") {
                // The log file is replaced by a folder of the same name while ERiC sends, so every
                // line written after acceptance fails.
                QFile::remove(lauf.log->Logdatei());
                QDir().mkpath(lauf.log->Logdatei());
            }
        };
        // ElsterSendenActionExecute asks a yes/no question before sending; answering yes lets it
        // go on.
        lauf.dialoge.JaNeinAntworten.enqueue(true);
        SendeKontext k = lauf.Kontext();
        // The result stays SendenOk; only the warning tells of the incomplete log.
        QCOMPARE(ElsterSendenActionExecute(k), int(SendenOk));
        QVERIFY(QFileInfo(lauf.umgebung.Pfad(QStringLiteral("XML/R_2024-03.XML"))).isFile());
        const DialogeSkript::Aufruf warnung = lauf.dialoge.Aufrufe.last();
        QCOMPARE(warnung.Art, QStringLiteral("Warnung"));
        QVERIFY2(warnung.Text.contains(QStringLiteral("Das Programmprotokoll ist unvollständig: ")),
                 qPrintable(warnung.Text));
    }

    // A year the program has no form for is neither built nor sent; it names the newest one.
    void jahrOhneFormular()
    {
        Lauf lauf;
        lauf.felder.Art = Felder::Anmeldung::DFV;
        // The newest form year, combined with choosing the next year, asks for a year past every
        // form.
        lauf.felder.JahrSE = NeuestesFormularjahr();
        lauf.dialoge.JahrAntworten.enqueue(Dialoge::Jahrwahl::NaechstesJahr);
        SendeKontext k = lauf.Kontext();
        // This case ends with an ElsterFehler instead of a result code. Its text names the year
        // asked for and the newest one there is.
        try {
            Senden(k, true);
            QFAIL("kein Fehler");
        } catch (const ElsterFehler& e) {
            QVERIFY2(e.Text().contains(QString::number(NeuestesFormularjahr() + 1))
                         && e.Text().contains(QString::number(NeuestesFormularjahr())),
                     qPrintable(e.Text()));
        }
        // No header is built, so the document file never comes to exist.
        QVERIFY(lauf.fake.AufrufeVon("EricCreateTH").isEmpty());
        QVERIFY(!lauf.Da(QStringLiteral("XML/2024-03.XML")));
        QVERIFY(lauf.fake.Aufgeraeumt());
    }

    // Values the document cannot hold are refused with the field or code named, before any file.
    void ungueltigeDokumentwerte_data()
    {
        QTest::addColumn<QString>("feld"); // Felder member to spoil, empty: the figure file
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("meldung");
        // Named by the label the window shows, never by the control's name.
        QTest::newRow("NUL im Namen") << "PDNameEdit" << QStringLiteral("Som") + QChar(0) + QStringLiteral("mer")
                                      << TexteSenden::Steuerzeichen(QStringLiteral("Name"));
        // A terminal escape sequence in the reason text is refused just like the NUL.
        QTest::newRow("Escape in der Begründung")
            << "Kz23_BegruendungEdit" << QStringLiteral("a\x1b[2Jb")
            << TexteSenden::Steuerzeichen(QStringLiteral("Begründung zu Kennzahl 23"));
        // The figure file holds comma-separated lines with the code last. Here the code K<>B
        // cannot be an XML element name.
        QTest::newRow("Kennzahl kein XML-Name") << QString() << QStringLiteral("-1000.00,x,K<>B\r\n")
                                                << TexteSenden::UngueltigeKennzahl(QStringLiteral("K<>B"));
        // The refused code is named as it stands, control character included.
        QTest::newRow("Kennzahl mit Steuerzeichen") << QString() << QStringLiteral("5.00,x,K81\x01\r\n")
                                                    << TexteSenden::UngueltigeKennzahl(QStringLiteral("K81\x01"));
    }
    void ungueltigeDokumentwerte()
    {
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        QFETCH(QString, meldung);
        Lauf lauf;
        // Name and reason are set in Felder. Any other row overwrites the file that PfadFNEdit
        // names, writing Latin-1 bytes.
        if (feld == QStringLiteral("PDNameEdit"))
            lauf.felder.Unternehmer.Name = wert;
        else if (feld == QStringLiteral("Kz23_BegruendungEdit"))
            lauf.felder.Kz23_BegruendungEdit = wert;
        else {
            QFile kz(lauf.felder.PfadFNEdit);
            QVERIFY(kz.open(QIODevice::WriteOnly));
            kz.write(wert.toLatin1());
        }
        SendeKontext k = lauf.Kontext();
        // Expects SendenDokument, a single error box with the field's label, the build error in
        // the log, and neither a file nor any ERiC processing.
        QCOMPARE(Senden(k, true), int(SendenDokument));
        QCOMPARE(lauf.dialoge.Aufrufe.size(), 1);
        QCOMPARE(lauf.dialoge.Aufrufe.first().Art, QStringLiteral("Fehler"));
        QCOMPARE(lauf.dialoge.Aufrufe.first().Text, meldung);
        QVERIFY(lauf.Log().contains(QStringLiteral(":@  08:00:01 : Fehler beim Erstellen der XML-Exportdatei")));
        QVERIFY(!lauf.Da(QStringLiteral("XML/2024-03.XML")));
        QVERIFY(lauf.fake.AufrufeVon("EricBearbeiteVorgang").isEmpty());
        QVERIFY(lauf.fake.Aufgeraeumt());
    }

    // Without a keychain an empty proxy password is asked for, like the PIN, and handed to ERiC.
    void proxyPasswortAbfrage_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("eingegeben") << 1;
        QTest::newRow("abgebrochen") << 2;
    }
    void proxyPasswortAbfrage()
    {
        QFETCH(int, antwort);
        Lauf lauf;
        // The proxy is in use with a user but an empty password field.
        lauf.felder.ProxyUseCB = true;
        lauf.felder.ProxyHostEdit = QStringLiteral("proxy.example.org");
        lauf.felder.ProxyPortEdit = 3128;
        lauf.felder.ProxyUserEdit = QStringLiteral("anna");
        lauf.dialoge.ProxyPasswortAntworten.enqueue({antwort, QStringLiteral("Proxy-Geheimnis")});
        SendeKontext k = lauf.Kontext();
        // Set on the context only; it makes an empty proxy password come from a prompt.
        k.ProxyPasswortAbfragen = true;
        const int ergebnis = Senden(k, true);
        // The proxy password prompt is the first box of the run, before anything else.
        QCOMPARE(lauf.dialoge.Aufrufe.value(0).Art, QStringLiteral("ProxyPasswort"));
        if (antwort == 1) {
            QCOMPARE(ergebnis, int(SendenOk));
            QList<QByteArray> gesetzt;
            for (const auto& a : lauf.fake.AufrufeVon("EricEinstellungSetzen"))
                gesetzt << a.Argumente.join('=');
            QVERIFY2(gesetzt.contains("http.proxy_password=Proxy-Geheimnis"), gesetzt.join(' ').constData());
        } else {
            QCOMPARE(ergebnis, int(SendenAbgebrochen));
            QVERIFY(
                lauf.dialoge.Aufrufe.contains({QStringLiteral("Warnung"), QStringLiteral("Übertragung abgebrochen.")}));
            QVERIFY(lauf.Log().contains(
                QStringLiteral(":@  08:00:01 : Übertragung bei Eingabe des Proxy-Passworts abgebrochen")));
            // After cancelling, no setting at all has been passed to ERiC.
            QVERIFY(lauf.fake.AufrufeVon("EricEinstellungSetzen").isEmpty());
        }
        QVERIFY(lauf.fake.Aufgeraeumt());

        // With a keychain, or with a password in the field, nobody is asked.
        Lauf mitSchluesselbund;
        mitSchluesselbund.felder.ProxyUseCB = true;
        mitSchluesselbund.felder.ProxyHostEdit = QStringLiteral("proxy.example.org");
        SendeKontext k2 = mitSchluesselbund.Kontext();
        QCOMPARE(Senden(k2, true), int(SendenOk));
        QVERIFY(!mitSchluesselbund.dialoge.Aufrufe.contains({QStringLiteral("ProxyPasswort"), QString()}));
    }

    // The question before a real filing names the period, the filing and Kz83; under the simulator it
    // says that nothing is transmitted. No answers nothing is sent and nothing logged.
    void bestaetigungNein_data()
    {
        QTest::addColumn<bool>("simulation");
        QTest::addColumn<bool>("berichtigt");
        QTest::addColumn<QString>("titel");
        QTest::newRow("echt") << false << false << QStringLiteral("Umsatzsteuervoranmeldung 03/2024, Vorauszahlung");
        QTest::newRow("Simulation") << true << false
                                    << QStringLiteral("Umsatzsteuervoranmeldung 03/2024, Vorauszahlung");
        QTest::newRow("berichtigt") << false << true
                                    << QStringLiteral("Umsatzsteuervoranmeldung 03/2024, berichtigt, Vorauszahlung");
    }
    void bestaetigungNein()
    {
        QFETCH(bool, simulation);
        QFETCH(bool, berichtigt);
        QFETCH(QString, titel);
        Lauf lauf;
        // K10CB marks the filing as corrected, and the question's title then says berichtigt.
        lauf.felder.K10CB = berichtigt;
        lauf.dialoge.JaNeinAntworten.enqueue(false);
        SendeKontext k = lauf.Kontext();
        k.Simulation = simulation;
        // Declining gives -1, and the question remains the only box.
        QCOMPARE(ElsterSendenActionExecute(k), -1);
        QCOMPARE(lauf.dialoge.Aufrufe.size(), 1);
        QCOMPARE(lauf.dialoge.Aufrufe[0].Art, QStringLiteral("Frage"));
        const QString frage = lauf.dialoge.Aufrufe[0].Text;
        // The Kz83 amount from the run's figures follows the title.
        QVERIFY2(frage.contains(titel + QStringLiteral(" 190,00 € (Kz83)")), qPrintable(frage));
        QVERIFY2(frage.contains(lauf.felder.FAFinanzamtEdit), qPrintable(frage));
        // The simulator note appears only under simulation.
        QCOMPARE(frage.contains(QStringLiteral("Simulation: Es wird nichts an das Finanzamt übertragen")), simulation);
        QVERIFY(lauf.fake.Aufrufe.isEmpty());
        // Nothing is logged either, not even a start line.
        QVERIFY(lauf.Log().isEmpty());
    }

    // A file that cannot be written ends the transmission with an error for the general display; the
    // certificate handle is closed all the same and the action's closing line is not written.
    void schrittfehlerGibtAllesFrei()
    {
        Lauf lauf;
        // The program folder must exist before a file can be placed in it.
        QDir().mkpath(lauf.umgebung.Programmordner);
        // A file where the protocol's folder should be: the step after the certificate was opened fails.
        QFile sperre(lauf.umgebung.Pfad(QStringLiteral("PDF")));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        SendeKontext k = lauf.Kontext();
        // The failed step throws ElsterFehler out of the action instead of returning a code.
        QVERIFY_THROWS_EXCEPTION(ElsterFehler, ElsterTestsendungActionExecute(k));
        QVERIFY(lauf.fake.Aufgeraeumt());
        // Exactly one handle was closed: the certificate opened before the failing step.
        QCOMPARE(lauf.fake.Geschlossen.size(), 1);
        // The start line is written but the closing line is not.
        QVERIFY(lauf.Log().contains(QStringLiteral(":)  08:00:01 : Beginne Testsendung")));
        QVERIFY(!lauf.Log().contains(QStringLiteral(":)  08:00:01 : Testsendung abgeschlossen")));
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSenden)
#include "test_senden.moc"
