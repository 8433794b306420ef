#pragma once

#include "listing/file_listing.h"

#include <QCollator>
#include <vector>

/// The order of the file list: entry texts without regard to case, by the collation of the
/// user's locale; texts that collate equal fall back to plain code-unit order so the result
/// never depends on the order the directory was read in.
class EntryOrder
{
public:
    EntryOrder();
    explicit EntryOrder(const QLocale& locale);

    bool lessThan(const QString& a, const QString& b) const;
    /// Sorts in one pass over precomputed collation keys.
    void sort(std::vector<ListingEntry>& entries) const;

private:
    QCollator m_collator;
};
