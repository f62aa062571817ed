#include "e2e.h"
#include "support/JsonSchema.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <functional>

// What a row checks beyond the schema, the exit code and the files.
using Pruefung = std::function<void(const QJsonObject&, const DemoProgramm&)>;
Q_DECLARE_METATYPE(Pruefung)

// --json for host programs: each action of the installed program against the simulator, its one
// document on standard output checked against the schema in docs/ and against the files and the exit
// code of the same run.
class TestE2EJson : public QObject {
    Q_OBJECT

    static QJsonObject Schema()
    {
        QFile datei(QStringLiteral(ELSTER_TESTDIR "/../../docs/tamrel-elster.schema.json"));
        if (!datei.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(datei.readAll()).object();
    }

    // Standard output as one JSON document, and nothing else.
    static QJsonObject Dokument(const QByteArray& aAusgabe)
    {
        QJsonParseError fehler;
        const QJsonDocument d = QJsonDocument::fromJson(aAusgabe, &fehler);
        return fehler.error == QJsonParseError::NoError && d.isObject() ? d.object() : QJsonObject();
    }

    // Every file below the program folder's XML/ and PDF/ and in the folder of print= and export=.
    static QSet<QString> Geschrieben(const DemoProgramm& aDemo)
    {
        QSet<QString> dateien;
        for (const QString& ordner :
             QStringList{aDemo.programm.ordner + QStringLiteral("/XML"), aDemo.programm.ordner + QStringLiteral("/PDF"),
                         aDemo.programm.dir.path() + QStringLiteral("/Ausgabe")}) {
            QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                dateien << QFileInfo(it.next()).absoluteFilePath();
        }
        return dateien;
    }

    static QSet<QString> Dateien(const QJsonObject& aDokument)
    {
        QSet<QString> dateien;
        for (const QJsonValue& d : aDokument.value(QStringLiteral("files")).toArray())
            dateien << QFileInfo(d.toString()).absoluteFilePath();
        return dateien;
    }

    static QJsonObject Kennzahl(const QJsonObject& aDokument, const QString& aCode)
    {
        for (const QJsonValue& k : aDokument.value(QStringLiteral("figures")).toArray())
            if (k.toObject().value(QStringLiteral("code")).toString() == aCode)
                return k.toObject();
        return {};
    }

private slots:
    // The validator finds what the schema forbids; without this, a test that passes proves nothing.
    void schemaPrueftWirklich_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<bool>("gueltig");
        const QByteArray kopf = R"("version": 1, "program": "3.10.3.0", "eric": null, "exit_code": 64, "messages": [])";
        QTest::newRow("gültig") << QByteArray("{" + kopf + R"(, "action": null, "outcome": "usage_error"})") << true;
        QTest::newRow("Feld fehlt") << QByteArray("{" + kopf + R"(, "action": null})") << false;
        QTest::newRow("unbekanntes Feld")
            << QByteArray("{" + kopf + R"(, "action": null, "outcome": "usage_error", "extra": 1})") << false;
        QTest::newRow("falscher Wert") << QByteArray("{" + kopf + R"(, "action": "sending", "outcome": "usage_error"})")
                                       << false;
        QTest::newRow("falscher Typ") << QByteArray("{" + kopf
                                                    + R"(, "action": null, "outcome": "usage_error", "files": [1]})")
                                      << false;
        QTest::newRow("Muster") << QByteArray(
            "{" + kopf
            + R"(, "action": null, "outcome": "done", "payment": {"kind": "payment", "amount": "12,00", "recipient": null, "iban": null, "bic": null, "reference": null, "credit_by": null, "direct_debit": false, "problem": null, "girocode": null}})")
                                << false;
    }
    void schemaPrueftWirklich()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(bool, gueltig);
        const QJsonObject schema = Schema();
        QVERIFY(!schema.isEmpty());
        const QStringList fehler = JsonSchema(schema).Pruefe(Dokument(dokument));
        QVERIFY2(fehler.isEmpty() == gueltig, qPrintable(fehler.join(QLatin1Char('\n'))));
    }

    void jedeAktion_data()
    {
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QStringList>("umgebung");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("ausgang");
        QTest::addColumn<QString>("aktion"); // empty: null
        QTest::addColumn<Pruefung>("pruefung");

        const QStringList batch{QStringLiteral("--json"), QStringLiteral("--batch")};
        const QString ausgabe = QStringLiteral("@AUSGABE@/");
        const Pruefung nichts = [](const QJsonObject&, const DemoProgramm&) {};

        QTest::newRow("check")
            << batch + QStringList{QStringLiteral("check")} << QByteArray() << QStringList() << 0
            << QStringLiteral("done") << QStringLiteral("check")
            << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                   const QJsonObject r = d.value(QStringLiteral("readiness")).toObject();
                   QVERIFY(r.value(QStringLiteral("print")).toObject().value(QStringLiteral("ready")).toBool());
                   QVERIFY(r.value(QStringLiteral("send")).toObject().value(QStringLiteral("ready")).toBool());
                   const QJsonObject a = d.value(QStringLiteral("filing")).toObject();
                   QCOMPARE(a.value(QStringLiteral("kind")).toString(), QStringLiteral("UStVA"));
                   QCOMPARE(a.value(QStringLiteral("period")).toString(), QStringLiteral("01"));
                   QCOMPARE(a.value(QStringLiteral("elster_tax_number")).toString(), QStringLiteral("9181081508155"));
                   QCOMPARE(a.value(QStringLiteral("tax_office")).toObject().value(QStringLiteral("number")).toInt(),
                            9181);
                   QCOMPARE(d.value(QStringLiteral("eric")).toString(), QStringLiteral("simulator"));
               });
        QTest::newRow("show")
            << batch + QStringList{QStringLiteral("show")} << QByteArray() << QStringList() << 0
            << QStringLiteral("done") << QStringLiteral("show")
            << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                   const QJsonObject kz81 = Kennzahl(d, QStringLiteral("81"));
                   QCOMPARE(kz81.value(QStringLiteral("value")).toString(), QStringLiteral("12500"));
                   QCOMPARE(kz81.value(QStringLiteral("shown")).toString(), QStringLiteral("12.500"));
                   QCOMPARE(kz81.value(QStringLiteral("unit")).toString(), QStringLiteral("euro"));
                   QCOMPARE(Kennzahl(d, QStringLiteral("66")).value(QStringLiteral("unit")).toString(),
                            QStringLiteral("cent"));
                   const QJsonObject kz83 = d.value(QStringLiteral("kz83")).toObject();
                   QCOMPARE(kz83.value(QStringLiteral("value")).toString(), QStringLiteral("1540.60"));
                   QCOMPARE(kz83.value(QStringLiteral("kind")).toString(), QStringLiteral("payment"));
                   QCOMPARE(d.value(QStringLiteral("due")).toObject().value(QStringLiteral("date")).toString(),
                            QStringLiteral("2025-02-10"));
                   const QJsonObject zahlung = d.value(QStringLiteral("payment")).toObject();
                   QCOMPARE(zahlung.value(QStringLiteral("amount")).toString(), QStringLiteral("1540.60"));
                   QCOMPARE(zahlung.value(QStringLiteral("iban")).toString(), QStringLiteral("DE34803000000091810000"));
               });
        QTest::newRow("validate")
            << batch + QStringList{QStringLiteral("validate")} << QByteArray() << QStringList() << 0
            << QStringLiteral("done") << QStringLiteral("validate")
            << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                   QVERIFY(d.value(QStringLiteral("findings")).toArray().isEmpty());
                   QCOMPARE(d.value(QStringLiteral("transmission")).toObject().value(QStringLiteral("result")).toInt(),
                            0);
               });
        QTest::newRow("validate mit Fehler")
            << batch + QStringList{QStringLiteral("validate"), QStringLiteral("--flags"), QStringLiteral("29")}
            << QByteArray() << QStringList() << 7 << QStringLiteral("failed") << QStringLiteral("validate")
            << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                   bool kz29 = false;
                   for (const QJsonValue& b : d.value(QStringLiteral("findings")).toArray())
                       kz29 |= b.toObject().value(QStringLiteral("kind")).toString() == QStringLiteral("error")
                           && b.toObject().value(QStringLiteral("figure")).toString() == QStringLiteral("29");
                   QVERIFY2(kz29, QJsonDocument(d).toJson().constData());
                   const QJsonObject t = d.value(QStringLiteral("transmission")).toObject();
                   QCOMPARE(t.value(QStringLiteral("result")).toInt(), 7);
                   QVERIFY(t.value(QStringLiteral("eric_error")).toInt() != 0);
                   QVERIFY(!t.value(QStringLiteral("eric_text")).toString().isEmpty());
               });
        const Pruefung gesendet = [](const QJsonObject& d, const DemoProgramm& aDemo) {
            const QJsonObject t = d.value(QStringLiteral("transmission")).toObject();
            const QString ticket = t.value(QStringLiteral("ticket")).toString();
            QVERIFY(aDemo.programm.Lies(QStringLiteral("XML/R_2025-01.XML"))
                        .contains(QByteArray(ticket.toLatin1() + "</TransferTicket>")));
            QVERIFY(!ticket.isEmpty());
            QCOMPARE(t.value(QStringLiteral("base_name")).toString(), QStringLiteral("2025-01"));
            QCOMPARE(Dateien(d).size(), 3);
            // "corrected" says what the document sent says.
            QVERIFY(t.contains(QStringLiteral("corrected")));
            QCOMPARE(t.value(QStringLiteral("corrected")).toBool(),
                     aDemo.programm.Lies(QStringLiteral("XML/2025-01.XML")).contains("<Kz10>1</Kz10>"));
        };
        QTest::newRow("test-send") << batch + QStringList{QStringLiteral("test-send"), QStringLiteral("--pin-stdin")}
                                   << QByteArray("123456\n") << QStringList() << 0 << QStringLiteral("done")
                                   << QStringLiteral("test-send") << gesendet;
        QTest::newRow("send")
            << batch + QStringList{QStringLiteral("send"), QStringLiteral("--yes"), QStringLiteral("--pin-stdin")}
            << QByteArray("123456\n") << QStringList() << 0 << QStringLiteral("done") << QStringLiteral("send")
            << Pruefung([gesendet](const QJsonObject& d, const DemoProgramm& aDemo) {
                   gesendet(d, aDemo);
                   QVERIFY(!d.value(QStringLiteral("transmission")).toObject().value(QStringLiteral("test")).toBool());
               });
        QTest::newRow("test-send abgelehnt")
            << batch + QStringList{QStringLiteral("test-send"), QStringLiteral("--pin-stdin")} << QByteArray("123456\n")
            << QStringList{QStringLiteral("ERICSIM_FEHLER=EricBearbeiteVorgang=610101278")} << 7
            << QStringLiteral("failed") << QStringLiteral("test-send")
            << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                   const QJsonObject t = d.value(QStringLiteral("transmission")).toObject();
                   QCOMPARE(t.value(QStringLiteral("eric_error")).toInt(), 610101278);
                   QVERIFY(!t.value(QStringLiteral("eric_text")).toString().isEmpty());
                   QVERIFY(t.value(QStringLiteral("ticket")).isNull());
               });
        QTest::newRow("falsche PIN") << batch + QStringList{QStringLiteral("test-send"), QStringLiteral("--pin-stdin")}
                                     << QByteArray("654321\n") << QStringList() << 5 << QStringLiteral("failed")
                                     << QStringLiteral("test-send") << nichts;
        QTest::newRow("print") << batch
                + QStringList{QStringLiteral("print=") + ausgabe + QStringLiteral("Ausdruck.pdf")}
                               << QByteArray() << QStringList() << 0 << QStringLiteral("done")
                               << QStringLiteral("print") << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                                      QCOMPARE(Dateien(d).size(), 1);
                                  });
        QTest::newRow("export") << batch
                + QStringList{QStringLiteral("export=") + ausgabe + QStringLiteral("UStVA.xml")}
                                << QByteArray() << QStringList() << 0 << QStringLiteral("done")
                                << QStringLiteral("export") << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                                       QVERIFY(d.value(QStringLiteral("checked_by_eric")).toBool());
                                       QCOMPARE(Dateien(d).size(), 1);
                                   });
        QTest::newRow("history") << batch + QStringList{QStringLiteral("history")} << QByteArray() << QStringList() << 0
                                 << QStringLiteral("done") << QStringLiteral("history")
                                 << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                                        QVERIFY(d.value(QStringLiteral("history")).toArray().isEmpty());
                                    });
        QTest::newRow("nicht freigegeben")
            << batch + QStringList{QStringLiteral("print=") + ausgabe + QStringLiteral("Ausdruck.pdf")} << QByteArray()
            << QStringList{QStringLiteral("@OHNE_STEUERNUMMER@")} << 14 << QStringLiteral("not_ready")
            << QStringLiteral("print") << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                   const QJsonObject druck =
                       d.value(QStringLiteral("readiness")).toObject().value(QStringLiteral("print")).toObject();
                   QVERIFY(!druck.value(QStringLiteral("ready")).toBool());
                   const QJsonObject feld = druck.value(QStringLiteral("missing")).toArray().first().toObject();
                   QCOMPARE(feld.value(QStringLiteral("control")).toString(), QStringLiteral("FASteuernummerEdit"));
                   QCOMPARE(feld.value(QStringLiteral("setting")).toString(),
                            QStringLiteral("Steuernummer/Steuernummer"));
               });
        QTest::newRow("Hostversion") << batch + QStringList{QStringLiteral("check")} << QByteArray()
                                     << QStringList{QStringLiteral("@0=2023")} << 11 << QStringLiteral("start_stopped")
                                     << QStringLiteral("check")
                                     << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                                            QVERIFY(!d.contains(QStringLiteral("filing")));
                                            const QJsonArray m = d.value(QStringLiteral("messages")).toArray();
                                            QVERIFY(!m.isEmpty());
                                            QVERIFY(m.first()
                                                        .toObject()
                                                        .value(QStringLiteral("text"))
                                                        .toString()
                                                        .contains(QStringLiteral("neuere Version der Fibu/EA")));
                                        });
        // Every stop before an action still gives one document, with no filing when the start did not pass.
        const Pruefung ohneAnmeldung = [](const QJsonObject& d, const DemoProgramm&) {
            QVERIFY(!d.contains(QStringLiteral("filing")));
            QVERIFY(!d.value(QStringLiteral("messages")).toArray().isEmpty());
        };
        QTest::newRow("Aufrufparameter") << batch + QStringList{QStringLiteral("check")} << QByteArray()
                                         << QStringList{QStringLiteral("@4=@DATEN@/fehlt")} << 10
                                         << QStringLiteral("start_stopped") << QStringLiteral("check") << ohneAnmeldung;
        QTest::newRow("Kennzahlendatei") << batch + QStringList{QStringLiteral("show")} << QByteArray()
                                         << QStringList{QStringLiteral("@1=@DATEN@/fehlt.txt")} << 12
                                         << QStringLiteral("start_stopped") << QStringLiteral("show") << ohneAnmeldung;
        QTest::newRow("Zeitraum") << batch + QStringList{QStringLiteral("validate")} << QByteArray()
                                  << QStringList{QStringLiteral("@3=132025")} << 13 << QStringLiteral("start_stopped")
                                  << QStringLiteral("validate") << ohneAnmeldung;
        QTest::newRow("send ohne --yes") << batch + QStringList{QStringLiteral("send")} << QByteArray() << QStringList()
                                         << 64 << QStringLiteral("usage_error") << QStringLiteral("send") << nichts;
        QTest::newRow("unbekannte Option") << QStringList{QStringLiteral("--json"), QStringLiteral("--batch"),
                                                          QStringLiteral("check"), QStringLiteral("--fast")}
                                           << QByteArray() << QStringList() << 64 << QStringLiteral("usage_error")
                                           << QString() << Pruefung([](const QJsonObject& d, const DemoProgramm&) {
                                                  QCOMPARE(d.value(QStringLiteral("messages"))
                                                               .toArray()
                                                               .first()
                                                               .toObject()
                                                               .value(QStringLiteral("text"))
                                                               .toString(),
                                                           QStringLiteral("Unbekannte Option \"--fast\"."));
                                              });
    }
    void jedeAktion()
    {
        QFETCH(QStringList, optionen);
        QFETCH(QByteArray, eingabe);
        QFETCH(QStringList, umgebung);
        QFETCH(int, code);
        QFETCH(QString, ausgang);
        QFETCH(QString, aktion);
        QFETCH(Pruefung, pruefung);

        const bool ohneSteuernummer = umgebung.removeAll(QStringLiteral("@OHNE_STEUERNUMMER@")) > 0;
        DemoProgramm demo(QStringLiteral("012025"), {}, [ohneSteuernummer](QByteArray& aText) {
            if (ohneSteuernummer)
                aText.replace("<Steuernummer>181/815/08155</Steuernummer>", "<Steuernummer></Steuernummer>");
        });
        // "@N=TEXT" replaces call parameter N.
        for (const QString& u : std::as_const(umgebung))
            if (const auto m = QRegularExpression(QStringLiteral("^@([0-4])=(.*)$")).match(u); m.hasMatch())
                demo.parameter[m.captured(1).toInt()] = m.captured(2).replace(QStringLiteral("@DATEN@"), demo.daten);
        umgebung.removeIf([](const QString& u) { return u.startsWith(QLatin1Char('@')); });
        const QString ausgabe = demo.programm.dir.path() + QStringLiteral("/Ausgabe");
        QVERIFY(QDir().mkpath(ausgabe));
        for (QString& o : optionen)
            o.replace(QStringLiteral("@AUSGABE@"), ausgabe);

        const auto e = demo.Batch(optionen, eingabe, umgebung);
        const QJsonObject d = Dokument(e.stdout_);
        QVERIFY2(!d.isEmpty(), e.stdout_.constData());
        const QStringList fehler = JsonSchema(Schema()).Pruefe(d);
        QVERIFY2(fehler.isEmpty(),
                 qPrintable(fehler.join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromUtf8(e.stdout_)));

        QVERIFY2(e.code == code, qPrintable(e.stderr_));
        QCOMPARE(d.value(QStringLiteral("exit_code")).toInt(), e.code);
        QCOMPARE(d.value(QStringLiteral("outcome")).toString(), ausgang);
        QCOMPARE(d.value(QStringLiteral("action")).toString(), aktion);
        QVERIFY(d.value(QStringLiteral("action")).isNull() == aktion.isEmpty());
        // The files named are the files written, and the messages are the lines of standard error.
        QCOMPARE(Dateien(d), Geschrieben(demo));
        for (const QJsonValue& m : d.value(QStringLiteral("messages")).toArray())
            QVERIFY2(e.stderr_.contains(m.toObject().value(QStringLiteral("text")).toString()), qPrintable(e.stderr_));
        pruefung(d, demo);
    }
};

QTEST_GUILESS_MAIN(TestE2EJson)
#include "test_e2e_json.moc"
