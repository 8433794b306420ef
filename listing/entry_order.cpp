#include "listing/entry_order.h"

#include "listing/key_sort.h"
#include "listing/text_pool.h"
#include "listing/two_halves.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Calls `visit` with each code point of `text`; a lone surrogate stands for itself.
template <typename Visit> void forEachCodePoint(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            visit(QChar::surrogateToUcs4(unit, text[++i].unicode()));
        } else {
            visit(char32_t(unit));
        }
    }
}

// The text case-folded as QString::toCaseFolded folds it, one code point at a time: the text
// itself when that changes nothing, as for most names beyond ASCII (lower case, or a script
// without case), else a copy in `pool`.
QStringView caseFolded(QStringView text, TextPool& pool)
{
    bool changes = false;
    qsizetype length = 0;
    forEachCodePoint(text, [&](char32_t c) {
        const char32_t folded = QChar::toCaseFolded(c);
        changes = changes || folded != c;
        length += QChar::requiresSurrogates(folded) ? 2 : 1;
    });
    if (!changes)
        return text;
    QChar* out = pool.allocate(length);
    QChar* at = out;
    forEachCodePoint(text, [&](char32_t c) {
        const char32_t folded = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(folded)) {
            *at++ = QChar(QChar::highSurrogate(folded));
            *at++ = QChar(QChar::lowSurrogate(folded));
        } else {
            *at++ = QChar(char16_t(folded));
        }
    });
    return QStringView(out, length);
}

// Texts whose keys are equal fall back to plain code-unit order.
auto tieBreak(const std::function<QStringView(quint32)>& textOf)
{
    return [&textOf](const SortKey& a, const SortKey& b) { return textOf(a.id) < textOf(b.id); };
}

// Collation keys of many texts in one buffer, compared as bytes.
struct KeyBuffer
{
    explicit KeyBuffer(std::pmr::memory_resource* memory) : bytes(memory), lengths(memory) {}

    std::pmr::vector<quint8> bytes;
    std::pmr::vector<quint32> lengths;

    void placeIn(SortKey* keys, const quint32* ids) const
    {
        const quint8* at = bytes.data();
        for (size_t i = 0; i < lengths.size(); ++i) {
            new (keys + i) SortKey{at, lengths[i], ids[i]};
            at += lengths[i];
        }
    }
};

// Room for keys, placed by the threads that make them, each in its own half: the fresh pages
// of a large block are then first touched, and cleared by the kernel, on both threads at once.
class KeyRoom
{
public:
    KeyRoom(size_t count, std::pmr::memory_resource* memory)
        : m_memory(memory), m_count(count),
          m_keys(static_cast<SortKey*>(memory->allocate(count * sizeof(SortKey), alignof(SortKey))))
    {
    }
    ~KeyRoom() { m_memory->deallocate(m_keys, m_count * sizeof(SortKey), alignof(SortKey)); }
    KeyRoom(const KeyRoom&) = delete;
    KeyRoom& operator=(const KeyRoom&) = delete;

    SortKey* at(size_t i) { return m_keys + i; }
    /// Every key, once all are placed.
    std::span<SortKey> keys() { return {m_keys, m_count}; }

private:
    std::pmr::memory_resource* m_memory;
    size_t m_count;
    SortKey* m_keys;
};

// Below this many texts a second thread costs more than it saves.
constexpr size_t ParallelKeysFrom = 10000;

void makeKeys(const IcuCollator& collator, const quint32* ids, size_t count,
              const std::function<QStringView(quint32)>& textOf, KeyBuffer& out)
{
    out.bytes.reserve(count * 32);
    out.lengths.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.lengths.push_back(quint32(collator.appendSortKey(textOf(ids[i]), out.bytes)));
}

} // namespace

EntryOrder::EntryOrder() : EntryOrder(QLocale()) {}

// The C locale needs no collator, and opening one is much of a short listing's start.
EntryOrder::EntryOrder(const QLocale& locale)
    : m_collator(locale.language() == QLocale::C ? IcuCollator() : IcuCollator(locale)),
      m_plain(!m_collator.valid())
{
}

EntryOrder EntryOrder::forAnotherThread() const
{
    EntryOrder order = *this;
    if (!m_plain)
        if (IcuCollator clone = m_collator.clone(); clone.valid())
            order.m_collator = std::move(clone);
    return order;
}

bool EntryOrder::lessThan(QStringView a, QStringView b) const
{
    const int c = m_plain ? a.toString().toCaseFolded().compare(b.toString().toCaseFolded())
                          : m_collator.compare(a, b);
    return c != 0 ? c < 0 : a < b;
}

void EntryOrder::sort(std::vector<ListingEntry>& entries) const
{
    sortBy(entries, [](const ListingEntry& entry) { return QStringView(entry.text); });
}

void EntryOrder::sortIds(std::span<quint32> ids, const std::function<QStringView(quint32)>& textOf,
                         std::pmr::memory_resource* memory) const
{
    if (m_plain)
        sortIdsPlain(ids, textOf, memory);
    else
        sortIdsCollated(ids, textOf, memory);
}

void EntryOrder::sortIdsPlain(std::span<quint32> ids,
                              const std::function<QStringView(quint32)>& textOf,
                              std::pmr::memory_resource* memory) const
{
    // Only texts beyond ASCII that folding changes need a folded copy; the rest are lowered
    // while being sorted. A large folder makes its keys in two halves at once, each keeping its
    // copies in a pool of its own from `memory`, where a copy per string would take fresh heap
    // for each.
    KeyRoom room(ids.size(), memory);
    std::array<TextPool, 2> folded{TextPool(memory), TextPool(memory)};
    InTwoHalves(ids.size(), ParallelKeysFrom, [&](size_t begin, size_t end) {
        TextPool& copies = folded[begin == 0 ? 0 : 1];
        for (size_t i = begin; i < end; ++i) {
            QStringView text = textOf(ids[i]);
            if (!isAscii(text))
                text = caseFolded(text, copies);
            new (room.at(i)) SortKey{text.utf16(), quint32(text.size()), ids[i]};
        }
        return 0;
    });
    const std::span<SortKey> keys = room.keys();
    SortByKeysOnTwoThreads<char16_t>(
        keys, [](char16_t unit) { return asciiLower(unit); }, tieBreak(textOf), ParallelKeysFrom);
    for (size_t i = 0; i < keys.size(); ++i)
        ids[i] = keys[i].id;
}

void EntryOrder::sortIdsCollated(std::span<quint32> ids,
                                 const std::function<QStringView(quint32)>& textOf,
                                 std::pmr::memory_resource* memory) const
{
    // Making the keys is most of the work: a large folder shares it with a second core, which
    // gets a collator of its own.
    KeyBuffer first(memory);
    KeyBuffer second(memory);
    KeyRoom room(ids.size(), memory);
    const auto make = [&](const IcuCollator& collator, size_t begin, size_t end, KeyBuffer& out) {
        makeKeys(collator, ids.data() + begin, end - begin, textOf, out);
        out.placeIn(room.at(begin), ids.data() + begin);
        return 0;
    };
    std::optional<IcuCollator> own;
    if (ids.size() >= ParallelKeysFrom)
        if (IcuCollator clone = m_collator.clone(); clone.valid())
            own = std::move(clone);
    if (own) {
        const size_t half = ids.size() / 2;
        AtOnce([&] { return make(m_collator, 0, half, first); },
               [&] { return make(*own, half, ids.size(), second); });
    } else {
        make(m_collator, 0, ids.size(), first);
    }

    const std::span<SortKey> keys = room.keys();
    SortByKeysOnTwoThreads<quint8>(
        keys, [](quint8 byte) { return byte; }, tieBreak(textOf), ParallelKeysFrom);
    for (size_t i = 0; i < keys.size(); ++i)
        ids[i] = keys[i].id;
}
