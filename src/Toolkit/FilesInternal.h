#pragma once
// Shared by the toolkit's file sources only; not for the program's modules.
#include "Toolkit/Files.h"

#include <QString>

#include <sys/stat.h>

// The system's words for an error number, in the user's language.
QString SystemReason(int error);
// What GetFileError gives from now on, on this thread.
void SetFileError(const QString &reason);
// The identity of the file a stat call described.
FileIdentity IdentityOf(const struct stat &st);
