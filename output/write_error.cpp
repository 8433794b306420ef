/*
 * Builds the failures for a listing that could not be written; the caller passes in the errno
 * value, which is not read here.
 */
#include "output/write_error.h"

#include "output/create_file_error.h"
#include "platform/file_system.h"

namespace WriteError {

Failure Stream()
{
    return {QStringLiteral("Stream write error")};
}

Failure ToFile(const QString& fullPath, int errnum)
{
    return CreateFileError::Of(fullPath, errnum);
}

Failure ToDescriptor(const QString& name, int errnum)
{
    // A single arg() call fills both places, so a "%2" inside the name stays as it is.
    return {QStringLiteral("Cannot write to %1. %2")
                .arg(name, CreateFileError::SystemText(FileSystem::ErrorText(errnum)))};
}

} // namespace WriteError
