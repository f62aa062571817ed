/*
 * Tests XMLDokument and XMLElement. It checks writing with escaping, two-space indentation and
 * CRLF line ends, and the mode that writes non-ASCII characters as references. It also checks
 * reading text back, that a failed read leaves the document untouched, making a subtree the new
 * root, and writing a file with a UTF-8 byte-order mark. Baue and Erwartet go together: every test
 * that builds with Baue compares against exactly that text.
 */
#include "elsterxml/XMLDokument.h"
#include "basis/ElsterFehler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestXMLDokument : public QObject {
    Q_OBJECT

    static void Baue(XMLDokument& aDok)
    {
        XMLElement wurzel = aDok.SetzeWurzel(QStringLiteral("Wurzel"));
        // The value holds all five characters that XML escapes, and attributes keep the order they
        // were added in, so b comes before a.
        wurzel.FuegeAttributHinzu(QStringLiteral("b"), QStringLiteral("x\"&'<>y"));
        wurzel.FuegeAttributHinzu(QStringLiteral("a"), QStringLiteral("ä"));
        // A child with no value is written self-closed, as <Leer/>.
        wurzel.FuegeKindHinzu(QStringLiteral("Leer"));
        wurzel.FuegeKindHinzu(QStringLiteral("Wert")).SetzeWert(QStringLiteral("Müller & <Söhne> 'a' \"b\""));
        XMLElement ebene = wurzel.FuegeKindHinzu(QStringLiteral("Ebene1"));
        ebene.FuegeKindHinzu(QStringLiteral("Ebene2")).SetzeWert(QStringLiteral("2"));
    }

    // By default the declaration says standalone="no" and ä stays as it is instead of becoming a
    // character reference.
    static inline const QString Erwartet =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                       "<Wurzel b=\"x&quot;&amp;&apos;&lt;&gt;y\" a=\"ä\">\r\n"
                       "  <Leer/>\r\n"
                       "  <Wert>Müller &amp; &lt;Söhne&gt; &apos;a&apos; &quot;b&quot;</Wert>\r\n"
                       "  <Ebene1>\r\n"
                       "    <Ebene2>2</Ebene2>\r\n"
                       "  </Ebene1>\r\n"
                       "</Wurzel>\r\n");

private slots:
    void textform()
    {
        XMLDokument dok;
        Baue(dok);
        QCOMPARE(dok.AlsText(), Erwartet);
    }

    void alleZeichenKodiert()
    {
        XMLDokument dok;
        // With these three flags set, the characters beyond ASCII become decimal references (ä as
        // 228, € as 8364), while & is still written as &amp;.
        dok.SetzeSchreibweise({true, true, true});
        dok.SetzeWurzel(QStringLiteral("W")).SetzeWert(QStringLiteral("ä€&"));
        QCOMPARE(dok.AlsText(),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                                "<W>&#228;&#8364;&amp;</W>\r\n"));
    }

    void zurueckLesen()
    {
        XMLDokument dok;
        // The input has LF line ends, a comment and standalone="yes". Reading keeps the standalone
        // value, drops the comment and decodes the entities, and the empty <C></C> is written back
        // as <C/>.
        QVERIFY(dok.LiesText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                            "<!-- Kommentar --><A x=\"&quot;1&apos;\">\n  <B>&lt;&amp;&gt;ä</B>\n"
                                            "<C></C></A>")));
        QCOMPARE(dok.Standalone(), QStringLiteral("yes"));
        QCOMPARE(dok.Wurzel().Attribut(QStringLiteral("x")), QStringLiteral("\"1'"));
        QCOMPARE(dok.Wurzel().Kind(QStringLiteral("B")).Wert(), QStringLiteral("<&>ä"));
        // Asking for a missing child gives an invalid element rather than an error.
        QVERIFY(!dok.Wurzel().Kind(QStringLiteral("D")).istGueltig());
        QCOMPARE(dok.AlsText(),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                "<A x=\"&quot;1&apos;\">\r\n"
                                "  <B>&lt;&amp;&gt;ä</B>\r\n"
                                "  <C/>\r\n"
                                "</A>\r\n"));
        // Our own text reads back to the same text.
        XMLDokument eigenes;
        Baue(eigenes);
        QVERIFY(dok.LiesText(eigenes.AlsText()));
        QCOMPARE(dok.AlsText(), Erwartet);
    }

    void kaputterTextAendertNichts()
    {
        XMLDokument dok;
        Baue(dok);
        // Unbalanced text and empty text both return false, and the tree built before stays as it
        // was.
        QVERIFY(!dok.LiesText(QStringLiteral("<A><B></A>")));
        QVERIFY(!dok.LiesText(QString()));
        QCOMPARE(dok.AlsText(), Erwartet);
    }

    // An element with everything below it becomes a document of its own: from another document, or
    // from below the root it replaces.
    void teilAlsWurzel()
    {
        XMLDokument quelle;
        Baue(quelle);
        XMLDokument dok;
        dok.SetzeWurzel(QStringLiteral("Alt")).SetzeWert(QStringLiteral("weg"));
        // The call returns the new root. The source document keeps its whole tree, as checked
        // below.
        QCOMPARE(dok.SetzeWurzelAls(quelle.Wurzel().Kind(QStringLiteral("Ebene1"))).Name(), QStringLiteral("Ebene1"));
        const QString ebene1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                                              "<Ebene1>\r\n"
                                              "  <Ebene2>2</Ebene2>\r\n"
                                              "</Ebene1>\r\n");
        QCOMPARE(dok.AlsText(), ebene1);
        QCOMPARE(quelle.AlsText(), Erwartet);

        // Inside one document, a child can replace the root above it.
        quelle.SetzeWurzelAls(quelle.Wurzel().Kind(QStringLiteral("Ebene1")));
        QCOMPARE(quelle.AlsText(), ebene1);
        // An invalid element gives an invalid result and leaves the document unchanged.
        QVERIFY(!quelle.SetzeWurzelAls(XMLElement()).istGueltig());
        QCOMPARE(quelle.AlsText(), ebene1);
    }

    void datei()
    {
        QTemporaryDir ordner;
        XMLDokument dok;
        Baue(dok);
        const QString pfad = ordner.filePath(QStringLiteral("a.xml"));
        dok.SchreibeDatei(pfad);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file starts with the bytes EF BB BF, followed by the UTF-8 form of the same text
        // AlsText returns.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF") + Erwartet.toUtf8());
        // The folder does not exist, so writing throws ElsterFehler.
        QVERIFY_THROWS_EXCEPTION(ElsterFehler, dok.SchreibeDatei(ordner.filePath(QStringLiteral("fehlt/a.xml"))));
    }
};

QTEST_GUILESS_MAIN(TestXMLDokument)
#include "test_xmldokument.moc"
