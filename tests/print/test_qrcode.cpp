// The QR codes the program draws, read back with zbar: the image, the painting at any scale, the
// largest GiroCode the format allows.

#include "support/QRLeser.h"
#include "print/QRCode.h"

#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestQRCode : public QObject {
    Q_OBJECT

private slots:
    void lesbar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("GiroCode mit BIC")
            << u"BCD\n002\n1\nSCT\nCOBADEFFXXX\nFinanzamt München\nDE89370400440532013000\nEUR1234.56\n\n\n"
               u"StNr 181/815/08155 USt 03/2025"_s;
        QTest::newRow("GiroCode ohne BIC")
            << u"BCD\n002\n1\nSCT\n\nFreistaat Bayern\nDE89370400440532013000\nEUR0.05\n\n\nStNr 9181081508155 USt IV. Vj. 2024"_s;
        // 70 characters of name with umlauts and 140 of reference: the most a GiroCode carries.
        QTest::newRow("GiroCode, längste Felder") << QString(u"BCD\n002\n1\nSCT\nMARKDEF1700\n"_s + QString(70, u'ä')
                                                             + u"\nDE89370400440532013000\n"
                                                               u"EUR999999999.99\n\n\n"_s
                                                             + QString(140, u'x'))
                                                         .left(331 - 70);
    }
    void lesbar()
    {
        QFETCH(QString, text);
        const QRMatrix code = ErzeugeQRCode(text.toUtf8());
        QVERIFY(code.istGueltig());
        QVERIFY2(code.Version <= 13, qPrintable(QString::number(code.Version)));
        QCOMPARE(LiesQRCodes(QRCodeBild(code, 4)), QStringList{text});

        // Painted as shapes at a scale that is no whole number of pixels per module, as on paper.
        QImage seite(700, 500, QImage::Format_RGB32);
        seite.fill(Qt::white);
        QPainter maler(&seite);
        maler.setRenderHint(QPainter::Antialiasing);
        ZeichneQRCode(maler, QRectF(37.3, 21.7, 401.9, 440), code);
        maler.end();
        QCOMPARE(LiesQRCodes(seite), QStringList{text});
    }

    void keinCode()
    {
        QVERIFY(!ErzeugeQRCode(QByteArray()).istGueltig());
        QVERIFY(QRCodeBild(QRMatrix(), 4).isNull());
        // More than a QR code of level M holds.
        QVERIFY(!ErzeugeQRCode(QByteArray(3000, 'x')).istGueltig());
    }
};

QTEST_MAIN(TestQRCode)
#include "test_qrcode.moc"
