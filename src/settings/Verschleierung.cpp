#include "settings/Verschleierung.h"

#include <QByteArray>

#include <cctype>

QString Verwuerfeln(const QString& aWert, const QString& aSchluessel)
{
    const QByteArray wert = aWert.toUtf8();
    const QByteArray schluessel = aSchluessel.toUtf8();
    QByteArray aus(wert.size(), '\0');
    for (qsizetype i = 0; i < wert.size(); ++i)
        aus[i] = char(wert[i] ^ schluessel[i % schluessel.size()]);
    return QString::fromLatin1(aus.toHex());
}

std::optional<QString> Entwuerfeln(const QString& aText, const QString& aSchluessel)
{
    if (aText.size() % 2 != 0)
        return std::nullopt;
    const QByteArray hex = aText.toLatin1();
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    QByteArray bytes = QByteArray::fromHex(hex);
    const QByteArray schluessel = aSchluessel.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ schluessel[i % schluessel.size()]);
    return QString::fromUtf8(bytes);
}
