#include "app/fenster/Fensterlogik.h"

#include "app/fenster/TexteFenster.h"


QString MailBetreff(const Felder& aFelder)
{
    return TexteFenster::MailSteuernummer + aFelder.FASteuernummerEdit;
}

QString MailText(const Felder& f)
{
    const QString einzug = QStringLiteral("  ");
    const QString blank = QStringLiteral(" ");
    QStringList zeilen{TexteFenster::MailAbsender};
    if (!f.PDFirmaEdit.isEmpty())
        zeilen << einzug + f.PDFirmaEdit;
    if (!f.PDNameEdit.isEmpty())
        zeilen << einzug + TrimmeText(f.PDVornameEdit + blank + f.PDNameEdit);
    if (!f.PDStrasseEdit.isEmpty())
        zeilen << einzug + TrimmeText(f.PDStrasseEdit + blank + f.PDHNrEdit + blank + f.PDHNrZusatzEdit);
    if (!f.PDPLZEdit.isEmpty() || !f.PDOrtEdit.isEmpty())
        zeilen << einzug + TrimmeText(f.PDPLZEdit + blank + f.PDOrtEdit);
    zeilen << QString() << QString() << MailBetreff(f) << QString() << QString();
    QString text;
    for (const QString& zeile : zeilen)
        text += zeile + QStringLiteral("\r\n");
    return text;
}

QString KartenSuchtext(const QString& aStrasse, const QString& aPLZ, const QString& aOrt)
{
    if (aStrasse.isEmpty() || aOrt.isEmpty())
        return QString();
    const QString text = aStrasse + QStringLiteral(", ") + aPLZ + QStringLiteral(" ") + aOrt;
    return QString::fromLatin1(QUrl::toPercentEncoding(text, ","));
}

QUrl KartenAdresse(const QUrl& aDienst, const QString& aSuchtext)
{
    QUrl url = aDienst;
    url.setQuery(QStringLiteral("q=") + aSuchtext, QUrl::StrictMode);
    return url;
}

QUrl WebAdresse(const QString& aText)
{
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return QUrl();
    const QUrl url = QUrl::fromUserInput(text);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (schema != QStringLiteral("http") && schema != QStringLiteral("https")))
        return QUrl();
    return url;
}
