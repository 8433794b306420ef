#include "listing/name_cache.h"

#include "listing/display_name.h"
#include "listing/two_halves.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// A cache this large in forgotten names is rebuilt from the names still there.
constexpr size_t MinForgottenToRebuild = 4096;

// Past this many changes a reading lists afresh: each costs a move of the listing's rows.
constexpr size_t MaxTrackedChanges = 32;

// Below this many names a second thread costs more than it saves.
constexpr size_t ParallelFrom = 10000;

// Printable ASCII: the display text is the name itself, and the mask can fold it on the fly.
bool isPlain(QByteArrayView name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

quint32 hashName(QByteArrayView name)
{
    // Mixed once more, since the table uses the low bits.
    const size_t h = qHash(name, 0) * 0x9E3779B97F4A7C15ULL;
    return quint32(h >> 32);
}

} // namespace

NameCache::NameCache(EntryOrder order, IconLookup icons, std::pmr::memory_resource* memory)
    : m_order(std::move(order)), m_icons(std::move(icons)), m_memory(memory),
      m_pool(std::make_shared<TextPool>(memory)), m_records(memory), m_table(memory),
      m_ordered(memory), m_lastReadOrder(memory), m_readOrder(memory)
{
}

void NameCache::beginRefresh(const QByteArray& directory)
{
    if (directory != m_directory) {
        clear();
        m_directory = directory;
    }
    ++m_refresh;
    // An empty cache learns every name read; the hash table is built once, at the end.
    m_tableStale = m_records.empty();
    m_changesKnown = !m_tableStale;
    m_came.clear();
    m_went.clear();
    m_lastSeenCount = m_seenCount;
    m_metAgain = 0;
    m_seenCount = 0;
    m_lastReadOrder.swap(m_readOrder);
    m_readOrder.clear();
    m_readOrder.reserve(m_lastReadOrder.size());
    m_expected = 0;
}

void NameCache::reserve(size_t names)
{
    // Growing by doubling would fill fresh memory with copies, and hold both copies at once.
    m_records.reserve(names);
    m_readOrder.reserve(names);
    // Names are some 16 units on average; the first chunks of a large folder's texts are then
    // large enough for huge pages.
    m_pool->expect(qsizetype(std::min<size_t>(names, size_t(1) << 26) * 16));
}

quint32 NameCache::meet(QByteArrayView nameOnDisk, quint32 attributes, bool symlink)
{
    const size_t known = m_records.size();
    quint32 id = 0;
    if (m_tableStale)
        id = learn(nameOnDisk, hashName(nameOnDisk)); // a folder's names are new to an empty cache
    else if (m_expected < m_lastReadOrder.size() &&
             sameName(m_records[m_lastReadOrder[m_expected]], nameOnDisk))
        id = m_lastReadOrder[m_expected];
    else
        id = find(nameOnDisk);
    const quint32 lastSeen = m_records[id].seen;
    noteRead(id);
    Record& record = m_records[id];
    const auto flags = quint8((record.flags & RawName) | (symlink ? Symlink : 0));
    if (m_changesKnown)
        noteChange(id, id >= known, lastSeen, quint8(attributes), flags);
    record.attributes = quint8(attributes);
    record.flags = flags;
    return id;
}

void NameCache::noteChange(quint32 id, bool learnt, quint32 lastSeen, quint8 attributes,
                           quint8 flags)
{
    const Record& record = m_records[id];
    if (learnt || lastSeen + 1 < m_refresh) {
        trackChange(m_came, id);
    } else if (lastSeen + 1 == m_refresh) {
        ++m_metAgain;
        if (record.attributes != attributes || (record.flags & Symlink) != (flags & Symlink)) {
            trackChange(m_went, id);
            trackChange(m_came, id);
        }
    } // else read twice in this reading
}

void NameCache::trackChange(std::vector<quint32>& ids, quint32 id)
{
    if (m_came.size() + m_went.size() >= MaxTrackedChanges) {
        m_changesKnown = false;
        return;
    }
    ids.push_back(id);
}

void NameCache::collectGone()
{
    // Names the reading before met and this one did not: few, found in one pass in memory order.
    size_t gone = m_lastSeenCount - m_metAgain;
    if (m_came.size() + m_went.size() + gone > MaxTrackedChanges) {
        m_changesKnown = false;
        return;
    }
    for (quint32 id = 0; gone > 0 && id < m_records.size(); ++id) {
        if (m_records[id].seen + 1 == m_refresh) {
            m_went.push_back(id);
            --gone;
        }
    }
}

quint32 NameCache::find(QByteArrayView nameOnDisk)
{
    const quint32 hash = hashName(nameOnDisk);
    const size_t mask = m_table.size() - 1;
    for (size_t slot = hash & mask; !m_table.empty() && m_table[slot].idPlusOne;
         slot = (slot + 1) & mask) {
        const quint32 id = m_table[slot].idPlusOne - 1;
        if (m_table[slot].hash == hash && sameName(m_records[id], nameOnDisk))
            return id;
    }
    return learn(nameOnDisk, hash);
}

void NameCache::noteRead(quint32 id)
{
    Record& record = m_records[id];
    if (record.seen != m_refresh) {
        // The next name read is likely the one read after this one last time.
        if (record.seen + 1 == m_refresh)
            m_expected = size_t(record.readIndex) + 1;
        record.seen = m_refresh;
        ++m_seenCount;
    }
    record.readIndex = quint32(m_readOrder.size());
    m_readOrder.push_back(id);
}

void NameCache::endRead()
{
    if (m_tableStale) {
        // The table and the order need the records only: a large folder builds them at once.
        const auto order = [this] {
            orderNewNames();
            return 0;
        };
        const auto build = [this] { return buildTable(); };
        if (m_records.size() >= ParallelFrom) {
            m_seenCount -= AtOnce(order, build).second;
        } else {
            order();
            m_seenCount -= build();
        }
        m_tableStale = false;
    } else {
        orderNewNames();
    }
    if (m_changesKnown)
        collectGone();
    forgetUnseen();
}

bool NameCache::passes(const Record& record, const FileFilter& filter) const
{
    return filter.passesAttributes(record.attributes) && matchesMask(record, filter);
}

bool NameCache::matchesMask(const Record& record, const FileFilter& filter) const
{
    if (record.upperLength == 0)
        return filter.matchesAscii(QStringView(record.text, record.textLength));
    return filter.matchesUpper(QStringView(record.text + record.textLength, record.upperLength));
}

Result<ListingRows> NameCache::listing(const FileFilter& filter,
                                       std::shared_ptr<const void>& storage) const
{
    // Which names pass is found in memory order, where records and texts lie as they were
    // first read; only then are the rows gathered in listing order. A large folder does half
    // of each on a second thread, each half writing its own part of the one listing.
    std::pmr::vector<quint8> passing(m_records.size(), m_memory);
    // Per half: the names listed, and those the mask turned away (with an empty element in
    // the mask, one such name fails the listing).
    using Counts = std::pair<size_t, size_t>;
    const auto [first, second] =
        InTwoHalves(m_records.size(), ParallelFrom, [&](size_t begin, size_t end) {
            Counts counts;
            for (size_t id = begin; id < end; ++id) {
                const Record& record = m_records[id];
                const bool candidate =
                    record.seen == m_refresh && filter.passesAttributes(record.attributes);
                passing[id] = candidate && matchesMask(record, filter);
                counts.first += passing[id];
                counts.second += candidate && !passing[id];
            }
            return counts;
        });
    if (filter.reachesBlank() && first.second + second.second > 0)
        return FileFilter::blankElement();
    ListingRows listing(first.first + second.first, m_memory);
    InTwoHalves(m_ordered.size(), ParallelFrom, [&](size_t begin, size_t end) {
        // A half's rows follow those of the names before it.
        const auto rowsBefore =
            std::count_if(m_ordered.begin(), m_ordered.begin() + qsizetype(begin),
                          [&](quint32 id) { return passing[id] != 0; });
        gatherRows(begin, end, passing, listing.data() + rowsBefore);
        return 0;
    });
    storage = m_pool;
    return listing;
}

void NameCache::gatherRows(size_t begin, size_t end, const std::pmr::vector<quint8>& passing,
                           ListingEntryView* out) const
{
    for (size_t i = begin; i < end; ++i) {
        // In listing order the records lie scattered.
        if (i + 32 < end)
            __builtin_prefetch(&m_records[m_ordered[i + 32]]);
        const quint32 id = m_ordered[i];
        if (!passing[id])
            continue;
        const Record& record = m_records[id];
        *out++ = {record.text, record.textLength,
                  MakeIconRef(record.icon, record.flags & Symlink ? 1 : 0)};
    }
}

bool NameCache::matches(quint32 id, const FileFilter& filter) const
{
    return matchesMask(m_records[id], filter);
}

void NameCache::list(quint32 id, bool symlink)
{
    Record& record = m_records[id];
    record.flags = quint8((record.flags & RawName) | Listed | (symlink ? Symlink : 0));
}

std::vector<ListingEntryView> NameCache::takeListing(std::shared_ptr<const void>& storage)
{
    endRead();
    std::vector<ListingEntryView> listing;
    for (size_t i = 0; i < m_ordered.size(); ++i) {
        if (i + 16 < m_ordered.size())
            __builtin_prefetch(&m_records[m_ordered[i + 16]]);
        Record& record = m_records[m_ordered[i]];
        if (record.flags & Listed) {
            record.flags &= quint8(~Listed);
            listing.push_back({record.text, record.textLength,
                               MakeIconRef(record.icon, record.flags & Symlink ? 1 : 0)});
        }
    }
    storage = m_pool;
    return listing;
}

quint32 NameCache::learn(QByteArrayView nameOnDisk, quint32 hash)
{
    Record record{};
    record.hash = hash;
    record.nameLength = quint16(nameOnDisk.size());
    if (isPlain(nameOnDisk)) {
        QChar* text = m_pool->allocate(nameOnDisk.size());
        std::transform(nameOnDisk.begin(), nameOnDisk.end(), text,
                       [](char c) { return QLatin1Char(c); });
        record.text = text;
        record.textLength = quint16(nameOnDisk.size());
    } else {
        // Kept together: the display text, the name upper-cased for the mask, the raw bytes.
        const QString display = DisplayName(nameOnDisk);
        const QString upper = NameText(nameOnDisk).toUpper();
        const qsizetype nameUnits = (nameOnDisk.size() + 1) / 2;
        QChar* text = m_pool->allocate(display.size() + upper.size() + nameUnits);
        std::copy(display.begin(), display.end(), text);
        std::copy(upper.begin(), upper.end(), text + display.size());
        std::memcpy(text + display.size() + upper.size(), nameOnDisk.data(),
                    size_t(nameOnDisk.size()));
        record.text = text;
        record.textLength = quint16(display.size());
        record.upperLength = quint16(upper.size());
        record.flags = RawName;
    }
    record.icon = m_icons ? m_icons(QStringView(record.text, record.textLength)) : 0;

    const auto id = quint32(m_records.size());
    m_records.push_back(record);
    if (m_tableStale)
        return id;
    if ((m_records.size() + 1) * 2 > m_table.size())
        growTable();
    else
        insertInTable(id);
    return id;
}

bool NameCache::sameName(const Record& record, QByteArrayView nameOnDisk) const
{
    if (record.nameLength != nameOnDisk.size())
        return false;
    if (record.flags & RawName)
        return nameOf(record) == nameOnDisk;
    // A plain text holds no character past ASCII, so bytes read as Latin-1 compare exactly.
    return QStringView(record.text, record.textLength) ==
           QLatin1StringView(nameOnDisk.data(), nameOnDisk.size());
}

bool NameCache::sameName(const Record& a, const Record& b) const
{
    // A plain name is its own text; any other keeps its bytes, and is never plain.
    if (a.nameLength != b.nameLength || (a.flags & RawName) != (b.flags & RawName))
        return false;
    if (a.flags & RawName)
        return nameOf(a) == nameOf(b);
    return QStringView(a.text, a.textLength) == QStringView(b.text, b.textLength);
}

QByteArray NameCache::nameOnDiskOf(const QChar* text) const
{
    for (const Record& record : m_records) {
        if (record.text != text)
            continue;
        // A name stored without its bytes is plain ASCII, its own display text.
        return (record.flags & RawName) ? nameOf(record).toByteArray()
                                        : QStringView(record.text, record.textLength).toLatin1();
    }
    return {};
}

QByteArrayView NameCache::nameOf(const Record& record) const
{
    if (!(record.flags & RawName))
        return {};
    const QChar* bytes = record.text + record.textLength + record.upperLength;
    return QByteArrayView(reinterpret_cast<const char*>(bytes), record.nameLength);
}

QStringView NameCache::textOf(quint32 id) const
{
    const Record& record = m_records[id];
    return QStringView(record.text, record.textLength);
}

void NameCache::insertInTable(quint32 id)
{
    const size_t mask = m_table.size() - 1;
    const quint32 hash = m_records[id].hash;
    size_t slot = hash & mask;
    while (m_table[slot].idPlusOne)
        slot = (slot + 1) & mask;
    m_table[slot] = {id + 1, hash};
}

void NameCache::growTable()
{
    m_table.assign(std::max<size_t>(1024, m_table.size() * 2), Slot{});
    for (quint32 id = 0; id < m_records.size(); ++id)
        insertInTable(id);
}

size_t NameCache::buildTable()
{
    size_t slotCount = 1024;
    while (slotCount < (m_records.size() + 1) * 2)
        slotCount *= 2;
    m_table.assign(slotCount, Slot{});
    const size_t mask = slotCount - 1;
    size_t repeated = 0;
    for (quint32 id = 0; id < m_records.size(); ++id) {
        // The slots of names read in turn lie scattered over the table.
        constexpr quint32 Ahead = 16;
        if (id + Ahead < m_records.size())
            __builtin_prefetch(&m_table[m_records[id + Ahead].hash & mask]);
        Record& record = m_records[id];
        size_t slot = record.hash & mask;
        while (m_table[slot].idPlusOne &&
               !(m_table[slot].hash == record.hash &&
                 sameName(m_records[m_table[slot].idPlusOne - 1], record)))
            slot = (slot + 1) & mask;
        if (m_table[slot].idPlusOne) {
            // A name read twice, as a folder changing during the reading can give: the reading
            // met the first record both times, and the next one must not guess this one.
            record.seen = 0;
            m_readOrder[record.readIndex] = m_table[slot].idPlusOne - 1;
            ++repeated;
            continue;
        }
        m_table[slot] = {id + 1, record.hash};
    }
    return repeated;
}

void NameCache::orderNewNames()
{
    const size_t known = m_ordered.size();
    const size_t total = m_records.size();
    if (known == total)
        return;
    const auto textOf = [this](quint32 id) { return this->textOf(id); };
    // Many new names: one sort of them all. A few: sort them and put each in its place.
    if ((total - known) * 4 >= known) {
        m_ordered.resize(total);
        std::iota(m_ordered.begin(), m_ordered.end(), quint32(0));
        m_order.sortIds(m_ordered, textOf, m_memory);
        return;
    }
    Ids fresh(total - known, m_memory);
    std::iota(fresh.begin(), fresh.end(), quint32(known));
    m_order.sortIds(fresh, textOf, m_memory);
    Ids merged(m_memory);
    merged.reserve(total);
    auto from = m_ordered.cbegin();
    for (quint32 id : fresh) {
        const auto at = std::upper_bound(from, m_ordered.cend(), id, [&](quint32 a, quint32 b) {
            return m_order.lessThan(textOf(a), textOf(b));
        });
        merged.insert(merged.end(), from, at);
        merged.push_back(id);
        from = at;
    }
    merged.insert(merged.end(), from, m_ordered.cend());
    m_ordered = std::move(merged);
}

void NameCache::forgetUnseen()
{
    const size_t forgotten = m_records.size() - m_seenCount;
    if (forgotten < std::max(m_seenCount, MinForgottenToRebuild))
        return;
    // Learn the names still there again, in their order, so nothing needs sorting again.
    struct Kept
    {
        QByteArray name;
        quint8 attributes;
        quint8 flags;
    };
    std::vector<Kept> kept;
    kept.reserve(m_seenCount);
    for (quint32 id : m_ordered) {
        const Record& record = m_records[id];
        if (record.seen != m_refresh)
            continue;
        kept.push_back(
            {record.flags & RawName ? nameOf(record).toByteArray() : textOf(id).toLatin1(),
             record.attributes, quint8(record.flags & ~RawName)});
    }
    const QByteArray directory = m_directory;
    clear(); // every text moves
    m_changesKnown = false;
    m_directory = directory;
    for (const Kept& name : kept) {
        Record& record = m_records[learn(name.name, hashName(name.name))];
        record.seen = m_refresh;
        record.attributes = name.attributes;
        record.flags |= name.flags;
        ++m_seenCount;
    }
    m_ordered.resize(m_records.size());
    std::iota(m_ordered.begin(), m_ordered.end(), quint32(0));
}

void NameCache::clear()
{
    m_pool = std::make_shared<TextPool>(m_memory);
    m_records = std::pmr::vector<Record>(m_memory);
    m_table = std::pmr::vector<Slot>(m_memory);
    m_ordered = Ids(m_memory);
    m_lastReadOrder = Ids(m_memory);
    m_readOrder = Ids(m_memory);
    m_expected = 0;
    m_seenCount = 0;
    m_directory.clear();
}

bool NameCache::listingEdits(const FileFilter& filter, std::span<const ListingEntryView> rows,
                             std::vector<ListingEdit>& edits) const
{
    if (!m_changesKnown)
        return false;
    const auto before = [this](QStringView a, QStringView b) { return m_order.lessThan(a, b); };
    const auto rowBefore = [&](const ListingEntryView& row, QStringView text) {
        return before(row.view(), text);
    };
    edits.clear();
    for (quint32 id : m_went) {
        // Equal texts sort next to each other; the row is the one showing this record's text.
        const Record& record = m_records[id];
        auto row = std::lower_bound(rows.begin(), rows.end(), textOf(id), rowBefore);
        while (row != rows.end() && row->text != record.text && !before(textOf(id), row->view()))
            ++row;
        if (row != rows.end() && row->text == record.text)
            edits.push_back({size_t(row - rows.begin()), false, {}});
    }
    std::vector<ListingEdit> insertions;
    for (quint32 id : m_came) {
        const Record& record = m_records[id];
        if (!passes(record, filter))
            continue;
        const QStringView text = textOf(id);
        const auto row = std::lower_bound(rows.begin(), rows.end(), text, rowBefore);
        // Among equal texts the place depends on the order of the reading: list afresh.
        auto end = row;
        while (end != rows.end() && !before(text, end->view()))
            ++end;
        if (std::any_of(row, end, [&](const ListingEntryView& r) { return r.text != record.text; }))
            return false;
        insertions.push_back({size_t(row - rows.begin()),
                              true,
                              {record.text, record.textLength,
                               MakeIconRef(record.icon, record.flags & Symlink ? 1 : 0)}});
    }
    std::sort(insertions.begin(), insertions.end(),
              [&](const ListingEdit& a, const ListingEdit& b) {
                  return before(a.entry.view(), b.entry.view());
              });
    for (size_t i = 1; i < insertions.size(); ++i) {
        if (!before(insertions[i - 1].entry.view(), insertions[i].entry.view()))
            return false;
    }
    edits.insert(edits.end(), insertions.begin(), insertions.end());
    return true;
}
