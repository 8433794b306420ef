#pragma once

#include "listing/directory_source.h"
#include "platform/unique_fd.h"

#include <QByteArray>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

/// One entry of a directory with the attribute bits the file list filters on.
struct DirEntry
{
    QByteArray name;    ///< the name on disk, as bytes
    quint32 attributes; ///< FileAttr bits
    bool symlink;       ///< the entry itself is a symbolic link
};

/// Reads every entry of a directory once, "." and ".." included.
///
/// Attributes come from the entry's type and name; a stat is made only for symbolic links,
/// for file systems that report no type, and, with needReadOnly, for the read-only bit.
/// The path is bytes, of any length. Returns nothing when the directory cannot be read.
std::optional<std::vector<DirEntry>> ReadDirectory(const QByteArray& path, bool needReadOnly);

/// The attributes an entry gets from what it leads to, symbolic links followed: the type bits
/// and the read-only bit, nothing from the name. A dangling link reads as a plain file.
quint32 TargetAttributes(int dirFd, const char* name);

/// What VisitDirectory hands over for each entry; the name is valid during the call only.
/// Returning false stops the reading.
using DirEntryVisitor = DirectorySource::Visitor;

/// Reads a directory as ReadDirectory does, handing each entry to `visit` as it is read
/// instead of keeping them all. Returns false when the directory cannot be read; entries
/// handed over before a read error stay handed over. A reading that `visit` stops counts as read.
/// A large directory is read ahead on a second thread (DirentStream); `visit` is always called
/// on the caller's thread.
bool VisitDirectory(const QByteArray& path, bool needReadOnly, const DirEntryVisitor& visit);

/// What a reading needs beyond names and types; each costs a stat per entry it applies to.
struct EntryNeeds
{
    bool readOnly = false;     ///< the read-only bit of files
    bool status = false;       ///< the status of every entry
    bool folderStatus = false; ///< the status of folders
    /// With `status`: a link's own status (size, time, inode), not its target's.
    bool linkOwnStatus = false;
};

/// One entry as VisitOpenDirectory hands it over, valid during the call only.
struct ReadEntry
{
    QByteArrayView name;
    quint32 attributes; ///< FileAttr bits
    bool symlink;
    /// After following a link (a dangling link's own); null when no stat was made or it failed.
    const struct stat* status;
    /// The errno of a stat the reading needed and could not make (the entry could not be
    /// examined); 0 otherwise. The attributes then hold what the folder's reading gave.
    int failure;
};
using ReadEntryVisitor = std::function<bool(const ReadEntry& entry)>;

/// Reads the directory open for reading on `fd` as VisitDirectory does, with a stat wherever
/// `needs` asks; `known` is the directory's status where the caller has it already. Returns 0,
/// or the errno of why it could not be opened or read to the end.
int VisitOpenDirectory(UniqueFd fd, const EntryNeeds& needs, const ReadEntryVisitor& visit,
                       const struct stat* known = nullptr);
