#pragma once
// A transmission's surroundings without the window, for the tests of the send workflow: a program
// folder with a figure file and a certificate file, its log at a fixed clock (2 April 2024, 08:00:01),
// scripted dialogs, the complete Felder pointing at those files, and the adapter over the fake ERiC
// table with a transfer header that wraps any document. The ERiC answers a test is about it sets itself.
//
// Header only; needs elster_transfer (or at least elster_eric and elster_figures) linked.

#include "basis/Felder.h"
#include "eric/EricAdapter.h"
#include "figures/Kenner.h"
#include "log/ProgrammLog.h"
#include "support/DialogeSkript.h"
#include "support/FakeEric.h"
#include "support/Testdatei.h"
#include "support/VollstaendigeFelder.h"

#include <QTemporaryDir>

#include <memory>

struct SendeUmfeld {
    QTemporaryDir dir;
    Umgebung umgebung;
    std::unique_ptr<ProgrammLog> log;
    Felder felder = VollstaendigeFelder();
    DialogeSkript dialoge;
    FakeEric fake;
    AktiverFake aktiv{fake};
    EricFunktionen tabelle = FakeEric::Tabelle();
    std::unique_ptr<EricAdapter> eric;
    KennerArray kenner;

    explicit SendeUmfeld(const QByteArray& aKennzahlen = "-1000.00,x,K81A\r\n-190.00,x,K81B\r\n")
    {
        umgebung.Programmordner = dir.path() + QStringLiteral("/Programm");
        umgebung.Programmdatei = umgebung.Programmordner + QStringLiteral("/tamrel-elster");
        umgebung.Jetzt = [] { return QDateTime(QDate(2024, 4, 2), QTime(8, 0, 1)); };
        log = std::make_unique<ProgrammLog>(umgebung);
        log->setzeFName(QStringLiteral("2024-03"));
        eric = std::make_unique<EricAdapter>(tabelle, *log, dialoge, umgebung);

        felder.PfadFNEdit = SchreibeTestdateiIn(dir, QStringLiteral("KZ.txt"), aKennzahlen);
        felder.AuthFileFNEdit = SchreibeTestdateiIn(dir, QStringLiteral("zert.pfx"), "pfx");
        Antwort("EricCreateTH",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Elster><TransferHeader/><DatenTeil/></Elster>");
    }

    // ERiC's function aName succeeds with aText.
    void Antwort(const QByteArray& aName, const QByteArray& aText)
    {
        fake.Antworten.insert(aName, {0, aText, {}, 4711});
    }
};
