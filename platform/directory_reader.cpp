#include "platform/directory_reader.h"

#include "listing/file_attributes.h"
#include "platform/unique_fd.h"

#include <QFile>
#include <QSet>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

struct DirCloser
{
    void operator()(DIR* d) const { ::closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// File managers hide the names listed one a line in a directory's ".hidden" file.
QSet<QByteArray> readHiddenList(int dirFd)
{
    QSet<QByteArray> names;
    UniqueFd fd(::openat(dirFd, ".hidden", O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid())
        return names;
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly))
        return names;
    const QByteArray content = file.read(1 << 20);
    for (const QByteArray& line : content.split('\n')) {
        if (!line.isEmpty())
            names.insert(line);
    }
    return names;
}

quint32 typeAttributes(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileAttr::Directory;
    if (S_ISREG(mode))
        return 0;
    return FileAttr::System; // FIFO, socket, device
}

quint32 typeAttributes(unsigned char type)
{
    switch (type) {
    case DT_DIR:
        return FileAttr::Directory;
    case DT_REG:
        return 0;
    default:
        return FileAttr::System;
    }
}

DirEntry describe(int dirFd, const dirent* d, bool needReadOnly)
{
    DirEntry entry{QByteArray(d->d_name), 0, d->d_type == DT_LNK};
    const bool typeKnown = d->d_type != DT_UNKNOWN && d->d_type != DT_LNK;
    if (typeKnown && (!needReadOnly || d->d_type == DT_DIR)) {
        entry.attributes = typeAttributes(d->d_type);
    } else {
        struct stat st;
        if (d->d_type == DT_UNKNOWN && ::fstatat(dirFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            entry.symlink = S_ISLNK(st.st_mode);
        if (::fstatat(dirFd, d->d_name, &st, 0) == 0) {
            entry.attributes = typeAttributes(st.st_mode);
            if (!S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR))
                entry.attributes |= FileAttr::ReadOnly;
        } // else: a dangling link or a vanished entry reads as a plain file
    }
    if (entry.name.startsWith('.'))
        entry.attributes |= FileAttr::Hidden;
    return entry;
}

} // namespace

std::optional<std::vector<DirEntry>> ReadDirectory(const QString& path, bool needReadOnly)
{
    UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return std::nullopt;
    const int dirFd = fd.get();
    DirHandle dir(::fdopendir(dirFd));
    if (!dir)
        return std::nullopt;
    fd.release(); // the DIR owns it now

    std::vector<DirEntry> entries;
    bool hasHiddenList = false;
    for (;;) {
        errno = 0;
        const dirent* d = ::readdir(dir.get());
        if (!d) {
            if (errno != 0)
                return std::nullopt;
            break;
        }
        entries.push_back(describe(dirFd, d, needReadOnly));
        hasHiddenList = hasHiddenList || entries.back().name == ".hidden";
    }

    if (hasHiddenList) {
        const QSet<QByteArray> hidden = readHiddenList(dirFd);
        for (DirEntry& entry : entries) {
            if (hidden.contains(entry.name))
                entry.attributes |= FileAttr::Hidden;
        }
    }
    for (DirEntry& entry : entries) {
        if (!(entry.attributes &
              (FileAttr::ReadOnly | FileAttr::Hidden | FileAttr::System | FileAttr::Archive)))
            entry.attributes |= FileAttr::Normal;
    }
    return entries;
}
