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

// Compares case-folded texts; an ASCII text may be given unfolded, since folding ASCII is
// lowering it, which is done here on the fly.
int compareFolded(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = asciiLower(a[i].unicode());
        const char16_t y = asciiLower(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// One text to sort: its first folded code units packed for a quick first comparison, its
// folding key (the text itself when ASCII) and its id.
struct PlainKey
{
    quint64 head;
    QStringView key;
    quint32 id;
};

// Names hold no U+0000, so padding with it keeps the order of the full comparison.
quint64 headOf(QStringView key)
{
    quint64 head = 0;
    for (qsizetype i = 0; i < 4; ++i)
        head = head << 16 | (i < key.size() ? asciiLower(key[i].unicode()) : 0);
    return head;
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
        const QStringView text = textOf(id);
        if (isAscii(text)) {
            keys.push_back({headOf(text), text, id});
        } else {
            folded.push_back(text.toString().toCaseFolded());
            keys.push_back({headOf(folded.back()), folded.back(), id});
        }
    }
    std::sort(keys.begin(), keys.end(), [&](const PlainKey& a, const PlainKey& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int c = compareFolded(a.key, b.key);
        return c != 0 ? c < 0 : textOf(a.id) < textOf(b.id);
    });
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
