#include "platform/replacing_file.h"

#include "platform/file_system.h"
#include "platform/write_all.h"

#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxLinks = 40; // as the kernel follows them

} // namespace

ReplacingFile::ReplacingFile(const QByteArray& folder, const QByteArray& name)
    : m_folder(FileSystem::OpenDirectory(folder, O_RDONLY, &m_folderError)), m_name(name)
{
    if (m_folder.valid())
        resolveLink();
}

ReplacingFile::~ReplacingFile()
{
    m_fd.reset();
    if (!m_replaced && !m_temporary.isEmpty())
        ::unlinkat(m_folder.get(), m_temporary.constData(), 0);
}

// A link is replaced through: the file it names takes the new contents. A dangling link is
// replaced itself.
void ReplacingFile::resolveLink()
{
    UniqueFd folder(::dup(m_folder.get()));
    QByteArray name = m_name;
    bool followed = false;
    for (int depth = 0; folder.valid() && depth < MaxLinks; ++depth) {
        struct stat st;
        if (::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return; // dangling
        if (!S_ISLNK(st.st_mode))
            break;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t size =
            ::readlinkat(folder.get(), name.constData(), target.data(), size_t(target.size()));
        if (size <= 0 || size >= target.size())
            return;
        target.truncate(size);
        name = FileSystem::LastComponent(target);
        if (name.isEmpty() || name == "." || name == "..")
            return; // a folder: refused as the link itself is
        folder = FileSystem::OpenDirectoryAt(folder.get(), FileSystem::FolderOf(target));
        followed = true;
    }
    if (!followed || !folder.valid())
        return;
    m_folder = std::move(folder);
    m_name = name;
}

int ReplacingFile::open()
{
    if (!m_folder.valid())
        return m_folderError;
    struct stat st;
    if (::fstatat(m_folder.get(), m_name.constData(), &st, 0) != 0)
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
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            ".lumbra-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::openat(m_folder.get(), name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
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
    if (const int error = WriteAll(m_fd.get(), data, size))
        return error;
    m_written += off_t(size);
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
    if (::renameat(m_folder.get(), m_temporary.constData(), m_folder.get(), m_name.constData()) !=
        0)
        return errno;
    m_replaced = true;
    // The rename itself reaches the device with the folder.
    ::fsync(m_folder.get());
    return 0;
}
