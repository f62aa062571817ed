#include "Simulator.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ericsim {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned ones.
constexpr char32_t Cp1252Hoch[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string& LogPfad()
{
    static std::string pfad;
    return pfad;
}

} // namespace

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IstUtf8(const std::string& aText)
{
    size_t i = 0;
    while (i < aText.size()) {
        const auto c = static_cast<unsigned char>(aText[i]);
        int folge = 0;
        unsigned char min = 0x80, max = 0xBF; // range of the second byte
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            folge = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2;
            if (c == 0xE0)
                min = 0xA0;
            else if (c == 0xED)
                max = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3;
            if (c == 0xF0)
                min = 0x90;
            else if (c == 0xF4)
                max = 0x8F;
        } else {
            return false;
        }
        if (i + folge >= aText.size())
            return false;
        for (int k = 1; k <= folge; ++k) {
            const auto b = static_cast<unsigned char>(aText[i + k]);
            if (k == 1 ? (b < min || b > max) : (b & 0xC0) != 0x80)
                return false;
        }
        i += folge + 1;
    }
    return true;
}

size_t Zeichenzahl(const std::string& aUtf8)
{
    size_t zahl = 0;
    for (const char c : aUtf8)
        zahl += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return zahl;
}

bool IstUtf8(const char* aText)
{
    return !aText || IstUtf8(std::string(aText));
}

std::string AlsUtf8(const char* aText)
{
    if (!aText)
        return {};
    const std::string text(aText);
    if (IstUtf8(text))
        return text;
    // Never re-read as another encoding: the log shows what arrived, foreign bytes as '?'.
    std::string ergebnis;
    for (const char c : text)
        ergebnis += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return ergebnis;
}

std::string Utf8ZuWindows1252(const std::string& aText)
{
    std::string ergebnis;
    size_t i = 0;
    while (i < aText.size()) {
        const auto c = static_cast<unsigned char>(aText[i]);
        char32_t z = c;
        int folge = 0;
        if (c >= 0xF0) {
            z = c & 0x07;
            folge = 3;
        } else if (c >= 0xE0) {
            z = c & 0x0F;
            folge = 2;
        } else if (c >= 0xC0) {
            z = c & 0x1F;
            folge = 1;
        }
        for (int k = 1; k <= folge && i + k < aText.size(); ++k)
            z = (z << 6) | (static_cast<unsigned char>(aText[i + k]) & 0x3F);
        i += folge + 1;
        if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) {
            ergebnis += static_cast<char>(z);
            continue;
        }
        char ersatz = '?';
        for (int k = 0; k < 32; ++k)
            if (Cp1252Hoch[k] == z)
                ersatz = static_cast<char>(0x80 + k);
        ergebnis += ersatz;
    }
    return ergebnis;
}

std::string Zeitstempel(const char* aFormat)
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm ortszeit{};
    localtime_r(&jetzt, &ortszeit);
    char text[64];
    std::strftime(text, sizeof text, aFormat, &ortszeit);
    return text;
}

void SetzeLogOrdner(const std::string& aOrdner)
{
    LogPfad() = aOrdner.empty() ? std::string() : aOrdner + "/ERIC.Log";
}

void Protokolliere(const std::string& aZeile)
{
    if (LogPfad().empty())
        return;
    // Only a regular file takes the line: a FIFO in its place would block the caller until someone
    // reads it, a link would carry the line elsewhere. Such a log is left out, like the real library's
    // log when it cannot be written.
    const int fd = ::open(LogPfad().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    struct stat st { };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const std::string zeile = Zeitstempel("%Y-%m-%d %H:%M:%S") + "  " + aZeile + '\n';
        const ssize_t geschrieben = ::write(fd, zeile.data(), zeile.size());
        (void)geschrieben;
    }
    ::close(fd);
}

} // namespace ericsim
