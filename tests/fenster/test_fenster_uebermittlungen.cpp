// The page "Übermittlungen" in the main window: every cell shows its whole text, above all the result
// with ERiC's transfer ticket or the error number, at the window's first size and when it is larger.

#include "app/Anwendung.h"
#include "app/fenster/Hauptfenster.h"
#include "app/fenster/UebermittlungenSeite.h"
#include "settings/Schluesselbund.h"
#include "support/Bildschirmfoto.h"
#include "support/FensterAllein.h"
#include "transfer/Historie.h"

#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray Kopf =
    "Zeit\tArt\tZeitraum\tJahr\tSteuernummer\tTest/Echt\tErgebnis\tTicket/Fehlernummer\tKz83\tDateiname\r\n";
}

class TestFensterUebermittlungen : public QObject {
    Q_OBJECT

    // A program folder with a history, the main window started on it and the page in its pager, as
    // the program puts it there.
    struct Aufbau : FensterAllein {
        UebermittlungenSeite* seite = nullptr;

        explicit Aufbau(const QByteArray& aIndex)
        {
            QFile index(ordner.filePath(QStringLiteral("Uebermittlungen.txt")));
            if (index.open(QIODevice::WriteOnly))
                index.write(Kopf + aIndex);
            index.close();
            QVERIFY(Erstelle("-100.00,x,K81A\r\n"));
            seite = new UebermittlungenSeite(umgebung, [](const QString&) {});
            if (auto* pager = main->findChild<QTabWidget*>(QStringLiteral("MainPager"))) {
                pager->addTab(seite, QStringLiteral("Übermittlungen"));
                pager->setCurrentWidget(seite);
            }
        }
        QTableWidget* Tabelle() const
        {
            return seite->findChild<QTableWidget*>(QStringLiteral("UebermittlungenTabelle"));
        }
    };

private slots:
    void ganzerText_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<QStringList>("ergebnisse");
        QTest::addColumn<int>("breite"); // 0: the window's first size
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<QString>("art"); // the kind of the newest entry, as the table shows it

        const QByteArray angenommen =
            "2025-04-02 "
            "08:00:01\tUStVA\t03\t2025\t9181081508155\tEcht\tangenommen\t9x7a2b4c3d5e6f7a8b9c0d1e\t1540.60\t2025-"
            "03\r\n";
        const QByteArray lang =
            "2025-05-02 "
            "08:00:01\tSVZ\t\t2025\t9181081508155\tTest\tangenommen\tet8zfhq2sz1rt9ck07bjg5u1yhp37yvnx2\t\t2025-"
            "00001\r\n";
        const QByteArray abgelehnt =
            "2025-04-03 09:00:00\tUStVA\t04\t2025\t9181081508155\tEcht\tabgelehnt\t610301200\t-1234567.05\t2025-04\r\n";
        const QStringList einzeln{QStringLiteral("angenommen (9x7a2b4c3d5e6f7a8b9c0d1e)")};
        const QStringList alle{QStringLiteral("angenommen (et8zfhq2sz1rt9ck07bjg5u1yhp37yvnx2)"),
                               QStringLiteral("abgelehnt (610301200)"),
                               QStringLiteral("angenommen (9x7a2b4c3d5e6f7a8b9c0d1e)"),
                               QStringLiteral("Eintrag in Zeile 5 der Übersicht nicht lesbar")};
        // A corrected filing: the column "Berichtigt", appended later, marks it; its kind is drawn bold.
        const QByteArray berichtigt =
            "2025-04-09 "
            "10:00:00\tUStVA\t03\t2025\t9181081508155\tEcht\tangenommen\t9x7a2b4c3d5e6f7a8b9c0d1f\t1540.60\t2025-03-"
            "00001\tKz10\r\n";
        const QStringList mitBerichtigung{QStringLiteral("angenommen (9x7a2b4c3d5e6f7a8b9c0d1f)"),
                                          QStringLiteral("angenommen (9x7a2b4c3d5e6f7a8b9c0d1e)")};
        QTest::newRow("Ticket, erste Größe") << angenommen << einzeln << 0 << 0 << QStringLiteral("UStVA");
        QTest::newRow("gemischt, erste Größe") << angenommen + abgelehnt + lang + "kaputt\r\n"
                                               << alle << 0 << 0 << QStringLiteral("SVZ");
        QTest::newRow("gemischt, groß") << angenommen + abgelehnt + lang + "kaputt\r\n"
                                        << alle << 1100 << 700 << QStringLiteral("SVZ");
        QTest::newRow("berichtigt, erste Größe")
            << angenommen + berichtigt << mitBerichtigung << 0 << 0 << QStringLiteral("UStVA berichtigt");
    }

    void ganzerText()
    {
        QFETCH(QByteArray, index);
        QFETCH(QStringList, ergebnisse);
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(QString, art);
        Aufbau a(index);
        QTableWidget* t = a.Tabelle();
        QVERIFY(t);
        if (breite > 0)
            a.main->resize(breite, hoehe);
        a.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(a.main.get()));
        // The first size fits a 1024 × 768 screen.
        if (breite == 0)
            QVERIFY(a.main->width() <= 1000 && a.main->height() <= 700);
        QCOMPARE(t->rowCount(), ergebnisse.size());
        QCOMPARE(t->item(0, 1)->text(), art);
        QCOMPARE(t->item(0, 1)->font().bold(), art.endsWith(QStringLiteral(" berichtigt")));

        const int rand = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
        QStringList gesehen;
        for (int r = 0; r < t->rowCount(); ++r) {
            gesehen << (t->item(r, 5) ? t->item(r, 5)->text() : QString());
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* item = t->item(r, c);
                if (!item || item->text().isEmpty())
                    continue;
                // In the cell's own font: a bold or italic entry is wider.
                const int noetig = QFontMetrics(item->font()).horizontalAdvance(item->text()) + rand;
                QVERIFY2(t->columnWidth(c) >= noetig,
                         qPrintable(QStringLiteral("Zeile %1, Spalte %2 \"%3\": %4 < %5")
                                        .arg(r)
                                        .arg(c)
                                        .arg(item->text())
                                        .arg(t->columnWidth(c))
                                        .arg(noetig)));
            }
        }
        // The whole result, ticket or error number included, and the same as a tip.
        QCOMPARE(gesehen, ergebnisse);
        for (int r = 0; r < t->rowCount(); ++r)
            QCOMPARE(t->item(r, 5)->toolTip().section(QLatin1Char('\n'), 0, 0), ergebnisse[r]);

        // The result column lies inside the visible part of the table, without scrolling.
        const QRect sichtbar = t->viewport()->rect();
        for (int r = 0; r < t->rowCount(); ++r) {
            const QRect zelle = t->visualItemRect(t->item(r, 5));
            QVERIFY2(zelle.left() >= 0 && zelle.right() <= sichtbar.right(),
                     qPrintable(QStringLiteral("Zeile %1: %2..%3, sichtbar bis %4")
                                    .arg(r)
                                    .arg(zelle.left())
                                    .arg(zelle.right())
                                    .arg(sichtbar.right())));
        }
        // The table fills the page: no column leaves an empty strip at the right.
        int summe = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            summe += t->columnWidth(c);
        QVERIFY2(summe >= sichtbar.width(), qPrintable(QStringLiteral("%1 < %2").arg(summe).arg(sichtbar.width())));

        const QPixmap bild = a.main->grab();
        QVERIFY(Bildschirm::Farben(bild) > 8);
        QVERIFY(
            Bildschirm::Behalte(bild, QStringLiteral("uebermittlungen-") + QString::fromUtf8(QTest::currentDataTag())));
    }

    // Documents and answers open in the program's own read-only window, also where the desktop has no
    // program for XML; a file that cannot be read says so there.
    void dokumentImEigenenFenster_data()
    {
        QTest::addColumn<bool>("da");
        QTest::newRow("lesbar") << true;
        QTest::newRow("fehlt") << false;
    }
    void dokumentImEigenenFenster()
    {
        QFETCH(bool, da);
        Aufbau a{QByteArray()};
        const QString pfad = a.ordner.filePath(QStringLiteral("2025-03.XML"));
        if (da) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write("<Elster><Kz81>100</Kz81></Elster>\n");
        }
        QPointer<QDialog> fenster = a.seite->ZeigeDokument(pfad);
        QVERIFY(fenster);
        const auto zu = qScopeGuard([&fenster] {
            if (fenster)
                fenster->close();
        });
        QVERIFY(fenster->isVisible());
        QVERIFY(fenster->windowTitle().startsWith(QStringLiteral("2025-03.XML - ")));
        auto* text = fenster->findChild<QPlainTextEdit*>(QStringLiteral("DokumentText"));
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->toPlainText().contains(QStringLiteral("<Kz81>100</Kz81>")), da);
        QCOMPARE(text->toPlainText().contains(QStringLiteral("nicht")), !da);
    }
};

QTEST_MAIN(TestFensterUebermittlungen)
#include "test_fenster_uebermittlungen.moc"
