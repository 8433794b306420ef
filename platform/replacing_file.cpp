#include "platform/replacing_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A link is replaced through: the file it names takes the new contents.
QByteArray resolvedTarget(const QByteArray& path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return path;
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

void syncFolder(const QByteArray& folder)
{
    const UniqueFd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

} // namespace

ReplacingFile::ReplacingFile(const QString& target)
    : m_target(resolvedTarget(QFile::encodeName(target)))
{
}

ReplacingFile::~ReplacingFile()
{
    m_fd.reset();
    if (!m_replaced && !m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

int ReplacingFile::open()
{
    struct stat st;
    if (::stat(m_target.constData(), &st) != 0)
        return errno == ENOENT ? createTemporary(0666) : errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0)
        return EACCES;
    // Private until it has the target's mode, so no one else opens the new contents early.
    if (const int error = createTemporary(0600))
        return error;
    // Only root may hand the file to the old owner; others save it as their own. File
    // systems without owners and modes refuse both, and the file keeps what they give it.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
        if (::fchown(m_fd.get(), st.st_uid, st.st_gid) != 0) {
        }
    }
    ::fchmod(m_fd.get(), st.st_mode & 07777);
    return 0;
}

int ReplacingFile::createTemporary(mode_t mode)
{
    const QByteArray folder = folderOf(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = folder + "/.lumbra-" +
                                QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                                ".tmp";
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            m_fd.reset(fd);
            m_temporary = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int ReplacingFile::write(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd.get(), data, std::min<size_t>(size, SSIZE_MAX));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        data += written;
        size -= size_t(written);
        m_written += written;
    }
    startWriteback();
    return 0;
}

// The device starts on what is written while the rest is still being made, so the flush at
// the end waits for the last part only. A hint: sync() reports any failure.
void ReplacingFile::startWriteback()
{
    if (m_written - m_writebackStarted < WritebackStep)
        return;
    ::sync_file_range(m_fd.get(), m_writebackStarted, m_written - m_writebackStarted,
                      SYNC_FILE_RANGE_WRITE);
    m_writebackStarted = m_written;
}

int ReplacingFile::sync()
{
    if (::fsync(m_fd.get()) != 0)
        return errno;
    return ::close(m_fd.release()) == 0 ? 0 : errno;
}

int ReplacingFile::replaceTarget()
{
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return errno;
    m_replaced = true;
    // The rename itself reaches the device with the folder.
    syncFolder(folderOf(m_target));
    return 0;
}
