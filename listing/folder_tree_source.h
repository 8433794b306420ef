#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <limits>
#include <memory>

class FolderPathReader;

/// Which folder a folder is, whatever path reached it.
struct FolderId
{
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FolderId&, const FolderId&) = default;
};

/// One entry of a folder as it is read. The name is valid during the call only.
struct FolderEntry
{
    QByteArrayView name;    ///< the name on disk
    quint32 attributes = 0; ///< FileAttr bits; Directory for a folder or a link to one
    bool symlink = false;   ///< the entry itself is a symbolic link
    FolderId id;            ///< for folders, when asked; for files, with details
    qint64 size = -1;       ///< bytes, with details only; -1 when unknown
    qint64 modifiedMs = 0;  ///< ms since the epoch (UTC), with details only; NoDate when unknown
    QString failure;        ///< why the entry could not be examined; empty when it was
    quint32 links = 1;      ///< names of the file (hard links), with details

    /// The modification time of an entry that could not be examined, or whose time lies past
    /// what milliseconds since the epoch hold.
    static constexpr qint64 NoDate = std::numeric_limits<qint64>::min();
};

/// Where a walk of a folder tree reads its folders: the file system in the program, a tree of
/// names in tests. The walk goes down one folder at a time: enterRoot, then enter and leave in
/// matching pairs below it; each folder is reached from the one entered before it, never by a
/// path from the root, so depth and path length are no limit.
class FolderTreeSource
{
public:
    /// What a reading needs beyond names, types and hidden bits; each may cost a stat per entry.
    struct Needs
    {
        bool details = false;   ///< size, modification time and the read-only bit of each file
        bool readOnly = false;  ///< the read-only bit of each file
        bool folderIds = false; ///< device and inode of each folder
        /// With details: a link's own size and time, not its target's (links not followed).
        bool linkOwnStatus = false;
    };
    /// Hands over one entry; returning false stops the reading.
    using Visitor = std::function<bool(const FolderEntry& entry)>;

    virtual ~FolderTreeSource() = default;

    /// Starts a walk at the folder `root` (absolute, bytes), forgetting what an earlier walk
    /// left entered. Returns an empty text, or the system's text for why the folder cannot be
    /// read; `id` gets its device and inode. Is followed by one leave() either way.
    virtual QString enterRoot(const QByteArray& root, FolderId& id) = 0;
    /// Enters the subfolder `name` of the folder entered last; `viaLink` allows it to be a
    /// symbolic link. Returns as enterRoot does and is followed by one leave() either way.
    virtual QString enter(QByteArrayView name, bool viaLink) = 0;
    /// Reads the folder entered last, "." and ".." left out. Returns an empty text, or the
    /// system's text for why it could not be read to the end. A reading stopped by `visit`
    /// counts as read.
    virtual QString read(const Needs& needs, const Visitor& visit) = 0;
    /// Leaves the folder entered last.
    virtual void leave() = 0;
    /// After a successful enterRoot: a reader of folders by path below that root for other
    /// threads, or null where the source has none or it could cost the walk its descriptors.
    virtual std::unique_ptr<FolderPathReader> pathReader();
};
