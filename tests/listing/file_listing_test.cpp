/*
 * Checks that a listing can have its texts replaced or shortened in place while rows, icons and
 * earlier copies of the texts stay right. Each test fills a listing from a pool, changes it and
 * reads it back.
 */
#include "listing/file_listing.h"
#include "listing/strip_file_ext.h"
#include "listing/text_pool.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A listing whose texts live in a pool, as the file list builds it.
void fill(FileListing& listing, const QStringList& texts)
{
    // The rows hold bare pointers into the pool, so the listing is given a share of it; the share
    // held here ends on return.
    auto pool = std::make_shared<TextPool>();
    ListingRows entries;
    quint32 ref = 10;
    for (const QString& t : texts) {
        const QStringView stored = pool->append(t);
        entries.push_back({stored.data(), quint32(stored.size()), ref++});
    }
    listing.reset(std::move(entries), pool);
}

// One dataChanged and no modelReset means that attached views keep their place. The second pass
// works on the shortened text, so a.b becomes a.
TEST(FileListing, ShorteningKeepsIndexesAndIconsAndSignalsOnce)
{
    FileListing listing;
    fill(listing, {"a.b.c", "README", ".profile", "name."});
    QSignalSpy changed(&listing, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&listing, &QAbstractItemModel::modelReset);
    listing.shortenTexts(StrippedLength);
    EXPECT_EQ(listing.texts(), (QStringList{"a.b", "README", "", "name"}));
    for (int i = 0; i < listing.count(); ++i)
        EXPECT_EQ(listing.iconRef(i), quint32(10 + i));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    listing.shortenTexts(StrippedLength);
    EXPECT_EQ(listing.text(0), "a");
}

// "zzz longer" is exactly 10 characters; 99 leaves the 5 characters of b.txt whole, and -1 counts
// as 0.
TEST(FileListing, AnyTextSetKeepsItAndShortensInPlace)
{
    FileListing listing;
    fill(listing, {"a.txt", "b.txt"});
    listing.setText(0, QStringLiteral("zzz longer.than before"));
    EXPECT_EQ(listing.text(0), "zzz longer.than before");
    // A length beyond the text, or below zero, cannot reach outside it.
    listing.shortenTexts([](QStringView t) { return t.startsWith(u'z') ? 10 : 99; });
    EXPECT_EQ(listing.texts(), (QStringList{"zzz longer", "b.txt"}));
    listing.shortenTexts([](QStringView) { return -1; });
    EXPECT_EQ(listing.texts(), (QStringList{"", ""}));
}

// The strings must own their characters, since a view into the replaced pool would dangle.
TEST(FileListing, TextsOutliveTheListingsStorage)
{
    FileListing listing;
    fill(listing, {"kept.txt"});
    const QString text = listing.text(0);
    const QStringList texts = listing.texts();
    fill(listing, {"other"}); // drops the first pool
    EXPECT_EQ(text, "kept.txt");
    EXPECT_EQ(texts, QStringList{"kept.txt"});
}

} // namespace
