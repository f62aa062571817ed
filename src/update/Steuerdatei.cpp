#include "update/Steuerdatei.h"

#include "update/Texte.h"
#include "update/UpdateVersion.h"

#include <QSet>
#include <QStringList>

#include <openssl/evp.h>

#include <memory>

namespace {
const QByteArray SignaturKopf = QByteArrayLiteral("[Signatur]");

// Start of the line "[Signatur]", or -1.
qsizetype SignaturZeile(const QByteArray& aInhalt)
{
    qsizetype anfang = 0;
    while (anfang < aInhalt.size()) {
        qsizetype ende = aInhalt.indexOf('\n', anfang);
        if (ende < 0)
            ende = aInhalt.size();
        QByteArray zeile = aInhalt.mid(anfang, ende - anfang);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (zeile == SignaturKopf)
            return anfang;
        anfang = ende + 1;
    }
    return -1;
}

QString Fehler(const QString& aText)
{
    return QStringLiteral("Die Update-Steuerdatei ist ungültig: ") + aText;
}

QString OhneLeerzeilenAussen(QStringList aZeilen)
{
    while (!aZeilen.isEmpty() && aZeilen.last().trimmed().isEmpty())
        aZeilen.removeLast();
    while (!aZeilen.isEmpty() && aZeilen.first().trimmed().isEmpty())
        aZeilen.removeFirst();
    return aZeilen.join(QLatin1Char('\n'));
}
} // namespace

QByteArray SignierterTeil(const QByteArray& aInhalt)
{
    const qsizetype pos = SignaturZeile(aInhalt);
    return pos < 0 ? QByteArray() : aInhalt.left(pos);
}

bool PruefeSignatur(const QByteArray& aDaten, const QByteArray& aSignatur, const QByteArray& aSchluessel)
{
    if (aSchluessel.size() != 32 || aSignatur.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> schluessel(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(aSchluessel.constData()), 32),
        &EVP_PKEY_free);
    if (!schluessel)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, schluessel.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(aSignatur.constData()),
                            size_t(aSignatur.size()), reinterpret_cast<const unsigned char*>(aDaten.constData()),
                            size_t(aDaten.size()))
        == 1;
}

bool IstSichererPfad(const QString& aPfad)
{
    if (aPfad.isEmpty() || aPfad.startsWith(QLatin1Char('/')) || aPfad.contains(QLatin1Char('\\'))
        || aPfad.contains(QLatin1Char(':')))
        return false;
    for (const QString& teil : aPfad.split(QLatin1Char('/'))) {
        if (teil.isEmpty() || teil == QStringLiteral(".") || teil == QStringLiteral(".."))
            return false;
        for (QChar c : teil) {
            if (c.unicode() < 32)
                return false;
        }
    }
    return true;
}

std::optional<tUpdateSteuerdatei> LeseSteuerdatei(const QByteArray& aInhalt, const QByteArray& aSchluessel,
                                                  QString& aFehler)
{
    if (aSchluessel.isEmpty()) {
        aFehler = TexteUpdate::KeinSchluessel;
        return std::nullopt;
    }
    const qsizetype pos = SignaturZeile(aInhalt);
    if (pos < 0) {
        aFehler = Fehler(QStringLiteral("Die Signatur fehlt."));
        return std::nullopt;
    }
    // The signature part: its header, one "Ed25519=" line, nothing but blank lines after it.
    QByteArray signatur;
    const QList<QByteArray> schluss = aInhalt.mid(pos + SignaturKopf.size()).split('\n');
    for (QByteArray zeile : schluss) {
        zeile = zeile.trimmed();
        if (zeile.isEmpty())
            continue;
        if (!signatur.isEmpty() || !zeile.startsWith("Ed25519=")) {
            aFehler = Fehler(QStringLiteral("Nach der Signatur steht weiterer Text."));
            return std::nullopt;
        }
        signatur = QByteArray::fromBase64(zeile.mid(8));
        if (signatur.isEmpty())
            signatur = QByteArrayLiteral("?");
    }
    const QByteArray daten = aInhalt.left(pos);
    if (!PruefeSignatur(daten, signatur, aSchluessel)) {
        aFehler = TexteUpdate::SignaturFalsch;
        return std::nullopt;
    }

    // From here on the text is the maker's; a format error is still refused, never guessed at.
    tUpdateSteuerdatei ergebnis;
    QStringList neu, lizenz;
    QString abschnitt;
    QSet<QString> pfade;
    const QStringList zeilen = QString::fromUtf8(daten).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString zeile = zeilen[i];
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        const QString kopf = zeile.trimmed();
        if (kopf == QStringLiteral("[Update]") || kopf == QStringLiteral("[Dateien]") || kopf == QStringLiteral("[Neu]")
            || kopf == QStringLiteral("[Lizenz]")) {
            abschnitt = kopf;
            continue;
        }
        if (abschnitt == QStringLiteral("[Neu]")) {
            neu << zeile;
            continue;
        }
        if (abschnitt == QStringLiteral("[Lizenz]")) {
            lizenz << zeile;
            continue;
        }
        if (kopf.isEmpty() || kopf.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        const QString zeilenNr = QStringLiteral("Zeile ") + QString::number(i + 1);
        if (abschnitt.isEmpty() || gleich <= 0) {
            aFehler = Fehler(zeilenNr + QStringLiteral(" ist nicht lesbar."));
            return std::nullopt;
        }
        const QString name = zeile.left(gleich).trimmed();
        const QString wert = zeile.mid(gleich + 1).trimmed();
        if (abschnitt == QStringLiteral("[Update]")) {
            if (name == QStringLiteral("Version"))
                ergebnis.Version = wert;
            continue;
        }
        // [Dateien]: path=size sha256 [x]
        const QStringList teile = wert.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        tUpdateDatei datei;
        datei.Pfad = name;
        bool ok = false;
        if (teile.size() >= 2 && teile.size() <= 3) {
            datei.Groesse = teile[0].toLongLong(&ok);
            datei.Sha256 = QByteArray::fromHex(teile[1].toLatin1());
            datei.Ausfuehrbar = teile.size() == 3 && teile[2] == QStringLiteral("x");
            ok = ok && datei.Groesse >= 0 && teile[1].size() == 64 && datei.Sha256.size() == 32
                && (teile.size() == 2 || datei.Ausfuehrbar);
        }
        if (!ok) {
            aFehler = Fehler(zeilenNr + QStringLiteral(": Größe und SHA-256 der Datei sind nicht lesbar."));
            return std::nullopt;
        }
        if (!IstSichererPfad(datei.Pfad) || pfade.contains(datei.Pfad.toLower())) {
            aFehler = Fehler(zeilenNr + QStringLiteral(": unzulässiger Dateiname ") + datei.Pfad);
            return std::nullopt;
        }
        pfade.insert(datei.Pfad.toLower());
        ergebnis.Dateien << datei;
    }
    if (!LeseVersion(ergebnis.Version)) {
        aFehler = Fehler(QStringLiteral("Die Version fehlt oder ist nicht lesbar."));
        return std::nullopt;
    }
    ergebnis.Neu = OhneLeerzeilenAussen(neu);
    ergebnis.Lizenz = OhneLeerzeilenAussen(lizenz);
    return ergebnis;
}
