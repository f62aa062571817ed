/*
 * Bundles an adapter test bed whose members are initialised in declaration order: folder, fake,
 * the guard that makes the fake current, function table, an environment in the folder whose clock
 * reads jetzt, the log on that environment, and the adapter over them all. Destruction runs
 * backwards, so the adapter goes before the guard clears the fake's pointer, and the folder is
 * removed last. Tests script answers with Antwort, read the log back with Log and build expected
 * lines with S and K.
 */
#pragma once
// What the tests of the ERiC adapter and of the actions on top share: one adapter over the fake table,
// a log in a temporary program folder, scripted dialogs, a clock the test sets, and sample answers.

#include "basis/Ansi.h"
#include "eric/EricAdapter.h"
#include "log/ProgrammLog.h"
#include "support/DialogeSkript.h"
#include "support/FakeEric.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace EricTest {
// Fifteen blanks, the indent that K puts in front of a line.
inline const QString Blanks15 = QString(15, u' ');

// One adapter over the fake, a log in a temporary program folder and a clock the test sets.
struct Umfeld {
    QTemporaryDir tmp;
    // Fixed at 09:30:05 so that lines from S are predictable; a test may change it, and the
    // environment's clock follows because the lambda reads the member at each call.
    QDateTime jetzt{QDate(2024, 4, 5), QTime(9, 30, 5)};
    FakeEric fake;
    // Must come after fake and before the adapter, since it points the fake functions at this fake
    // for the Umfeld's lifetime.
    AktiverFake aktiv{fake};
    EricFunktionen tabelle = FakeEric::Tabelle();
    Umgebung umgebung{tmp.path() + QStringLiteral("/Programm"), tmp.path() + QStringLiteral("/Programm/tamrel-elster"),
                      [this] { return jetzt; }};
    ProgrammLog log{umgebung};
    DialogeSkript dialoge;
    EricAdapter adapter{tabelle, log, dialoge, umgebung};

    Umfeld() { log.setzeFName(QStringLiteral("2024-01")); }

    void Antwort(const QByteArray& aSchluessel, int32_t aFehler, const QByteArray& aText = {},
                 const QByteArray& aServer = {})
    {
        // Replaces any earlier answer under the same key; aSchluessel is a function name or
        // "name:first argument", and the handle is always 4711.
        fake.Antworten[aSchluessel] = {aFehler, aText, aServer, 4711};
    }

    // The lines of the program log as written (Windows-1252, CR LF).
    QStringList Log() const
    {
        QFile datei(log.Logdatei());
        // A log that was never written yields an empty list rather than a failure.
        if (!datei.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = datei.readAll();
        // A last line without CR LF turns the whole result into one marker line, so a comparison
        // with the expected lines fails visibly.
        if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
            return {QStringLiteral("(log does not end with CR LF)")};
        QStringList zeilen = VonAnsi(bytes).split(QStringLiteral("\r\n"));
        // Splitting text that ends in CR LF leaves an empty last element: "a\r\nb\r\n" gives a, b
        // and "", so the last one is dropped; an empty file gives [""] and then an empty list.
        zeilen.removeLast();
        return zeilen;
    }

    // A status line at the test's clock.
    QString S(const QString& aText, const QString& aToken = LogOk) const
    {
        // With the default clock, S("x") yields the token, two blanks and "09:30:05 : x".
        return aToken + QStringLiteral("  ") + jetzt.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" : ")
            + aText;
    }
    // K("x") yields 15 blanks followed by x, with no token and no time.
    static QString K(const QString& aText) { return Blanks15 + aText; }
};

// The do-while wrapper makes the macro act as one statement. QCOMPARE and QVERIFY return from the
// calling function on failure, so the macro belongs in a void test function. It checks that every
// created buffer was freed and that no buffer, handle or misuse remains.
#define PRUEFE_AUFGERAEUMT(u)                                                                                          \
    do {                                                                                                               \
        QCOMPARE((u).fake.PufferFreigegeben, (u).fake.PufferErzeugt);                                                  \
        QVERIFY((u).fake.Aufgeraeumt());                                                                               \
    } while (false)

inline QString Nativ(const QString& aPfad)
{
    // Converts '/' to the platform's separator, so expected paths can be written with '/'.
    return QDir::toNativeSeparators(aPfad);
}

// Office data answer that exercises every rule of the walk.
inline const QByteArray Amtsdaten = R"(<?xml version="1.0" encoding="UTF-8"?>
<FinanzamtsdatenAntwort version="3">
  <Finanzamtsdaten>
    <BuFaNr>9181</BuFaNr>
    <Name>Finanzamt München</Name>
    <AdresseListe>
      <Adresse typ="Hausanschrift"><Strasse>Erste Straße 1</Strasse><PLZ>80001</PLZ><Ort>Erstort</Ort></Adresse>
      <Anschrift typ="Hausanschrift"><Strasse>Falsch</Strasse><PLZ>99999</PLZ><Ort>Falsch</Ort></Anschrift>
      <Adresse typ="Postfachadresse"><PLZ>80002</PLZ><Postfachnummer>12 34</Postfachnummer></Adresse>
      <Adresse typ="hausanschrift"><Strasse>Kleingeschrieben</Strasse></Adresse>
      <Adresse typ="Hausanschrift"><PLZ>80335</PLZ><Ort>München</Ort></Adresse>
    </AdresseListe>
    <KontaktListe>
      <Kontakt><Bezeichnung>Tel</Bezeichnung><Inhalt>089 1</Inhalt></Kontakt>
      <Eintrag><Bezeichnung>Fax</Bezeichnung><Inhalt>089 2</Inhalt></Eintrag>
      <Kontakt><Bezeichnung>mail</Bezeichnung><Inhalt>klein@example.org</Inhalt></Kontakt>
      <Kontakt><Bezeichnung>Handy</Bezeichnung><Inhalt>0170 1</Inhalt></Kontakt>
      <Kontakt><Bezeichnung>Mail</Bezeichnung><Inhalt>poststelle@example.org</Inhalt></Kontakt>
      <Kontakt><Bezeichnung>Tel</Bezeichnung><Inhalt>089 3</Inhalt></Kontakt>
      <Kontakt><Bezeichnung>URL</Bezeichnung><Inhalt>https://example.org</Inhalt></Kontakt>
    </KontaktListe>
    <BankverbindungListe>
      <Konto><Finanzinstitut>Kein Bankeintrag</Finanzinstitut></Konto>
      <Bankverbindung><Finanzinstitut>Bundesbank</Finanzinstitut><IBAN>DE01</IBAN><BIC>MARKDEF1700</BIC></Bankverbindung>
      <Bankverbindung><Finanzinstitut>Stadtsparkasse</Finanzinstitut><IBAN>DE02</IBAN></Bankverbindung>
      <Bankverbindung><Finanzinstitut>Dritte Bank</Finanzinstitut><IBAN>DE03</IBAN><BIC>DRITTE</BIC></Bankverbindung>
    </BankverbindungListe>
    <OeffnungszeitListe>
      <Oeffnungszeit>Mo-Fr 8-12</Oeffnungszeit>
      <Oeffnungszeit>Do 14-18;Fr 13-15</Oeffnungszeit>
    </OeffnungszeitListe>
  </Finanzamtsdaten>
</FinanzamtsdatenAntwort>)";

inline QByteArray Zertifikatsantwort(const QByteArray& aAusgestellt, const QByteArray& aGueltig)
{
    // Inserts both values verbatim with no XML escaping; the result holds only the two fields
    // inside the certificate properties element.
    return "<EricHoleZertifikatEigenschaften><Signaturzertifikateigenschaften><AusgestelltAm>" + aAusgestellt
        + "</AusgestelltAm><GueltigBis>" + aGueltig
        + "</GueltigBis></Signaturzertifikateigenschaften></EricHoleZertifikatEigenschaften>";
}
} // namespace EricTest
