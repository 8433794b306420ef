#include "listing/listing_engine.h"

#include "listing/strip_file_ext.h"

namespace {
// Past this many entries a refresh is worth showing as busy.
constexpr size_t BusyThreshold = 100;
} // namespace

ListingEngine::ListingEngine(DirectorySource& source, NameCache::IconLookup icons,
                             std::pmr::memory_resource* memory, QObject* parent)
    : QObject(parent), m_source(source), m_names(EntryOrder(), std::move(icons), memory),
      m_listing(memory)
{
}

Result<void> ListingEngine::refresh()
{
    const FileFilter filter(m_mask, AttributeWord(m_fileType));
    const bool needReadOnly = AttributeWordNeedsReadOnly(filter.attributeWord());
    // The names of the last reading are still the folder's while the source says so, if
    // that reading kept every name this filter can let through.
    const quint32 word = filter.attributeWord();
    const bool reuse = m_held && m_heldFolder == m_folder && (word & ~m_heldWord) == 0 &&
                       (m_heldReadOnly || !needReadOnly) && m_source.unchangedSinceRead(m_folder);
    // The listing made from the last reading (or the one before, if this refresh reads) with
    // the same mask and filter, untouched since.
    const bool editable = m_listed && m_listing.generation() == m_listedGeneration &&
                          m_listedMask == m_mask && m_listedWord == word && !filter.reachesBlank();
    m_listed = false;
    if (!reuse && !read(filter, needReadOnly)) {
        // A folder that cannot be read lists as empty.
        m_listing.clear();
        ++m_refreshCount;
        return {};
    }
    if (reuse && m_names.readCount() > BusyThreshold)
        emit busy();
    if (!(editable && editListing(filter, reuse))) {
        std::shared_ptr<const void> storage;
        Result<ListingRows> rows = m_names.listing(filter, storage);
        if (!rows) {
            m_listing.clear();
            return Failure{rows.error()};
        }
        m_listing.reset(std::move(rows.value()), std::move(storage));
    }
    m_listed = true;
    m_listedGeneration = m_listing.generation();
    m_listedMask = m_mask;
    m_listedWord = word;
    // After the generation is noted: a stripped listing is made again, never edited.
    if (m_stripExtensions)
        m_listing.shortenTexts(StrippedLength);
    ++m_refreshCount;
    return {};
}

bool ListingEngine::editListing(const FileFilter& filter, bool reused)
{
    // Nothing read: the names are those the listing was made from.
    std::vector<ListingEdit> edits;
    if (!reused && !m_names.listingEdits(filter, m_listing.rows(), edits))
        return false;
    m_listing.edit(std::move(edits));
    return true;
}

bool ListingEngine::read(const FileFilter& filter, bool needReadOnly)
{
    m_held = false;
    size_t met = 0;
    m_names.beginRefresh(m_folder);
    if (m_names.size() == 0)
        m_names.reserve(m_source.entryHint(m_folder));
    const auto visit = [&](QByteArrayView name, quint32 attributes, bool symlink) {
        // Names the attribute filter drops are not learnt; a wider filter reads again.
        if (!filter.passesAttributes(attributes))
            return true;
        m_names.meet(name, attributes, symlink);
        if (++met == BusyThreshold + 1)
            emit busy();
        return true;
    };
    const bool readable = m_source.read(m_folder, needReadOnly, visit);
    m_names.endRead();
    m_held = readable;
    m_heldFolder = m_folder;
    m_heldReadOnly = needReadOnly;
    m_heldWord = filter.attributeWord();
    return readable;
}

QByteArray ListingEngine::nameOnDisk(int row) const
{
    if (row < 0 || row >= m_listing.count())
        return {};
    return m_names.nameOnDiskOf(m_listing.textView(row).data());
}
