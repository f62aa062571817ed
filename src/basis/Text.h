#pragma once
// Small text helpers shared by every folder.

#include <QString>

// Removes leading and trailing blanks and control characters (everything up to U+0020), which is how
// the settings' values and the composed address lines are cleaned before they are used.
QString TrimmeText(const QString& aText);
