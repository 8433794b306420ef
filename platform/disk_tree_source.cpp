#include "platform/disk_tree_source.h"

#include "platform/directory_reader.h"
#include "platform/file_system.h"

#include <cerrno>
#include <fcntl.h>

namespace {

// Levels kept open at most; the root's always is.
constexpr int MaxOpenLevels = 64;

FolderId idOf(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

qint64 modifiedMsOf(const struct stat& status)
{
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
}

} // namespace

QString DiskTreeSource::enterRoot(const QByteArray& root, FolderId& id)
{
    m_levels.clear();
    m_open = 0;
    Level level;
    level.name = root;
    level.fd = FileSystem::OpenDirectory(root, O_RDONLY, &level.error);
    struct stat status;
    if (level.fd.valid() && ::fstat(level.fd.get(), &status) != 0) {
        level.error = errno;
        level.fd.reset();
    }
    if (level.fd.valid())
        id = idOf(status);
    const int error = level.error;
    push(std::move(level));
    return error ? FileSystem::ErrorText(error) : QString();
}

QString DiskTreeSource::enter(QByteArrayView name, bool viaLink)
{
    Level level;
    level.name = name.toByteArray();
    level.viaLink = viaLink;
    if (m_levels.empty()) {
        level.error = ENOENT;
    } else if (const int parent = descriptorOf(m_levels.size() - 1, level.error); parent >= 0) {
        const int follow = viaLink ? 0 : O_NOFOLLOW;
        level.fd.reset(
            ::openat(parent, level.name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | follow));
        if (!level.fd.valid())
            level.error = errno;
    }
    const int error = level.error;
    push(std::move(level));
    return error ? FileSystem::ErrorText(error) : QString();
}

QString DiskTreeSource::read(const Needs& needs, const Visitor& visit)
{
    int error = ENOENT;
    const int fd = m_levels.empty() ? -1 : descriptorOf(m_levels.size() - 1, error);
    if (fd < 0)
        return FileSystem::ErrorText(error);
    // The reading owns a descriptor of its own; this one stays for entering the subfolders.
    UniqueFd reading(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!reading.valid())
        return FileSystem::ErrorText(errno);
    EntryNeeds entryNeeds;
    entryNeeds.readOnly = needs.readOnly;
    entryNeeds.status = needs.details;
    entryNeeds.folderStatus = needs.folderIds;
    FolderEntry entry;
    error = VisitOpenDirectory(std::move(reading), entryNeeds, [&](const ReadEntry& found) {
        entry.name = found.name;
        entry.attributes = found.attributes;
        entry.symlink = found.symlink;
        entry.id = found.status ? idOf(*found.status) : FolderId{};
        entry.size = needs.details && found.status ? qint64(found.status->st_size) : -1;
        entry.modifiedMs = needs.details && found.status ? modifiedMsOf(*found.status) : 0;
        return visit(entry);
    });
    return error ? FileSystem::ErrorText(error) : QString();
}

void DiskTreeSource::leave()
{
    if (m_levels.empty())
        return;
    if (m_levels.back().fd.valid())
        --m_open;
    m_levels.pop_back();
}

// The descriptor of a level, opened again from the nearest open level above it when it was
// closed; -1 with the errno when that fails.
int DiskTreeSource::descriptorOf(size_t level, int& error)
{
    if (m_levels[level].fd.valid())
        return m_levels[level].fd.get();
    size_t open = level;
    while (open > 0 && !m_levels[open].fd.valid())
        --open;
    if (!m_levels[open].fd.valid()) {
        error = m_levels[level].error ? m_levels[level].error : ENOENT;
        return -1;
    }
    UniqueFd fd;
    int at = m_levels[open].fd.get();
    for (size_t i = open + 1; i <= level; ++i) {
        const int follow = m_levels[i].viaLink ? 0 : O_NOFOLLOW;
        fd.reset(::openat(at, m_levels[i].name.constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC | follow));
        if (!fd.valid()) {
            error = errno;
            return -1;
        }
        at = fd.get();
    }
    m_levels[level].fd = std::move(fd);
    ++m_open;
    closeUpperLevels();
    return m_levels[level].fd.get();
}

void DiskTreeSource::push(Level level)
{
    if (level.fd.valid())
        ++m_open;
    m_levels.push_back(std::move(level));
    closeUpperLevels();
}

void DiskTreeSource::closeUpperLevels()
{
    // The deepest levels are the ones the walk needs next; the root stays for opening again.
    for (size_t i = 1; m_open > MaxOpenLevels && i + 1 < m_levels.size(); ++i) {
        if (m_levels[i].fd.valid()) {
            m_levels[i].fd.reset();
            --m_open;
        }
    }
}
