#include "platform/disk_directory_source.h"

#include "platform/directory_reader.h"

bool DiskDirectorySource::read(const QByteArray& folder, bool needReadOnly, const Visitor& visit)
{
    bool stopped = false;
    return VisitDirectory(folder, needReadOnly,
                          [&](QByteArrayView name, quint32 attributes, bool symlink) {
                              if (!stopped)
                                  stopped = !visit(name, attributes, symlink);
                          });
}
