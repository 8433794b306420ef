// A FUSE file system that mirrors a folder, read-only, and answers each call after a set delay,
// as a share across a network does; calls that come at once are answered at once, each on a
// thread of its own.
//
//   slow_fs [--delay-ms N] MIRRORED MOUNTPOINT [FUSE options, e.g. -f]
#define FUSE_USE_VERSION 31

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// This and the delay are set in main before fuse_main starts and only read afterwards, so the
// handler threads share them without a lock.
std::string mirrored;
std::chrono::microseconds delay{1000};

// FUSE paths begin with "/", so joining needs no separator: "/srv/a" and "/b.txt" give
// "/srv/a/b.txt".
std::string real(const char* path)
{
    return mirrored + path;
}

// Sleeps only the calling thread, so ten calls at once take about one delay, not ten.
void wait()
{
    std::this_thread::sleep_for(delay);
}

// lstat reports a link as a link, leaving its target to readlinkOf. Like the other handlers, it
// reports failure as a negative errno.
int getattrOf(const char* path, struct stat* status, fuse_file_info*)
{
    wait();
    return ::lstat(real(path).c_str(), status) == 0 ? 0 : -errno;
}

int readlinkOf(const char* path, char* buffer, size_t size)
{
    wait();
    // readlink writes no terminator; one byte is kept back for it, and a longer target is cut to
    // fit.
    const ssize_t length = ::readlink(real(path).c_str(), buffer, size - 1);
    if (length < 0)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

int opendirOf(const char* path, fuse_file_info* info)
{
    wait();
    DIR* dir = ::opendir(real(path).c_str());
    if (!dir)
        return -errno;
    // The open stream travels in the handle until releasedirOf closes it.
    info->fh = reinterpret_cast<uint64_t>(dir);
    return 0;
}

// The whole folder in one answer, as a share sends a listing.
int readdirOf(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* info,
              fuse_readdir_flags)
{
    wait();
    // Rewound below because each call sends the listing from its first entry.
    DIR* dir = reinterpret_cast<DIR*>(info->fh);
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        struct stat status
        {
        };
        status.st_ino = entry->d_ino;
        // Only the file type is known here; permissions come from getattrOf.
        status.st_mode = DTTOIF(entry->d_type);
        // Offset 0 tells FUSE that the listing comes in one piece; a nonzero result means the
        // buffer takes no more.
        if (fill(buffer, entry->d_name, &status, 0, fuse_fill_dir_flags(0)))
            break;
    }
    return 0;
}

int releasedirOf(const char*, fuse_file_info* info)
{
    wait();
    ::closedir(reinterpret_cast<DIR*>(info->fh));
    return 0;
}

int openOf(const char* path, fuse_file_info* info)
{
    wait();
    const int fd = ::open(real(path).c_str(), O_RDONLY);
    if (fd < 0)
        return -errno;
    info->fh = uint64_t(fd);
    return 0;
}

int readOf(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* info)
{
    wait();
    // pread leaves the descriptor's position alone, so parallel reads of one handle do not disturb
    // each other.
    const ssize_t read = ::pread(int(info->fh), buffer, size, offset);
    return read < 0 ? -errno : int(read);
}

// Answers without the delay, unlike releasedirOf.
int releaseOf(const char*, fuse_file_info* info)
{
    ::close(int(info->fh));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments{argv[0]};
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--delay-ms") == 0) {
        // Fractions count: "0.5" becomes 500 microseconds.
        delay = std::chrono::microseconds(std::llround(std::atof(argv[i + 1]) * 1000));
        i += 2;
    }
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: %s [--delay-ms N] MIRRORED MOUNTPOINT [FUSE options]\n",
                     argv[0]);
        return 2;
    }
    // Resolved to an absolute path first, since fuse_main may change the working directory.
    char* resolved = ::realpath(argv[i], nullptr);
    if (!resolved) {
        std::perror(argv[i]);
        return 1;
    }
    mirrored = resolved;
    std::free(resolved);
    // Steps past the mirrored folder, so FUSE gets the program name, the mount point and its own
    // options.
    for (++i; i < argc; ++i)
        arguments.push_back(argv[i]);
    fuse_operations operations{};
    operations.getattr = getattrOf;
    operations.readlink = readlinkOf;
    operations.opendir = opendirOf;
    operations.readdir = readdirOf;
    operations.releasedir = releasedirOf;
    operations.open = openOf;
    operations.read = readOf;
    operations.release = releaseOf;
    return fuse_main(int(arguments.size()), arguments.data(), &operations, nullptr);
}
