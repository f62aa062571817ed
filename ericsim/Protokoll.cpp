#include "Simulator.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace ericsim {

namespace {

constexpr size_t ZeilenJeSeite = 46;
constexpr size_t Zeilenbreite = 95;

// A PDF string in WinAnsiEncoding; bytes outside printable ASCII as octal escapes.
std::string PdfText(const std::string& aUtf8)
{
    std::string ergebnis = "(";
    for (const char c : Utf8ZuWindows1252(aUtf8)) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            ergebnis += '\\';
            ergebnis += c;
        } else if (b < 32 || b > 126) {
            char oktal[8];
            std::snprintf(oktal, sizeof oktal, "\\%03o", b);
            ergebnis += oktal;
        } else {
            ergebnis += c;
        }
    }
    return ergebnis + ")";
}

std::vector<std::string> Umbrechen(const std::vector<std::string>& aZeilen)
{
    std::vector<std::string> ergebnis;
    for (std::string zeile : aZeilen) {
        while (Zeichenzahl(zeile) > Zeilenbreite) {
            auto blank = zeile.rfind(' ', Zeilenbreite);
            if (blank == std::string::npos || blank < 8)
                blank = Zeilenbreite;
            ergebnis.push_back(zeile.substr(0, blank));
            zeile = "    " + zeile.substr(zeile[blank] == ' ' ? blank + 1 : blank);
        }
        ergebnis.push_back(zeile);
    }
    return ergebnis;
}

std::string Textzeile(const char* aSchrift, int aGroesse, int aX, int aY, const std::string& aText)
{
    std::ostringstream s;
    s << "BT /" << aSchrift << ' ' << aGroesse << " Tf " << aX << ' ' << aY << " Td " << PdfText(aText) << " Tj ET\n";
    return s.str();
}

} // namespace

bool SchreibeProtokollPdf(const std::string& aPfad, const std::vector<std::string>& aZeilen,
                          const std::string& aFussText, bool aDuplex)
{
    const auto zeilen = Umbrechen(aZeilen);
    std::vector<std::string> seiten;
    for (size_t i = 0; i < zeilen.size(); i += ZeilenJeSeite) {
        std::string inhalt;
        int y = 790;
        for (size_t k = i; k < zeilen.size() && k < i + ZeilenJeSeite; ++k, y -= 15)
            inhalt += k == 0 ? Textzeile("F2", 16, 56, y, zeilen[k]) : Textzeile("F1", 10, 56, y, zeilen[k]);
        seiten.push_back(inhalt);
    }
    // A duplex print must not start the next document on the back of the last page.
    if (aDuplex && seiten.size() % 2 == 1)
        seiten.push_back(Textzeile("F1", 10, 56, 790, "Diese Seite bleibt aus drucktechnischen Gründen leer."));
    const size_t anzahl = seiten.size();
    for (size_t i = 0; i < anzahl; ++i) {
        seiten[i] += "0.5 w 56 58 m 539 58 l S\n";
        seiten[i] += Textzeile("F1", 8, 56, 46, aFussText);
        seiten[i] += Textzeile("F1", 8, 480, 46, "Seite " + std::to_string(i + 1) + " von " + std::to_string(anzahl));
    }

    std::vector<std::string> objekte;
    std::string kinder;
    for (size_t i = 0; i < anzahl; ++i)
        kinder += std::to_string(6 + 2 * i) + " 0 R ";
    objekte.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objekte.push_back("<< /Type /Pages /Kids [" + kinder + "] /Count " + std::to_string(anzahl) + " >>");
    objekte.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    objekte.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    objekte.push_back("<< /Title " + PdfText("Übertragungsprotokoll (Simulation)") + " /Producer (ERiC-Simulator) >>");
    for (size_t i = 0; i < anzahl; ++i) {
        objekte.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R "
                          "/F2 4 0 R >> >> /Contents "
                          + std::to_string(7 + 2 * i) + " 0 R >>");
        objekte.push_back("<< /Length " + std::to_string(seiten[i].size()) + " >>\nstream\n" + seiten[i] + "endstream");
    }

    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> positionen;
    for (size_t i = 0; i < objekte.size(); ++i) {
        positionen.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objekte.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t p : positionen) {
        char eintrag[24];
        std::snprintf(eintrag, sizeof eintrag, "%010zu 00000 n \n", p);
        pdf += eintrag;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objekte.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";

    std::ofstream datei(aPfad, std::ios::binary | std::ios::trunc);
    datei << pdf;
    datei.close();
    return static_cast<bool>(datei);
}

} // namespace ericsim
