#include "platform/folder_watch.h"

#include "platform/file_system.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace {

// Everything that changes what a reading hands over. Writes matter only to ".hidden".
constexpr uint32_t WatchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                   IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR | IN_EXCL_UNLINK;
constexpr uint32_t WriteEvents = IN_MODIFY | IN_CLOSE_WRITE;

constexpr unsigned long XfsMagic = 0x58465342;
constexpr unsigned long BcachefsMagic = 0xCA451A4E;
constexpr unsigned long JfsMagic = 0x3153464A;

// Local file systems: every change to them is made by this kernel, which tells inotify.
bool isLocal(const struct statfs& fs)
{
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XfsMagic:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case JfsMagic:
    case BcachefsMagic:
        return true;
    default:
        return false;
    }
}

bool sameDirectory(const QByteArray& folder, dev_t device, ino_t inode)
{
    const UniqueFd fd = FileSystem::OpenDirectory(folder, O_PATH);
    struct stat st;
    return fd.valid() && ::fstat(fd.get(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

} // namespace

void FolderWatch::arm(const QByteArray& folder)
{
    // Setting a watch visits every entry the kernel holds for the folder: the watch of the
    // same folder is kept, and what it reported so far is of no more use.
    if (m_inotify.valid() && folder == m_folder) {
        collectEvents(true);
        m_changed = false;
        if (!m_lost && sameDirectory(folder, m_device, m_inode))
            return;
    }
    disarm();
    // The watch is set on the directory opened here, which is the one whose identity is kept:
    // a path replaced in between cannot split them.
    const UniqueFd fd = FileSystem::OpenDirectory(folder, O_PATH);
    struct stat st;
    struct statfs fs;
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || ::fstatfs(fd.get(), &fs) != 0 || !isLocal(fs))
        return;
    UniqueFd inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    const QByteArray byFd = "/proc/self/fd/" + QByteArray::number(fd.get());
    if (!inotify.valid() || ::inotify_add_watch(inotify.get(), byFd.constData(), WatchedEvents) < 0)
        return;
    m_inotify = std::move(inotify);
    m_folder = folder;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_changed = false;
    m_lost = false;
}

void FolderWatch::disarm()
{
    m_inotify.reset();
    m_folder.clear();
    m_changed = true;
}

bool FolderWatch::unchanged(const QByteArray& folder)
{
    if (m_changed || folder != m_folder)
        return false;
    collectEvents();
    // A folder moved in over the path, or a parent renamed, leaves the watched one untouched.
    if (!m_changed && !sameDirectory(folder, m_device, m_inode))
        m_changed = true;
    return !m_changed;
}

void FolderWatch::collectEvents(bool discard)
{
    alignas(inotify_event) std::array<char, 16384> buffer;
    while (!m_changed || discard) {
        const ssize_t got = ::read(m_inotify.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return;
        if (got <= 0) { // a watch that cannot be read vouches for nothing
            m_changed = m_lost = true;
            return;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT))
                m_lost = true;
            // Overflow, unmount and the watch's end come unasked, and all mean a reading.
            const bool write = (event->mask & ~uint32_t(IN_ISDIR)) != 0 &&
                               (event->mask & ~(WriteEvents | IN_ISDIR)) == 0;
            if (!write || (event->len > 0 && std::strcmp(event->name, ".hidden") == 0))
                m_changed = true;
        }
    }
}
