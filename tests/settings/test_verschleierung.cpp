// The password scrambling of older settings files.

#include "settings/Verschleierung.h"

#include <QtTest>

class TestVerschleierung : public QObject {
    Q_OBJECT
private slots:
    // Known bytes, case of the hex digits, the empty text, a text that is no hex pairs.
    void verwuerfeln()
    {
        const QString schluessel = QStringLiteral("{ABCDEFGH-1234-5678-9ABC-DEF012345678}");
        const QString text = Verwuerfeln(QStringLiteral("Pässwort"), schluessel);
        QCOMPARE(text.size(), 2 * QStringLiteral("Pässwort").toUtf8().size());
        QCOMPARE(text, text.toLower());
        QCOMPARE(*Entwuerfeln(text.toUpper(), schluessel), QStringLiteral("Pässwort"));
        QCOMPARE(Verwuerfeln(QStringLiteral("A"), schluessel), QStringLiteral("3a")); // 'A' ^ '{'
        QCOMPARE(Verwuerfeln(QString(), schluessel), QString());
        QVERIFY(!Entwuerfeln(QStringLiteral("abc"), schluessel));
    }
};

QTEST_GUILESS_MAIN(TestVerschleierung)
#include "test_verschleierung.moc"
