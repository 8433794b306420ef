/*
 * Counts a folder's entries with a bare readdir loop, "." and ".." included.
 */
#include "directory_floor.h"

#include <QFile>
#include <dirent.h>

long ReadDirectoryFloor(const QString& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return -1;
    long count = 0;
    while (const dirent* entry = ::readdir(dir))
        count += entry->d_name[0] != 0;
    ::closedir(dir);
    return count;
}
