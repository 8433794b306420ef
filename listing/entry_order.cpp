#include "listing/entry_order.h"

#include <algorithm>
#include <numeric>

EntryOrder::EntryOrder() : EntryOrder(QLocale()) {}

EntryOrder::EntryOrder(const QLocale& locale)
    : m_collator(locale), m_plain(locale.language() == QLocale::C)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
}

bool EntryOrder::lessThan(const QString& a, const QString& b) const
{
    const int c = m_plain ? a.toCaseFolded().compare(b.toCaseFolded()) : m_collator.compare(a, b);
    return c != 0 ? c < 0 : a < b;
}

void EntryOrder::sort(std::vector<ListingEntry>& entries) const
{
    if (m_plain) {
        sortByKeys(entries, [](const QString& text) { return text.toCaseFolded(); });
    } else {
        sortByKeys(entries, [this](const QString& text) { return m_collator.sortKey(text); });
    }
}

template <typename Key>
void EntryOrder::sortByKeys(std::vector<ListingEntry>& entries, Key key) const
{
    std::vector<decltype(key(QString()))> keys;
    keys.reserve(entries.size());
    for (const ListingEntry& e : entries)
        keys.push_back(key(e.text));

    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : entries[a].text < entries[b].text;
    });

    std::vector<ListingEntry> sorted;
    sorted.reserve(entries.size());
    for (size_t i : order)
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}
