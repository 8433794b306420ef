#pragma once

#include "listing/result.h"

/// Not every byte of the listing reached the file (disk full, device error). The window's
/// save of one folder's list says only "Stream write error"; every other listing names the file
/// and the system's reason, as a file that cannot be created does.
namespace WriteError {

/// "Stream write error"
Failure Stream();
/// "Cannot create file "PATH". REASON": the listing replaces the file only once complete, so to
/// the user it could not be created.
Failure ToFile(const QString& fullPath, int errnum);
/// "Cannot write to standard output. REASON"
Failure ToDescriptor(const QString& name, int errnum);

} // namespace WriteError
