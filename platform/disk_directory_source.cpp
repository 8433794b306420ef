#include "platform/disk_directory_source.h"

#include "platform/directory_reader.h"

bool DiskDirectorySource::read(const QByteArray& folder, bool needReadOnly, const Visitor& visit)
{
    return VisitDirectory(folder, needReadOnly, visit);
}
