#include "app/fenster/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#include <mapi.h>
#include <shellapi.h>
#include <vector>
#endif

Shell::~Shell() = default;

namespace {
QStringList Liste(const QString& aText)
{
    QStringList liste;
    for (const QString& teil : aText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString eintrag = teil.trimmed();
        if (!eintrag.isEmpty())
            liste << eintrag;
    }
    return liste;
}

#if defined(Q_OS_WIN)
class WindowsShell : public Shell {
public:
    bool ShellAusfuehren(QWidget* aBesitzer, const QString& aVerb, const QString& aDatei, Anzeige aAnzeige,
                         const QString& aVerzeichnis, const QString& aParameter) override
    {
        HWND besitzer = aBesitzer ? reinterpret_cast<HWND>(aBesitzer->window()->winId()) : nullptr;
        const auto ergebnis = reinterpret_cast<INT_PTR>(
            ShellExecuteW(besitzer, reinterpret_cast<LPCWSTR>(aVerb.utf16()), reinterpret_cast<LPCWSTR>(aDatei.utf16()),
                          aParameter.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(aParameter.utf16()),
                          aVerzeichnis.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(aVerzeichnis.utf16()),
                          aAnzeige == Anzeige::Normal ? SW_SHOWNORMAL : SW_SHOW));
        return ergebnis > 32;
    }

    bool SendeMail(const QString& aBetreff, const QString& aText, const QString& aEmpfaenger,
                   const QString& aAnhaenge) override
    {
        HMODULE mapi = LoadLibraryW(L"MAPI32.DLL");
        if (!mapi)
            return false;
        auto senden = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(mapi, "MAPISendMail"));
        bool ok = false;
        if (senden) {
            // Simple MAPI takes 8-bit text in the system code page.
            const QByteArray betreff = aBetreff.toLocal8Bit();
            const QByteArray text = aText.toLocal8Bit();
            QList<QByteArray> adressen;
            for (const QString& a : Liste(aEmpfaenger))
                adressen << (QStringLiteral("SMTP:") + a).toLocal8Bit();
            QList<QByteArray> dateien;
            for (const QString& d : Liste(aAnhaenge))
                dateien << d.toLocal8Bit();
            std::vector<MapiRecipDesc> empfaenger(adressen.size());
            for (qsizetype i = 0; i < adressen.size(); ++i) {
                empfaenger[i] = {};
                empfaenger[i].ulRecipClass = MAPI_TO;
                empfaenger[i].lpszAddress = const_cast<char*>(adressen[i].constData());
            }
            std::vector<MapiFileDesc> anhaenge(dateien.size());
            for (qsizetype i = 0; i < dateien.size(); ++i) {
                anhaenge[i] = {};
                anhaenge[i].nPosition = ULONG(-1);
                anhaenge[i].lpszPathName = const_cast<char*>(dateien[i].constData());
            }
            MapiMessage nachricht{};
            nachricht.lpszSubject = const_cast<char*>(betreff.constData());
            nachricht.lpszNoteText = const_cast<char*>(text.constData());
            nachricht.nRecipCount = ULONG(empfaenger.size());
            nachricht.lpRecips = empfaenger.empty() ? nullptr : empfaenger.data();
            nachricht.nFileCount = ULONG(anhaenge.size());
            nachricht.lpFiles = anhaenge.empty() ? nullptr : anhaenge.data();
            ok = senden(0, 0, &nachricht, MAPI_DIALOG | MAPI_LOGON_UI, 0) == SUCCESS_SUCCESS;
        }
        FreeLibrary(mapi);
        return ok;
    }
};
#elif defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD) || defined(Q_OS_OPENBSD) || defined(Q_OS_NETBSD)
// The freedesktop tools, started with an argument list: nothing typed by the user reaches a shell.
class XdgShell : public Shell {
public:
    bool ShellAusfuehren(QWidget*, const QString&, const QString& aDatei, Anzeige, const QString& aVerzeichnis,
                         const QString&) override
    {
        if (aDatei.isEmpty())
            return false;
        return QProcess::startDetached(QStringLiteral("xdg-open"), {aDatei}, aVerzeichnis);
    }

    bool SendeMail(const QString& aBetreff, const QString& aText, const QString& aEmpfaenger,
                   const QString& aAnhaenge) override
    {
        // Recipients, subject and text travel inside one mailto: URL, never as arguments of their own:
        // xdg-email refuses a "--" separator, so an address like "--attach" would be read as an option.
        const QUrl url = MailtoUrl(aBetreff, aText, aEmpfaenger);
        if (url.isEmpty())
            return false;
        QStringList argumente{QStringLiteral("--utf8")};
        for (const QString& datei : Liste(aAnhaenge))
            argumente << QStringLiteral("--attach") << QFileInfo(datei).absoluteFilePath();
        argumente << QString::fromLatin1(url.toEncoded());
        return QProcess::startDetached(QStringLiteral("xdg-email"), argumente);
    }
};
#else
class DesktopShell : public Shell {
public:
    bool ShellAusfuehren(QWidget*, const QString&, const QString& aDatei, Anzeige, const QString&,
                         const QString&) override
    {
        return QDesktopServices::openUrl(QUrl::fromUserInput(aDatei));
    }

    bool SendeMail(const QString& aBetreff, const QString& aText, const QString& aEmpfaenger, const QString&) override
    {
        const QUrl url = MailtoUrl(aBetreff, aText, aEmpfaenger);
        return !url.isEmpty() && QDesktopServices::openUrl(url);
    }
};
#endif
} // namespace

bool IstMailadresse(const QString& aAdresse)
{
    static const QRegularExpression muster(
        QStringLiteral("^[A-Za-z0-9.!#$%'*+/=^_`{|}~][A-Za-z0-9.!#$%'*+/=^_`{|}~-]*@[A-Za-z0-9\\x{80}-\\x{FFFF}]"
                       "[A-Za-z0-9.\\x{80}-\\x{FFFF}-]*$"));
    return aAdresse.size() <= 254 && muster.match(aAdresse).hasMatch();
}

QUrl MailtoUrl(const QString& aBetreff, const QString& aText, const QString& aEmpfaenger)
{
    const QStringList empfaenger = Liste(aEmpfaenger);
    QByteArray adresse("mailto:");
    for (qsizetype i = 0; i < empfaenger.size(); ++i) {
        if (!IstMailadresse(empfaenger[i]))
            return {};
        if (i > 0)
            adresse += ',';
        adresse += QUrl::toPercentEncoding(empfaenger[i], "@");
    }
    adresse += "?subject=" + QUrl::toPercentEncoding(aBetreff) + "&body=" + QUrl::toPercentEncoding(aText);
    return QUrl::fromEncoded(adresse, QUrl::StrictMode);
}

std::unique_ptr<Shell> SystemShell()
{
#if defined(Q_OS_WIN)
    return std::make_unique<WindowsShell>();
#elif defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD) || defined(Q_OS_OPENBSD) || defined(Q_OS_NETBSD)
    return std::make_unique<XdgShell>();
#else
    return std::make_unique<DesktopShell>();
#endif
}
