#pragma once
// The updater program's work: wait for the program to end, check the downloaded files once more
// against the signed control file, replace them, restart the program with R.

#include <QStringList>

// Exit code 0 when the files were replaced, 1 when the update was refused (the program is restarted
// in both cases), 2 when the program did not end, 64 for a usage error.
int FuehreUpdateAus(const QStringList& aArgumente);
