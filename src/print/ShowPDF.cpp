#include "print/ShowPDF.h"

#include "basis/Dialoge.h"
#include "print/Texte.h"

#include <QDesktopServices>
#include <QProcess>

bool PdfProgrammVorhanden()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD) || defined(Q_OS_OPENBSD) || defined(Q_OS_NETBSD)
    QProcess abfrage;
    abfrage.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    if (!abfrage.waitForFinished(5000)) {
        abfrage.kill();
        abfrage.waitForFinished(1000);
        return false;
    }
    return abfrage.exitStatus() == QProcess::NormalExit && abfrage.exitCode() == 0
        && !abfrage.readAllStandardOutput().trimmed().isEmpty();
#else
    return true;
#endif
}

bool ShowPDF(const QString& FName, Dialoge& aDialoge, const std::function<bool(const QUrl&)>& aOeffnen)
{
    const QUrl adresse = QUrl::fromLocalFile(FName);
    // The desktop reports only success or failure; failure almost always means no PDF program.
    const bool geoeffnet = aOeffnen ? aOeffnen(adresse) : PdfProgrammVorhanden() && QDesktopServices::openUrl(adresse);
    if (!geoeffnet)
        aDialoge.Fehler(TexteDruck::KeinPdfProgramm);
    return geoeffnet;
}
