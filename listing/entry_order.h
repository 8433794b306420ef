#pragma once

#include "listing/file_listing.h"

#include <QCollator>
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

    bool lessThan(const QString& a, const QString& b) const;
    /// Sorts in one pass over precomputed collation keys.
    void sort(std::vector<ListingEntry>& entries) const;

private:
    template <typename Key> void sortByKeys(std::vector<ListingEntry>& entries, Key key) const;

    QCollator m_collator;
    // Qt's sort keys for the C locale ignore the case setting, so fold case ourselves there.
    bool m_plain;
};
