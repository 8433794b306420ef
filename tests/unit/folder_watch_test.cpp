#include "listing/listing_engine.h"
#include "platform/disk_directory_source.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QStorageInfo>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The real source, counting its readings.
class CountingDiskSource : public DiskDirectorySource
{
public:
    bool read(const QByteArray& folder, bool needReadOnly, const Visitor& visit) override
    {
        ++reads;
        return DiskDirectorySource::read(folder, needReadOnly, visit);
    }

    int reads = 0;
};

QStringList listed(DirectorySource& source, const QByteArray& folder, AttributeFilter fileType)
{
    ListingEngine engine(source, {});
    engine.setFolder(folder);
    engine.setFileType(fileType);
    EXPECT_TRUE(engine.refresh().ok());
    return engine.listing().texts();
}

// Where every change passes through this kernel; elsewhere the source must always read.
bool locallyStored(const QString& path)
{
    static const QList<QByteArray> local{"ext2", "ext3", "ext4", "xfs", "btrfs", "tmpfs"};
    return local.contains(QStorageInfo(path).fileSystemType());
}

// The listed folder "dir" lies one level down, so the folder can be replaced as a whole.
class WatchedFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        root.makeDir("dir");
        root.makeDir("outside");
        root.makeFile("outside/target.txt");
        for (const char* name : {"a.txt", "b.txt", "c.doc", ".dot.txt"})
            root.makeFile(QByteArray("dir/") + name);
        root.makeFile("dir/locked.txt", {}, 0444);
        root.makeDir("dir/sub");
        root.makeSymlink("dir/link.txt", root.pathOf("outside/target.txt"));
        root.makeFile("dir/.hidden"); // so writing it is a write, not a new entry
        engine.setFolder(folder);
    }

    QStringList refresh(AttributeFilter fileType)
    {
        engine.setFileType(fileType);
        EXPECT_TRUE(engine.refresh().ok());
        return engine.listing().texts();
    }

    TempFolder root;
    const QByteArray folder = root.pathOf("dir");
    CountingDiskSource source;
    ListingEngine engine{source, {}};
};

struct Change
{
    const char* name;
    std::function<void(TempFolder&)> apply;
    AttributeFilter fileType = ftNormal;
};

void write(const QByteArray& path, const char* content, const char* how = "w")
{
    FILE* file = std::fopen(path.constData(), how);
    ASSERT_NE(file, nullptr) << path.constData();
    std::fputs(content, file);
    std::fclose(file);
}

void rename(const TempFolder& root, const char* from, const char* to)
{
    ASSERT_EQ(std::rename(root.pathOf(from).constData(), root.pathOf(to).constData()), 0) << from;
}

class ChangeBetweenRefreshes : public WatchedFolder, public testing::WithParamInterface<Change>
{
};

// After each change the refresh gives what a fresh reading gives, and the change shows.
TEST_P(ChangeBetweenRefreshes, ListsWhatAFullReadingLists)
{
    const Change& change = GetParam();
    const QStringList before = refresh(change.fileType);
    change.apply(root);
    const QStringList after = refresh(change.fileType);
    DiskDirectorySource fresh;
    EXPECT_EQ(after, listed(fresh, folder, change.fileType));
    EXPECT_NE(after, before);
    EXPECT_EQ(source.reads, 2);
}

const AttributeFilter ReadOnlyOnly{ftReadOnly};

INSTANTIATE_TEST_SUITE_P(
    Watch, ChangeBetweenRefreshes,
    testing::Values(
        Change{"created", [](TempFolder& r) { r.makeFile("dir/new.txt"); }},
        Change{"deleted", [](TempFolder& r) { ASSERT_EQ(::unlink(r.pathOf("dir/a.txt")), 0); }},
        Change{"renamed", [](TempFolder& r) { rename(r, "dir/a.txt", "dir/z.txt"); }},
        Change{"movedOut", [](TempFolder& r) { rename(r, "dir/a.txt", "outside/a.txt"); }},
        Change{"movedIn", [](TempFolder& r) { rename(r, "outside/target.txt", "dir/t.txt"); }},
        Change{"madeReadOnly",
               [](TempFolder& r) { ASSERT_EQ(::chmod(r.pathOf("dir/a.txt"), 0444), 0); },
               ReadOnlyOnly},
        Change{"madeWritable",
               [](TempFolder& r) { ASSERT_EQ(::chmod(r.pathOf("dir/locked.txt"), 0644), 0); },
               ReadOnlyOnly},
        Change{"hiddenListWritten",
               [](TempFolder& r) { write(r.pathOf("dir/.hidden"), "b.txt\n"); }},
        Change{"hiddenListAppended",
               [](TempFolder& r) {
                   write(r.pathOf("dir/.hidden"), "");
                   write(r.pathOf("dir/.hidden"), "c.doc\n", "a");
               }},
        Change{"hiddenListReplaced",
               [](TempFolder& r) {
                   write(r.pathOf("dir/list.tmp"), "b.txt\n");
                   rename(r, "dir/list.tmp", "dir/.hidden");
               }},
        Change{"linkTargetReplacedByFolder",
               [](TempFolder& r) {
                   ASSERT_EQ(::unlink(r.pathOf("outside/target.txt")), 0);
                   r.makeDir("outside/target.txt");
               }},
        Change{"linkTargetMadeReadOnly",
               [](TempFolder& r) { ASSERT_EQ(::chmod(r.pathOf("outside/target.txt"), 0444), 0); },
               ReadOnlyOnly},
        Change{"folderReplaced",
               [](TempFolder& r) {
                   r.makeDir("other");
                   r.makeFile("other/other.txt");
                   rename(r, "dir", "old");
                   rename(r, "other", "dir");
               }},
        Change{"folderMovedAway", [](TempFolder& r) { rename(r, "dir", "outside/dir"); }}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Nothing that a reading would see: the names kept are filtered again without a reading, and
// give what a reading gives under every mask and filter that needs no more than it read.
TEST_F(WatchedFolder, RefreshesWithoutReadingWhileNothingChanged)
{
    if (!locallyStored(root.path()))
        GTEST_SKIP() << "the temporary folder is not on a local file system";
    const AttributeFilter all{ftNormal, ftHidden, ftSystem};
    const QStringList first = refresh(all);
    write(root.pathOf("dir/a.txt"), "more", "a"); // contents are not listed
    root.makeFile("outside/unrelated.txt");
    EXPECT_EQ(refresh(all), first);
    DiskDirectorySource fresh;
    EXPECT_EQ(refresh(ftNormal), listed(fresh, folder, ftNormal));
    engine.setMask(QStringLiteral("*.doc"));
    EXPECT_EQ(refresh(ftNormal), QStringList{"c.doc"});
    EXPECT_EQ(source.reads, 1);

    // The read-only bit was not read the first time: a filter that needs it reads.
    EXPECT_EQ(refresh(ReadOnlyOnly), QStringList{});
    engine.setMask(QStringLiteral("*.*"));
    EXPECT_EQ(refresh(ReadOnlyOnly), QStringList{"locked.txt"});
    EXPECT_EQ(source.reads, 2);
}

// A reading of the same folder keeps its watch: every later change is still seen.
TEST_F(WatchedFolder, SeesEachChangeAfterReadingAgain)
{
    refresh(ftNormal);
    root.makeFile("dir/one.txt");
    EXPECT_TRUE(refresh(ftNormal).contains("one.txt"));
    root.makeFile("dir/two.txt");
    EXPECT_TRUE(refresh(ftNormal).contains("two.txt"));
    rename(root, "dir", "old");
    root.makeDir("dir");
    EXPECT_EQ(refresh(ftNormal), QStringList{});
    root.makeFile("dir/three.txt");
    EXPECT_EQ(refresh(ftNormal), QStringList{"three.txt"});
    EXPECT_EQ(source.reads, 5);
    if (locallyStored(root.path())) {
        refresh(ftNormal);
        EXPECT_EQ(source.reads, 5);
    }
}

// Once a reading needs the read-only bit the watch sees attributes too, and a ".hidden" put
// in place of the one watched is watched in turn.
TEST_F(WatchedFolder, SeesChangesAfterTheWatchWasRenewed)
{
    refresh(ftNormal);
    EXPECT_EQ(refresh(ReadOnlyOnly), QStringList{"locked.txt"});
    ASSERT_EQ(::chmod(root.pathOf("dir/a.txt"), 0444), 0);
    EXPECT_EQ(refresh(ReadOnlyOnly), (QStringList{"a.txt", "locked.txt"}));

    write(root.pathOf("dir/list.tmp"), "");
    rename(root, "dir/list.tmp", "dir/.hidden");
    EXPECT_TRUE(refresh(ftNormal).contains("b.txt"));
    write(root.pathOf("dir/.hidden"), "b.txt\n", "a");
    EXPECT_FALSE(refresh(ftNormal).contains("b.txt"));
    EXPECT_EQ(source.reads, 5);
}

// The folder's own mode decides whether it can be read at all, though no name changed.
TEST_F(WatchedFolder, FolderModeChangedMeansAReading)
{
    if (!locallyStored(root.path()))
        GTEST_SKIP() << "the temporary folder is not on a local file system";
    refresh(ftNormal);
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0);
    refresh(ftNormal);
    EXPECT_EQ(source.reads, 2);
    refresh(ftNormal);
    EXPECT_EQ(source.reads, 2);
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
}

// The folder's parent renamed and made again: the watched folder itself saw nothing, yet its
// path names another folder now.
TEST(FolderWatchPath, ParentReplaced)
{
    TempFolder root;
    root.makeDir("p");
    root.makeDir("p/dir");
    root.makeFile("p/dir/old.txt");
    const QByteArray folder = root.pathOf("p/dir");
    CountingDiskSource source;
    ListingEngine engine(source, {});
    engine.setFolder(folder);
    ASSERT_TRUE(engine.refresh().ok());
    EXPECT_EQ(engine.listing().texts(), QStringList{"old.txt"});
    rename(root, "p", "q");
    root.makeDir("p");
    root.makeDir("p/dir");
    root.makeFile("p/dir/fresh.txt");
    ASSERT_TRUE(engine.refresh().ok());
    EXPECT_EQ(engine.listing().texts(), QStringList{"fresh.txt"});
    EXPECT_EQ(source.reads, 2);
}

// A watch belongs to one folder: another folder is read, and so is the first one again.
TEST_F(WatchedFolder, AnotherFolderIsReadAndWatchedInstead)
{
    refresh(ftNormal);
    engine.setFolder(root.pathOf("outside"));
    EXPECT_EQ(refresh(ftNormal), QStringList{"target.txt"});
    root.makeFile("dir/new.txt");
    engine.setFolder(folder);
    EXPECT_TRUE(refresh(ftNormal).contains("new.txt"));
    EXPECT_EQ(source.reads, 3);
}

// A folder that is gone lists as empty, and stays so until it is back.
TEST_F(WatchedFolder, FolderRemovedAndMadeAgain)
{
    refresh(ftNormal);
    rename(root, "dir", "gone");
    EXPECT_EQ(refresh(ftNormal), QStringList{});
    EXPECT_EQ(refresh(ftNormal), QStringList{});
    root.makeDir("dir");
    root.makeFile("dir/back.txt");
    EXPECT_EQ(refresh(ftNormal), QStringList{"back.txt"});
}

} // namespace
