#pragma once

#include "listing/folder_tree_source.h"

/// What a folder was when it was read: it is read again when any of it changed since.
struct FolderStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};

/// A second way into the tree a FolderTreeSource entered: reads folders by their path below the
/// root, from any number of threads at once, so folders can be read ahead of the walk.
class FolderPathReader
{
public:
    virtual ~FolderPathReader() = default;

    /// Reads the folder at `path` (names joined by '/', relative to the root) as
    /// FolderTreeSource::read does; `viaLink` allows its last name to be a symbolic link.
    /// Returns an empty text, or why it could not be opened or read to the end; `stamp` gets
    /// what the folder was as its reading began, `waited` whether the thread had to wait for
    /// the file system (a disk or a network), where more readings at once would help.
    virtual QString read(const QByteArray& path, bool viaLink, const FolderTreeSource::Needs& needs,
                         const FolderTreeSource::Visitor& visit, FolderStamp& stamp,
                         bool& waited) const = 0;
    /// Whether the folder at `path` is still the one of `stamp`, its entries unchanged.
    virtual bool unchanged(const QByteArray& path, bool viaLink,
                           const FolderStamp& stamp) const = 0;
};
