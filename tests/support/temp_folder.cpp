/*
 * Creates entries through POSIX calls on byte paths and throws std::runtime_error when one fails.
 * The destructor closes the sockets and then removes the whole tree, whatever the tests put there.
 */
#include "support/temp_folder.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The reason comes from errno as it stands now, so call this before anything else can change it.
void check(bool ok, const char* what, const QByteArray& name)
{
    if (!ok)
        throw std::runtime_error(std::string(what) + " " + name.toStdString() + ": " +
                                 std::strerror(errno));
}
} // namespace

namespace {
// Removes a tree by bytes: QDir cannot name entries that are not valid UTF-8.
void removeTree(int parentFd, const char* name)
{
    // O_NOFOLLOW makes a symbolic link fail to open, so the link itself is unlinked and its target
    // left alone. O_DIRECTORY does the same for files, sockets and FIFOs, without waiting for a
    // FIFO's writer.
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::fchmod(fd, 0700); // a folder made unreadable by a test
        // On success the stream owns fd and closedir closes it; only on failure must it be closed
        // by hand.
        if (DIR* dir = ::fdopendir(fd)) {
            while (const dirent* d = ::readdir(dir)) {
                // Following ".." would climb out of the tree and delete its surroundings.
                if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0)
                    removeTree(::dirfd(dir), d->d_name);
            }
            ::closedir(dir);
        } else {
            ::close(fd);
        }
        ::unlinkat(parentFd, name, AT_REMOVEDIR);
    } else {
        ::unlinkat(parentFd, name, 0);
    }
}
} // namespace

TempFolder::TempFolder()
{
    check(m_dir.isValid(), "temporary folder", {});
    // The destructor removes the tree itself through removeTree.
    m_dir.setAutoRemove(false);
}

TempFolder::~TempFolder()
{
    for (int fd : m_sockets)
        ::close(fd);
    // Members outlive the destructor's body, so m_dir can still give the path.
    removeTree(AT_FDCWD, nativePath().constData());
}

QByteArray TempFolder::nativePath() const
{
    return QFile::encodeName(m_dir.path());
}

QByteArray TempFolder::pathOf(const QByteArray& name) const
{
    return nativePath() + '/' + name;
}

void TempFolder::makeFile(const QByteArray& name, const QByteArray& content, mode_t mode)
{
    const QByteArray path = pathOf(name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0, "create", path);
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    check(written, "write", path);
    // Sets the exact mode, which the umask would narrow at creation: 0666 under umask 022 would
    // become 0644.
    check(::chmod(path.constData(), mode) == 0, "chmod", path);
}

void TempFolder::makeDir(const QByteArray& name, mode_t mode)
{
    const QByteArray path = pathOf(name);
    check(::mkdir(path.constData(), 0755) == 0, "mkdir", path);
    check(::chmod(path.constData(), mode) == 0, "chmod", path);
}

void TempFolder::makeFifo(const QByteArray& name)
{
    check(::mkfifo(pathOf(name).constData(), 0644) == 0, "mkfifo", name);
}

void TempFolder::makeSocket(const QByteArray& name)
{
    const QByteArray path = pathOf(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, to leave room for the terminating zero that address{} already holds.
    check(size_t(path.size()) < sizeof address.sun_path, "socket path too long", path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    check(fd >= 0, "socket", path);
    // Stored before bind, so the destructor closes the socket even if bind fails and check throws.
    m_sockets.push_back(fd);
    check(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind", path);
}

// The target is stored as given and need not exist; a relative one is resolved from the link's own
// folder.
void TempFolder::makeSymlink(const QByteArray& name, const QByteArray& target)
{
    check(::symlink(target.constData(), pathOf(name).constData()) == 0, "symlink", name);
}
