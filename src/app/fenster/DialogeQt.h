#pragma once
// Dialoge shown as real boxes, owned by the main window.

#include "app/Dialoge.h"

class QWidget;

class DialogeQt : public Dialoge {
public:
    explicit DialogeQt(QWidget* aFenster) : mFenster(aFenster) {}

    void Fehler(const QString& aText) override;
    void Warnung(const QString& aText) override;
    void Hinweis(const QString& aText) override;
    void Nachricht(const QString& aText) override;
    bool FrageJaNein(const QString& aText) override;
    PasswortAntwort Passwort() override;
    int JahrWahl(int aJahr) override;
    int DruckWahl() override;

private:
    QWidget* mFenster;
};
