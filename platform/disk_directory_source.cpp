#include "platform/disk_directory_source.h"

#include "listing/file_attributes.h"
#include "platform/directory_reader.h"
#include "platform/file_system.h"

#include <algorithm>
#include <sys/stat.h>

namespace {
constexpr quint32 TargetBits = FileAttr::Directory | FileAttr::System | FileAttr::ReadOnly;

// A folder's size is its entries' room on most local file systems: some tens of bytes each,
// rarely fewer than 16. A size beyond all reason (a network file system's) reserves no more.
constexpr off_t BytesPerEntryAtLeast = 16;
constexpr size_t MostEntriesHinted = size_t(1) << 26;
} // namespace

bool DiskDirectorySource::read(const QByteArray& folder, bool needReadOnly, const Visitor& visit)
{
    m_watch.arm(folder, needReadOnly); // first: a change during the reading must count
    m_links.clear();
    const bool read = VisitDirectory(
        folder, needReadOnly, [&](QByteArrayView name, quint32 attributes, bool link) {
            if (link)
                m_links.push_back({name.toByteArray(), attributes & TargetBits});
            return visit(name, attributes, link);
        });
    if (!read)
        m_watch.disarm();
    return read;
}

bool DiskDirectorySource::unchangedSinceRead(const QByteArray& folder)
{
    return m_watch.unchanged(folder) && linkTargetsUnchanged(folder);
}

bool DiskDirectorySource::linkTargetsUnchanged(const QByteArray& folder) const
{
    if (m_links.empty())
        return true;
    const UniqueFd dir = FileSystem::OpenDirectory(folder, O_PATH);
    if (!dir.valid())
        return false;
    for (const Link& link : m_links) {
        if (TargetAttributes(dir.get(), link.name.constData()) != link.targetAttributes)
            return false;
    }
    return true;
}

size_t DiskDirectorySource::entryHint(const QByteArray& folder)
{
    const UniqueFd dir = FileSystem::OpenDirectory(folder, O_PATH);
    struct stat status;
    if (!dir.valid() || ::fstat(dir.get(), &status) != 0 || status.st_size < 0)
        return 0;
    return std::min(size_t(status.st_size / BytesPerEntryAtLeast), MostEntriesHinted);
}
