#pragma once
// The main window alone: the application without ERiC and without a settings file behind the start-up
// steps, created for March 2024 on a figure file of its own, in a temporary program folder. Header
// only, for the window tests (they link elstergui).

#include "app/Anwendung.h"
#include "app/fenster/Hauptfenster.h"
#include "settings/Schluesselbund.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

struct FensterAllein {
    QTemporaryDir ordner; // the program folder; first member, so it outlives the window
    Umgebung umgebung;
    std::unique_ptr<Anwendung> app;
    std::unique_ptr<TMain> main;

    // Writes aKennzahlen as UStVA.txt and creates application and window; false when the application
    // refused the call parameters.
    bool Erstelle(const QByteArray& aKennzahlen)
    {
        QFile zahlen(ordner.filePath(QStringLiteral("UStVA.txt")));
        if (!zahlen.open(QIODevice::WriteOnly) || zahlen.write(aKennzahlen) != aKennzahlen.size())
            return false;
        zahlen.close();
        umgebung.Programmordner = ordner.path();
        umgebung.Programmdatei = ordner.filePath(QStringLiteral("tamrel-elster"));
        Anwendung::Optionen optionen;
        optionen.Schluessel = std::make_unique<SpeicherSchluesselbund>();
        optionen.MitUpdate = false;
        app = std::make_unique<Anwendung>(umgebung, std::move(optionen));
        app->start().anschluesse = {};
        main = std::make_unique<TMain>(*app);
        const bool erstellt = app->Erstelle(QStringList{QStringLiteral("2024"), zahlen.fileName(), QStringLiteral("0"),
                                                        QStringLiteral("032024"), ordner.path()});
        main->ZeigeFelder();
        return erstellt;
    }
};
