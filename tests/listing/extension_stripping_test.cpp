#include "listing/listing_engine.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// One folder of plain files; it says it is unchanged since the last reading when told to.
class OneFolder : public DirectorySource
{
public:
    bool read(const QByteArray& folder, bool, const Visitor& visit) override
    {
        ++reads;
        if (folder != "/f")
            return false;
        for (const QByteArray& name : names)
            visit(name, FileAttr::Normal, false);
        return true;
    }
    bool unchangedSinceRead(const QByteArray&) override { return unchanged; }

    QByteArrayList names{"a.b.c", "b.txt", "c"};
    bool unchanged = false;
    int reads = 0;
};

struct StripCase
{
    const char* name;
    bool unchanged; // the second refresh reuses the names kept from the first
};

class ExtensionStripping : public testing::TestWithParam<StripCase>
{
protected:
    QStringList refresh()
    {
        EXPECT_TRUE(engine.refresh().ok());
        return engine.listing().texts();
    }

    OneFolder source;
    ListingEngine engine{source, [](QStringView) { return quint32(0); }};
};

// Each refresh shortens its texts once: a.b.c reads a.b however often the folder is listed.
TEST_P(ExtensionStripping, ShortensEachTextOncePerRefresh)
{
    source.unchanged = GetParam().unchanged;
    engine.setFolder("/f");
    engine.setMask(QStringLiteral("*"));
    engine.setStripExtensions(true);
    EXPECT_EQ(refresh(), (QStringList{"a.b", "b", "c"}));
    EXPECT_EQ(refresh(), (QStringList{"a.b", "b", "c"}));
    EXPECT_EQ(source.reads, GetParam().unchanged ? 1 : 2);

    // The mask still sees the whole names.
    engine.setMask(QStringLiteral("*.c"));
    EXPECT_EQ(refresh(), (QStringList{"a.b"}));
    engine.setMask(QStringLiteral("*"));
    EXPECT_EQ(refresh(), (QStringList{"a.b", "b", "c"}));

    engine.setStripExtensions(false);
    EXPECT_EQ(refresh(), (QStringList{"a.b.c", "b.txt", "c"}));
    // The on-disk name stays whole whatever the text shows.
    engine.setStripExtensions(true);
    refresh();
    EXPECT_EQ(engine.nameOnDisk(0), QByteArray("a.b.c"));
}

INSTANTIATE_TEST_SUITE_P(Refreshes, ExtensionStripping,
                         testing::Values(StripCase{"readAgain", false},
                                         StripCase{"namesKept", true}),
                         [](const testing::TestParamInfo<StripCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ExtensionStrippingOff, LeavesTextsWhole)
{
    OneFolder source;
    ListingEngine engine{source, [](QStringView) { return quint32(0); }};
    engine.setFolder("/f");
    engine.setMask(QStringLiteral("*"));
    EXPECT_FALSE(engine.stripsExtensions());
    EXPECT_TRUE(engine.refresh().ok());
    EXPECT_EQ(engine.listing().texts(), (QStringList{"a.b.c", "b.txt", "c"}));
}

} // namespace
