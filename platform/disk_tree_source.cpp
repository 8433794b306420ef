#include "platform/disk_tree_source.h"

#include "platform/disk_path_reader.h"
#include "platform/file_system.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Levels kept open at most; the root's always is.
constexpr int MaxOpenLevels = 64;

// Descriptors open in this process now.
int openDescriptors()
{
    int count = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (const dirent* d = ::readdir(fds))
            count += d->d_name[0] != '.';
        ::closedir(fds);
    }
    return count;
}

// What the descriptor limit leaves free; a large number when there is no limit.
long spareDescriptors()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1 << 20;
    return long(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - openDescriptors();
}

// Half of what the descriptor limit leaves free, so the reading and its writer have room too.
int levelBudget()
{
    return int(std::clamp<long>(spareDescriptors() / 2, 2, MaxOpenLevels));
}

bool outOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

FolderId idOf(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

// Descriptors that leave room for readers beside the walk; with fewer the walk reads alone.
constexpr long ReaderRoom = 256;

} // namespace

QString DiskTreeSource::enterRoot(const QByteArray& root, FolderId& id)
{
    m_levels.clear();
    m_open = 0;
    m_closedBelow = 1;
    m_budget = levelBudget();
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
        level.fd = openWithRoom(parent, level.name, viaLink, level.error);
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
    while (!reading.valid() && outOfDescriptors(errno) && makeRoom())
        reading.reset(::fcntl(descriptorOf(m_levels.size() - 1, error), F_DUPFD_CLOEXEC, 0));
    if (!reading.valid())
        return FileSystem::ErrorText(errno);
    error = DiskPathReader::readOpen(std::move(reading), needs, visit);
    return error ? FileSystem::ErrorText(error) : QString();
}

std::unique_ptr<FolderPathReader> DiskTreeSource::pathReader()
{
    if (m_levels.empty() || !m_levels.front().fd.valid() || spareDescriptors() < ReaderRoom)
        return nullptr;
    UniqueFd root(::fcntl(m_levels.front().fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!root.valid())
        return nullptr;
    return std::make_unique<DiskPathReader>(std::move(root));
}

void DiskTreeSource::leave()
{
    if (m_levels.empty())
        return;
    if (m_levels.back().fd.valid())
        --m_open;
    m_levels.pop_back();
    m_closedBelow = std::clamp<size_t>(m_levels.size(), 1, m_closedBelow);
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
        fd = openWithRoom(at, m_levels[i].name, m_levels[i].viaLink, error);
        if (!fd.valid())
            return -1;
        at = fd.get();
    }
    m_levels[level].fd = std::move(fd);
    ++m_open;
    m_closedBelow = std::min(m_closedBelow, std::max<size_t>(level, 1));
    closeUpperLevels();
    return m_levels[level].fd.get();
}

// Opens a subfolder; when the process is out of descriptors, closes upper levels and tries
// again, so the limit shortens what is kept open, never the walk.
UniqueFd DiskTreeSource::openWithRoom(int at, const QByteArray& name, bool viaLink, int& error)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (viaLink ? 0 : O_NOFOLLOW);
    UniqueFd fd(::openat(at, name.constData(), flags));
    while (!fd.valid() && outOfDescriptors(errno) && makeRoom())
        fd.reset(::openat(at, name.constData(), flags));
    if (!fd.valid())
        error = errno;
    return fd;
}

// Keeps one level fewer open from now on; false when none is left to close.
bool DiskTreeSource::makeRoom()
{
    const int before = m_open;
    m_budget = std::max(1, m_open - 1);
    closeUpperLevels();
    return m_open < before;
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
    // Levels above m_closedBelow are closed already, so a deep walk does not look at them again.
    size_t i = m_closedBelow;
    for (; m_open > m_budget && i + 1 < m_levels.size(); ++i) {
        if (m_levels[i].fd.valid()) {
            m_levels[i].fd.reset();
            --m_open;
        }
    }
    m_closedBelow = std::max(m_closedBelow, i);
}
