/*
 * Walks real folders, built afresh in a temporary folder by each test, and compares what comes out
 * with expected event lines. Most tests go through walkDisk, which joins a DiskTreeSource, a
 * TreeWalker and a TreeRecorder and hands back the outcome together with the recorder. The
 * recorder turns the walk into short texts, so one string list checks order, counts and problems
 * at once. The progress callback is also used to act in the middle of a walk: to delete a folder
 * or to sample open descriptors. The last test sets the tree walk against ListingEngine on the
 * same folder.
 */
#include "listing/file_attributes.h"
#include "listing/listing_engine.h"
#include "listing/tree_walker.h"
#include "platform/disk_directory_source.h"
#include "platform/disk_tree_source.h"
#include "support/hostile_names.h"
#include "support/temp_folder.h"
#include "support/tree_recorder.h"
#include "support/walk_outcome.h"
#include "support/without_root.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Walked
{
    WalkOutcome result;
    TreeRecorder sink;
};

// The source lives only for this call, so tests see just what the recorder kept. A test that has
// to question the source afterwards, as DeepTreesNeedFewDescriptors does, builds the walk itself.
Walked walkDisk(const QByteArray& root, const TreeWalkOptions& options,
                const TreeWalker::Progress& progress = {})
{
    TreeWalkHeading heading;
    // The raw bytes decide which folder is walked; a walk works with these alone, as the deep tree
    // test shows. The decoded text is for people to read.
    heading.rootOnDisk = root;
    heading.root = QString::fromUtf8(root);
    heading.options = options;
    DiskTreeSource source;
    Walked walked;
    walked.result = TreeWalker(source).walk(heading, walked.sink, progress);
    return walked;
}

TreeWalkOptions everything(bool followLinks = false)
{
    // Only the depth is unlimited, by -1. Hidden and system entries stay filtered out, which the
    // .hidden test relies on.
    TreeWalkOptions options;
    options.maxDepth = -1;
    options.followLinks = followLinks;
    return options;
}

// Events after "begin", which names the temporary folder.
QStringList eventsOf(const Walked& walked)
{
    return walked.sink.events.mid(1);
}

struct LinkCase
{
    bool follow;
    TreeWalker::Outcome outcome;
    QStringList events;
};

class DiskLinksTest : public testing::TestWithParam<LinkCase>
{
};

TEST_P(DiskLinksTest, LoopsEndAndDanglingLinksAreFiles)
{
    TempFolder folder;
    folder.makeDir("a");
    folder.makeFile("a/f");
    // Resolved from inside "a", ".." is the temporary folder, so following this link leads back to
    // a folder the walk is still in.
    folder.makeSymlink("a/up", "..");
    folder.makeSymlink("link-a", "a");
    // With no target there is nothing to say it is a folder, so it is expected among the files in
    // both cases.
    folder.makeSymlink("dangling", "nowhere");
    folder.makeSymlink("to-file", "a/f");
    const Walked walked = walkDisk(folder.nativePath(), everything(GetParam().follow));
    EXPECT_EQ(walked.result.outcome, GetParam().outcome);
    EXPECT_EQ(eventsOf(walked), GetParam().events);
}

// "> a 1f 0d last" enters a, which has one file, no subfolders and no sibling after it; "< a 1f
// 0b" leaves it with its file count and bytes; "=" gives the totals, the root included. Followed,
// a/up is entered and left at once with a "~" note. It still counts as a folder, making 3 instead
// of 2, and the outcome stays Complete, unlike after a "!" problem. Bytes stay 0 because details
// are off.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiskLinksTest,
    testing::Values(LinkCase{false,
                             TreeWalker::Outcome::Complete,
                             {"> . 2f 1d", "  dangling", "  to-file", "> a 1f 0d last", "  f",
                              "< a 1f 0b", "< . 2f 0b", "= 2 folders 3 files 0 bytes"}},
                    LinkCase{true,
                             TreeWalker::Outcome::Complete,
                             {"> . 2f 1d", "  dangling", "  to-file", "> a 1f 1d last", "  f",
                              "> a/up 0f 0d last ~File system loop detected", "< a/up 0f 0b",
                              "< a 1f 0b", "< . 2f 0b", "= 3 folders 3 files 0 bytes"}}),
    [](const auto& info) { return std::string(info.param.follow ? "followed" : "not_followed"); });

TEST(DiskTreeSource, HiddenListHidesFilesAndFoldersAndAFifoNeverBlocks)
{
    TempFolder folder;
    // Opening a FIFO to read normally waits until someone opens it to write, so a walk that opened
    // this one like a plain file would hang.
    folder.makeFifo(".hidden");
    folder.makeDir("s");
    // One list names a folder and a file: secret goes with all it holds, so z.txt never shows up,
    // and x.txt goes too. That leaves y.txt and sub.
    folder.makeFile("s/.hidden", "secret\nx.txt\n");
    folder.makeFile("s/x.txt");
    folder.makeFile("s/y.txt");
    folder.makeDir("s/secret");
    folder.makeFile("s/secret/z.txt");
    folder.makeDir("s/sub");
    folder.makeFifo("s/sub/.hidden");
    // The walk runs on its own thread so that a hang becomes a failed check after ten seconds
    // instead of a test that never returns.
    auto walking = std::async(
        std::launch::async, [&] { return eventsOf(walkDisk(folder.nativePath(), everything())); });
    const bool done = walking.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!done) { // let a reader stuck on a FIFO go, so the test can end
        // Opening the write end lets a waiting reader's open return, and closing it gives that
        // reader end of file. With O_NONBLOCK the open fails at once when nobody is reading. This
        // has to come before the ASSERT below, because leaving the test destroys the future, and a
        // future from std::async waits for its thread.
        for (const char* fifo : {".hidden", "s/sub/.hidden"})
            ::close(::open(folder.pathOf(fifo).constData(), O_WRONLY | O_NONBLOCK));
    }
    ASSERT_TRUE(done) << "a FIFO .hidden blocked the walk";
    EXPECT_EQ(walking.get(), (QStringList{"> . 0f 1d", "> s 1f 1d last", "  y.txt",
                                          "> s/sub 0f 0d last", "< s/sub 0f 0b", "< s 1f 0b",
                                          "< . 0f 0b", "= 3 folders 1 files 0 bytes"}));
}

// Handed to RunWithoutRoot as a result of its own, apart from the 0 to 4 that the check returns,
// so the number in a failure tells which step went wrong.
constexpr int CannotDropRoot = 5;

struct DenialCase
{
    const char* label;
    const char* locked; // the folder whose permissions are taken away
    mode_t mode;
    std::optional<TreeWalker::Outcome> outcome;
    QStringList events;
    // For a walk that ran, the one problem recorded; for WalkFailed, the result's message, with %1
    // standing for the root's path.
    QString message;
};

class DiskDenialTest : public testing::TestWithParam<DenialCase>
{
};

TEST_P(DiskDenialTest, IsReportedWithTheSystemsText)
{
    const DenialCase& c = GetParam();
    TempFolder folder;
    ::chmod(folder.nativePath().constData(), 0755); // others may look in, as in a home
    folder.makeDir("locked");
    folder.makeFile("locked/inside");
    folder.makeDir("open");
    folder.makeFile("open/f");
    // When locked has no characters, the temporary folder itself loses its permissions.
    const QByteArray locked = c.locked[0] ? folder.pathOf(c.locked) : folder.nativePath();
    ASSERT_EQ(::chmod(locked.constData(), c.mode), 0);
    // Root passes permission checks whatever the mode, so the walk has to run as an ordinary user.
    // The check answers with a number: 1 for a wrong outcome, 2 for a wrong message about the
    // root, 3 for wrong events, 4 for wrong problems.
    const int outcome = RunWithoutRoot(
        [&] {
            const Walked walked = walkDisk(folder.nativePath(), everything());
            if (walked.result.outcome != c.outcome)
                return 1;
            // An unreadable root fails the walk as a whole, so the message is compared and the
            // events are not.
            if (c.outcome == WalkFailed)
                return walked.result.message == c.message.arg(folder.path()) ? 0 : 2;
            if (eventsOf(walked) != c.events)
                return 3;
            return walked.sink.problems == QStringList{c.message} ? 0 : 4;
        },
        CannotDropRoot);
    ::chmod(locked.constData(), 0755);
    EXPECT_EQ(outcome, 0);
}

// Mode 0311 grants search but no reading, so the names cannot be listed and the result equals that
// of mode 0. In both cases the locked folder is entered, marked with "!", left again and counted,
// its file is not counted, and the walk goes on to "open".
INSTANTIATE_TEST_SUITE_P(
    Cases, DiskDenialTest,
    testing::Values(DenialCase{"no_access",
                               "locked",
                               0,
                               TreeWalker::Outcome::SomeUnreadable,
                               {"> . 0f 2d", "> locked 0f 0d !Permission denied", "< locked 0f 0b",
                                "> open 1f 0d last", "  f", "< open 1f 0b", "< . 0f 0b",
                                "= 3 folders 1 files 0 bytes"},
                               "locked: Permission denied"},
                    DenialCase{"search_only",
                               "locked",
                               0311,
                               TreeWalker::Outcome::SomeUnreadable,
                               {"> . 0f 2d", "> locked 0f 0d !Permission denied", "< locked 0f 0b",
                                "> open 1f 0d last", "  f", "< open 1f 0b", "< . 0f 0b",
                                "= 3 folders 1 files 0 bytes"},
                               "locked: Permission denied"},
                    DenialCase{
                        "root", "", 0, WalkFailed, {}, "Cannot read folder %1: Permission denied"}),
    [](const auto& info) { return std::string(info.param.label); });

struct VanishCase
{
    const char* label;
    bool replaceByFile;
    QString message;
};

class DiskVanishTest : public testing::TestWithParam<VanishCase>
{
};

TEST_P(DiskVanishTest, AFolderGoneMidWalkIsReported)
{
    TempFolder folder;
    folder.makeDir("a");
    folder.makeDir("b");
    folder.makeFile("b/f");
    // By the time progress names "a", the root has been read and "b" is already known as a
    // subfolder, so "b" disappears between being found and being entered. The file inside goes
    // first because rmdir refuses a folder that is not empty. Returning true lets the walk go on.
    const auto removeB = [&](const TreeWalkProgress& progress) {
        if (progress.folder == QStringLiteral("a")) {
            ::unlink(folder.pathOf("b/f").constData());
            ::rmdir(folder.pathOf("b").constData());
            // With a plain file under the old name, the path exists but cannot be opened as a
            // folder, which gives a different system error than a missing path.
            if (GetParam().replaceByFile)
                folder.makeFile("b");
        }
        return true;
    };
    const Walked walked = walkDisk(folder.nativePath(), everything(), removeB);
    EXPECT_EQ(walked.result.outcome, TreeWalker::Outcome::SomeUnreadable);
    // The root still says 2d, since its subfolders were counted before the removal, and "b" still
    // counts among the 3 folders.
    EXPECT_EQ(eventsOf(walked), (QStringList{"> . 0f 2d", "> a 0f 0d", "< a 0f 0b",
                                             "> b 0f 0d last !" + GetParam().message, "< b 0f 0b",
                                             "< . 0f 0b", "= 3 folders 0 files 0 bytes"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskVanishTest,
                         testing::Values(VanishCase{"deleted", false, "No such file or directory"},
                                         VanishCase{"replaced_by_a_file", true, "Not a directory"}),
                         [](const auto& info) { return std::string(info.param.label); });

class DiskHostileNamesTest : public testing::TestWithParam<bool>
{
};

TEST_P(DiskHostileNamesTest, ComeThroughByteForByte)
{
    const bool strip = GetParam();
    TempFolder folder;
    MakeHostileNames(folder);
    TreeWalkOptions options;
    options.stripExtensions = strip;
    const Walked walked = walkDisk(folder.nativePath(), options);
    // Equal counts, together with the search for each name below, show that no name was lost and
    // none was added.
    ASSERT_EQ(walked.sink.files.size(), size_t(HostileNames().size()));
    for (const HostileName& name : HostileNames()) {
        // Looked up by the bytes on disk, because decoding can turn different invalid bytes into
        // the same replacement character.
        const auto found =
            std::find_if(walked.sink.files.begin(), walked.sink.files.end(),
                         [&](const TreeRecorder::File& f) { return f.nameOnDisk == name.onDisk; });
        ASSERT_NE(found, walked.sink.files.end()) << name.label;
        EXPECT_EQ(found->text, strip ? name.stripped : name.listed) << name.label;
        EXPECT_EQ(found->name, QString::fromUtf8(name.onDisk)) << name.label;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskHostileNamesTest, testing::Bool());

TEST(DiskTreeSource, DetailsGiveSizeTimeAndAttributes)
{
    TempFolder folder;
    folder.makeFile("data", QByteArray(1234, 'x'));
    // The nanoseconds are not a whole number of milliseconds: 456789000 ns has to come out as 456
    // ms, cut and not rounded to 457.
    const timespec times[2] = {{1700000000, 456789000}, {1700000000, 456789000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.pathOf("data").constData(), times, 0), 0);
    folder.makeFile("locked", "abc", 0444);
    folder.makeFile(".dot", "12");
    folder.makeFifo("pipe");
    folder.makeSymlink("to-data", "data");
    const timespec linkTimes[2] = {{1600000000, 0}, {1600000000, 0}};
    // AT_SYMLINK_NOFOLLOW sets the time of the link itself. Without it the call would change the
    // time of "data", and the two could not be told apart below.
    ASSERT_EQ(
        ::utimensat(AT_FDCWD, folder.pathOf("to-data").constData(), linkTimes, AT_SYMLINK_NOFOLLOW),
        0);
    TreeWalkOptions options;
    options.details = options.hidden = options.system = true;
    // The sizes add up as .dot 2, data 1234, locked 3, pipe 0 and the link 4, which makes 1243.
    const Walked walked = walkDisk(folder.nativePath(), options);
    // The link counts as on disk: its own 4 bytes (the target's name), not the target's 1234.
    EXPECT_EQ(eventsOf(walked),
              (QStringList{"> . 5f 0d", "  .dot", "  data", "  locked", "  pipe", "  to-data",
                           "< . 5f 1243b", "= 1 folders 5 files 1243 bytes"}));
    const auto& files = walked.sink.files;
    // The checks below go by position, in the order of the events above: .dot, data, locked, pipe,
    // to-data. The size is asserted first so that no index runs past the end.
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[0].attributes, FileAttr::Hidden);
    EXPECT_EQ(files[1].size, 1234);
    EXPECT_EQ(files[1].modifiedMs, 1700000000456);
    EXPECT_EQ(files[1].attributes, 0u);
    EXPECT_EQ(files[2].attributes, FileAttr::ReadOnly);
    EXPECT_EQ(files[3].attributes, FileAttr::System);
    EXPECT_TRUE(files[4].symlink);
    EXPECT_EQ(files[4].size, 4);
    EXPECT_EQ(files[4].modifiedMs, 1600000000000);

    // Followed, a link counts as its target.
    options.followLinks = true;
    const Walked followed = walkDisk(folder.nativePath(), options);
    ASSERT_EQ(followed.sink.files.size(), 5u);
    EXPECT_EQ(followed.sink.files[4].size, 1234);
    EXPECT_EQ(followed.sink.files[4].modifiedMs, 1700000000456);
}

// A chain of folders whose path is far past PATH_MAX, each level with a folder "z" that the walk
// enters only after coming back from the chain below it.
TEST(DiskTreeSource, DeepTreesNeedFewDescriptors)
{
    constexpr int Levels = 150;
    TempFolder folder;
    // 200 bytes a name, within the usual limit of 255 for one name. With the slashes, 150 levels
    // make a path of about 30,000 bytes.
    const QByteArray link = "d" + QByteArray(199, 'x');
    int at = ::open(folder.nativePath().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Everything is made relative to the descriptor of the current level, since the kernel would
    // refuse the full path as too long. The next level is opened before the current one is closed,
    // so the way down is never lost.
    for (int level = 0; level < Levels; ++level) {
        ASSERT_EQ(::mkdirat(at, "z", 0755), 0);
        ::close(::openat(at, "z/f", O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        ASSERT_EQ(::mkdirat(at, link.constData(), 0755), 0);
        const int next = ::openat(at, link.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = next;
    }
    ::close(::openat(at, "bottom", O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    ::close(at);

    TreeWalkHeading heading;
    heading.rootOnDisk = folder.nativePath();
    heading.options = everything();
    DiskTreeSource source;
    TreeRecorder sink;
    int mostOpen = 0;
    // Progress is the only moment to look inside a running walk, so the highest number of open
    // descriptors is sampled there.
    const WalkOutcome result = TreeWalker(source).walk(heading, sink, [&](const TreeWalkProgress&) {
        mostOpen = std::max(mostOpen, source.openDescriptors());
        return true;
    });
    EXPECT_EQ(result.outcome, TreeWalker::Outcome::Complete);
    // Folders: the root, 150 in the chain and 150 named "z". Files: one in each "z", and "bottom".
    EXPECT_EQ(sink.events.last(), QStringLiteral("= 301 folders 151 files 0 bytes"));
    EXPECT_TRUE(sink.problems.isEmpty());
    // Well below the 150 levels, so a walk that kept one descriptor open per level would fail
    // here.
    EXPECT_LE(mostOpen, 64);
    // The source is still alive at this point, so the descriptors were given back by the end of
    // the walk and not by its destructor.
    EXPECT_EQ(source.openDescriptors(), 0);
}

// The folder alone gives the file list's texts in the file list's order.
struct SameCase
{
    QString mask;
    bool hidden;
    bool system;
};

class SameAsFileListTest : public testing::TestWithParam<SameCase>
{
};

TEST_P(SameAsFileListTest, AtDepthZero)
{
    const SameCase& c = GetParam();
    TempFolder folder;
    for (const char* name : {"Beta.TXT", "alpha.txt", "ALPHA.doc", "gamma", ".profile",
                             "listed-hidden", "ro.txt", "Ünïcode.txt", "ß.txt", "é.TXT"})
        folder.makeFile(name);
    folder.makeFile("locked.txt", {}, 0444);
    folder.makeFile(".hidden", "listed-hidden\n");
    folder.makeFifo("pipe.txt");
    folder.makeSocket("sock");
    folder.makeDir("sub.txt");
    folder.makeSymlink("link-to-sub", "sub.txt");
    folder.makeSymlink("dangling.txt", "nowhere");

    DiskDirectorySource directories;
    ListingEngine engine(directories, {});
    engine.setFolder(folder.nativePath());
    engine.setMask(c.mask);
    AttributeFilter fileType{ftNormal};
    // Normal files are in the filter in every case; the two flags only add to them, matching
    // options.hidden and options.system below.
    engine.setFileType(fileType.setFlag(ftHidden, c.hidden).setFlag(ftSystem, c.system));
    ASSERT_TRUE(engine.refresh().ok());
    const QStringList expected = engine.listing().texts();

    TreeWalkOptions options;
    options.mask = c.mask;
    options.hidden = c.hidden;
    options.system = c.system;
    QStringList texts;
    for (const TreeRecorder::File& file : walkDisk(folder.nativePath(), options).sink.files)
        texts << file.text;
    // Two empty lists would be equal too, and the comparison would then prove nothing.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(texts, expected);
}

// Four masks, each with hidden and system off and on, make 16 cases.
INSTANTIATE_TEST_SUITE_P(Cases, SameAsFileListTest, testing::ValuesIn([] {
                             std::vector<SameCase> cases;
                             for (const char* mask : {"*.*", "*", "*.txt;g*", "A*;?ro*"})
                                 for (bool hidden : {false, true})
                                     for (bool system : {false, true})
                                         cases.push_back({mask, hidden, system});
                             return cases;
                         }()));

} // namespace
