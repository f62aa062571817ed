#include "print/ShowPDF.h"

#include "basis/Dialoge.h"
#include "print/Texte.h"

#include <QDesktopServices>

void ShowPDF(const QString& FName, Dialoge& aDialoge, const std::function<bool(const QUrl&)>& aOeffnen)
{
    const QUrl adresse = QUrl::fromLocalFile(FName);
    // The desktop reports only success or failure; failure almost always means no PDF program.
    const bool geoeffnet = aOeffnen ? aOeffnen(adresse) : QDesktopServices::openUrl(adresse);
    if (!geoeffnet)
        aDialoge.Fehler(TexteDruck::KeinPdfProgramm);
}
