#include "protocol/MailVersand.h"

#include <QDesktopServices>

MailVersand::~MailVersand() = default;

QUrl MailVersandMailto::MailtoAdresse(const Mail& aMail)
{
    QByteArray adresse("mailto:");
    for (qsizetype i = 0; i < aMail.An.size(); ++i) {
        if (i > 0)
            adresse += ',';
        adresse += QUrl::toPercentEncoding(aMail.An.at(i).Adresse, "@");
    }
    adresse += "?subject=" + QUrl::toPercentEncoding(aMail.Betreff);
    adresse += "&body=" + QUrl::toPercentEncoding(aMail.Text);
    return QUrl::fromEncoded(adresse, QUrl::StrictMode);
}

bool MailVersandMailto::SendeMail(const Mail& aMail)
{
    return QDesktopServices::openUrl(MailtoAdresse(aMail));
}
