#pragma once
// The program with its window on a copy of the demo settings, ERiC simulated, every box answered by a
// script: what the window tests that drive the whole program share. Header only, for the window tests
// alone (they link elstergui); the folders ERICSIM_DATEI and ELSTER_DEMO come from their build.
//
// A test class derives from it beside QObject and calls Starte in initTestCase.

#include "app/fenster/Programmverbund.h"
#include "support/DialogeSkript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

class FensterUmfeld {
protected:
    QTemporaryDir dir;
    QString programm; // program folder with the simulator as its ERiC
    QString daten;    // settings, figure file and certificate
    DialogeSkript skript;
    std::unique_ptr<Programmverbund> verbund;
    // Whether Starte builds the pages the window holds back until they are first shown, so that a
    // test finds every control at once.
    bool alleSeitenBauen = true;

    static bool Kopiere(const QString& aVon, const QString& aNach) { return QFile::copy(aVon, aNach); }
    bool Da(const QString& aRelativ) const { return QFile::exists(programm + QLatin1Char('/') + aRelativ); }
    QToolButton* Knopf(const char* aName) { return verbund->Fenster().findChild<QToolButton*>(QLatin1String(aName)); }

    // Lays out the folders, starts the program for March 2025 and shows its window; aOptionen may add
    // to the start options. A failure fails the calling test.
    void Starte(const std::function<void(Programmverbund::Optionen&)>& aOptionen = {})
    {
        programm = dir.path() + QStringLiteral("/Programm");
        daten = dir.path() + QStringLiteral("/Daten");
        QVERIFY(QDir().mkpath(programm + QStringLiteral("/plugins")));
        QVERIFY(QDir().mkpath(daten + QStringLiteral("/Einstellungen")));
        QVERIFY(QDir().mkpath(daten + QStringLiteral("/Zertifikat")));
        QVERIFY(Kopiere(QStringLiteral(ERICSIM_DATEI), programm + QStringLiteral("/libericsim.so")));
        QVERIFY(Kopiere(QStringLiteral(ELSTER_DEMO "/Kennzahlen.txt"), daten + QStringLiteral("/Kennzahlen.txt")));
        QVERIFY(Kopiere(QStringLiteral(ELSTER_DEMO "/Zertifikat/Demo-Zertifikat.pfx"),
                        daten + QStringLiteral("/Zertifikat/Demo-Zertifikat.pfx")));
        QFile ein(QStringLiteral(ELSTER_DEMO "/Einstellungen/TamrelElster.XML"));
        QVERIFY(ein.open(QIODevice::ReadOnly));
        QFile aus(daten + QStringLiteral("/Einstellungen/TamrelElster.XML"));
        QVERIFY(aus.open(QIODevice::WriteOnly));
        aus.write(ein.readAll().replace("@DEMO@", daten.toUtf8()));
        aus.close();

        Umgebung u;
        u.Programmordner = programm;
        u.Programmdatei = programm + QStringLiteral("/tamrel-elster");
        Programmverbund::Optionen optionen;
        optionen.VorDemStart = [this](TMain& aFenster) { aFenster.setzeDialoge(&skript); };
        optionen.Schluessel = std::make_unique<SpeicherSchluesselbund>();
        optionen.UpdatePruefen = false;
        optionen.Updatedatenordner = dir.path() + QStringLiteral("/Updatedaten");
        if (aOptionen)
            aOptionen(optionen);
        verbund = std::make_unique<Programmverbund>(
            u,
            QStringList{QStringLiteral("2025"), daten + QStringLiteral("/Kennzahlen.txt"), QStringLiteral("1"),
                        QStringLiteral("032025"), daten + QStringLiteral("/Einstellungen")},
            std::move(optionen));
        QVERIFY(verbund->Erstellt());
        verbund->Fenster().show();
        QVERIFY(QTest::qWaitForWindowExposed(&verbund->Fenster()));
        if (alleSeitenBauen)
            verbund->Fenster().BaueAlleSeiten();
        QVERIFY(verbund->Fenster().windowTitle().endsWith(QStringLiteral(" [Simulation]")));
    }
};
