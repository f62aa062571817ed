/*
 * Checks two text stylers for protocol views. The emoticon side is tested three ways: the static
 * token finder against rows of expected positions, the face painter by requiring each token's
 * drawing to differ from all earlier ones, and a shown EmoticonMemo whose text, formats, face
 * rectangles, painted pixels and clipboard copy are compared. The XML side attaches XMLMemoStyler
 * to a plain QTextDocument and checks, character by character, the format the highlighter left.
 * The helpers in the anonymous namespace read those formats back from the block layouts and count
 * face-coloured pixels in a region.
 */
#include "protocol/fenster/EmoticonMemoStyler.h"
#include "protocol/XMLMemoStyler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {
// The highlighter's format at a position of the document (an empty format where it set none).
QTextCharFormat FormatBei(const QTextDocument& aDokument, int aPosition)
{
    // findBlock maps the document-wide position to its block, and FormatRange starts are
    // block-relative, hence the subtraction: position 25 in a block starting at 21 is index 4 of
    // that block.
    const QTextBlock block = aDokument.findBlock(aPosition);
    const int imBlock = aPosition - block.position();
    // A highlighter's formats live in the layout's format ranges, not in the document's character
    // formats, so they are read here. The first range covering the index is returned.
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (imBlock >= r.start && imBlock < r.start + r.length)
            return r.format;
    // A default QTextCharFormat has no properties, which the "normal" rows of xmlStyler rely on.
    return {};
}

// Accepts red and green each less than 30 away from 255 and 210, with blue under 90, so
// antialiased edge pixels still count while white background and dark outlines do not.
bool IstGesichtsgelb(QRgb aFarbe)
{
    return qAbs(qRed(aFarbe) - 255) < 30 && qAbs(qGreen(aFarbe) - 210) < 30 && qBlue(aFarbe) < 90;
}

// The rectangle is inclusive on all sides; points outside the image are skipped, so a region
// reaching past the viewport's edge is allowed.
int GelbePunkte(const QImage& aBild, const QRect& aBereich)
{
    int n = 0;
    for (int y = aBereich.top(); y <= aBereich.bottom(); ++y)
        for (int x = aBereich.left(); x <= aBereich.right(); ++x)
            if (aBild.rect().contains(x, y) && IstGesichtsgelb(aBild.pixel(x, y)))
                ++n;
    return n;
}
} // namespace

class TestProtokollStyler : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a log line with what FindeTokens must return: start index and token text,
    // left to right.
    void findeTokens_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QList<Tokenstelle>>("erwartet");
        QTest::newRow("status") << QStringLiteral(":)  09:30:05 : Proxy gesetzt.")
                                << QList<Tokenstelle>{{0, QStringLiteral(":)")}};
        QTest::newRow("fehler") << QStringLiteral(":@  09:30:05 : Fehler")
                                << QList<Tokenstelle>{{0, QStringLiteral(":@")}};
        // A time of day has colons but no token, so nothing may be found.
        QTest::newRow("uhrzeit allein") << QStringLiteral("09:30:05 : Text") << QList<Tokenstelle>{};
        // A continuation line is indented with blanks and carries no token.
        QTest::newRow("fortsetzung") << QStringLiteral("               Detail") << QList<Tokenstelle>{};
        // All ten tokens, three characters apart, so the k-th sits at index 3·k.
        QTest::newRow("alle zehn") << QStringLiteral(":$ :( :) :@ :| :d :o :p :s ;)")
                                   << QList<Tokenstelle>{{0, QStringLiteral(":$")},  {3, QStringLiteral(":(")},
                                                         {6, QStringLiteral(":)")},  {9, QStringLiteral(":@")},
                                                         {12, QStringLiteral(":|")}, {15, QStringLiteral(":d")},
                                                         {18, QStringLiteral(":o")}, {21, QStringLiteral(":p")},
                                                         {24, QStringLiteral(":s")}, {27, QStringLiteral(";)")}};
        // No gap between tokens: the second starts right where the first ends, at index 2.
        QTest::newRow("aneinander") << QStringLiteral(":):@")
                                    << QList<Tokenstelle>{{0, QStringLiteral(":)")}, {2, QStringLiteral(":@")}};
    }
    void findeTokens()
    {
        QFETCH(QString, zeile);
        QFETCH(QList<Tokenstelle>, erwartet);
        // The whole list is compared, so order, positions and count must all match.
        QCOMPARE(EmoticonMemoStyler::FindeTokens(zeile), erwartet);
    }

    // Paints every token into its own white 40×40 image and fails, naming the token, if the image
    // equals one painted before; two identical faces could not be told apart on screen.
    void gesichterSindVerschieden()
    {
        QList<QImage> bilder;
        for (const QString& token : EmoticonMemoStyler::Tokens()) {
            QImage bild(40, 40, QImage::Format_ARGB32);
            bild.fill(Qt::white);
            QPainter p(&bild);
            EmoticonMemoStyler::ZeichneGesicht(p, QRectF(0, 0, 40, 40), token);
            // Painting is ended before the image is compared and copied into the list.
            p.end();
            QVERIFY2(!bilder.contains(bild), qPrintable(token));
            bilder.append(bild);
        }
    }

    void memoZeigtGesichterUndBehaeltText()
    {
        // Three lines: a status line with ":)", a continuation line indented 15 blanks without a
        // token, and an error line with ":@".
        const QString text = QStringLiteral(":)  09:30:05 : Start\n               ohne Token\n:@  09:30:06 : Fehler");
        EmoticonMemo memo;
        memo.resize(500, 200);
        memo.setPlainText(text);
        // Faces get screen positions and the viewport can be grabbed only once the memo is shown
        // and exposed.
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));

        // Faces are painted over the text, not put into it: the plain text stays exactly as set.
        QCOMPARE(memo.toPlainText(), text);
        // At position 0, inside ":)", the token's characters get a fully transparent foreground,
        // so only the painted face shows.
        QCOMPARE(FormatBei(*memo.document(), 0).foreground().color().alpha(), 0);
        // Position 5 lies in the time stamp; there no foreground brush is set, so the ordinary
        // text colour remains.
        QCOMPARE(FormatBei(*memo.document(), 5).foreground().style(), Qt::NoBrush);

        // One entry per token on screen, top to bottom; the line without a token adds none.
        const QList<EmoticonMemo::Gesicht> gesichter = memo.SichtbareGesichter();
        QCOMPARE(gesichter.size(), 2);
        QCOMPARE(gesichter.at(0).Token, QStringLiteral(":)"));
        QCOMPARE(gesichter.at(1).Token, QStringLiteral(":@"));
        const QImage bild = memo.viewport()->grab().toImage();
        // More yellow pixels than the rectangle is wide means more than one row's worth, which a
        // thin stray edge would not reach.
        QVERIFY(GelbePunkte(bild, gesichter.at(0).Flaeche) > gesichter.at(0).Flaeche.width());
        // Only the faces are yellow: the line without a token has none.
        const QRect zweiteZeile(0, gesichter.at(0).Flaeche.bottom() + 2, bild.width(),
                                gesichter.at(0).Flaeche.height() - 2);
        // The band starts two pixels below the first face and is one face height minus 2 high, so
        // it lies in the tokenless second line; no yellow there shows the yellow comes only from
        // faces.
        QCOMPARE(GelbePunkte(bild, zweiteZeile), 0);

        // The copy goes through the document text, so the clipboard gets the tokens as characters,
        // not pictures.
        memo.selectAll();
        memo.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // Each row gives a snippet, a substring to look up in it, and the kind of format every
    // character of that substring must carry.
    void xmlStyler_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stelle");
        QTest::addColumn<QString>("art");
        const QString prolog = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        QTest::newRow("xml version") << prolog << QStringLiteral("xml version") << QStringLiteral("schluessel");
        QTest::newRow("encoding") << prolog << QStringLiteral("encoding") << QStringLiteral("schluessel");
        QTest::newRow("zitat") << prolog << QStringLiteral("\"1.0\"") << QStringLiteral("zitat");
        QTest::newRow("einfaches zitat") << QStringLiteral("<a b='x 5'/>") << QStringLiteral("'x 5'")
                                         << QStringLiteral("zitat");
        QTest::newRow("val") << QStringLiteral("<Kz val=\"3\"/>") << QStringLiteral("val")
                             << QStringLiteral("schluessel");
        // Only the attribute name "val" is highlighted; "value" must carry no format at all.
        QTest::newRow("value ist kein schluessel")
            << QStringLiteral("<Kz value=\"3\"/>") << QStringLiteral("value") << QStringLiteral("normal");
        QTest::newRow("zahl") << QStringLiteral("<Kz81>1000.00</Kz81>") << QStringLiteral("1000.00")
                              << QStringLiteral("zahl");
        // Digits inside an element name are not a number; only the element content "1000.00" is.
        QTest::newRow("name mit ziffern")
            << QStringLiteral("<Kz81>1000.00</Kz81>") << QStringLiteral("Kz81") << QStringLiteral("normal");
        QTest::newRow("kommentar") << QStringLiteral("<a/><!-- 42 Test -->") << QStringLiteral("42")
                                   << QStringLiteral("kommentar");
        // The comment spans three blocks, so the "inside a comment" state must carry from one
        // block to the next.
        QTest::newRow("kommentar ueber zeilen") << QStringLiteral("<!-- Anfang\nmitte 7\nEnde --> <b>8</b>")
                                                << QStringLiteral("mitte") << QStringLiteral("kommentar");
        // After a multi-line comment closes, highlighting returns to normal: the 8 that follows is
        // a number again.
        QTest::newRow("nach dem kommentar")
            << QStringLiteral("<!-- Anfang\nEnde --> <b>8</b>") << QStringLiteral("8") << QStringLiteral("zahl");
    }
    void xmlStyler()
    {
        QFETCH(QString, text);
        QFETCH(QString, stelle);
        QFETCH(QString, art);
        QTextDocument dokument;
        XMLMemoStyler styler(&dokument);
        dokument.setPlainText(text);
        // rehighlight runs a full pass at once, so the formats are in place without an event loop.
        styler.rehighlight();
        // indexOf takes the first occurrence; each row's substring occurs where the row means it,
        // e.g. "8" appears only inside <b>8</b>.
        const int position = text.indexOf(stelle);
        QVERIFY(position >= 0);
        // Every character of the substring is checked, not only its first.
        for (int i = position; i < position + stelle.size(); ++i) {
            const QTextCharFormat f = FormatBei(dokument, i);
            if (art == QStringLiteral("schluessel"))
                QCOMPARE(f.foreground().color(), QColor(0, 0, 160));
            else if (art == QStringLiteral("zitat"))
                QCOMPARE(f.foreground().color(), QColor(160, 0, 0));
            else if (art == QStringLiteral("kommentar"))
                QVERIFY(f.fontItalic() && f.fontWeight() != QFont::Bold);
            else if (art == QStringLiteral("zahl"))
                QVERIFY(f.fontWeight() == QFont::Bold && !f.hasProperty(QTextFormat::ForegroundBrush));
            else
                QVERIFY(f.properties().isEmpty());
        }
    }
};

// QTEST_MAIN creates the application object the widget tests need before running the slots.
QTEST_MAIN(TestProtokollStyler)
#include "test_protokollstyler.moc"
