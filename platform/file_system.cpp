/*
 * Opens directories from byte paths and answers most questions about them through the descriptor.
 * OpenDirectoryAt tries the whole path in one call and turns to openByComponents only on
 * ENAMETOOLONG; changing folder, resolving a path and testing for a directory build on it, so they
 * inherit that fallback. CleanPath, FolderOf and LastComponent work on the text alone, without
 * asking the disk. Failures travel as errno values until ErrorText words them.
 */
#include "platform/file_system.h"

#include "listing/display_name.h"

#include <QList>
#include <cerrno>
#include <climits>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace FileSystem {

namespace {

// Past the system's limit on a whole path, one component at a time: only the last is opened
// with the caller's flags, the others only to be passed through (search permission suffices).
UniqueFd openByComponents(int base, const QByteArray& path, int flags, int& error)
{
    const QList<QByteArray> parts = path.split('/');
    UniqueFd at(::openat(path.startsWith('/') ? AT_FDCWD : base, path.startsWith('/') ? "/" : ".",
                         O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Trailing empty parts are dropped so the last real name gets the caller's flags: "/a/b/"
    // splits into "", "a", "b", "" and last becomes 2; "/" ends at -1.
    qsizetype last = parts.size() - 1;
    while (last >= 0 && parts[last].isEmpty())
        --last;
    for (qsizetype i = 0; at.valid() && i <= last; ++i) {
        if (parts[i].isEmpty())
            continue;
        const int how = (i == last ? flags : O_PATH) | O_DIRECTORY | O_CLOEXEC;
        // The new descriptor is opened before reset replaces the old one, so the parent is still
        // open for the lookup.
        at.reset(::openat(at.get(), parts[i].constData(), how));
    }
    if (!at.valid()) {
        error = errno;
        return at;
    }
    // An O_PATH descriptor cannot list entries, so reading the start needs a second open.
    if (last < 0 && flags != O_PATH) // the start itself, opened for reading
        at.reset(::openat(at.get(), ".", flags | O_DIRECTORY | O_CLOEXEC));
    if (!at.valid())
        error = errno;
    return at;
}

} // namespace

QByteArray CurrentDirectory()
{
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // Only ERANGE is cured by a larger buffer, which doubles from 4096 to 8192 and on.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

QByteArray DeletedCurrentDirectory()
{
    static constexpr QByteArrayView Suffix(" (deleted)");
    std::vector<char> buffer(PATH_MAX + Suffix.size() + 1);
    const ssize_t size = ::readlink("/proc/self/cwd", buffer.data(), buffer.size());
    // readlink cuts silently, so a completely filled buffer may hold a shortened path and is
    // refused.
    if (size <= 0 || size_t(size) >= buffer.size())
        return {};
    const QByteArray link(buffer.data(), size);
    // A living folder may really be named "x (deleted)"; if the link text opens as a directory,
    // the suffix belongs to the name.
    if (!link.startsWith('/') || !link.endsWith(Suffix) || IsDirectory(link))
        return {};
    return link.chopped(Suffix.size());
}

QByteArray HomeDirectory()
{
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        if (const passwd* user = ::getpwuid(::geteuid()))
            home = user->pw_dir;
    }
    return home.startsWith('/') ? home : QByteArrayLiteral("/");
}

int SetCurrentDirectory(const QByteArray& path)
{
    if (path.isEmpty())
        return ENOENT;
    if (::chdir(path.constData()) == 0)
        return 0;
    if (errno != ENAMETOOLONG)
        return errno;
    int error = 0;
    // fchdir takes no path, so the length limit that stopped chdir does not apply.
    const UniqueFd fd = OpenDirectory(path, O_PATH, &error);
    if (!fd.valid())
        return error;
    return ::fchdir(fd.get()) == 0 ? 0 : errno;
}

Result<QByteArray> EnterableDirectory(const QByteArray& path)
{
    int failure = 0;
    QByteArray resolved;
    if (const UniqueFd fd = OpenDirectory(path, O_PATH, &failure); fd.valid()) {
        // Reaching "." inside it takes the search permission that entering it takes.
        if (::faccessat(fd.get(), ".", F_OK, AT_EACCESS) != 0) {
            failure = errno;
        } else {
            const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd.get());
            std::vector<char> buffer(4096);
            ssize_t length = 0;
            // A result that exactly fills the buffer may be cut, so it is read again with twice
            // the room.
            while ((length = ::readlink(link.constData(), buffer.data(), buffer.size())) ==
                   ssize_t(buffer.size()))
                buffer.resize(buffer.size() * 2);
            if (length > 0 && buffer[0] == '/')
                resolved = QByteArray(buffer.data(), length);
            else if (length < 0 && errno == ENAMETOOLONG && path.startsWith('/'))
                resolved = CleanPath(path); // past what the kernel spells out, as given
            else
                failure = length < 0 ? errno : ENOENT; // gone while it was looked at
        }
    }
    if (resolved.isEmpty())
        return Failure{ErrorText(failure)};
    return resolved;
}

bool IsDirectory(const QByteArray& path)
{
    return !path.isEmpty() && OpenDirectory(path, O_PATH).valid();
}

UniqueFd OpenDirectoryAt(int base, const QByteArray& path, int flags, int* error)
{
    int failure = 0;
    UniqueFd fd;
    if (path.isEmpty()) {
        failure = ENOENT;
    } else {
        fd.reset(::openat(base, path.constData(), flags | O_DIRECTORY | O_CLOEXEC));
        if (!fd.valid())
            failure = errno;
        // A single overlong name gives this errno too; the walk then fails at that name with the
        // same error.
        if (failure == ENAMETOOLONG)
            fd = openByComponents(base, path, flags, failure);
    }
    // failure still holds ENAMETOOLONG after a successful fallback, so the descriptor decides.
    if (error)
        *error = fd.valid() ? 0 : failure;
    return fd;
}

QByteArray CleanPath(const QByteArray& path)
{
    QList<QByteArray> kept;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // Resolved by text, without following links: "/a/../b" gives "/b", and ".." at the root is
        // dropped.
        if (part == "..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(part);
    }
    return '/' + kept.join('/');
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray LastComponent(const QByteArray& path)
{
    // Without a slash, -1 + 1 starts at 0 and keeps the whole name; a trailing slash gives an
    // empty one.
    return path.mid(path.lastIndexOf('/') + 1);
}

QString DisplayPath(const QByteArray& path)
{
    return DecodedUtf8(path);
}

QString ErrorText(int errnum)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in buffer.
    return QString::fromLocal8Bit(::strerror_r(errnum, buffer, sizeof buffer));
}

} // namespace FileSystem
