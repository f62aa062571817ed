#pragma once
// An error raised by a step (a file that cannot be read or written, a figure that is no number). It
// ends the operation at once and is shown in one place per action as a German error box.

#include <QString>

#include <stdexcept>

class ElsterFehler : public std::runtime_error {
public:
    explicit ElsterFehler(const QString& aText) : std::runtime_error(aText.toStdString()), mText(aText) { }
    const QString& Text() const { return mText; }

private:
    QString mText;
};
