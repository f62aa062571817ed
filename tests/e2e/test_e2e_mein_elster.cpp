#include "e2e.h"

#include "basis/Latin9.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

// The return as a file for Mein ELSTER through the installed program: the same payload the test
// transmission of the same return sends, with and without an ERiC library in the folder; the filings
// the portal takes no file for; a file never replaced; the history entry that is no filing.
class TestE2EMeinElster : public QObject {
    Q_OBJECT

    static QString Formulare() { return QStringLiteral(ELSTER_TESTDIR "/../elsterxml/fixtures/formulare"); }

    // The settings of the golden documents (advisor, typographic characters, WIdNr) with the demo's
    // state, tax number and certificate, so that the same return can be test-sent.
    static void ReicheEinstellungen(QByteArray& aText)
    {
        const QRegularExpressionMatch zertifikat =
            QRegularExpression(QStringLiteral("<Datei>[^<]*</Datei>")).match(QString::fromUtf8(aText));
        QFile f(Formulare() + QStringLiteral("/TamrelElster.XML"));
        f.open(QIODevice::ReadOnly);
        aText = f.readAll()
                    .replace("<Land>0</Land>", "<Land>91</Land>")
                    .replace("<Steuernummer/>", "<Steuernummer>181/815/08155</Steuernummer>")
                    .replace("<Datei/>", zertifikat.captured(0).toUtf8());
    }

    // The Anmeldungssteuern element of a document's text, one trimmed line per element, without the
    // creation date (the two runs may straddle midnight).
    static QStringList Anmeldungssteuern(const QString& aText)
    {
        const qsizetype anfang = aText.indexOf(QStringLiteral("<Anmeldungssteuern "));
        const qsizetype ende = aText.indexOf(QStringLiteral("</Anmeldungssteuern>"));
        if (anfang < 0 || ende < anfang)
            return {QStringLiteral("(kein Anmeldungssteuern)")};
        QStringList zeilen;
        for (const QString& zeile : aText.mid(anfang, ende - anfang).split(QStringLiteral("\r\n")))
            if (!zeile.trimmed().startsWith(QStringLiteral("<Erstellungsdatum>")))
                zeilen << zeile.trimmed();
        return zeilen;
    }

    static const QStringList& Kennzeichen()
    {
        static const QStringList liste{QStringLiteral("--flags"), QStringLiteral("10,22,23,26,29"),
                                       QStringLiteral("--reason"), QStringLiteral("  Belege folgen… per Post ")};
        return liste;
    }

private slots:
    void gleichDerTestsendung_data()
    {
        QTest::addColumn<QString>("jahr");
        QTest::newRow("2025") << QStringLiteral("2025");
        QTest::newRow("2026") << QStringLiteral("2026");
    }
    void gleichDerTestsendung()
    {
        QFETCH(QString, jahr);
        DemoProgramm demo(QStringLiteral("12") + jahr, Formulare() + QStringLiteral("/Kennzahlen.txt"),
                          ReicheEinstellungen);
        const auto gesendet = demo.Batch(
            QStringList{QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")}
                + Kennzeichen(),
            "123456\n");
        QVERIFY2(gesendet.code == 0, qPrintable(gesendet.stderr_));
        const QString dokument =
            QString::fromUtf8(demo.programm.Lies(QStringLiteral("XML/") + jahr + QStringLiteral("-12.XML")));

        const QString datei = demo.programm.dir.filePath(QStringLiteral("März ") + jahr + QStringLiteral(".xml"));
        const auto e =
            demo.Batch(QStringList{QStringLiteral("--batch"), QStringLiteral("export=") + datei} + Kennzeichen());
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QStringList ausgabe = QString::fromUtf8(e.stdout_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Checked by ERiC first; the return of every box draws hints, no error.
        QCOMPARE(ausgabe.size(), 2);
        QCOMPARE(ausgabe[0], QStringLiteral("Datei für Mein ELSTER: ") + datei);
        QVERIFY2(ausgabe[1].startsWith(QStringLiteral("Prüfung durch ERiC: 0 Fehler, ")), qPrintable(ausgabe[1]));
        QVERIFY2(e.stderr_.contains(QStringLiteral("Formulardaten hochladen")), qPrintable(e.stderr_));

        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" standalone=\"no\"?>\r\n<Anmeldungssteuern "));
        QStringDecoder latin9("ISO-8859-15");
        const QString text = latin9.isValid() ? QString(latin9.decode(bytes)) : VonLatin9(bytes);
        QVERIFY(!latin9.hasError());
        QCOMPARE(text, VonLatin9(bytes));
        QVERIFY(text.contains(
            QStringLiteral("<Anmeldungssteuern xmlns=\"http://finkonsens.de/elster/elsteranmeldung/ustva/v") + jahr
            + QStringLiteral("\" version=\"") + jahr + QStringLiteral("\">")));
        QVERIFY(text.contains(QStringLiteral("<Str>Lindenstraße</Str>")));
        QCOMPARE(Anmeldungssteuern(text), Anmeldungssteuern(dokument));
        // Saving leaves nothing among the transmissions' files.
        QCOMPARE(QDir(demo.programm.ordner + QStringLiteral("/XML")).entryList(QDir::Files).size(), 2);
    }

    // A program folder without any ERiC library saves the file, unchecked, and the period can be
    // sent later all the same: the file is no filing.
    void ohneEric()
    {
        DemoProgramm demo(QStringLiteral("032025"));
        QVERIFY(QFile::remove(demo.programm.ordner + QStringLiteral("/libericsim.so")));
        const QString datei = demo.programm.dir.filePath(QStringLiteral("2025-03-Mein-ELSTER.xml"));
        const auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("export=") + datei});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        QVERIFY(QString::fromUtf8(e.stdout_).contains(QStringLiteral("Prüfung durch ERiC: nicht ausgeführt")));
        QVERIFY(QFile::exists(datei));

        const auto h = demo.Batch({QStringLiteral("--batch"), QStringLiteral("history")});
        QCOMPARE(h.code, 0);
        QVERIFY2(QString::fromUtf8(h.stdout_).contains(QStringLiteral(" Datei  Datei für Mein ELSTER")),
                 h.stdout_.constData());
    }

    void nichtFreigegeben_data()
    {
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("DFV") << QStringList{QStringLiteral("--filing"), QStringLiteral("dfv")}
                             << QStringLiteral(
                                    "Fehler: Mein ELSTER nimmt nur die Umsatzsteuer-Voranmeldung als Datei an");
        QTest::newRow("SVZ") << QStringList{QStringLiteral("--filing"), QStringLiteral("svz")}
                             << QStringLiteral(
                                    "Fehler: Mein ELSTER nimmt nur die Umsatzsteuer-Voranmeldung als Datei an");
    }
    void nichtFreigegeben()
    {
        QFETCH(QStringList, optionen);
        QFETCH(QString, zeile);
        DemoProgramm demo;
        const QString datei = demo.programm.dir.filePath(QStringLiteral("a.xml"));
        const auto e = demo.Batch(QStringList{QStringLiteral("--batch"), QStringLiteral("export=") + datei} + optionen);
        QCOMPARE(e.code, 14);
        QVERIFY2(e.stderr_.startsWith(zeile), qPrintable(e.stderr_));
        QVERIFY(!QFile::exists(datei));
    }

    void vorhandeneDateiBleibt()
    {
        DemoProgramm demo;
        const QString datei = demo.programm.dir.filePath(QStringLiteral("a.xml"));
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bisher");
        }
        const auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("export=") + datei});
        QCOMPARE(e.code, 15);
        QVERIFY2(e.stderr_.contains(QStringLiteral("wird nicht ersetzt")), qPrintable(e.stderr_));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("bisher"));
    }
};

QTEST_GUILESS_MAIN(TestE2EMeinElster)
#include "test_e2e_mein_elster.moc"
