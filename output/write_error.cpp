#include "output/write_error.h"

#include "output/create_file_error.h"
#include "platform/file_system.h"

WriteError WriteError::ToFile(const QString& fullPath, int errnum)
{
    // The listing replaces the file only once complete: to the user it could not be created.
    return WriteError(CreateFileError(fullPath, errnum).message());
}

WriteError WriteError::ToDescriptor(const QString& name, int errnum)
{
    return WriteError(QStringLiteral("Cannot write to %1. %2")
                          .arg(name, CreateFileError::SystemText(FileSystem::ErrorText(errnum))));
}
