/*
 * Tests the log page: five tabs, each showing one file (program log, ERIC log, sent XML, returned
 * XML and the transfer file), plus the Anzeigen button that opens a TProtokollViewer. Before each
 * test, init creates a fresh temporary program folder, a ProgrammLog named 2024-03 and a new page.
 * The files the rows expect are named from that, such as Log/2024-03.LOG and XML/R_2024-03.XML.
 * Dialogs come from DialogeSkript and mail goes to MailProtokoll, so no real dialog opens and no
 * mail leaves. cleanup destroys the page, then the log, then the folder, in reverse order of what
 * each depends on.
 */
#include "support/DialogeSkript.h"
#include "log/ProgrammLog.h"
#include "protocol/fenster/EmoticonMemoStyler.h"
#include "protocol/fenster/ProtokollViewer.h"
#include "protocol/ProtokollDateien.h"
#include "protocol/fenster/ProtokollSeite.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

namespace {
// Keeps every mail in Gesendet in sending order and always reports success, instead of sending
// anything.
class MailProtokoll : public MailVersand {
public:
    QList<Mail> Gesendet;
    bool SendeMail(const Mail& aMail) override
    {
        Gesendet.append(aMail);
        return true;
    }
};

// Holds the memo object names in tab order, so an index serves both as the tab position for Zeige
// and as the lookup key for Memo.
const char* const MemoNamen[] = {"ProtokollMemo", "EricLogMemo", "XMLMemo", "XMLRetMemo", "UebergabeMemo"};
} // namespace

class TestProtokollSeite : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> mOrdner;
    std::unique_ptr<ProgrammLog> mLog;
    DialogeSkript mDialoge;
    MailProtokoll mMail;
    QString mUebergabe;
    std::unique_ptr<ProtokollSeite> mSeite;

    // Resolves paths inside the current test's temporary folder, so it is valid only between init
    // and cleanup.
    QString Pfad(const QString& aRelativ) const { return mOrdner->filePath(aRelativ); }
    void Schreibe(const QString& aRelativ, const QByteArray& aInhalt)
    {
        // Parent folders are created first, because a fresh folder has no Log, XML or Daten
        // subfolder. A failing QVERIFY here only leaves this helper, and the calling test carries
        // on.
        QDir().mkpath(QFileInfo(Pfad(aRelativ)).path());
        QFile f(Pfad(aRelativ));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aInhalt);
    }
    QTabWidget* Pager() { return mSeite->findChild<QTabWidget*>(QStringLiteral("LogPager")); }
    QPlainTextEdit* Memo(int aPosition)
    {
        return mSeite->findChild<QPlainTextEdit*>(QLatin1String(MemoNamen[aPosition]));
    }
    void Zeige(int aPosition)
    {
        // Via another page, so the page's show handler runs even when it is the current one.
        Pager()->setCurrentIndex(aPosition == 0 ? 1 : 0);
        Pager()->setCurrentIndex(aPosition);
    }
    void Anzeigen()
    {
        // AdvGlowButton2 is the icon-only button whose text the memos test expects to be Anzeigen.
        QTest::mouseClick(mSeite->findChild<QToolButton*>(QStringLiteral("AdvGlowButton2")), Qt::LeftButton);
    }
    QList<TProtokollViewer*> Viewer() { return mSeite->findChildren<TProtokollViewer*>(); }
    static QString MemoText(TProtokollViewer* aViewer)
    {
        return aViewer->findChild<QPlainTextEdit*>(QStringLiteral("ProtokollMemo"))->toPlainText();
    }

private slots:
    void init()
    {
        mOrdner = std::make_unique<QTemporaryDir>();
        Umgebung u;
        u.Programmordner = mOrdner->path();
        u.Programmdatei = Pfad(QStringLiteral("tamrel-elster"));
        mLog = std::make_unique<ProgrammLog>(u);
        // The name 2024-03 sets which log and XML files the page looks for, as the data rows show.
        mLog->setzeFName(QStringLiteral("2024-03"));
        mUebergabe = Pfad(QStringLiteral("Daten/UStVA.txt"));
        mSeite = std::make_unique<ProtokollSeite>(
            u, *mLog, [this] { return mUebergabe; }, mDialoge, mMail);
    }
    void cleanup()
    {
        mSeite.reset();
        mLog.reset();
        mOrdner.reset();
    }

    void seiteZeigtDatei_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("programmlog ansi")
            << 0 << QStringLiteral("Log/2024-03.LOG")
            << QByteArray(":)  09:30:05 : \xDC"
                          "bertragung gestartet\r\n:@  09:30:06 : Fehler\r\n")
            << QStringLiteral(":)  09:30:05 : Übertragung gestartet\n:@  09:30:06 : Fehler");
        // When the program log is missing, the message gets the log's native path inserted for %1
        // by the test below.
        QTest::newRow("programmlog nicht lesbar")
            << 0 << QString() << QByteArray() << QStringLiteral("Die Datei %1 kann nicht gelesen werden.");
        QTest::newRow("eric log") << 1 << QStringLiteral("Log/ERIC.Log") << QByteArray("Zeile 1\r\nZeile 2\r\n")
                                  << QStringLiteral("Zeile 1\nZeile 2");
        // Here the ERIC log is written under a lower-case name, and the page is still expected to
        // show it.
        QTest::newRow("eric log in eigener schreibweise")
            << 1 << QStringLiteral("Log/eric.log") << QByteArray("kleingeschrieben\n")
            << QStringLiteral("kleingeschrieben");
        QTest::newRow("eric log fehlt") << 1 << QString() << QByteArray() << QString();
        // The byte order mark is expected to be dropped and the bytes read as UTF-8.
        QTest::newRow("xml utf8 mit bom")
            << 2 << QStringLiteral("XML/2024-03.XML")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Name>M\xC3\xBCller</Name>\r\n")
            << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Name>Müller</Name>");
        QTest::newRow("xml fehlt") << 2 << QString() << QByteArray() << QStringLiteral("Datei existiert noch nicht");
        // A numbered file from another transfer must not be shown in place of XML/2024-03.XML.
        QTest::newRow("xml einer anderen uebertragung")
            << 2 << QStringLiteral("XML/2024-03-00001.XML") << QByteArray("<a/>")
            << QStringLiteral("Datei existiert noch nicht");
        QTest::newRow("rueckgabe") << 3 << QStringLiteral("XML/R_2024-03.XML")
                                   << QByteArray("<Antwort>\xC3\xA4</Antwort>")
                                   << QStringLiteral("<Antwort>ä</Antwort>");
        QTest::newRow("rueckgabe fehlt") << 3 << QString() << QByteArray()
                                         << QStringLiteral("Datei existiert noch nicht");
        QTest::newRow("uebergabe ansi") << 4 << QStringLiteral("Daten/UStVA.txt")
                                        << QByteArray("1000,00,,K81B\r\nK\xE4se\r\n")
                                        << QStringLiteral("1000,00,,K81B\nKäse");
        QTest::newRow("uebergabe fehlt") << 4 << QString() << QByteArray()
                                         << QStringLiteral("Übergebene Datei existiert nicht");
    }
    void seiteZeigtDatei()
    {
        QFETCH(int, position);
        QFETCH(QString, datei);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, erwartet);
        if (!datei.isEmpty())
            Schreibe(datei, inhalt);
        // Only rows with %1 in their expected text get a path, so texts without a placeholder stay
        // as written.
        if (erwartet.contains(QStringLiteral("%1")))
            erwartet = erwartet.arg(QDir::toNativeSeparators(mLog->Logdatei()));
        mSeite->show();
        Zeige(position);
        QCOMPARE(Memo(position)->toPlainText(), erwartet);
    }

    // Each tab must reread its file on every show. A file added after the first show appears on
    // the next one, and a deleted transfer file brings back the message.
    void seitenLesenBeiJedemZeigenNeu()
    {
        mSeite->show();
        Zeige(2);
        QCOMPARE(Memo(2)->toPlainText(), QStringLiteral("Datei existiert noch nicht"));
        Schreibe(QStringLiteral("XML/2024-03.XML"), "<Elster/>");
        Schreibe(QStringLiteral("Daten/UStVA.txt"), "x");
        Zeige(2);
        QCOMPARE(Memo(2)->toPlainText(), QStringLiteral("<Elster/>"));
        Zeige(4);
        QCOMPARE(Memo(4)->toPlainText(), QStringLiteral("x"));
        QVERIFY(QFile::remove(mUebergabe));
        Zeige(4);
        QCOMPARE(Memo(4)->toPlainText(), QStringLiteral("Übergebene Datei existiert nicht"));
    }

    void ericLogWaehrendErGeschriebenWird()
    {
        QDir().mkpath(Pfad(QStringLiteral("Log")));
        QFile schreiber(Pfad(QStringLiteral("Log/ERIC.Log")));
        QVERIFY(schreiber.open(QIODevice::WriteOnly));
        schreiber.write("2024-03-07 09:30:05 Start\r\n");
        // The writer keeps the file open while the page reads it. flush moves the bytes to disk so
        // the page sees each new line.
        schreiber.flush();
        mSeite->show();
        Zeige(1);
        QCOMPARE(Memo(1)->toPlainText(), QStringLiteral("2024-03-07 09:30:05 Start"));
        schreiber.write("2024-03-07 09:30:06 Versand\r\n");
        schreiber.flush();
        Zeige(1);
        QCOMPARE(Memo(1)->toPlainText(), QStringLiteral("2024-03-07 09:30:05 Start\n2024-03-07 09:30:06 Versand"));
    }

    void ladeDateiGeteiltUnlesbarGibtLeereZeilen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::newRow("fehlt") << QStringLiteral("gibt-es-nicht.log");
        // An empty name makes Pfad point at the temporary folder itself, which cannot be read as a
        // file.
        QTest::newRow("ordner") << QString();
    }
    void ladeDateiGeteiltUnlesbarGibtLeereZeilen()
    {
        QFETCH(QString, datei);
        // Starting with "alt" shows the list is emptied, not just left untouched, when reading
        // fails.
        QStringList zeilen = {QStringLiteral("alt")};
        LadeDateiGeteilt(Pfad(datei), zeilen);
        QVERIFY(zeilen.isEmpty());
    }

    void memos()
    {
        for (int i = 0; i < 5; ++i) {
            QVERIFY(Memo(i));
            QCOMPARE(Memo(i)->lineWrapMode(), QPlainTextEdit::NoWrap);
            // Only the transfer tab at index 4 may be edited, and no memo wraps lines.
            QCOMPARE(Memo(i)->isReadOnly(), i == 4);
        }
        QStringList titel;
        for (int i = 0; i < Pager()->count(); ++i)
            titel << Pager()->tabText(i);
        QCOMPARE(titel,
                 (QStringList{QStringLiteral("Programm-Log"), QStringLiteral("ERIC.LOG"), QStringLiteral("XML-Datei"),
                              QStringLiteral("XML Rückgabe"), QStringLiteral("Übergabe")}));
        auto* knopf = mSeite->findChild<QToolButton*>(QStringLiteral("AdvGlowButton2"));
        QCOMPARE(knopf->text(), QStringLiteral("Anzeigen"));
        QCOMPARE(knopf->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }

    void anzeigenZweimalEinTextviewer()
    {
        Schreibe(QStringLiteral("Log/2024-03.LOG"), ":)  09:30:05 : erster Stand\r\n");
        mSeite->show();
        Zeige(0);
        Anzeigen();
        QCOMPARE(Viewer().size(), 1);
        QTRY_VERIFY(Viewer().first()->isVisible());
        QCOMPARE(MemoText(Viewer().first()), QStringLiteral(":)  09:30:05 : erster Stand"));

        Viewer().first()->close();
        // Closing the viewer keeps it as a child of the page, so the second click must reuse that
        // same object and load the new log text into it.
        QCOMPARE(Viewer().size(), 1);
        Schreibe(QStringLiteral("Log/2024-03.LOG"), ":)  09:31:00 : zweiter Stand\r\n");
        Zeige(0);
        Anzeigen();
        QCOMPARE(Viewer().size(), 1);
        QTRY_VERIFY(Viewer().first()->isVisible());
        QCOMPARE(MemoText(Viewer().first()), QStringLiteral(":)  09:31:00 : zweiter Stand"));
        QCOMPARE(Viewer().first(), mSeite->ansichten().Textviewer());
        QCOMPARE(Viewer().first()->windowTitle(),
                 QStringLiteral("Protokoll-Ansicht - ")
                     + QDir::toNativeSeparators(Pfad(QStringLiteral("Log/2024-03.LOG"))));
        // The tokens are faces in the viewer as on the page.
        for (QObject* bereich : {static_cast<QObject*>(mSeite.get()), static_cast<QObject*>(Viewer().first())}) {
            auto* memo = bereich->findChild<EmoticonMemo*>(QStringLiteral("ProtokollMemo"));
            QVERIFY(memo);
            QCOMPARE(memo->SichtbareGesichter().size(), 1);
        }
    }

    void anzeigenEricLogImDateiviewer()
    {
        Schreibe(QStringLiteral("Log/ERIC.Log"), "eins\r\n");
        mSeite->show();
        Zeige(1);
        Anzeigen();
        // The file grows while the viewer is open. The second click must show both lines in the
        // same Dateiviewer rather than open another one.
        Schreibe(QStringLiteral("Log/ERIC.Log"), "eins\r\nzwei\r\n");
        Anzeigen();
        QCOMPARE(Viewer().size(), 1);
        QCOMPARE(Viewer().first(), mSeite->ansichten().Dateiviewer());
        QCOMPARE(MemoText(Viewer().first()), QStringLiteral("eins\nzwei"));
        QCOMPARE(Viewer().first()->windowTitle(),
                 QStringLiteral("Protokoll-Ansicht - ")
                     + QDir::toNativeSeparators(Pfad(QStringLiteral("Log/ERIC.Log"))));
    }

    void programmlogOeffnetAmEnde()
    {
        QByteArray inhalt;
        // 400 lines in a 500 by 300 page cannot fit, so the scroll bar has a range.
        for (int i = 1; i <= 400; ++i)
            inhalt += ":)  09:30:05 : Zeile " + QByteArray::number(i) + "\r\n";
        Schreibe(QStringLiteral("Log/2024-03.LOG"), inhalt);
        mSeite->resize(500, 300);
        mSeite->show();
        Zeige(0);
        QPlainTextEdit* memo = Memo(0);
        QScrollBar* leiste = memo->verticalScrollBar();
        QVERIFY(leiste->maximum() > 0);
        // QTRY waits for the scrolling to the end to take effect. Then the cursor must sit on
        // block 399, the zero-based last line, and the bottom visible line must be Zeile 400.
        QTRY_COMPARE(leiste->value(), leiste->maximum());
        QCOMPARE(memo->textCursor().blockNumber(), 399);
        QVERIFY(memo->cursorForPosition(QPoint(4, memo->viewport()->height() - 8))
                    .block()
                    .text()
                    .endsWith(QStringLiteral("Zeile 400")));
    }

    void anzeigenAufDenAnderenSeitenTutNichts_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("XML-Datei") << 2;
        QTest::newRow("XML Rückgabe") << 3;
        QTest::newRow("Übergabe") << 4;
    }
    void anzeigenAufDenAnderenSeitenTutNichts()
    {
        QFETCH(int, position);
        // Every file exists, so an empty viewer list comes from the tab alone and not from a
        // missing file.
        Schreibe(QStringLiteral("XML/2024-03.XML"), "<a/>");
        Schreibe(QStringLiteral("XML/R_2024-03.XML"), "<b/>");
        Schreibe(QStringLiteral("Daten/UStVA.txt"), "c");
        mSeite->show();
        Zeige(position);
        Anzeigen();
        QVERIFY(Viewer().isEmpty());
    }
};

QTEST_MAIN(TestProtokollSeite)
#include "test_protokollseite.moc"
