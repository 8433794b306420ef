#pragma once

#include "listing/entry_order.h"
#include "listing/file_filter.h"
#include "listing/file_listing.h"
#include "listing/text_pool.h"

#include <QByteArrayView>
#include <functional>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

/// What the file list has learnt about the names of the directory it lists: each name's
/// display text, its upper-cased form for the mask, its icon, its place in the order and the
/// attributes it was last read with. Each is worked out once, when the name is first met, and
/// reused by every later refresh of the same directory while the name is still there.
///
/// A reading calls beginRefresh, then meet for each entry read, then endRead; listing() then
/// filters the names of that reading, in order, as often as the mask or the filter changes.
/// (meet without attributes, list and takeListing do the same in one go: the caller filters.)
///
/// Its largest tables (records, hash table, texts, sort keys, order; some hundred bytes per
/// name) take their memory from `memory`, which must outlive the cache and every listing it
/// hands out.
class NameCache
{
public:
    /// The small-icon index for a file's display text; worked out once per name.
    using IconLookup = std::function<quint32(QStringView displayText)>;

    /// Without an icon look-up every name gets icon 0, the generic file icon. Large blocks
    /// (records, table, texts, sort keys) come from `memory`.
    explicit NameCache(EntryOrder order, IconLookup icons = {},
                       std::pmr::memory_resource* memory = std::pmr::new_delete_resource());

    /// Starts a reading of `directory`; another directory than last time starts afresh.
    void beginRefresh(const QByteArray& directory);
    /// Makes room for `names` names at once, where a reading would grow it step by step.
    void reserve(size_t names);
    /// The id of a name read in this reading, learning it when it is new; keeps the
    /// attributes (FileAttr bits) and the link bit it was read with.
    quint32 meet(QByteArrayView nameOnDisk, quint32 attributes = 0, bool symlink = false);
    /// Ends a reading: puts new names in order and forgets those it did not meet.
    void endRead();
    /// The names of the last reading that pass `filter`, in order, with their icon
    /// references; their texts live in the storage returned alongside. Fails as
    /// FileFilter::accepts does.
    Result<ListingRows> listing(const FileFilter& filter,
                                std::shared_ptr<const void>& storage) const;
    /// How `rows`, the listing `filter` gave for the reading before the last one, becomes the
    /// listing it gives for the last one: names that came, went or were read with other
    /// attributes. False when that is not known (another folder, a first reading, many
    /// changes) or not certain (a name whose text equals another's); then list afresh. Not
    /// for a filter whose mask has an empty element.
    bool listingEdits(const FileFilter& filter, std::span<const ListingEntryView> rows,
                      std::vector<ListingEdit>& edits) const;
    /// How many names the last reading met.
    size_t readCount() const { return m_seenCount; }

    /// Whether the filter's mask lets the name through (FileFilter::matchesUpper).
    bool matches(quint32 id, const FileFilter& filter) const;
    /// Puts the name in this reading's listing.
    void list(quint32 id, bool symlink);
    /// Ends the reading (endRead) and returns the names given to list(), in order.
    std::vector<ListingEntryView> takeListing(std::shared_ptr<const void>& storage);

    /// The name on disk of the listed entry whose text starts at `text` (as takeListing handed
    /// it out); empty when no known name has that text. Linear: for one entry the user picked.
    QByteArray nameOnDiskOf(const QChar* text) const;
    /// How many names are known (for tests).
    size_t size() const { return m_records.size(); }

private:
    enum Flag : quint8
    {
        RawName = 0x01, // the name on disk is kept after the texts: not its display text
        Symlink = 0x02,
        Listed = 0x04, // given to list() in this reading
    };

    struct Record
    {
        const QChar* text;   // display text, then the upper-cased name, then the raw name
        quint32 hash;        // of the name on disk
        quint32 icon;        // index in the small-icon list
        quint32 seen;        // the last reading that met the name
        quint32 readIndex;   // where that reading read it
        quint16 textLength;  // display text
        quint16 upperLength; // 0: the name is plain ASCII, matched without a copy
        quint16 nameLength;  // bytes of the name on disk
        quint8 attributes;   // FileAttr bits, as last read
        quint8 flags;
    };

    // A slot of the hash table keeps the hash, so most probes need not visit the record.
    struct Slot
    {
        quint32 idPlusOne = 0; // 0: free
        quint32 hash = 0;
    };

    using Ids = std::pmr::vector<quint32>;

    quint32 find(QByteArrayView nameOnDisk);
    void noteRead(quint32 id);
    quint32 learn(QByteArrayView nameOnDisk, quint32 hash);
    bool passes(const Record& record, const FileFilter& filter) const;
    bool matchesMask(const Record& record, const FileFilter& filter) const;
    void gatherRows(size_t begin, size_t end, const std::pmr::vector<quint8>& passing,
                    ListingEntryView* out) const;
    bool sameName(const Record& record, QByteArrayView nameOnDisk) const;
    bool sameName(const Record& a, const Record& b) const;
    QByteArrayView nameOf(const Record& record) const;
    QStringView textOf(quint32 id) const;
    void insertInTable(quint32 id);
    void growTable();
    size_t buildTable(); // returns how many records repeat an earlier name
    void orderNewNames();
    void noteChange(quint32 id, bool learnt, quint32 lastSeen, quint8 attributes, quint8 flags);
    void trackChange(std::vector<quint32>& ids, quint32 id);
    void collectGone();
    void forgetUnseen();
    void clear();

    EntryOrder m_order;
    IconLookup m_icons;
    std::pmr::memory_resource* m_memory;
    QByteArray m_directory;
    std::shared_ptr<TextPool> m_pool;
    // Single blocks, which a resource can back with huge pages; a deque's blocks are too small.
    std::pmr::vector<Record> m_records;
    std::pmr::vector<Slot> m_table; // open addressing
    Ids m_ordered;                  // ids in listing order; newer ids are not in it yet
    // A directory that did not change is read in the same order again: the ids in the order
    // the last reading read them predict the next name, which saves most hash look-ups.
    Ids m_lastReadOrder;
    Ids m_readOrder;
    size_t m_expected = 0; // index in m_lastReadOrder of the name likely read next
    quint32 m_refresh = 0;
    size_t m_seenCount = 0;
    bool m_tableStale = false; // names are being learnt without the table
    // What the last reading changed against the one before, while few: names that came (or
    // were read with other attributes) and names that went (or had other attributes).
    bool m_changesKnown = false;
    std::vector<quint32> m_came;
    std::vector<quint32> m_went;
    size_t m_lastSeenCount = 0; // names the reading before met
    size_t m_metAgain = 0;      // of those, met by this reading
};
