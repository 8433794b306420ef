#include "platform/directory_reader.h"

#include "listing/file_attributes.h"
#include "platform/dirent_stream.h"
#include "platform/file_system.h"
#include "platform/unique_fd.h"

#include <QSet>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype HiddenListLimit = 1 << 20;

// A folder this large (its size in bytes, some tens per entry on most file systems) is read
// ahead on a second thread while its entries are handled.
constexpr off_t ReadAheadFrom = off_t(512) << 10;

// File managers hide the names listed one a line in a directory's ".hidden" file. Only a
// regular file is read: opening a FIFO would wait for a writer for ever, a device could be
// anything.
QSet<QByteArray> readHiddenList(int dirFd)
{
    QSet<QByteArray> names;
    UniqueFd fd(::openat(dirFd, ".hidden", O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return names;
    QByteArray content(qsizetype(std::min<off_t>(st.st_size, HiddenListLimit)), Qt::Uninitialized);
    qsizetype size = 0;
    while (size < content.size()) {
        const ssize_t got = ::read(fd.get(), content.data() + size, size_t(content.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
    }
    content.truncate(size);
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

quint32 statusAttributes(const struct stat& status)
{
    quint32 attributes = typeAttributes(status.st_mode);
    if (!S_ISDIR(status.st_mode) && !(status.st_mode & S_IWUSR))
        attributes |= FileAttr::ReadOnly;
    return attributes;
}

// The attributes the entry's type and name give; a stat only where they do not suffice or where
// the caller needs one. `status` is filled when `statted` comes back true: the target's for a
// link (its own with needs.linkOwnStatus; the attributes stay the target's), the link's own for
// a dangling link when every entry's status is needed. A stat that
// failed (a folder that can be read but not searched, an entry gone since the reading) leaves
// its errno in `failure`: the type the folder's reading gave stands, nothing is made up.
quint32 describe(int dirFd, const dirent64* d, const EntryNeeds& needs, bool& symlink,
                 struct stat& status, bool& statted, int& failure)
{
    symlink = d->d_type == DT_LNK;
    statted = false;
    failure = 0;
    const bool typeKnown = d->d_type != DT_UNKNOWN && d->d_type != DT_LNK;
    const bool wanted = needs.status || (d->d_type == DT_DIR ? needs.folderStatus : needs.readOnly);
    quint32 attributes = typeKnown ? typeAttributes(DTTOIF(d->d_type)) : 0;
    if (!typeKnown || wanted) {
        if (d->d_type == DT_UNKNOWN) {
            if (::fstatat(dirFd, d->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                symlink = S_ISLNK(status.st_mode);
            else
                failure = errno;
        }
        if (failure == 0 && ::fstatat(dirFd, d->d_name, &status, 0) == 0) {
            statted = true;
            attributes = statusAttributes(status);
            if (symlink && needs.status && needs.linkOwnStatus &&
                ::fstatat(dirFd, d->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                statted = false;
                failure = errno;
            }
        } else if (failure == 0 && symlink) {
            // A dangling link reads as a plain file, with its own status where one is needed.
            if (::fstatat(dirFd, d->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                statted = needs.status;
            else
                failure = errno;
        } else if (failure == 0) {
            failure = errno;
        }
    }
    if (d->d_name[0] == '.')
        attributes |= FileAttr::Hidden;
    return attributes;
}

} // namespace

quint32 TargetAttributes(int dirFd, const char* name)
{
    struct stat status;
    // A dangling link or a vanished entry reads as a plain file.
    return ::fstatat(dirFd, name, &status, 0) == 0 ? statusAttributes(status) : 0;
}

int VisitOpenDirectory(UniqueFd fd, const EntryNeeds& needs, const ReadEntryVisitor& visit,
                       const struct stat* known)
{
    const int dirFd = fd.get();
    struct stat folder;
    if (known)
        folder = *known;
    else if (::fstat(dirFd, &folder) != 0)
        return errno;
    if (!S_ISDIR(folder.st_mode))
        return ENOTDIR;
    DirentStream entries(dirFd, folder.st_size >= ReadAheadFrom);
    // Read before the entries are handed over, so each comes complete. A folder whose listing
    // came whole in one block shows whether there is a list to open.
    const QSet<QByteArray> hiddenList =
        entries.holdsInFirstBlock(".hidden") == false ? QSet<QByteArray>() : readHiddenList(dirFd);
    struct stat status;
    while (const dirent64* d = entries.next()) {
        bool symlink = false;
        bool statted = false;
        int failure = 0;
        quint32 attributes = describe(dirFd, d, needs, symlink, status, statted, failure);
        const QByteArrayView name(d->d_name);
        if (!hiddenList.isEmpty() && hiddenList.contains(name.toByteArray()))
            attributes |= FileAttr::Hidden;
        if (!(attributes &
              (FileAttr::ReadOnly | FileAttr::Hidden | FileAttr::System | FileAttr::Archive)))
            attributes |= FileAttr::Normal;
        if (!visit({name, attributes, symlink, statted ? &status : nullptr, failure}))
            return 0;
    }
    return entries.error();
}

bool VisitDirectory(const QByteArray& path, bool needReadOnly, const DirEntryVisitor& visit)
{
    UniqueFd fd = FileSystem::OpenDirectory(path);
    if (!fd.valid())
        return false;
    EntryNeeds needs;
    needs.readOnly = needReadOnly;
    return VisitOpenDirectory(std::move(fd), needs, [&](const ReadEntry& entry) {
               return visit(entry.name, entry.attributes, entry.symlink);
           }) == 0;
}

std::optional<std::vector<DirEntry>> ReadDirectory(const QByteArray& path, bool needReadOnly)
{
    std::vector<DirEntry> entries;
    const bool read =
        VisitDirectory(path, needReadOnly, [&](QByteArrayView name, quint32 attributes, bool link) {
            entries.push_back({name.toByteArray(), attributes, link});
            return true;
        });
    if (!read)
        return std::nullopt;
    return entries;
}
