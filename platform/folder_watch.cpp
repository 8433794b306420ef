#include "platform/folder_watch.h"

#include "platform/file_system.h"

#include <array>
#include <cerrno>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace {

// Names coming and going, and the folder itself going. None of these makes the kernel mark the
// folder's entries, unlike any event about an entry's own inode.
constexpr uint32_t NameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
// ".hidden" is watched as a file of its own, so writes to it count wherever they come from.
constexpr uint32_t HiddenListEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DONT_FOLLOW;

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

// The folder opened for its identity, and its status; invalid when either cannot be had.
UniqueFd openFolder(const QByteArray& folder, struct stat& status)
{
    UniqueFd fd = FileSystem::OpenDirectory(folder, O_PATH);
    if (fd.valid() && ::fstat(fd.get(), &status) != 0)
        fd.reset();
    return fd;
}

QByteArray byFd(int fd, const char* name = nullptr)
{
    QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    if (name)
        path += QByteArray("/") + name;
    return path;
}

// The same directory, with the owner and mode that decide whether it can be read. The change
// time also moves with its permissions (an access list), which no name event tells.
bool sameStatus(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode &&
           a.st_uid == b.st_uid && a.st_gid == b.st_gid && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace

void FolderWatch::arm(const QByteArray& folder, bool entryAttributes)
{
    // Setting a watch of entries' attributes visits every entry the kernel holds for the
    // folder: the watch of the same folder is kept, and what it reported so far is of no more
    // use.
    if (m_inotify.valid() && folder == m_folder) {
        collectEvents(true);
        m_changed = false;
        struct stat st;
        const UniqueFd fd = openFolder(folder, st);
        if (!m_lost && fd.valid() && st.st_dev == m_status.st_dev && st.st_ino == m_status.st_ino) {
            m_status = st;
            if ((entryAttributes && !m_entryAttributes && !watchFolder(fd.get(), true)) ||
                !watchHiddenList(fd.get()))
                disarm();
            return;
        }
    }
    disarm();
    // The watch is set on the directory opened here, which is the one whose identity is kept:
    // a path replaced in between cannot split them.
    const UniqueFd fd = openFolder(folder, m_status);
    struct statfs fs;
    if (!fd.valid() || ::fstatfs(fd.get(), &fs) != 0 || !isLocal(fs))
        return;
    m_inotify = UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!m_inotify.valid() || !watchFolder(fd.get(), entryAttributes) ||
        !watchHiddenList(fd.get())) {
        disarm();
        return;
    }
    m_folder = folder;
    m_changed = false;
    m_lost = false;
}

bool FolderWatch::watchFolder(int folderFd, bool entryAttributes)
{
    // The same inode keeps its watch descriptor; the mask is replaced.
    const uint32_t events = entryAttributes ? NameEvents | IN_ATTRIB : NameEvents;
    m_folderWatch = ::inotify_add_watch(m_inotify.get(), byFd(folderFd).constData(), events);
    m_entryAttributes = entryAttributes;
    return m_folderWatch >= 0;
}

bool FolderWatch::watchHiddenList(int folderFd)
{
    // ".hidden" may have been replaced since it was watched: its coming and going are name
    // events, but the new one needs a watch of its own.
    const int watch = ::inotify_add_watch(m_inotify.get(), byFd(folderFd, ".hidden").constData(),
                                          HiddenListEvents);
    if (watch < 0 && errno != ENOENT)
        return false; // a list that cannot be watched may change unseen
    if (m_hiddenWatch >= 0 && m_hiddenWatch != watch)
        ::inotify_rm_watch(m_inotify.get(), m_hiddenWatch);
    m_hiddenWatch = watch;
    return true;
}

void FolderWatch::disarm()
{
    m_inotify.reset();
    m_folder.clear();
    m_folderWatch = m_hiddenWatch = -1;
    m_changed = true;
}

bool FolderWatch::unchanged(const QByteArray& folder)
{
    if (m_changed || folder != m_folder)
        return false;
    collectEvents();
    // A folder moved in over the path, or a parent renamed, leaves the watched one untouched.
    if (!m_changed && !sameFolder(folder))
        m_changed = true;
    return !m_changed;
}

bool FolderWatch::sameFolder(const QByteArray& folder) const
{
    struct stat st;
    return openFolder(folder, st).valid() && sameStatus(st, m_status);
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
            // Overflow (no watch) and anything about the folder or its list mean a reading;
            // a list watched before it was replaced tells nothing more.
            if (event->wd != -1 && event->wd != m_folderWatch && event->wd != m_hiddenWatch)
                continue;
            if (event->wd == m_folderWatch &&
                (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT)))
                m_lost = true;
            m_changed = true;
        }
    }
}
