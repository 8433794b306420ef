#include "listing/listing_engine.h"

#include "listing/file_filter.h"
#include "listing/lumbra_error.h"

namespace {
// Past this many entries a refresh is worth showing as busy.
constexpr size_t BusyThreshold = 100;
} // namespace

ListingEngine::ListingEngine(DirectorySource& source, NameCache::IconLookup icons,
                             std::pmr::memory_resource* memory, QObject* parent)
    : QObject(parent), m_source(source), m_names(EntryOrder(), std::move(icons), memory)
{
}

QString ListingEngine::refresh()
{
    QString failure;
    if (!read(failure)) {
        m_listing.clear();
        return failure;
    }
    ++m_refreshCount;
    return {};
}

bool ListingEngine::read(QString& failure)
{
    const FileFilter filter(m_mask, AttributeWord(m_fileType));
    // One pass over the entries as they are read; what is known of a name from an earlier
    // refresh of this folder is not worked out again.
    size_t listed = 0;
    m_names.beginRefresh(m_folder);
    const auto visit = [&](QByteArrayView name, quint32 attributes, bool symlink) {
        if (!filter.passesAttributes(attributes))
            return true;
        const quint32 id = m_names.meet(name);
        try {
            if (!m_names.matches(id, filter))
                return true;
        } catch (const LumbraError& error) {
            failure = error.message();
            return false;
        }
        m_names.list(id, symlink);
        if (++listed == BusyThreshold + 1)
            emit busy();
        return true;
    };
    const bool readable =
        m_source.read(m_folder, AttributeWordNeedsReadOnly(filter.attributeWord()), visit);
    if (!failure.isEmpty())
        return false;
    std::shared_ptr<const void> storage;
    // A folder that cannot be read lists as empty.
    std::vector<ListingEntryView> entries;
    if (readable)
        entries = m_names.takeListing(storage);
    m_listing.reset(std::move(entries), std::move(storage));
    return true;
}

QByteArray ListingEngine::nameOnDisk(int row) const
{
    if (row < 0 || row >= m_listing.count())
        return {};
    return m_names.nameOnDiskOf(m_listing.textView(row).data());
}
