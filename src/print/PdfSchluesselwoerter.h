#pragma once
// The keywords of a PDF document. Qt 6.4 cannot set them, so they are added to the document information
// dictionary of the finished file.

#include <QByteArray>
#include <QString>

// aPdf with "/Keywords" (UTF-16, as a hex string) in front of its "/Producer" entry and every
// cross-reference offset behind the insertion moved by its length. A file whose information dictionary
// or table is not where Qt writes them comes back unchanged.
QByteArray MitSchluesselwoertern(const QByteArray& aPdf, const QString& aSchluesselwoerter);
