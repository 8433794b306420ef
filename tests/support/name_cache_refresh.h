#pragma once

#include "listing/file_filter.h"
#include "listing/name_cache.h"

#include <QStringList>
#include <vector>

/// Runs one refresh of the cache over names as a directory hands them over, listing those the
/// mask lets through, and returns the listed texts in order.
inline QStringList RefreshNameCache(NameCache& cache, const std::vector<QByteArray>& names,
                                    const QString& mask = QStringLiteral("*"),
                                    const QByteArray& folder = "/d")
{
    const FileFilter filter(mask, 0xA1);
    cache.beginRefresh(folder);
    for (const QByteArray& name : names) {
        const quint32 id = cache.meet(name);
        if (cache.matches(id, filter))
            cache.list(id, false);
    }
    std::shared_ptr<const void> storage;
    QStringList texts;
    for (const ListingEntryView& entry : cache.takeListing(storage))
        texts << entry.view().toString();
    return texts;
}
