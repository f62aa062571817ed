#include "app/fenster/DialogeQt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

void DialogeQt::Fehler(const QString& aText)
{
    QMessageBox::critical(mFenster, QApplication::applicationName(), aText);
}
void DialogeQt::Warnung(const QString& aText)
{
    QMessageBox::warning(mFenster, QApplication::applicationName(), aText);
}
void DialogeQt::Hinweis(const QString& aText)
{
    QMessageBox::information(mFenster, QApplication::applicationName(), aText);
}
void DialogeQt::Nachricht(const QString& aText)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), aText, QMessageBox::Ok, mFenster);
    box.exec();
}
bool DialogeQt::FrageJaNein(const QString& aText)
{
    return QMessageBox::warning(mFenster, QApplication::applicationName(), aText,
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
Dialoge::PasswortAntwort DialogeQt::Passwort()
{
    bool ok = false;
    const QString pin = QInputDialog::getText(mFenster, QStringLiteral("Tamrel ElStEr"),
                                              QStringLiteral("Passwort eingeben"), QLineEdit::Password,
                                              QString(), &ok);
    return {ok ? 1 : 2, pin};
}
int DialogeQt::JahrWahl(int aJahr)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tamrel ElStEr"), QString(), QMessageBox::NoButton, mFenster);
    QPushButton* dieses = box.addButton(QStringLiteral("für dieses Jahr [%1]").arg(aJahr), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("für nächstes Jahr [%1]").arg(aJahr + 1), QMessageBox::AcceptRole);
    box.exec();
    return box.clickedButton() == dieses ? 100 : 101;
}
int DialogeQt::DruckWahl()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tamrel ElStEr"), QString(), QMessageBox::Cancel, mFenster);
    QPushButton* amtlich = box.addButton(QStringLiteral("amtl. Vorlage"), QMessageBox::AcceptRole);
    QPushButton* leer = box.addButton(QStringLiteral("leeres Papier"), QMessageBox::AcceptRole);
    box.exec();
    if (box.clickedButton() == amtlich)
        return 100;
    if (box.clickedButton() == leer)
        return 101;
    return 2;
}
