#pragma once
// Handing a mail to the user's mail client, which shows it for review before it is sent.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct MailEmpfaenger {
    QString Name; // display name, may be empty
    QString Adresse;
    bool operator==(const MailEmpfaenger&) const = default;
};

struct Mail {
    QString Betreff;
    QString Text;
    QList<MailEmpfaenger> An;
    QStringList Anhaenge;
};

class MailVersand {
public:
    virtual ~MailVersand();
    // True when the mail client took the mail over; shows no message of its own.
    virtual bool SendeMail(const Mail& aMail) = 0;
};

// Through a mailto: address opened by the desktop. mailto: carries neither attachments nor display
// names, so both are left out.
class MailVersandMailto : public MailVersand {
public:
    bool SendeMail(const Mail& aMail) override;
    static QUrl MailtoAdresse(const Mail& aMail);
};
