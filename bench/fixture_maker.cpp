#include "fixture_maker.h"

#include "platform/unique_fd.h"

#include <QDir>
#include <QFile>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::array Words{"report", "Invoice",   "IMG",     "holiday", "notes",   "Budget",
                           "draft",  "README",    "backup",  "photo",   "Final",   "data",
                           "résumé", "überblick", "月報",    "track",   "Scan",    "config",
                           "log",    "Thesis",    "copy of", "todo",    "MEETING", "index"};
constexpr std::array Extensions{".txt",  ".TXT",  ".jpg",  ".JPG", ".pdf",    ".docx", ".c",
                                ".h",    ".cpp",  ".md",   ".log", ".tar.gz", ".png",  ".mp3",
                                ".xlsx", ".html", ".json", ".zip", "",        ""};
// Entries that are not plain files sit at fixed places among the rest.
constexpr int Fifos = 8;
constexpr int Folders = 6;
constexpr int Links = 6;
constexpr const char* Marker = ".lumbra-bench-complete";

// A fixed integer hash: the same index always gives the same name.
quint32 scramble(quint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

FixtureMaker::FixtureMaker(const QString& folder) : m_folder(QFile::encodeName(folder)) {}

QByteArray FixtureMaker::nameFor(int i) const
{
    const quint32 r = scramble(quint32(i));
    QByteArray name;
    if (r % 100 < 7)
        name += '.';
    name += Words[(r >> 8) % Words.size()];
    name += (r >> 13) % 3 == 0 ? "_" : (r >> 13) % 3 == 1 ? " " : "-";
    name += QByteArray::number(i); // keeps every name unique
    name += Extensions[(r >> 18) % Extensions.size()];
    return name;
}

bool FixtureMaker::makeEntry(int fd, int i)
{
    const QByteArray name = nameFor(i);
    const quint32 r = scramble(quint32(i) ^ 0x5bd1e995U);
    if (i < Fifos)
        return ::mkfifoat(fd, name.constData(), 0644) == 0;
    if (i < Fifos + Folders)
        return ::mkdirat(fd, name.constData(), 0755) == 0;
    if (i < Fifos + Folders + Links) {
        // Links to a file, to a folder, and one that dangles.
        const QByteArray target = i % 3 == 0   ? nameFor(Fifos + Folders + Links)
                                  : i % 3 == 1 ? nameFor(Fifos)
                                               : QByteArray("missing-target");
        return ::symlinkat(target.constData(), fd, name.constData()) == 0;
    }
    const mode_t mode = r % 10 == 0 ? 0444 : 0644;
    UniqueFd file(::openat(fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    return file.valid();
}

bool FixtureMaker::make(int count)
{
    const QByteArray marker = m_folder + '/' + Marker;
    if (::access(marker.constData(), F_OK) == 0)
        return true;
    // A half-made folder from an interrupted run is made again from scratch.
    QDir(QFile::decodeName(m_folder)).removeRecursively();
    if (!QDir().mkpath(QFile::decodeName(m_folder))) {
        std::fprintf(stderr, "cannot make %s\n", m_folder.constData());
        return false;
    }
    UniqueFd fd(::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int i = 0; i < count; ++i) {
        if (!fd.valid() || !makeEntry(fd.get(), i)) {
            std::fprintf(stderr, "cannot make entry %d in %s\n", i, m_folder.constData());
            return false;
        }
    }
    // The marker is itself a hidden entry; it is made last so a complete folder is recognised.
    return UniqueFd(::openat(fd.get(), Marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644)).valid();
}
