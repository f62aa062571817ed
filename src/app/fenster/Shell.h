#pragma once
// The operating system's shell and simple-mail interface. The window reaches both only through this
// interface, so tests record what would be opened or mailed.

#include <QString>
#include <QUrl>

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

// An address as a mail program takes it: local part "@" domain, without blanks, control characters
// or the characters that separate addresses or URL parts, and never beginning with "-" (which a
// command would read as an option).
bool IstMailadresse(const QString& aAdresse);
// The mailto: URL of a mail to the ";"-separated aEmpfaenger; an empty URL when one of them is no
// address. Subject and text are percent-encoded, so nothing of them becomes a URL part.
QUrl MailtoUrl(const QString& aBetreff, const QString& aText, const QString& aEmpfaenger);
