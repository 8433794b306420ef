#pragma once

#include "listing/lumbra_error.h"

/// The listing file could not be created: "Cannot create file "%s". %s" with the full path and
/// the C library's text for the error.
class CreateFileError : public LumbraError
{
public:
    CreateFileError(const QString& fullPath, int errnum);

    /// The system's description with trailing blanks, control characters and periods removed.
    static QString SystemText(const QString& description);
};
