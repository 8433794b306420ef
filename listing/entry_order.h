#pragma once

#include "listing/file_listing.h"
#include "listing/icu_collator.h"

#include <QLocale>
#include <functional>
#include <memory_resource>
#include <numeric>
#include <span>
#include <vector>

/// The order of the file list: entry texts without regard to case, by the collation of the
/// user's locale; texts that collate equal fall back to plain code-unit order so the result
/// never depends on the order the directory was read in. Under the "C" locale the order is
/// that of the case-folded code points.
class EntryOrder
{
public:
    EntryOrder();
    explicit EntryOrder(const QLocale& locale);

    /// The same order with a collator of its own, for use on another thread at once.
    EntryOrder forAnotherThread() const;

    bool lessThan(QStringView a, QStringView b) const;
    /// Sorts in one pass over precomputed collation keys.
    void sort(std::vector<ListingEntry>& entries) const;
    /// Sorts any items by the text `textOf(item)` gives, as sort does.
    template <typename Item, typename TextOf>
    void sortBy(std::vector<Item>& items, TextOf textOf) const;
    /// Sorts ids by the texts `textOf` gives for them, in one pass over precomputed keys,
    /// which take their memory (tens of bytes per id) from `memory`, from two threads at once
    /// for many ids.
    void sortIds(std::span<quint32> ids, const std::function<QStringView(quint32)>& textOf,
                 std::pmr::memory_resource* memory = std::pmr::new_delete_resource()) const;

private:
    void sortIdsPlain(std::span<quint32> ids, const std::function<QStringView(quint32)>& textOf,
                      std::pmr::memory_resource* memory) const;
    void sortIdsCollated(std::span<quint32> ids, const std::function<QStringView(quint32)>& textOf,
                         std::pmr::memory_resource* memory) const;

    IcuCollator m_collator;
    // The C locale, or no collation at all: case-folded code points.
    bool m_plain;
};

template <typename Item, typename TextOf>
void EntryOrder::sortBy(std::vector<Item>& items, TextOf textOf) const
{
    std::vector<quint32> order(items.size());
    std::iota(order.begin(), order.end(), quint32(0));
    sortIds(order, [&](quint32 i) { return QStringView(textOf(items[i])); });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (quint32 i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}
