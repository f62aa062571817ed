// The preview with its PDF action, German standard dialogs, and the designer.

#include "basis/ElsterFehler.h"
#include "print/fenster/DruckVorschau.h"

#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

class TestFenster : public QObject {
    Q_OBJECT
private slots:
    void vorschau();
    void vorschauPasstAufDenBildschirm();
    void pdfVorschlag_data();
    void pdfVorschlag();
    void deutsch();
    void designer();
    void designerFehlerhafterText();
};

namespace {
// Sets K83B to 4711.0000 and calls Vorbereiten before returning, so the preview gets a prepared
// report. The preview test expects this value printed in German format as 4.711,00.
Bericht Vorlage2024()
{
    Bericht b;
    b.LadeVorlage(QStringLiteral(ELSTER_VORLAGEN "/2024.FR3"));
    b.SetzeVariable(QStringLiteral("K83B"), QStringLiteral("4711.0000"));
    b.Vorbereiten();
    return b;
}
} // namespace

void TestFenster::vorschau()
{
    BerichtVorschau v(Vorlage2024());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QToolBar* leiste = v.findChild<QToolBar*>();
    QVERIFY(leiste);
    QVERIFY(leiste->actions().contains(v.PdfAktion()));
    QCOMPARE(v.PdfAktion()->text(), QStringLiteral("Als PDF speichern"));
    // With fullPage set, QPrinter places the origin at the paper corner rather than at the
    // printable area.
    QVERIFY(v.printer()->fullPage());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vorschau.pdf"));
    v.SpeichereAlsPdf(pdf);
    QProcess p;
    // With "-" as the output name, pdftotext writes the text to standard output, which is read
    // once the process ends. The 60 second limit is the only bound on the wait.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("4.711,00")));
    v.close();
}

void TestFenster::vorschauPasstAufDenBildschirm()
{
    QWidget eltern;
    eltern.show();
    BerichtVorschau v(Vorlage2024(), &eltern);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // The bound is the free area of the parent's screen, so the check covers the case where the
    // preview opens beside an existing window. On failure the message shows frame position and
    // size against the free width and height.
    const QRect frei = eltern.screen()->availableGeometry();
    QVERIFY2(frei.contains(v.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(v.frameGeometry().x())
                            .arg(v.frameGeometry().y())
                            .arg(v.frameGeometry().width())
                            .arg(v.frameGeometry().height())
                            .arg(frei.width())
                            .arg(frei.height())));
    QVERIFY(v.height() < 1000);
}

// Each row pairs the name the dialog returns with the single file expected in the directory.
// ".pdf" is kept in either case, while "ausgabe.txt" gets ".pdf" appended to become
// "ausgabe.txt.pdf". An empty name stands for a cancelled dialog, which writes nothing.
void TestFenster::pdfVorschlag_data()
{
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("ohne endung") << QStringLiteral("ausgabe") << QStringLiteral("ausgabe.pdf");
    QTest::newRow("mit endung") << QStringLiteral("ausgabe.pdf") << QStringLiteral("ausgabe.pdf");
    QTest::newRow("endung gross") << QStringLiteral("ausgabe.PDF") << QStringLiteral("ausgabe.PDF");
    QTest::newRow("andere endung") << QStringLiteral("ausgabe.txt") << QStringLiteral("ausgabe.txt.pdf");
    QTest::newRow("abgebrochen") << QString() << QString();
}

void TestFenster::pdfVorschlag()
{
    QFETCH(QString, gewaehlt);
    QFETCH(QString, gespeichert);
    QTemporaryDir dir;
    Bericht b = Vorlage2024();
    b.SetzePdfName(QStringLiteral("2024-03.pdf"));
    BerichtVorschau v(b);
    QString vorschlag;
    // Replacing FrageDatei keeps the real file dialog from opening. It records the suggested path
    // and answers with a path in the temporary directory, or with an empty string to cancel.
    v.FrageDatei = [&](QWidget*, const QString& aVorschlag) {
        vorschlag = aVorschlag;
        return gewaehlt.isEmpty() ? QString() : dir.filePath(gewaehlt);
    };
    v.PdfAktion()->trigger();
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!dokumente.isEmpty());
    // The suggestion is the report's PDF name joined onto the user's Documents folder, with native
    // separators.
    QCOMPARE(vorschlag, QDir::toNativeSeparators(QDir(dokumente).filePath(QStringLiteral("2024-03.pdf"))));
    // Comparing the full file list also catches any stray extra file the save might create.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), gespeichert.isEmpty() ? QStringList() : QStringList{gespeichert});
}

void TestFenster::deutsch()
{
    InstalliereQtDeutsch();
    // Qt's own preview dialog string serves as a sample that the translator is installed.
    QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Print"), QStringLiteral("Drucken"));
}

void TestFenster::designer()
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("2024.FR3"));
    // Working on a copy lets the save button below overwrite the template without harm.
    QVERIFY(QFile::copy(QStringLiteral(ELSTER_VORLAGEN "/2024.FR3"), datei));
    Bericht b;
    b.LadeVorlage(datei);
    // The value 12 lives only in this Bericht. After saving, the file must still hold 0 for
    // Zeitraum.
    b.SetzeVariable(QStringLiteral("Zeitraum"), QStringLiteral("12"));
    BerichtDesigner d(b);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* variablen = d.findChild<QListWidget*>(QStringLiteral("VariablenListe"));
    auto* seiten = d.findChild<QComboBox*>(QStringLiteral("SeitenAuswahl"));
    auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("VorlagenText"));
    QCOMPARE(variablen->count(), b.Variablen().size());
    QVERIFY(!variablen->findItems(QStringLiteral("Zeitraum = 12"), Qt::MatchExactly).isEmpty());
    QCOMPARE(seiten->count(), 4);
    QVERIFY(!d.findChild<QLabel*>(QStringLiteral("SeitenBild"))->pixmap().isNull());
    // The editor holds the file, not this printout's values.
    QVERIFY(text->toPlainText().contains(QStringLiteral("<Variable name=\"Zeitraum\" wert=\"0\"/>")));

    // The new page is appended and selected, so the count goes from 4 to 5 at index 4. Once saved,
    // it has 210 by 297 mm with a 10 mm margin.
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("NeueSeiteKnopf")), Qt::LeftButton);
    QCOMPARE(seiten->count(), 5);
    QCOMPARE(seiten->currentIndex(), 4);
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("SpeichernKnopf")), Qt::LeftButton);
    // An empty Meldung means the save reported no error; otherwise the message is printed.
    QVERIFY2(d.Meldung().isEmpty(), qPrintable(d.Meldung()));

    Bericht gespeichert;
    gespeichert.LadeVorlage(datei);
    QCOMPARE(gespeichert.Seiten().size(), 5);
    QCOMPARE(gespeichert.Seiten().last().GroesseMm, QSizeF(210, 297));
    QCOMPARE(gespeichert.Seiten().last().RandMm, 10.0);
    QCOMPARE(gespeichert.Variablenwert(QStringLiteral("Zeitraum")), QStringLiteral("0"));
}

void TestFenster::designerFehlerhafterText()
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("2024.FR3"));
    QVERIFY(QFile::copy(QStringLiteral(ELSTER_VORLAGEN "/2024.FR3"), datei));
    QFile original(datei);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The raw bytes are kept so the failed save can be checked to leave the file byte for byte
    // unchanged.
    const QByteArray vorher = original.readAll();
    original.close();
    Bericht b;
    b.LadeVorlage(datei);
    BerichtDesigner d(b);
    // An unclosed tag makes the editor text unparsable. Saving must then return false, report the
    // error, keep the file, and leave the page list at 4.
    d.findChild<QPlainTextEdit*>(QStringLiteral("VorlagenText"))->setPlainText(QStringLiteral("<Bericht><Seite"));
    QVERIFY(!d.Speichern());
    QVERIFY(d.Meldung().contains(QStringLiteral("ist fehlerhaft")));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), vorher);
    QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("SeitenAuswahl"))->count(), 4);
}

QTEST_MAIN(TestFenster)
#include "test_fenster.moc"
