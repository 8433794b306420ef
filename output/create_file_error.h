#pragma once

#include "listing/result.h"

/// The listing file could not be created.
namespace CreateFileError {

/// "Cannot create file "%s". %s" with the full path and the C library's text for the error.
Failure Of(const QString& fullPath, int errnum);

/// The system's description with trailing blanks, control characters and periods removed.
QString SystemText(const QString& description);

} // namespace CreateFileError
