/*
 * Tests the protocol viewer window through its public calls, its child widgets and actions looked
 * up by object name, and the services handed to it. Each viewer gets a ViewerDienste bundle
 * pointing at two fixture members: a scripted dialog service that records messages instead of
 * showing them, and a mail sender that records mails; init resets both before every test so counts
 * start at zero. The tests cover the window layout, loading files and line lists, the search
 * dialog, mail hand-over and its mailto encoding, and printing through an injected or the system
 * print dialog.
 */
#include "support/DialogeSkript.h"
#include "protocol/fenster/ProtokollViewer.h"
#include "protocol/fenster/Suchdialog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Keeps every mail it is asked to send and reports failure, so tests can check the content and
// that the viewer adds no message of its own after a failed hand-over.
class MailProtokoll : public MailVersand {
public:
    QList<Mail> Gesendet;
    bool SendeMail(const Mail& aMail) override
    {
        Gesendet.append(aMail);
        return false;
    }
};
} // namespace

class TestProtokollViewer : public QObject {
    Q_OBJECT

    DialogeSkript mDialoge;
    // Shared by all test functions; init clears its list.
    MailProtokoll mMail;

    // Only the dialog and mail services are set; tests copy the result and add the rest, such as a
    // support address or a print dialog, themselves.
    ViewerDienste Dienste()
    {
        ViewerDienste d;
        d.dialoge = &mDialoge;
        d.mail = &mMail;
        return d;
    }
    // Every test that touches the text goes through this lookup by the object name
    // "ProtokollMemo".
    static QPlainTextEdit* Memo(QWidget* aViewer)
    {
        return aViewer->findChild<QPlainTextEdit*>(QStringLiteral("ProtokollMemo"));
    }
    static void Klicke(QWidget* aDialog, const char* aName)
    {
        QTest::mouseClick(aDialog->findChild<QPushButton*>(QLatin1String(aName)), Qt::LeftButton);
    }

private slots:
    // Runs before each test function; the dialog script is reset by assigning a fresh one.
    void init()
    {
        mDialoge = DialogeSkript();
        mMail.Gesendet.clear();
    }

    void fenster()
    {
        // An empty file name: the viewer starts without loading a file.
        TProtokollViewer viewer(nullptr, QString(), Dienste());
        QVERIFY(viewer.isWindow());
        QCOMPARE(viewer.size(), QSize(640, 535));
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Protokoll-Ansicht"));
        // Each child is looked up by object name, and the name is the failure message.
        for (const char* name : {"MenuPanel", "FindBtn", "AdvGlowButton1", "MailBtn", "ProtokollMemo"})
            QVERIFY2(viewer.findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(Memo(&viewer)->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void ladeDatei_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("vorhanden") << QStringLiteral("ERIC.Log") << QStringLiteral("a\nb");
        QTest::newRow("fehlt") << QStringLiteral("fehlt.log") << QString();
        QTest::newRow("kein name") << QString() << QString();
    }
    void ladeDatei()
    {
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        QTemporaryDir ordner;
        // The file has CRLF line ends and a final line end; loading must give "a\nb", with CRs
        // dropped and no empty last line.
        QFile f(ordner.filePath(QStringLiteral("ERIC.Log")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a\r\nb\r\n");
        f.close();
        TProtokollViewer viewer(nullptr, ordner.filePath(QStringLiteral("ERIC.Log")), Dienste());
        QCOMPARE(Memo(&viewer)->toPlainText(), QStringLiteral("a\nb"));
        // The memo is overwritten first, so the following Load must visibly replace or clear it:
        // with a missing file or no name it ends up empty, not "alt".
        Memo(&viewer)->setPlainText(QStringLiteral("alt"));
        viewer.Load(name.isEmpty() ? QString() : ordner.filePath(name));
        QCOMPARE(Memo(&viewer)->toPlainText(), erwartet);
        // The list overload sets the lines directly; Zeilen returns them unchanged.
        viewer.Load(QStringList{QStringLiteral("x"), QStringLiteral("y")});
        QCOMPARE(viewer.Zeilen(), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    }

    void suche()
    {
        TProtokollViewer viewer(nullptr, QString(), Dienste());
        viewer.Load(QStringList{QStringLiteral(":)  09:30:05 : Start"),
                                QStringLiteral(":@  09:30:06 : Fehler 610101278"),
                                QStringLiteral("               fehler im Detail")});
        viewer.show();
        // Triggering the action creates the dialog that FindDlg then returns; QTRY_VERIFY waits
        // until it is shown.
        viewer.findChild<QAction*>(QStringLiteral("SearchAction"))->trigger();
        Suchdialog* dlg = viewer.FindDlg();
        QVERIFY(dlg);
        QTRY_VERIFY(dlg->isVisible());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Finde"));
        QVERIFY(dlg->findChild<QRadioButton*>(QStringLiteral("RunterRB"))->isChecked());
        QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("FindeEdit")), QStringLiteral("fehler"));

        QPlainTextEdit* memo = Memo(&viewer);
        Klicke(dlg, "NaechstesBtn");
        // The first hit is in block 1 and keeps the document's spelling "Fehler" though the term
        // is lowercase; it is also marked by exactly one extra selection.
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("Fehler"));
        QCOMPARE(memo->textCursor().blockNumber(), 1);
        QCOMPARE(memo->extraSelections().size(), 1);
        QCOMPARE(memo->extraSelections().first().cursor.selectedText(), QStringLiteral("Fehler"));
        Klicke(dlg, "NaechstesBtn");
        // The second hit is the lowercase one in block 2, and nothing is reported yet.
        QCOMPARE(memo->textCursor().blockNumber(), 2);
        QVERIFY(mDialoge.Aufrufe.isEmpty());
        // A third search downwards finds nothing more and reports it once through the dialog
        // service instead of a message box.
        Klicke(dlg, "NaechstesBtn");
        QCOMPARE(
            mDialoge.Aufrufe,
            (QList<DialogeSkript::Aufruf>{
                {QStringLiteral("Hinweis"),
                 QStringLiteral("Das Dokument ist bis zum Ende durchsucht. Der Suchbegriff wurde nicht gefunden.")}}));
        // Searching upwards from block 2 returns to the hit in block 1.
        Klicke(dlg, "VorherigesBtn");
        QCOMPARE(memo->textCursor().blockNumber(), 1);

        dlg->findChild<QCheckBox*>(QStringLiteral("GrossKleinCB"))->setChecked(true);
        // SetzeMarker returns the number of marked hits: with case matching only block 2 matches,
        // without it both lines do.
        QCOMPARE(dlg->SetzeMarker(), 1);
        dlg->findChild<QCheckBox*>(QStringLiteral("GrossKleinCB"))->setChecked(false);
        QCOMPARE(dlg->SetzeMarker(), 2);
    }

    // With regular expressions on, "(b" has an unclosed group; Suche returns false and exactly one
    // message of kind "Fehler" goes through the dialog service.
    void sucheMitUngueltigemAusdruck()
    {
        TProtokollViewer viewer(nullptr, QString(), Dienste());
        viewer.Load(QStringList{QStringLiteral("abc")});
        // Calling the slot directly instead of triggering the action also creates the dialog.
        viewer.SearchActionExecute();
        Suchdialog* dlg = viewer.FindDlg();
        dlg->findChild<QCheckBox*>(QStringLiteral("AusdruckCB"))->setChecked(true);
        QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("FindeEdit")), QStringLiteral("(b"));
        QVERIFY(!dlg->Suche(true));
        QCOMPARE(mDialoge.Aufrufe.size(), 1);
        QCOMPARE(mDialoge.Aufrufe.first().Art, QStringLiteral("Fehler"));
    }

    void mail()
    {
        ViewerDienste d = Dienste();
        // The support address comes from the services and becomes the mail's only recipient.
        d.SupportAdresse = QStringLiteral("hilfe@example.org");
        TProtokollViewer viewer(nullptr, QString(), d);
        viewer.Load(QStringList{QStringLiteral(":)  09:30:05 : Start"), QStringLiteral("Ende")});
        viewer.findChild<QAction*>(QStringLiteral("MailAction"))->trigger();
        QCOMPARE(mMail.Gesendet.size(), 1);
        const Mail& m = mMail.Gesendet.first();
        QCOMPARE(m.Betreff, QStringLiteral("UStVA Log-Datei"));
        QCOMPARE(
            m.An,
            (QList<MailEmpfaenger>{{QStringLiteral("Tamrel Software GmbH"), QStringLiteral("hilfe@example.org")}}));
        // The mail text is the memo lines each ended with CRLF, the last one included.
        QCOMPARE(m.Text, QStringLiteral(":)  09:30:05 : Start\r\nEnde\r\n"));
        QVERIFY(m.Anhaenge.isEmpty());
        // The hand-over failed: no message of the viewer's own.
        QVERIFY(mDialoge.Aufrufe.isEmpty());
    }

    // Three line-end styles in the log file, the last without a final line end; each must come out
    // as the same CRLF text.
    void mailAusDateiEinfacheZeilenenden_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("cr lf") << QByteArray("eins\r\nzwei\r\ndrei\r\n");
        QTest::newRow("lf") << QByteArray("eins\nzwei\ndrei\n");
        QTest::newRow("gemischt ohne letztes ende") << QByteArray("eins\r\nzwei\ndrei");
    }
    void mailAusDateiEinfacheZeilenenden()
    {
        QFETCH(QByteArray, inhalt);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("ERIC.Log"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        TProtokollViewer viewer(nullptr, pfad, Dienste());
        viewer.findChild<QAction*>(QStringLiteral("MailAction"))->trigger();
        QCOMPARE(mMail.Gesendet.size(), 1);
        QCOMPARE(mMail.Gesendet.first().Text, QStringLiteral("eins\r\nzwei\r\ndrei\r\n"));
        // MailtoAdresse percent-encodes the body; CR and LF become %0D%0A, and the body is the
        // last query item.
        const QByteArray url = MailVersandMailto::MailtoAdresse(mMail.Gesendet.first()).toEncoded();
        QVERIFY(url.endsWith("&body=eins%0D%0Azwei%0D%0Adrei%0D%0A"));
    }

    void mailtoAdresse()
    {
        Mail m;
        m.Betreff = QStringLiteral("UStVA Log-Datei");
        m.Text = QStringLiteral(":) a&b\r\n");
        m.An = {{QStringLiteral("Tamrel Software GmbH"), QStringLiteral("support@tamrel.de")}};
        // Reserved characters in the body are encoded (":" as %3A, ")" as %29, blank as %20, "&"
        // as %26), so a "&" in the text cannot end the body early; the recipient's display name
        // does not appear in the URL.
        QCOMPARE(MailVersandMailto::MailtoAdresse(m).toEncoded(),
                 QByteArray("mailto:support@tamrel.de?subject=UStVA%20Log-Datei&body=%3A%29%20a%26b%0D%0A"));
    }

    void drucken_data()
    {
        QTest::addColumn<bool>("bestaetigt");
        QTest::newRow("bestätigt") << true;
        QTest::newRow("abgebrochen") << false;
    }
    void drucken()
    {
        QFETCH(bool, bestaetigt);
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(QStringLiteral("druck.pdf"));
        QString auftrag;
        ViewerDienste d = Dienste();
        // The injected dialog records the job name, redirects output to a PDF file and returns the
        // row's answer; the file exists afterwards only when the answer is true.
        d.DruckDialog = [&](QPrinter& aDrucker, QWidget*) {
            auftrag = aDrucker.docName();
            aDrucker.setOutputFormat(QPrinter::PdfFormat);
            aDrucker.setOutputFileName(pdf);
            return bestaetigt;
        };
        TProtokollViewer viewer(nullptr, QString(), d);
        QStringList zeilen;
        // 120 numbered lines, zero-padded to three digits, are enough for at least two pages.
        for (int i = 1; i <= 120; ++i)
            zeilen << QStringLiteral("Zeile %1 :)").arg(i, 3, 10, QLatin1Char('0'));
        viewer.Load(zeilen);
        viewer.findChild<QAction*>(QStringLiteral("PrintAction"))->trigger();
        QCOMPARE(auftrag, QStringLiteral("UStVA - Protokoll"));
        QCOMPARE(QFile::exists(pdf), bestaetigt);
        if (!bestaetigt)
            return;
        QProcess p;
        // Needs pdftotext on the PATH; "-" sends the extracted text to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString ausgabe = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext ends each page with a form feed, so two or more mean at least two pages.
        QVERIFY(ausgabe.count(QLatin1Char('\f')) >= 2);
        const QStringList text = ausgabe.split(QLatin1Char('\n'));
        QVERIFY(text.contains(QStringLiteral("Zeile 001 :)")));
        QVERIFY(text.contains(QStringLiteral("Zeile 120 :)")));
        // Nothing but the lines themselves: no page numbers, no line numbers.
        for (const QString& zeile : text) {
            // Form feeds and surrounding blanks are removed; any text left must be one of the
            // printed lines.
            const QString rein = zeile.trimmed().remove(QLatin1Char('\f'));
            QVERIFY2(rein.isEmpty() || rein.startsWith(QStringLiteral("Zeile ")), qPrintable(rein));
        }
    }

    // Without an injected print dialog the viewer opens a QPrintDialog; a timer looks every 10 ms
    // for it as the active modal widget and rejects it, which ends its modal loop and lets
    // PrintActionExecute return.
    void systemDruckdialog()
    {
        TProtokollViewer viewer(nullptr, QString(), Dienste());
        viewer.show();
        bool gezeigt = false;
        QTimer schliesser;
        connect(&schliesser, &QTimer::timeout, this, [&] {
            if (auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                gezeigt = true;
                dlg->reject();
            }
        });
        schliesser.start(10);
        viewer.PrintActionExecute();
        QVERIFY(gezeigt);
    }
};

QTEST_MAIN(TestProtokollViewer)
#include "test_protokollviewer.moc"
