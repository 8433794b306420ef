#include "listing/entry_order.h"

#include <algorithm>
#include <numeric>

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// One text to sort: where it is (folded, or ASCII to be lowered on the fly), its id, and the
// 8 folded code units at the depth being sorted, packed so that two integers compare them.
struct PlainKey
{
    quint64 high;
    quint64 low;
    const QChar* text;
    quint32 length;
    quint32 id;
};

constexpr qsizetype UnitsPerHead = 8;

// Names hold no U+0000, so padding with it keeps the order of the full comparison.
void loadHead(PlainKey& key, qsizetype depth)
{
    quint64 parts[2] = {0, 0};
    for (qsizetype i = 0; i < UnitsPerHead; ++i) {
        const qsizetype at = depth + i;
        const quint64 unit = at < key.length ? asciiLower(key.text[at].unicode()) : 0;
        parts[i / 4] = parts[i / 4] << 16 | unit;
    }
    key.high = parts[0];
    key.low = parts[1];
}

bool headLess(const PlainKey& a, const PlainKey& b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

bool sameHead(const PlainKey& a, const PlainKey& b)
{
    return a.high == b.high && a.low == b.low;
}

// Sorts on 8 folded units at a time, and each run of keys that agree so far again on the next
// 8: no comparison walks a shared prefix, which names in large folders often have, and the
// texts are read once per depth instead of once per comparison.
void sortByHeads(std::vector<PlainKey>& keys, const std::function<QStringView(quint32)>& textOf)
{
    struct Run
    {
        size_t begin;
        size_t end;
        qsizetype depth;
    };
    std::vector<Run> runs{{0, keys.size(), 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        for (size_t i = run.begin; i < run.end; ++i) {
            // The texts lie scattered in memory when the run is in sorted order.
            if (i + 16 < run.end)
                __builtin_prefetch(keys[i + 16].text + run.depth);
            loadHead(keys[i], run.depth);
        }
        std::sort(keys.begin() + qsizetype(run.begin), keys.begin() + qsizetype(run.end), headLess);
        for (size_t i = run.begin, j = i; i < run.end; i = j) {
            for (j = i + 1; j < run.end && sameHead(keys[i], keys[j]);)
                ++j;
            if (j - i < 2)
                continue;
            if ((keys[i].low & 0xFFFF) != 0) {
                runs.push_back({i, j, run.depth + UnitsPerHead});
                continue;
            }
            // The texts end here and fold equal: plain code units decide.
            std::sort(
                keys.begin() + qsizetype(i), keys.begin() + qsizetype(j),
                [&](const PlainKey& a, const PlainKey& b) { return textOf(a.id) < textOf(b.id); });
        }
    }
}

} // namespace

EntryOrder::EntryOrder() : EntryOrder(QLocale()) {}

EntryOrder::EntryOrder(const QLocale& locale)
    : m_collator(locale), m_plain(locale.language() == QLocale::C)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
}

bool EntryOrder::lessThan(QStringView a, QStringView b) const
{
    const int c = m_plain ? a.toString().toCaseFolded().compare(b.toString().toCaseFolded())
                          : m_collator.compare(a, b);
    return c != 0 ? c < 0 : a < b;
}

void EntryOrder::sort(std::vector<ListingEntry>& entries) const
{
    std::vector<quint32> order(entries.size());
    std::iota(order.begin(), order.end(), quint32(0));
    sortIds(order, [&](quint32 i) { return QStringView(entries[i].text); });

    std::vector<ListingEntry> sorted;
    sorted.reserve(entries.size());
    for (quint32 i : order)
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

void EntryOrder::sortIds(std::vector<quint32>& ids,
                         const std::function<QStringView(quint32)>& textOf) const
{
    if (m_plain)
        sortIdsPlain(ids, textOf);
    else
        sortIdsCollated(ids, textOf);
}

void EntryOrder::sortIdsPlain(std::vector<quint32>& ids,
                              const std::function<QStringView(quint32)>& textOf) const
{
    // Only texts beyond ASCII need a folded copy; the rest fold while being compared.
    const auto beyondAscii =
        std::count_if(ids.begin(), ids.end(), [&](quint32 id) { return !isAscii(textOf(id)); });
    std::vector<QString> folded;
    folded.reserve(size_t(beyondAscii)); // never reallocates, so the views below stay valid
    std::vector<PlainKey> keys;
    keys.reserve(ids.size());
    for (quint32 id : ids) {
        QStringView text = textOf(id);
        if (!isAscii(text)) {
            folded.push_back(text.toString().toCaseFolded());
            text = folded.back();
        }
        keys.push_back({0, 0, text.data(), quint32(text.size()), id});
    }
    sortByHeads(keys, textOf);
    for (size_t i = 0; i < keys.size(); ++i)
        ids[i] = keys[i].id;
}

void EntryOrder::sortIdsCollated(std::vector<quint32>& ids,
                                 const std::function<QStringView(quint32)>& textOf) const
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(ids.size());
    for (quint32 id : ids)
        keys.push_back(m_collator.sortKey(textOf(id).toString()));
    std::vector<quint32> order(ids.size());
    std::iota(order.begin(), order.end(), quint32(0));
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : textOf(ids[a]) < textOf(ids[b]);
    });
    std::vector<quint32> sorted;
    sorted.reserve(ids.size());
    for (quint32 i : order)
        sorted.push_back(ids[i]);
    ids = std::move(sorted);
}
