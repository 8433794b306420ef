#pragma once

#include "listing/lumbra_error.h"

/// Not every byte of the listing reached the file (disk full, device error). The window's
/// save of one folder's list says only "Stream write error"; every other listing names the file
/// and the system's reason, as a file that cannot be created does.
class WriteError : public LumbraError
{
public:
    WriteError() : LumbraError(QStringLiteral("Stream write error")) {}
    /// "Cannot create file "PATH". REASON" (a file), "Cannot write to standard output. REASON"
    explicit WriteError(const QString& message) : LumbraError(message) {}

    static WriteError ToFile(const QString& fullPath, int errnum);
    static WriteError ToDescriptor(const QString& name, int errnum);
};
