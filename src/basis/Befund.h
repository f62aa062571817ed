#pragma once
// One finding of ERiC's check (an error or a hint), with the place in the window that holds the value.

#include <QList>
#include <QString>

struct Befund {
    enum class Art { Fehler, Hinweis };
    Art art = Art::Fehler;
    QString Feld;          // German display name: the window's label, or the form's short text of a figure
    QString Text;          // the rule's text
    QString Feldpfad;      // ERiC's field identifier, empty when ERiC named none
    QString Steuerelement; // objectName of the control holding the value, empty when there is none
    QString Seite;         // objectName of the page that holds the control
    QString Kennzahl;      // "81" when the finding is about a figure of the return
    QString Regel;         // the rule's name, when ERiC named it
    QString Code;          // the rule's number, when ERiC named it

    bool istFehler() const { return art == Art::Fehler; }
    // "Fehler: <Feld>: <Text>" / "Hinweis: <Feld>: <Text>"; without a field "Fehler: <Text>".
    QString AlsZeile() const
    {
        const QString art = istFehler() ? QStringLiteral("Fehler") : QStringLiteral("Hinweis");
        if (Feld.isEmpty())
            return art + QStringLiteral(": ") + Text;
        return art + QStringLiteral(": ") + Feld + QStringLiteral(": ") + Text;
    }
};

using Befundliste = QList<Befund>;
