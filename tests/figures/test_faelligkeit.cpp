// Holidays of the states and the due dates of returns, extension applications and the special advance
// payment, across weekends and holidays of several years.

#include "figures/Faelligkeit.h"
#include "figures/Feiertage.h"

#include <QtTest>

Q_DECLARE_METATYPE(Bundesland)
Q_DECLARE_METATYPE(std::optional<Bundesland>)

using L = Bundesland;
using namespace Qt::StringLiterals;

namespace {
QDate D(const char* aText)
{
    return QDate::fromString(QString::fromLatin1(aText), QStringLiteral("dd.MM.yyyy"));
}
} // namespace

class TestFaelligkeit : public QObject {
    Q_OBJECT

private slots:
    void ostern_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("ostern");
        QTest::newRow("2000") << 2000 << D("23.04.2000");
        QTest::newRow("2008 früh") << 2008 << D("23.03.2008");
        QTest::newRow("2019") << 2019 << D("21.04.2019");
        QTest::newRow("2024") << 2024 << D("31.03.2024");
        QTest::newRow("2025") << 2025 << D("20.04.2025");
        QTest::newRow("2038 spät") << 2038 << D("25.04.2038");
    }
    void ostern()
    {
        QFETCH(int, jahr);
        QFETCH(QDate, ostern);
        QCOMPARE(Ostersonntag(jahr), ostern);
    }

    // Whether a day is a holiday of the state, full or only in part of it.
    void feiertag_data()
    {
        QTest::addColumn<Bundesland>("land");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("name"); // empty: no holiday
        QTest::addColumn<bool>("teilweise");
        QTest::newRow("Reformationstag Niedersachsen seit 2018")
            << L::Niedersachsen << D("31.10.2018") << u"Reformationstag"_s << false;
        QTest::newRow("Reformationstag Hamburg 2016 nicht") << L::Hamburg << D("31.10.2016") << QString() << false;
        QTest::newRow("Reformationstag 2017 überall") << L::Bayern << D("31.10.2017") << u"Reformationstag"_s << false;
        QTest::newRow("Reformationstag Bayern 2018 nicht") << L::Bayern << D("31.10.2018") << QString() << false;
        QTest::newRow("Reformationstag Sachsen") << L::Sachsen << D("31.10.2024") << u"Reformationstag"_s << false;
        QTest::newRow("8. Mai 2025 Berlin") << L::Berlin << D("08.05.2025") << u"Tag der Befreiung"_s << false;
        QTest::newRow("8. Mai 2020 Berlin") << L::Berlin << D("08.05.2020") << u"Tag der Befreiung"_s << false;
        QTest::newRow("8. Mai 2024 Berlin nicht") << L::Berlin << D("08.05.2024") << QString() << false;
        QTest::newRow("8. Mai 2025 Brandenburg nicht") << L::Brandenburg << D("08.05.2025") << QString() << false;
        QTest::newRow("Frauentag Berlin 2019")
            << L::Berlin << D("08.03.2019") << u"Internationaler Frauentag"_s << false;
        QTest::newRow("Frauentag Berlin 2018 nicht") << L::Berlin << D("08.03.2018") << QString() << false;
        QTest::newRow("Frauentag MV 2023")
            << L::MecklenburgVorpommern << D("08.03.2023") << u"Internationaler Frauentag"_s << false;
        QTest::newRow("Frauentag MV 2022 nicht") << L::MecklenburgVorpommern << D("08.03.2022") << QString() << false;
        QTest::newRow("Weltkindertag Thüringen 2019")
            << L::Thueringen << D("20.09.2019") << u"Weltkindertag"_s << false;
        QTest::newRow("Weltkindertag Thüringen 2018 nicht") << L::Thueringen << D("20.09.2018") << QString() << false;
        QTest::newRow("Buß- und Bettag Sachsen 2024") << L::Sachsen << D("20.11.2024") << u"Buß- und Bettag"_s << false;
        QTest::newRow("Buß- und Bettag Sachsen 2025") << L::Sachsen << D("19.11.2025") << u"Buß- und Bettag"_s << false;
        QTest::newRow("Buß- und Bettag Bayern nicht") << L::Bayern << D("20.11.2024") << QString() << false;
        QTest::newRow("Fronleichnam Hessen") << L::Hessen << D("19.06.2025") << u"Fronleichnam"_s << false;
        QTest::newRow("Fronleichnam Sachsen teilweise") << L::Sachsen << D("19.06.2025") << u"Fronleichnam"_s << true;
        QTest::newRow("Fronleichnam Thüringen teilweise")
            << L::Thueringen << D("19.06.2025") << u"Fronleichnam"_s << true;
        QTest::newRow("Fronleichnam Berlin nicht") << L::Berlin << D("19.06.2025") << QString() << false;
        QTest::newRow("Mariä Himmelfahrt Bayern teilweise")
            << L::Bayern << D("15.08.2025") << u"Mariä Himmelfahrt"_s << true;
        QTest::newRow("Mariä Himmelfahrt Saarland")
            << L::Saarland << D("15.08.2025") << u"Mariä Himmelfahrt"_s << false;
        QTest::newRow("Friedensfest Augsburg")
            << L::Bayern << D("08.08.2025") << u"Augsburger Hohes Friedensfest"_s << true;
        QTest::newRow("Heilige Drei Könige Sachsen-Anhalt")
            << L::SachsenAnhalt << D("06.01.2025") << u"Heilige Drei Könige"_s << false;
        QTest::newRow("Heilige Drei Könige Hessen nicht") << L::Hessen << D("06.01.2025") << QString() << false;
        QTest::newRow("Allerheiligen NRW") << L::NordrheinWestfalen << D("01.11.2025") << u"Allerheiligen"_s << false;
        QTest::newRow("Karfreitag") << L::Hamburg << D("18.04.2025") << u"Karfreitag"_s << false;
        QTest::newRow("Pfingstmontag") << L::Bremen << D("09.06.2025") << u"Pfingstmontag"_s << false;
        QTest::newRow("Werktag") << L::Bayern << D("11.06.2025") << QString() << false;
    }
    void feiertag()
    {
        QFETCH(Bundesland, land);
        QFETCH(QDate, tag);
        QFETCH(QString, name);
        QFETCH(bool, teilweise);
        const std::optional<Feiertag> f = FeiertagAm(land, tag);
        QCOMPARE(f ? f->Name : QString(), name);
        QCOMPARE(f && f->Teilweise, teilweise);
    }

    // Every state has nine holidays of its own everywhere, and the lists are sorted.
    void feiertageJeLand()
    {
        for (int i = int(L::BadenWuerttemberg); i <= int(L::Thueringen); ++i) {
            const QList<Feiertag> liste = Feiertage(Bundesland(i), 2025);
            QVERIFY2(liste.size() >= 9, qPrintable(Landesname(Bundesland(i))));
            for (qsizetype j = 1; j < liste.size(); ++j)
                QVERIFY(liste[j - 1].Datum <= liste[j].Datum);
        }
        QCOMPARE(Feiertage(L::Berlin, 2024).size(), 10);
        QCOMPARE(Feiertage(L::Berlin, 2025).size(), 11);
    }

    void landDesFinanzamts_data()
    {
        QTest::addColumn<int>("bufa");
        QTest::addColumn<std::optional<Bundesland>>("land");
        QTest::newRow("München") << 9181 << std::optional(L::Bayern);
        QTest::newRow("NRW") << 5133 << std::optional(L::NordrheinWestfalen);
        QTest::newRow("Saarlouis") << 1010 << std::optional(L::Saarland);
        QTest::newRow("Berlin") << 1127 << std::optional(L::Berlin);
        QTest::newRow("Leipzig") << 3231 << std::optional(L::Sachsen);
        QTest::newRow("Thüringen") << 4151 << std::optional(L::Thueringen);
        QTest::newRow("Hamburg") << 2241 << std::optional(L::Hamburg);
        QTest::newRow("kein Land") << 1234 << std::optional<Bundesland>();
        QTest::newRow("keine Nummer") << 0 << std::optional<Bundesland>();
        QTest::newRow("zu lang") << 91810 << std::optional<Bundesland>();
    }
    void landDesFinanzamts()
    {
        QFETCH(int, bufa);
        QFETCH(std::optional<Bundesland>, land);
        QVERIFY(LandDesFinanzamts(bufa) == land);
    }

    void voranmeldung_data()
    {
        QTest::addColumn<QString>("zeitraum");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<std::optional<Bundesland>>("land");
        QTest::addColumn<bool>("dauerfrist");
        QTest::addColumn<bool>("svz");
        QTest::addColumn<QDate>("regeltermin");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QStringList>("verschoben");
        QTest::addColumn<bool>("svzFehlt");
        QTest::addColumn<QDate>("oertlich");

        const auto by = std::optional(L::Bayern);
        QTest::newRow("Monat ohne Verschiebung") << u"01"_s << 2025 << by << false << false << D("10.02.2025")
                                                 << D("10.02.2025") << QStringList() << false << QDate();
        QTest::newRow("Samstag, der 10.")
            << u"04"_s << 2025 << by << false << false << D("10.05.2025") << D("12.05.2025")
            << QStringList{u"Samstag, 10.05.2025"_s, u"Sonntag, 11.05.2025"_s} << false << QDate();
        QTest::newRow("Sonntag, der 10., über den Jahreswechsel")
            << u"12"_s << 2020 << by << false << false << D("10.01.2021") << D("11.01.2021")
            << QStringList{u"Sonntag, 10.01.2021"_s} << false << QDate();
        QTest::newRow("Karfreitag bis Ostermontag")
            << u"03"_s << 2020 << std::optional(L::Hamburg) << false << false << D("10.04.2020") << D("14.04.2020")
            << QStringList{u"Karfreitag, 10.04.2020"_s, u"Samstag, 11.04.2020"_s, u"Sonntag, 12.04.2020"_s,
                           u"Ostermontag, 13.04.2020"_s}
            << false << QDate();
        QTest::newRow("Christi Himmelfahrt")
            << u"04"_s << 2018 << by << false << false << D("10.05.2018") << D("11.05.2018")
            << QStringList{u"Christi Himmelfahrt, 10.05.2018"_s} << false << QDate();
        QTest::newRow("Pfingstmontag") << u"05"_s << 2019 << std::optional(L::Berlin) << false << false
                                       << D("10.06.2019") << D("11.06.2019")
                                       << QStringList{u"Pfingstmontag, 10.06.2019"_s} << false << QDate();
        QTest::newRow("Fronleichnam in Bayern")
            << u"05"_s << 2004 << by << false << false << D("10.06.2004") << D("11.06.2004")
            << QStringList{u"Fronleichnam, 10.06.2004"_s} << false << QDate();
        // Only in part of Saxony: the date stays, with the later one where it holds.
        QTest::newRow("Fronleichnam in Sachsen")
            << u"05"_s << 2004 << std::optional(L::Sachsen) << false << false << D("10.06.2004") << D("10.06.2004")
            << QStringList() << false << D("11.06.2004");
        QTest::newRow("Fronleichnam in Berlin")
            << u"05"_s << 2004 << std::optional(L::Berlin) << false << false << D("10.06.2004") << D("10.06.2004")
            << QStringList() << false << QDate();
        QTest::newRow("ohne Land nur das Wochenende")
            << u"05"_s << 2004 << std::optional<Bundesland>() << false << false << D("10.06.2004") << D("10.06.2004")
            << QStringList() << false << QDate();
        QTest::newRow("Quartal") << u"44"_s << 2024 << by << false << false << D("10.01.2025") << D("10.01.2025")
                                 << QStringList() << false << QDate();
        QTest::newRow("Quartal mit Dauerfrist, Samstag")
            << u"41"_s << 2025 << by << true << false << D("10.05.2025") << D("12.05.2025")
            << QStringList{u"Samstag, 10.05.2025"_s, u"Sonntag, 11.05.2025"_s} << false << QDate();
        QTest::newRow("Monat mit Dauerfrist und SVZ") << u"01"_s << 2025 << by << true << true << D("10.03.2025")
                                                      << D("10.03.2025") << QStringList() << false << QDate();
        QTest::newRow("Monat mit Dauerfrist ohne SVZ") << u"01"_s << 2025 << by << true << false << D("10.03.2025")
                                                       << D("10.03.2025") << QStringList() << true << QDate();
        QTest::newRow("Dezember mit Dauerfrist") << u"12"_s << 2024 << by << true << true << D("10.02.2025")
                                                 << D("10.02.2025") << QStringList() << false << QDate();
        QTest::newRow("Dauerfrist über Ostern")
            << u"02"_s << 2020 << std::optional(L::Hessen) << true << true << D("10.04.2020") << D("14.04.2020")
            << QStringList{u"Karfreitag, 10.04.2020"_s, u"Samstag, 11.04.2020"_s, u"Sonntag, 12.04.2020"_s,
                           u"Ostermontag, 13.04.2020"_s}
            << false << QDate();
    }
    void voranmeldung()
    {
        QFETCH(QString, zeitraum);
        QFETCH(int, jahr);
        QFETCH(std::optional<Bundesland>, land);
        QFETCH(bool, dauerfrist);
        QFETCH(bool, svz);
        QFETCH(QDate, regeltermin);
        QFETCH(QDate, datum);
        QFETCH(QStringList, verschoben);
        QFETCH(bool, svzFehlt);
        QFETCH(QDate, oertlich);
        const Faelligkeit f =
            FaelligkeitDerVoranmeldung(zeitraum, jahr, land, {dauerfrist, u"laut Einstellungen"_s, svz});
        QVERIFY(f.Bekannt);
        QCOMPARE(f.Regeltermin, regeltermin);
        QCOMPARE(f.Datum, datum);
        QCOMPARE(f.Verschoben, verschoben);
        QCOMPARE(f.Verlaengert, dauerfrist);
        QCOMPARE(f.SVZFehlt, svzFehlt);
        QCOMPARE(f.OertlichBis, oertlich);
        QCOMPARE(f.LandUnbekannt, !land.has_value());
    }

    void ohneFrist_data()
    {
        QTest::addColumn<QString>("zeitraum");
        QTest::addColumn<int>("jahr");
        QTest::newRow("13") << u"13"_s << 2025;
        QTest::newRow("14") << u"14"_s << 2025;
        QTest::newRow("leer") << QString() << 2025;
        QTest::newRow("ohne Jahr") << u"01"_s << 0;
    }
    void ohneFrist()
    {
        QFETCH(QString, zeitraum);
        QFETCH(int, jahr);
        const Faelligkeit f = FaelligkeitDerVoranmeldung(zeitraum, jahr, L::Bayern, {});
        QVERIFY(!f.Bekannt);
        QCOMPARE(FaelligkeitAlsText(f), QStringList{u"keine (Zeitraum ohne Abgabefrist)"_s});
    }

    // DFV and SVZ by the unextended due day of the first return they cover.
    void antrag_data()
    {
        QTest::addColumn<bool>("vierteljahr");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("10. Februar") << false << 2025 << D("10.02.2025");
        QTest::newRow("10. Februar ein Samstag") << false << 2024 << D("12.02.2024");
        QTest::newRow("10. Februar ein Sonntag") << false << 2019 << D("11.02.2019");
        QTest::newRow("10. April") << true << 2025 << D("10.04.2025");
        QTest::newRow("10. April Karfreitag") << true << 2020 << D("14.04.2020");
    }
    void antrag()
    {
        QFETCH(bool, vierteljahr);
        QFETCH(int, jahr);
        QFETCH(QDate, datum);
        const Faelligkeit f = FaelligkeitDesAntrags(vierteljahr, jahr, L::Niedersachsen);
        QCOMPARE(f.Datum, datum);
        QVERIFY(!f.Verlaengert);
    }

    void alsText()
    {
        const Faelligkeit f =
            FaelligkeitDerVoranmeldung(u"05"_s, 2004, L::Sachsen, {true, u"laut Einstellungen"_s, false});
        QCOMPARE(FaelligkeitAlsText(f),
                 (QStringList{u"Montag, 12.07.2004 (statt 10.07.2004: Samstag, 10.07.2004; Sonntag, 11.07.2004)"_s,
                              u"mit Dauerfristverlängerung (laut Einstellungen)"_s,
                              u"Die Sondervorauszahlung des Jahres ist nicht als angenommen verzeichnet; ohne sie gilt "
                              u"die Dauerfristverlängerung für Monatszahler nicht."_s}));
        const Faelligkeit teils = FaelligkeitDerVoranmeldung(u"05"_s, 2004, L::Sachsen, {});
        QCOMPARE(FaelligkeitAlsText(teils),
                 (QStringList{u"Donnerstag, 10.06.2004"_s,
                              u"Wo Fronleichnam in Teilen Sachsens Feiertag ist, endet die Frist erst am Freitag, "
                              u"11.06.2004."_s}));
    }
};

QTEST_GUILESS_MAIN(TestFaelligkeit)
#include "test_faelligkeit.moc"
