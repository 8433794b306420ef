#pragma once

#include "listing/folder_path_reader.h"
#include "platform/unique_fd.h"

#include <sys/stat.h>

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

    /// Reads the folder open on `fd` as FolderTreeSource::read does, `known` its status where
    /// the caller has it; answers 0 or the errno.
    static int readOpen(UniqueFd fd, const FolderTreeSource::Needs& needs,
                        const FolderTreeSource::Visitor& visit, const struct stat* known = nullptr);

private:
    UniqueFd m_root;
};
