#include "app/fenster/Shell.h"

#include <QtTest>

// What reaches the mail program: addresses only as addresses, everything inside one mailto: URL.
class TestFensterShell : public QObject {
    Q_OBJECT
private slots:
    void adressen_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("Finanzamt") << "poststelle@fa-muenchen.bayern.de" << true;
        QTest::newRow("mit Plus") << "eva.muster+elster@example.org" << true;
        QTest::newRow("Umlaut in der Domain") << "info@müller.de" << true;
        QTest::newRow("Option") << "--attach" << false;
        QTest::newRow("Option mit Wert") << "--attach=/etc/hostname" << false;
        QTest::newRow("Bindestrich vorn") << "-x@example.org" << false;
        QTest::newRow("ohne @") << "poststelle" << false;
        QTest::newRow("zwei @") << "a@b@c" << false;
        QTest::newRow("Leerzeichen") << "a b@example.org" << false;
        QTest::newRow("Abfrage") << "a@example.org?attach=/etc/passwd" << false;
        QTest::newRow("Zeilenumbruch") << "a@example.org\nBcc: b@example.org" << false;
        QTest::newRow("Komma") << "a@example.org,b@example.org" << false;
        QTest::newRow("leerer Domainteil") << "a@" << false;
    }
    void adressen()
    {
        QFETCH(QString, adresse);
        QFETCH(bool, gueltig);
        QCOMPARE(IstMailadresse(adresse), gueltig);
    }

    void mailto()
    {
        // One field that is no address: nothing is handed over.
        QVERIFY(MailtoUrl(QStringLiteral("UStVA"), QStringLiteral("Text"), QStringLiteral("--attach;/etc/hostname"))
                    .isEmpty());
        QVERIFY(
            MailtoUrl(QStringLiteral("UStVA"), QStringLiteral("Text"), QStringLiteral("a@example.org;-b@example.org"))
                .isEmpty());
        const QUrl url = MailtoUrl(QStringLiteral("Betreff & mehr"), QStringLiteral("Zeile 1\r\nattach=/etc/passwd"),
                                   QStringLiteral(" a@example.org ; b@example.org"));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("a@example.org,b@example.org"));
        const QByteArray kodiert = url.toEncoded();
        QVERIFY2(kodiert.endsWith("?subject=Betreff%20%26%20mehr&body=Zeile%201%0D%0Aattach%3D%2Fetc%2Fpasswd"),
                 kodiert.constData());
    }
};

QTEST_GUILESS_MAIN(TestFensterShell)
#include "test_fenster_shell.moc"
