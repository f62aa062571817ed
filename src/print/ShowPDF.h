#pragma once
// Opens a PDF file with the program the system associates with it.

#include <QString>
#include <QUrl>

#include <functional>

class Dialoge;

// aOeffnen hands the address to the system (QDesktopServices::openUrl when empty) and tells whether
// a program took it; when none did, the user is told to install a PDF reader.
void ShowPDF(const QString& FName, Dialoge& aDialoge, const std::function<bool(const QUrl&)>& aOeffnen = {});
