/*
 * Computes, without any widget, what the window's small buttons need: the subject and body of a
 * mail to the tax office, the search text and URL of the map service, and a web address checked to
 * be http or https.
 */
#include "app/fenster/Fensterlogik.h"

#include "app/fenster/TexteFenster.h"

QString MailBetreff(const Felder& aFelder)
{
    return TexteFenster::MailSteuernummer + aFelder.FASteuernummerEdit;
}

// A line is left out when its main part is empty, e.g. an empty street drops the street line even
// when a house number is filled. The joined parts go through TrimmeText.
QString MailText(const Felder& f)
{
    const QString einzug = QStringLiteral("  ");
    const QString blank = QStringLiteral(" ");
    const Anschrift& u = f.Unternehmer;
    QStringList zeilen{TexteFenster::MailAbsender};
    if (!u.Firma.isEmpty())
        zeilen << einzug + u.Firma;
    if (!u.Name.isEmpty())
        zeilen << einzug + TrimmeText(u.Vorname + blank + u.Name);
    if (!u.Strasse.isEmpty())
        zeilen << einzug + TrimmeText(u.Strasse + blank + u.HNr + blank + u.HNrZusatz);
    if (!u.PLZ.isEmpty() || !u.Ort.isEmpty())
        zeilen << einzug + TrimmeText(u.PLZ + blank + u.Ort);
    // After the sender come two empty lines, the subject and two more empty lines. Every line, the
    // last included, ends with CR LF.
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
    // Encodes everything but unreserved characters and the comma, e.g. "Am Markt 1, 12345 Ort"
    // becomes "Am%20Markt%201,%2012345%20Ort".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, ","));
}

QUrl KartenAdresse(const QUrl& aDienst, const QString& aSuchtext)
{
    QUrl url = aDienst;
    // StrictMode takes the already percent-encoded search text as given.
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
