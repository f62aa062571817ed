#pragma once
// Opens a PDF file with the program the system associates with it.

#include <QString>
#include <QUrl>

#include <functional>

class Dialoge;

// aOeffnen hands the address to the system (the desktop's opener when empty) and tells whether a
// program took it; when none did, the user is told to install a PDF reader. True when it was opened.
bool ShowPDF(const QString& FName, Dialoge& aDialoge, const std::function<bool(const QUrl&)>& aOeffnen = {});

// Whether the desktop names a program for PDF files. The opener of a free desktop is started detached
// and reports success even when nothing can show the file, so it is asked beforehand; elsewhere the
// opener's own answer counts and this is true.
bool PdfProgrammVorhanden();
