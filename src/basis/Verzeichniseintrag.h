#pragma once

#include <QString>

// One entry of a directory list (federal state or tax office): its name and the number attached to it.
struct Verzeichniseintrag {
    QString Name;
    int Nummer = 0;
    bool operator==(const Verzeichniseintrag&) const = default;
};
