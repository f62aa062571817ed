#pragma once
// The update log "Update.LOG" in the Log folder: written by the check, the download and the updater
// program, one line per step, Windows-1252 with CR LF like the program log.

#include <QDateTime>
#include <QString>

// Appends "dd.MM.yyyy hh:mm  text"; a log that cannot be written never stops an update, but the
// result says whether the line really reached the file.
bool SchreibeUpdateLog(const QString& aLogdatei, const QString& aText, const QDateTime& aJetzt);
