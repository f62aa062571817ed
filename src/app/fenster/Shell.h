#pragma once
// The operating system's shell and simple-mail interface. The window reaches both only through this
// interface, so tests record what would be opened or mailed.

#include <QString>

#include <memory>

class QWidget;

class Shell {
public:
    enum class Anzeige { Normal, Zeigen };
    virtual ~Shell();

    // Opens a file or address with the program registered for it; true when the shell reports success.
    // Empty directory and parameters are passed as none.
    virtual bool ShellAusfuehren(QWidget* aBesitzer, const QString& aVerb, const QString& aDatei, Anzeige aAnzeige,
                                 const QString& aVerzeichnis, const QString& aParameter) = 0;
    // Prepares a mail in the user's mail program (compose window shown); recipients and attachments are
    // ";"-separated lists. True when the hand-over succeeded; shows no message.
    virtual bool SendeMail(const QString& aBetreff, const QString& aText, const QString& aEmpfaenger,
                           const QString& aAnhaenge) = 0;
};

// The shell of the platform the program runs on.
std::unique_ptr<Shell> SystemShell();
