/*
 * Builds the failure for a listing file that cannot be created, from its full path and the
 * system's error text with the ending trimmed.
 */
#include "output/create_file_error.h"

#include "platform/file_system.h"

#include <QCoreApplication>

namespace CreateFileError {

Failure Of(const QString& fullPath, int errnum)
{
    return {QCoreApplication::translate("CreateFileError", "Cannot create file \"%1\". %2")
                .arg(fullPath, SystemText(FileSystem::ErrorText(errnum)))};
}

QString SystemText(const QString& description)
{
    qsizetype end = description.size();
    // Everything up to U+0020 counts as blank: "Access denied.\r\n" becomes "Access denied", and a
    // text of nothing else becomes empty.
    while (end > 0 && (description[end - 1] <= u' ' || description[end - 1] == u'.'))
        --end;
    return description.left(end);
}

} // namespace CreateFileError
