/*
 * Fills a listing with a single reset and reads files whole; an existing empty file gives an empty
 * array, not "<missing>".
 */
#include "support/listing_files.h"

#include "listing/file_listing.h"

#include <QFile>

void FillListing(FileListing& listing, const QStringList& texts)
{
    std::vector<ListingEntry> entries;
    for (const QString& text : texts)
        entries.push_back({text, 0});
    listing.reset(std::move(entries));
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
