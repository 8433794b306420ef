#include "platform/file_system.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace FileSystem {

QString CurrentDirectory()
{
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return QFile::decodeName(buffer.data());
}

int SetCurrentDirectory(const QString& path)
{
    return ::chdir(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

bool IsDirectory(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString ErrorText(int errnum)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in buffer.
    return QString::fromLocal8Bit(::strerror_r(errnum, buffer, sizeof buffer));
}

} // namespace FileSystem
