#pragma once

#include "listing/folder_path_reader.h"
#include "platform/unique_fd.h"

/// Folders read by path from a descriptor of the walk's root, each with a descriptor of its
/// own, so any number of threads may read at once.
class DiskPathReader : public FolderPathReader
{
public:
    explicit DiskPathReader(UniqueFd root);

    QString read(const QByteArray& path, bool viaLink, const FolderTreeSource::Needs& needs,
                 const FolderTreeSource::Visitor& visit, FolderStamp& stamp,
                 bool& waited) const override;
    bool unchanged(const QByteArray& path, bool viaLink, const FolderStamp& stamp) const override;

    /// Reads the folder open on `fd` as FolderTreeSource::read does; answers 0 or the errno.
    static int readOpen(UniqueFd fd, const FolderTreeSource::Needs& needs,
                        const FolderTreeSource::Visitor& visit);

private:
    UniqueFd m_root;
};
