#include "listing/listing_engine.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <map>

namespace {

struct Entry
{
    QByteArray name;
    quint32 attributes = FileAttr::Normal;
    bool symlink = false;
};

// Folders as lists of entries; a folder it does not hold cannot be read.
class FakeSource : public DirectorySource
{
public:
    bool read(const QByteArray& folder, bool needReadOnly, const Visitor& visit) override
    {
        Q_UNUSED(needReadOnly);
        const auto found = folders.find(folder);
        if (found == folders.end())
            return false;
        for (const Entry& e : found->second) {
            if (!visit(e.name, e.attributes, e.symlink))
                break;
        }
        return true;
    }

    std::map<QByteArray, std::vector<Entry>> folders;
};

QStringList texts(const ListingEngine& engine)
{
    return engine.listing().texts();
}

class ListingEngineTest : public testing::Test
{
protected:
    FakeSource source;
    ListingEngine engine{source, [](QStringView text) { return quint32(text.size()); }};
};

TEST_F(ListingEngineTest, ListsFilesThatPassFilterAndMaskInOrder)
{
    source.folders["/f"] = {{"b.txt"},
                            {"A.TXT"},
                            {"c.doc"},
                            {".hid.txt", FileAttr::Hidden},
                            {"sub", FileAttr::Directory},
                            {"fifo.txt", FileAttr::System},
                            {"ro.txt", FileAttr::ReadOnly}};
    engine.setFolder("/f");
    engine.setMask(QStringLiteral("*.txt"));
    EXPECT_TRUE(engine.refresh().isEmpty());
    EXPECT_EQ(texts(engine), (QStringList{"A.TXT", "b.txt", "ro.txt"}));
    EXPECT_EQ(engine.refreshCount(), 1);

    engine.setFileType(AttributeFilter{ftNormal, ftHidden, ftSystem});
    EXPECT_TRUE(engine.refresh().isEmpty());
    EXPECT_EQ(texts(engine), (QStringList{".hid.txt", "A.TXT", "b.txt", "fifo.txt", "ro.txt"}));
}

TEST_F(ListingEngineTest, KeepsNameBytesAndGivesIconsAndLinkOverlay)
{
    source.folders["/f"] = {{"\xe9t\xe9.txt"}, {"link.txt", FileAttr::Normal, true}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().isEmpty());
    ASSERT_EQ(engine.listing().count(), 2);
    EXPECT_EQ(engine.listing().text(0), QStringLiteral("link.txt"));
    EXPECT_EQ(IconIndexOf(engine.listing().iconRef(0)), 8u);
    EXPECT_EQ(OverlayOf(engine.listing().iconRef(0)), 1u);
    EXPECT_EQ(engine.listing().text(1), QStringLiteral("\uFFFDt\uFFFD.txt"));
    EXPECT_EQ(OverlayOf(engine.listing().iconRef(1)), 0u);
}

TEST_F(ListingEngineTest, UnreadableFolderListsAsEmpty)
{
    source.folders["/f"] = {{"a.txt"}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().isEmpty());
    engine.setFolder("/gone");
    EXPECT_TRUE(engine.refresh().isEmpty());
    EXPECT_EQ(engine.listing().count(), 0);
    EXPECT_EQ(engine.refreshCount(), 2);
}

TEST_F(ListingEngineTest, BlankMaskElementFailsWithItsMessageAndEmptiesTheListing)
{
    source.folders["/f"] = {{"a.txt"}, {"b.doc"}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().isEmpty());
    ASSERT_EQ(engine.listing().count(), 2);

    engine.setMask(QStringLiteral("*.txt;;*.doc"));
    EXPECT_EQ(engine.refresh(), QStringLiteral("Search string cannot be blank"));
    EXPECT_EQ(engine.listing().count(), 0);
    EXPECT_EQ(engine.refreshCount(), 1);

    engine.setMask(QStringLiteral("*.doc"));
    EXPECT_TRUE(engine.refresh().isEmpty());
    EXPECT_EQ(texts(engine), QStringList{"b.doc"});
}

TEST_F(ListingEngineTest, FollowsTheFolderBetweenRefreshes)
{
    source.folders["/f"] = {{"a.txt"}, {"b.txt"}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().isEmpty());
    source.folders["/f"] = {{"b.txt"}, {"c.txt"}};
    ASSERT_TRUE(engine.refresh().isEmpty());
    EXPECT_EQ(texts(engine), (QStringList{"b.txt", "c.txt"}));
    source.folders["/g"] = {{"z.txt"}};
    engine.setFolder("/g");
    ASSERT_TRUE(engine.refresh().isEmpty());
    EXPECT_EQ(texts(engine), QStringList{"z.txt"});
}

TEST_F(ListingEngineTest, SignalsBusyOnceForALargeFolder)
{
    std::vector<Entry> many;
    for (int i = 0; i < 500; ++i)
        many.push_back({QByteArray("f") + QByteArray::number(i) + ".txt"});
    source.folders["/f"] = many;
    engine.setFolder("/f");
    int busy = 0;
    QObject::connect(&engine, &ListingEngine::busy, [&] { ++busy; });
    ASSERT_TRUE(engine.refresh().isEmpty());
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(engine.listing().count(), 500);

    source.folders["/f"] = {{"one.txt"}};
    ASSERT_TRUE(engine.refresh().isEmpty());
    EXPECT_EQ(busy, 1);
}

} // namespace

int main(int argc, char** argv)
{
    // The engine needs no more than a core application.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
