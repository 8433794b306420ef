#include "listing/entry_order.h"

#include "listing/key_sort.h"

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

// Texts whose keys are equal fall back to plain code-unit order.
auto tieBreak(const std::function<QStringView(quint32)>& textOf)
{
    return [&textOf](const SortKey& a, const SortKey& b) { return textOf(a.id) < textOf(b.id); };
}

} // namespace

EntryOrder::EntryOrder() : EntryOrder(QLocale()) {}

EntryOrder::EntryOrder(const QLocale& locale)
    : m_collator(locale), m_plain(locale.language() == QLocale::C || !m_collator.valid())
{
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
    // Only texts beyond ASCII need a folded copy; the rest are lowered while being sorted.
    const auto beyondAscii =
        std::count_if(ids.begin(), ids.end(), [&](quint32 id) { return !isAscii(textOf(id)); });
    std::vector<QString> folded;
    folded.reserve(size_t(beyondAscii)); // never reallocates, so the keys below stay valid
    std::vector<SortKey> keys;
    keys.reserve(ids.size());
    for (quint32 id : ids) {
        QStringView text = textOf(id);
        if (!isAscii(text)) {
            folded.push_back(text.toString().toCaseFolded());
            text = folded.back();
        }
        keys.push_back({text.utf16(), quint32(text.size()), id});
    }
    SortByKeys<char16_t>(
        keys, [](char16_t unit) { return asciiLower(unit); }, tieBreak(textOf));
    for (size_t i = 0; i < keys.size(); ++i)
        ids[i] = keys[i].id;
}

void EntryOrder::sortIdsCollated(std::vector<quint32>& ids,
                                 const std::function<QStringView(quint32)>& textOf) const
{
    // All collation keys in one buffer, compared as bytes.
    std::vector<quint8> bytes;
    bytes.reserve(ids.size() * 32);
    std::vector<size_t> lengths;
    lengths.reserve(ids.size());
    for (quint32 id : ids)
        lengths.push_back(m_collator.appendSortKey(textOf(id), bytes));
    std::vector<SortKey> keys;
    keys.reserve(ids.size());
    const quint8* at = bytes.data();
    for (size_t i = 0; i < ids.size(); ++i) {
        keys.push_back({at, quint32(lengths[i]), ids[i]});
        at += lengths[i];
    }
    SortByKeys<quint8>(
        keys, [](quint8 byte) { return byte; }, tieBreak(textOf));
    for (size_t i = 0; i < keys.size(); ++i)
        ids[i] = keys[i].id;
}
