#include "platform/disk_directory_source.h"

#include "listing/file_attributes.h"
#include "platform/directory_reader.h"
#include "platform/file_system.h"

namespace {
constexpr quint32 TargetBits = FileAttr::Directory | FileAttr::System | FileAttr::ReadOnly;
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
