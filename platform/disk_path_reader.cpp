#include "platform/disk_path_reader.h"

#include "platform/directory_reader.h"
#include "platform/file_system.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Clock = std::chrono::steady_clock;

// A reading this long that gave up the processor waited for a disk or a network.
constexpr auto LongWait = std::chrono::microseconds(500);

FolderId idOf(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

// Some file systems keep times of any 64-bit second; those past what milliseconds hold have no
// date rather than a wrapped one.
qint64 modifiedMsOf(const struct stat& status)
{
    qint64 ms = 0;
    if (__builtin_mul_overflow(qint64(status.st_mtim.tv_sec), qint64(1000), &ms) ||
        __builtin_add_overflow(ms, qint64(status.st_mtim.tv_nsec / 1000000), &ms) ||
        ms == FolderEntry::NoDate)
        return FolderEntry::NoDate;
    return ms;
}

FolderStamp stampOf(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

long voluntarySwitches()
{
    rusage usage{};
    return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}

} // namespace

DiskPathReader::DiskPathReader(UniqueFd root) : m_root(std::move(root)) {}

QString DiskPathReader::read(const QByteArray& path, bool viaLink,
                             const FolderTreeSource::Needs& needs,
                             const FolderTreeSource::Visitor& visit, FolderStamp& stamp,
                             bool& waited) const
{
    // A thread that waits for the file system gives up the processor of its own accord. Asking
    // costs a call; a file system that makes readings wait makes most of them wait, so each
    // thread asks at its first reading and then at one in eight.
    thread_local unsigned readings = 0;
    const bool measured = readings++ % 8 == 0;
    const long switchesBefore = measured ? voluntarySwitches() : 0;
    const auto began = measured ? Clock::now() : Clock::time_point();
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (viaLink ? 0 : O_NOFOLLOW);
    UniqueFd fd(::openat(m_root.get(), path.constData(), flags));
    struct stat status;
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0)
        return FileSystem::ErrorText(errno);
    stamp = stampOf(status);
    const int error = readOpen(std::move(fd), needs, visit, &status);
    // A short wait is for a lock, as a page fault's on the address space, not for the file
    // system: counted, it would start the slow file system's readers on a quick disk.
    waited = measured && voluntarySwitches() > switchesBefore && Clock::now() - began >= LongWait;
    return error ? FileSystem::ErrorText(error) : QString();
}

bool DiskPathReader::unchanged(const QByteArray& path, bool viaLink, const FolderStamp& stamp) const
{
    struct stat status;
    return ::fstatat(m_root.get(), path.constData(), &status, viaLink ? 0 : AT_SYMLINK_NOFOLLOW) ==
               0 &&
           S_ISDIR(status.st_mode) && stampOf(status) == stamp;
}

int DiskPathReader::readOpen(UniqueFd fd, const FolderTreeSource::Needs& needs,
                             const FolderTreeSource::Visitor& visit, const struct stat* known)
{
    EntryNeeds entryNeeds;
    entryNeeds.readOnly = needs.readOnly;
    entryNeeds.status = needs.details;
    entryNeeds.folderStatus = needs.folderIds;
    entryNeeds.linkOwnStatus = needs.linkOwnStatus;
    FolderEntry entry;
    return VisitOpenDirectory(
        std::move(fd), entryNeeds,
        [&](const ReadEntry& found) {
            entry.name = found.name;
            entry.attributes = found.attributes;
            entry.symlink = found.symlink;
            entry.id = found.status ? idOf(*found.status) : FolderId{};
            entry.links = found.status ? quint32(found.status->st_nlink) : 1;
            entry.size = needs.details && found.status ? qint64(found.status->st_size) : -1;
            entry.modifiedMs = !needs.details ? 0
                               : found.status ? modifiedMsOf(*found.status)
                                              : FolderEntry::NoDate;
            entry.failure = found.failure ? FileSystem::ErrorText(found.failure) : QString();
            return visit(entry);
        },
        known);
}
