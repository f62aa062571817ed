#pragma once
// The password scrambling of older settings files. It is only read, so that a password still kept in
// such a file moves to the keychain; new files never hold one.

#include <QString>

#include <optional>

// UTF-8 bytes XOR the key's UTF-8 bytes, as lower-case hex. Entwuerfeln gives none for a text that
// is not pairs of hex digits.
QString Verwuerfeln(const QString& aWert, const QString& aSchluessel);
std::optional<QString> Entwuerfeln(const QString& aText, const QString& aSchluessel);

// Our defaults of the two scrambling keys (settings Sicherheit/Schluessel and Proxy/Schluessel).
inline const QString ZertifikatSchluesselVorgabe = QStringLiteral("{5C2E8A17-94D3-4B6F-A0E1-7F3B26C9D48E}");
inline const QString ProxySchluesselVorgabe = QStringLiteral("Tamrel-Proxy-2013");
