#include "listing/display_name.h"
#include "listing/file_attributes.h"
#include "listing/mask.h"
#include "listing/name_cache.h"
#include "support/name_cache_refresh.h"

#include <gtest/gtest.h>

namespace {

// What a refresh must give: display names that pass the mask, in order.
QStringList expected(const std::vector<QByteArray>& names, const QString& mask = "*")
{
    std::vector<ListingEntry> entries;
    for (const QByteArray& name : names) {
        bool listed = false;
        for (const QString& element : SplitMask(mask))
            listed = listed || MaskMatches(element, NameText(name));
        if (listed || SplitMask(mask).isEmpty())
            entries.push_back({DisplayName(name), 0});
    }
    EntryOrder().sort(entries);
    QStringList texts;
    for (const ListingEntry& e : entries)
        texts << e.text;
    return texts;
}

std::vector<QByteArray> numbered(int from, int to, const char* prefix = "file")
{
    std::vector<QByteArray> names;
    for (int i = from; i < to; ++i)
        names.push_back(prefix + QByteArray::number(i) + (i % 3 ? ".txt" : ".DOC"));
    return names;
}

TEST(NameCache, ListsDisplayNamesInOrderUnderTheMask)
{
    const std::vector<QByteArray> names{"b.txt",     "A.txt",         "README",
                                        "Äpfel.txt", "tab\there.txt", "bad\xff.txt",
                                        "STRASSE",   "straße",        "c.TXT"};
    for (const char* mask : {"*", "*.txt", "*.TXT;READ*", "STRASSE", "tab?here.*"}) {
        NameCache cache(EntryOrder{});
        EXPECT_EQ(RefreshNameCache(cache, names, mask), expected(names, mask)) << mask;
        // Reused on the next refresh, with the same answer.
        EXPECT_EQ(RefreshNameCache(cache, names, mask), expected(names, mask)) << mask;
    }
}

TEST(NameCache, FollowsNamesThatComeAndGo)
{
    NameCache cache(EntryOrder{});
    std::vector<QByteArray> names = numbered(0, 2000);
    EXPECT_EQ(RefreshNameCache(cache, names), expected(names));
    // A few new names are put in their places among the known ones; a gone name goes.
    names.erase(names.begin() + 10);
    for (const char* extra : {"aaa.txt", "zzz", "file500x.txt"})
        names.insert(names.begin() + 7, extra);
    EXPECT_EQ(RefreshNameCache(cache, names), expected(names));
    // The same names read in another order list the same.
    std::reverse(names.begin(), names.end());
    EXPECT_EQ(RefreshNameCache(cache, names), expected(names));
    EXPECT_EQ(cache.size(), 2003u);
}

TEST(NameCache, ForgetsNamesNoLongerThere)
{
    NameCache cache(EntryOrder{});
    RefreshNameCache(cache, numbered(0, 10000));
    const std::vector<QByteArray> after = numbered(9000, 12000, "new");
    EXPECT_EQ(RefreshNameCache(cache, after), expected(after));
    EXPECT_EQ(cache.size(), after.size());
    EXPECT_EQ(RefreshNameCache(cache, after, "*.doc"), expected(after, "*.doc"));
}

TEST(NameCache, AnotherDirectoryStartsAfresh)
{
    NameCache cache(EntryOrder{});
    RefreshNameCache(cache, {"a.txt", "b.txt"}, "*", "/one");
    EXPECT_EQ(RefreshNameCache(cache, {"c.txt"}, "*", "/two"), QStringList{"c.txt"});
    EXPECT_EQ(cache.size(), 1u);
}

TEST(NameCache, BlankMaskElementFailsOnlyWhenANameReachesIt)
{
    NameCache cache(EntryOrder{});
    cache.beginRefresh("/d");
    for (const char* name : {"a.txt", "b.doc"})
        cache.meet(name, FileAttr::Normal);
    cache.endRead();
    std::shared_ptr<const void> storage;
    const auto reached = cache.listing(FileFilter(";*.txt", FileAttr::Normal), storage);
    ASSERT_FALSE(reached.ok());
    EXPECT_EQ(reached.error(), QStringLiteral("Search string cannot be blank"));
    // Each name matches an element before the empty one.
    const auto passed = cache.listing(FileFilter("*.doc;*.txt;;x", FileAttr::Normal), storage);
    ASSERT_TRUE(passed.ok());
    EXPECT_EQ(passed.value().size(), 2u);
    EXPECT_EQ(RefreshNameCache(cache, {"a.txt", "b.doc"}, "*.txt"), QStringList{"a.txt"});
}

// A folder that changes while it is read may hand a name over twice; it is listed once, also
// among as many names as a large first reading has, and again by the next reading.
TEST(NameCache, NameReadTwiceIsListedOnce)
{
    for (const int count : {3, 20000}) {
        std::vector<QByteArray> names = numbered(0, count);
        names.insert(names.begin() + count / 2, names.front());
        names.push_back("r\xc3\xa9sum\xc3\xa9.txt");
        names.push_back(names.back());
        const FileFilter filter(QStringLiteral("*"), FileAttr::Normal);
        NameCache cache(EntryOrder{});
        for (int reading = 0; reading < 2; ++reading) {
            cache.beginRefresh("/d");
            for (const QByteArray& name : names)
                cache.meet(name, FileAttr::Normal);
            cache.endRead();
            std::shared_ptr<const void> storage;
            const ListingRows listed = cache.listing(filter, storage).value();
            ASSERT_EQ(listed.size(), size_t(count) + 1) << count;
            EXPECT_EQ(cache.readCount(), size_t(count) + 1);
        }
    }
}

// A large listing is found in two halves on two threads: it must be the ordered names that
// pass, wherever the passing ones lie, with room made for too few names or too many.
TEST(NameCache, LargeListingIsTheOrderedNamesThatPass)
{
    std::vector<QByteArray> names = numbered(0, 30000);
    std::reverse(names.begin(), names.end());
    names.push_back("r\xc3\xa9sum\xc3\xa9.txt");
    names.push_back("zzz-last.txt");
    for (const size_t room : {size_t(0), size_t(100), size_t(1000000)}) {
        NameCache cache(EntryOrder{});
        cache.beginRefresh("/d");
        cache.reserve(room);
        for (const QByteArray& name : names)
            cache.meet(name, FileAttr::Normal);
        cache.endRead();
        for (const char* mask : {"*", "*.txt", "file2999*", "zzz*", "none"}) {
            std::shared_ptr<const void> storage;
            const auto listed =
                cache.listing(FileFilter(QString::fromLatin1(mask), FileAttr::Normal), storage);
            QStringList texts;
            for (const ListingEntryView& entry : listed.value())
                texts << entry.view().toString();
            EXPECT_EQ(texts, expected(names, QString::fromLatin1(mask))) << mask << " " << room;
        }
    }
}

} // namespace
