// The return on screen against the printout of the same fields: every figure the screen shows is
// printed in a box of the same number with the same text, and every figure the printout fills is on
// the screen. The printout is made by the print module itself on the year's real template; what is
// compared is the text its prepared pages put into the boxes.

#include "support/DialogeSkript.h"

#include "basis/Felder.h"
#include "log/ProgrammLog.h"
#include "print/Druck.h"
#include "settings/Einstellungen.h"
#include "settings/Schluesselbund.h"
#include "transfer/Anmeldungsansicht.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps the prepared pages of the printout instead of showing them.
class Abnehmer : public DruckAnzeige {
public:
    QList<VorbereiteteSeite> Seiten;
    int Vorschauen = 0;
    bool LinkeStrgGedrueckt() override { return false; }
    void ZeigeVorschau(Bericht& aBericht) override
    {
        ++Vorschauen;
        Seiten = aBericht.VorbereiteteSeiten();
    }
    void ZeigeDesigner(Bericht&) override { }
};

// What the printout puts on its visible pages, by the form's figure number.
struct Ausdruck {
    QMap<QString, QStringList> Kennzahlen; // "81" -> {"12.500", "2.375,00"}: every box of that number
    QMap<QString, QStringList> Variablen;  // every other box by its variable: "Steuernummer" -> {...}
    QStringList Zeitraeume;                // the period boxes that carry their cross
};

// The figure number of a box: K + two digits, optionally A (base) or B (tax); the SVZ box that shows
// the eleventh of the sum is line 38 of the form.
QString Kennzahl(const BerichtFeld& aFeld)
{
    static const QRegularExpression kz(QStringLiteral("^K(\\d\\d)[AB]?$"));
    const QRegularExpressionMatch m = kz.match(aFeld.Variable);
    if (m.hasMatch())
        return m.captured(1);
    if (aFeld.Variable == QStringLiteral("Sondervorauszahlung") && aFeld.Teiler == 11)
        return QStringLiteral("38");
    return QString();
}

Ausdruck LiesAusdruck(const QList<VorbereiteteSeite>& aSeiten)
{
    Ausdruck a;
    for (const VorbereiteteSeite& s : aSeiten)
        for (const auto& [feld, text] : s.Texte) {
            if (feld.Variable == QStringLiteral("Zeitraum")) {
                if (!text.isEmpty())
                    a.Zeitraeume << feld.Gleich;
                continue;
            }
            const QString kz = Kennzahl(feld);
            if (kz.isEmpty())
                a.Variablen[feld.Variable] << text;
            else
                a.Kennzahlen[kz] << text;
        }
    return a;
}

// An empty box prints nothing or a zero amount; the paper cannot tell a missing figure from a 0.
bool IstLeer(const QString& aText)
{
    static const QRegularExpression null(QStringLiteral("^-?0(,00)?$"));
    return aText.isEmpty() || null.match(aText).hasMatch();
}

// One program folder with the real template of the year, the figure file and the fields.
struct Lauf {
    QTemporaryDir Ordner;
    Umgebung U;
    std::unique_ptr<ProgrammLog> Log;
    DialogeSkript D;
    Felder F;

    Lauf(int aJahr, const QByteArray& aKennzahlen)
    {
        U.Programmordner = Ordner.filePath(QStringLiteral("Programm"));
        U.Programmdatei = U.Programmordner + QStringLiteral("/tamrel-elster");
        U.Jetzt = [] { return QDateTime(QDate(2025, 4, 2), QTime(8, 0, 1)); };
        QDir().mkpath(U.Pfad(QStringLiteral("Vorlagen")));
        QFile::copy(QStringLiteral(ELSTER_VORLAGEN "/%1.FR3").arg(aJahr), VorlagenPfad(U.Programmordner, aJahr));
        Log = std::make_unique<ProgrammLog>(U);
        Log->setzeFName(QStringLiteral("TEST"));
        const QString zahlen = Ordner.filePath(QStringLiteral("Kennzahlen.txt"));
        QFile datei(zahlen);
        if (datei.open(QIODevice::WriteOnly))
            datei.write(aKennzahlen);
        F.PfadFNEdit = zahlen;
        F.JahrSE = aJahr;
    }

    // The demo's settings, as the program loads them from its settings folder.
    bool LadeEinstellungen(const QString& aOrdner)
    {
        QDir().mkpath(Ordner.filePath(QStringLiteral("Einstellungen")));
        QFile ein(aOrdner + QStringLiteral("/TamrelElster.XML"));
        QFile aus(Ordner.filePath(QStringLiteral("Einstellungen/TamrelElster.XML")));
        if (!ein.open(QIODevice::ReadOnly) || !aus.open(QIODevice::WriteOnly))
            return false;
        aus.write(ein.readAll().replace("@DEMO@", Ordner.path().toUtf8()));
        aus.close();
        SpeicherSchluesselbund schluessel;
        Einstellungen einstellungen(Ordner.filePath(QStringLiteral("Einstellungen")), U, *Log, schluessel, D);
        const QString pfad = F.PfadFNEdit;
        const int jahr = F.JahrSE;
        einstellungen.LoadAction(F);
        F.PfadFNEdit = pfad;
        F.JahrSE = jahr;
        return D.Aufrufe.isEmpty();
    }

    QList<VorbereiteteSeite> Drucke()
    {
        Bericht bericht;
        KennerArray kenner;
        Abnehmer abnehmer;
        DruckUmfeld umfeld{F, D, *Log, kenner, abnehmer, U.Programmordner};
        DruckeUStVA(bericht, umfeld, quint8(F.PeriodeCombo.toInt()), quint16(F.JahrSE), F.OptUStVARB(),
                    F.OptDFVRB() || F.OptSVZRB(), false);
        return abnehmer.Vorschauen == 1 ? abnehmer.Seiten : QList<VorbereiteteSeite>{};
    }
};

QString Zeilen(const Anmeldungsansicht& aAnsicht)
{
    QStringList z;
    for (const Anmeldungszeile& zeile : aAnsicht.Zeilen)
        z << zeile.Kennzahl + QLatin1Char('=') + zeile.Wert;
    return z.join(QLatin1Char(' '));
}

QString Boxen(const Ausdruck& aAusdruck)
{
    QStringList z;
    for (auto it = aAusdruck.Kennzahlen.cbegin(); it != aAusdruck.Kennzahlen.cend(); ++it)
        for (const QString& t : it.value())
            if (!IstLeer(t))
                z << it.key() + QLatin1Char('=') + t;
    return z.join(QLatin1Char(' '));
}

// A figure file with most lines of the form: sales as the host writes them (negative), a credit note
// (positive sales), bases with cents (the form prints whole euros), taxes with cents, input tax
// larger than the tax (a refund), Kz37, Kz39 and Kz50.
const QByteArray ReicheDatei =
    "-3000.00,x,K41A\r\n-250.40,x,K44A\r\n-120.00,x,K49A\r\n-400.00,x,K43A\r\n-700.99,x,K48A\r\n"
    "-10250.75,x,K81A\r\n-1947.64,x,K81B\r\n500.00,x,K86A\r\n35.00,x,K86B\r\n-80.00,x,K87A\r\n"
    "-300.00,x,K35A\r\n-15.51,x,K36B\r\n-60.00,x,K77A\r\n-1000.00,x,K76A\r\n-54.00,x,K80B\r\n"
    "-90.00,x,K91A\r\n-2000.00,x,K89A\r\n-380.00,x,K89B\r\n-100.00,x,K93A\r\n-7.00,x,K93B\r\n-40.00,x,K90A\r\n"
    "-200.00,x,K95A\r\n-20.00,x,K98B\r\n-30000.00,x,K94A\r\n-5700.00,x,K96B\r\n"
    "-110.00,x,K42A\r\n-1234567.00,x,K60A\r\n-130.00,x,K21A\r\n-140.00,x,K45A\r\n"
    "-2000.00,x,K46A\r\n-380.00,x,K47B\r\n-500.00,x,K73A\r\n-95.00,x,K74B\r\n-600.00,x,K84A\r\n-114.00,x,K85B\r\n"
    "45.00,x,K50A\r\n40120.75,x,K66B\r\n12.34,x,K61B\r\n88.00,x,K62B\r\n589.00,x,K67B\r\n3.21,x,K63B\r\n"
    "-4.56,x,K64B\r\n0.99,x,K59B\r\n6.50,x,K37B\r\n-1.23,x,K65B\r\n-2.34,x,K69B\r\n1300.00,x,K39B\r\n";
} // namespace

class TestAnmeldungDruck : public QObject {
    Q_OBJECT
private slots:
    void ansichtWieAusdruck_data();
    void ansichtWieAusdruck();
};

void TestAnmeldungDruck::ansichtWieAusdruck_data()
{
    QTest::addColumn<QByteArray>("kennzahlen");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<int>("jahr");
    QTest::addColumn<QString>("periode");
    QTest::addColumn<int>("art");
    QTest::addColumn<QStringList>("merker");
    QTest::addColumn<QString>("svz");
    QTest::addColumn<int>("anzahl");      // figures on screen, Kz09 and the reason aside
    QTest::addColumn<QString>("wechsel"); // Kz70, the date of the switch to regular taxation

    QFile demo(QStringLiteral(ELSTER_DEMO "/Kennzahlen.txt"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QByteArray demoZahlen = demo.readAll();
    const int ustva = int(Felder::Anmeldung::UStVA);
    const int svz = int(Felder::Anmeldung::SVZ);

    QTest::newRow("Demo, März") << demoZahlen << true << 2025 << QStringLiteral("03") << ustva << QStringList{}
                                << QString() << 4 << QString();
    QTest::newRow("Demo, 1. Quartal, berichtigt")
        << demoZahlen << true << 2025 << QStringLiteral("41") << ustva
        << QStringList{QStringLiteral("10"), QStringLiteral("22")} << QString() << 6 << QString();
    QTest::newRow("reich, Dezember, Überschuss")
        << ReicheDatei << false << 2024 << QStringLiteral("12") << ustva
        << QStringList{QStringLiteral("10"), QStringLiteral("23"), QStringLiteral("26"), QStringLiteral("29")}
        << QString() << 48 << QString();
    QTest::newRow("reich, 2026, Vorauszahlung")
        << QByteArray("-98765.43,x,K81A\r\n-18765.43,x,K81B\r\n-0.49,x,K86A\r\n-0.01,x,K86B\r\n1000.10,x,K66B\r\n"
                      "-5.00,x,K65B\r\n")
        << false << 2026 << QStringLiteral("05") << ustva << QStringList{QStringLiteral("23")} << QString() << 6
        << QString();
    QTest::newRow("SVZ, ganze Euro") << demoZahlen << true << 2025 << QString() << svz
                                     << QStringList{QStringLiteral("10"), QStringLiteral("26"), QStringLiteral("29")}
                                     << QStringLiteral("1.234,00") << 4 << QString();
    QTest::newRow("SVZ, unter 50 Cent") << demoZahlen << true << 2025 << QString() << svz << QStringList{}
                                        << QStringLiteral("98.765,49") << 1 << QString();
    QTest::newRow("SVZ, ab 50 Cent") << demoZahlen << true << 2025 << QString() << svz << QStringList{}
                                     << QStringLiteral("1.234,56") << 1 << QString();
    QTest::newRow("SVZ, ergänzende Angaben")
        << demoZahlen << true << 2025 << QString() << svz << QStringList{QStringLiteral("23")}
        << QStringLiteral("500,00") << 2 << QString();
    // The forms of 2021 and 2022 have no 0 % lines; every year prints on its own template.
    QByteArray ohneNullProzent = ReicheDatei;
    ohneNullProzent.replace("-80.00,x,K87A\r\n", "").replace("-40.00,x,K90A\r\n", "");
    QTest::newRow("reich, 2021") << ohneNullProzent << false << 2021 << QStringLiteral("12") << ustva
                                 << QStringList{QStringLiteral("10")} << QString() << 43 << QString();
    QTest::newRow("reich, 2023, Quartal") << ReicheDatei << false << 2023 << QStringLiteral("44") << ustva
                                          << QStringList{QStringLiteral("22")} << QString() << 45 << QString();
    QTest::newRow("2025 mit Wechsel zur Regelbesteuerung")
        << demoZahlen << true << 2025 << QStringLiteral("07") << ustva << QStringList{} << QString() << 5
        << QStringLiteral("01.07.2025");
}

void TestAnmeldungDruck::ansichtWieAusdruck()
{
    QFETCH(QByteArray, kennzahlen);
    QFETCH(bool, demo);
    QFETCH(int, jahr);
    QFETCH(QString, periode);
    QFETCH(int, art);
    QFETCH(QStringList, merker);
    QFETCH(QString, svz);
    QFETCH(int, anzahl);
    QFETCH(QString, wechsel);

    Lauf lauf(jahr, kennzahlen);
    if (demo) {
        QVERIFY(lauf.LadeEinstellungen(QStringLiteral(ELSTER_DEMO "/Einstellungen")));
        QVERIFY(!lauf.F.FAFinanzamtEdit.isEmpty());
    } else {
        lauf.F.FASteuernummerEdit = QStringLiteral("123/456/78901");
        lauf.F.FAElsterSteuernummerEdit = QStringLiteral("9123045678901");
        lauf.F.FAFinanzamtEdit = QStringLiteral("Finanzamt Musterstadt");
        lauf.F.FAStrasseEdit = QStringLiteral("Amtsweg 1");
        lauf.F.FAPLZEdit = QStringLiteral("12345");
        lauf.F.FAOrtEdit = QStringLiteral("Musterstadt");
        lauf.F.Unternehmer.Firma = QStringLiteral("Muster GmbH");
        lauf.F.Unternehmer.Name = QStringLiteral("Meier");
        lauf.F.PDWIdNrEdit = QStringLiteral("DE123456789");
    }
    lauf.F.Art = Felder::Anmeldung(art);
    lauf.F.PeriodeCombo = periode.isEmpty() ? QStringLiteral("03") : periode;
    lauf.F.OptSVZEdit = svz.isEmpty() ? QStringLiteral("0,00") : svz;
    lauf.F.K10CB = merker.contains(QStringLiteral("10"));
    lauf.F.K22CB = merker.contains(QStringLiteral("22"));
    lauf.F.K23CB = merker.contains(QStringLiteral("23"));
    lauf.F.K26CB = merker.contains(QStringLiteral("26"));
    lauf.F.K29CB = merker.contains(QStringLiteral("29"));
    if (lauf.F.K23CB)
        lauf.F.Kz23_BegruendungEdit = QStringLiteral("Nachtrag zu den Umsätzen");
    lauf.F.Kz70Edit = wechsel;

    const Anmeldungsansicht ansicht = ErstelleAnmeldungsansicht(lauf.F, lauf.U.Jetzt);
    QVERIFY2(ansicht.istGueltig(), qPrintable(ansicht.Fehler));
    const QList<VorbereiteteSeite> seiten = lauf.Drucke();
    QVERIFY(!seiten.isEmpty());
    // Every figure found its box on the form.
    QVERIFY2(lauf.D.Aufrufe.isEmpty(), qPrintable(lauf.D.Aufrufe.value(0).Text));
    const Ausdruck ausdruck = LiesAusdruck(seiten);
    const QString kontext =
        QStringLiteral("\nBildschirm: ") + Zeilen(ansicht) + QStringLiteral("\nAusdruck: ") + Boxen(ausdruck);

    // Screen -> paper. Kz09 (the maker's number) and the reason text are document data without a box.
    int verglichen = 0;
    for (const Anmeldungszeile& z : ansicht.Zeilen) {
        if (z.Kennzahl.isEmpty() || z.Kennzahl == QStringLiteral("09"))
            continue;
        ++verglichen;
        QVERIFY2(
            ausdruck.Kennzahlen.value(z.Kennzahl).contains(z.Wert),
            qPrintable(QStringLiteral("Kz%1 \"%2\" nicht im Ausdruck, dort: %3")
                           .arg(z.Kennzahl, z.Wert, ausdruck.Kennzahlen.value(z.Kennzahl).join(QStringLiteral(" | ")))
                       + kontext));
    }
    QVERIFY2(verglichen == anzahl, qPrintable(QString::number(verglichen) + kontext));

    // Paper -> screen: no filled box whose number the screen does not show.
    QStringList nummern;
    for (const Anmeldungszeile& z : ansicht.Zeilen)
        nummern << z.Kennzahl;
    for (auto it = ausdruck.Kennzahlen.cbegin(); it != ausdruck.Kennzahlen.cend(); ++it)
        for (const QString& text : it.value())
            if (!IstLeer(text))
                QVERIFY2(nummern.contains(it.key()),
                         qPrintable(QStringLiteral("Kz%1 \"%2\" gedruckt, fehlt auf dem Bildschirm").arg(it.key(), text)
                                    + kontext));

    // The flags ticked are crosses on both.
    for (const QString& m : merker) {
        if (lauf.F.OptSVZRB() && m == QStringLiteral("22"))
            continue; // the SVZ has no Kz22
        QVERIFY2(nummern.contains(m), qPrintable(m + kontext));
        QVERIFY2(ausdruck.Kennzahlen.value(m).contains(QStringLiteral("X")), qPrintable(m + kontext));
    }

    // Kz83 in words follows the printed sign: a minus on paper is the refund.
    if (lauf.F.OptUStVARB()) {
        QVERIFY2(nummern.contains(QStringLiteral("83")), qPrintable(kontext));
        const QStringList kz83 = ausdruck.Kennzahlen.value(QStringLiteral("83"));
        QCOMPARE(kz83.size(), 1);
        QCOMPARE(ansicht.Kz83Art,
                 kz83.first().startsWith(QLatin1Char('-')) ? QStringLiteral("Überschuss (Erstattung)")
                                                           : QStringLiteral("Vorauszahlung"));
        // The period crossed on paper is the one on screen.
        QCOMPARE(ausdruck.Zeitraeume, QStringList{QString::number(ansicht.Zeitraum.toInt())});
    }

    // The head: the tax number as printed, the office's name in front of its number.
    QCOMPARE(ausdruck.Variablen.value(QStringLiteral("Steuernummer")).value(0), ansicht.Steuernummer);
    QVERIFY(!ausdruck.Variablen.value(QStringLiteral("Finanzamt1")).value(0).isEmpty());
    QVERIFY2(ansicht.Finanzamt.startsWith(ausdruck.Variablen.value(QStringLiteral("Finanzamt1")).value(0)),
             qPrintable(ansicht.Finanzamt));
    QCOMPARE(ansicht.Jahr, jahr);
}

QTEST_MAIN(TestAnmeldungDruck)
#include "test_anmeldung_druck.moc"
