#pragma once

#include "listing/directory_source.h"
#include "platform/folder_watch.h"

#include <vector>

/// Folders read from the file system, with the attributes VisitDirectory gives. The folder read
/// last is watched, so it can tell when that folder cannot have changed.
class DiskDirectorySource : public DirectorySource
{
public:
    bool read(const QByteArray& folder, bool needReadOnly, const Visitor& visit) override;
    bool unchangedSinceRead(const QByteArray& folder) override;
    size_t entryHint(const QByteArray& folder) override;

private:
    // A link's attributes come from its target, which may lie outside the watched folder.
    struct Link
    {
        QByteArray name;
        quint32 targetAttributes;
    };

    bool linkTargetsUnchanged(const QByteArray& folder) const;

    FolderWatch m_watch;
    std::vector<Link> m_links;
};
