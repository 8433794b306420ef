/*
 * Runs TreeWalker over a folder tree held in memory and compares what its sink was told, event by
 * event. FakeTree plays the file system, a TreeRecorder notes the reports as lines of text, and
 * walk() joins them and checks that entering and leaving balance. Two tables cover depth, masks,
 * hidden and system entries, sort orders and exclusions. The single tests cover details, raw
 * names, links, loops, devices, unreadable folders, a failing sink, blank mask elements and
 * cancelling.
 */
#include "listing/file_attributes.h"
#include "listing/folder_tree_source.h"
#include "listing/tree_walker.h"
#include "support/tree_recorder.h"
#include "support/walk_outcome.h"

#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace FileAttr;

// One entry as a reading hands it over. An empty target marks a file, and read() and enter() go by
// the target to find the folder behind an entry.
struct FakeEntry
{
    QByteArray name;
    quint32 attributes = Normal;
    QByteArray target; // for folders and links to them: the folder's key
    bool symlink = false;
    qint64 size = -1;
    qint64 modifiedMs = 0;
};

struct FakeFolder
{
    std::vector<FakeEntry> entries;
    FolderId id;
    QString error; // the folder cannot be read
};

// Folders kept by path; each read hands over its entries in the order they were added.
class FakeTree : public FolderTreeSource
{
public:
    // The root is there from the start, so tests can add to "/r" at once. Its device 1 is what the
    // walk compares other folders with when it keeps to one file system.
    FakeTree() { folders["/r"].id = {1, 1}; }

    // The folder must be "/r" or a key that addFolder returned. The map would quietly create an
    // unknown key, without an id and without an entry in a parent, and the walk would not come to
    // it.
    void addFile(const QByteArray& folder, const QByteArray& name, quint32 attributes = Normal,
                 qint64 size = -1, qint64 modifiedMs = 0)
    {
        folders[folder].entries.push_back({name, attributes, {}, false, size, modifiedMs});
    }
    // A folder below `folder`, on device 1 unless told; returns its key.
    QByteArray addFolder(const QByteArray& folder, const QByteArray& name, quint32 attributes = 0,
                         quint64 device = 1)
    {
        const QByteArray key = folder + '/' + name;
        // The number comes from the count of folders, which grows with each new key, so folders
        // that are each added once get different ids. The root keeps {1, 1}.
        folders[key].id = {device, quint64(folders.size()) + 1};
        // Normal is set only when no other attribute is given: a hidden folder is Directory |
        // Hidden, a plain one Directory | Normal.
        folders[folder].entries.push_back(
            {name, Directory | (attributes ? attributes : Normal), key});
        return key;
    }
    // The entry points at the key of an existing folder instead of making one, so the link and the
    // folder share an id. That is how the walk can tell that it has met the same folder twice.
    void addLink(const QByteArray& folder, const QByteArray& name, const QByteArray& target)
    {
        folders[folder].entries.push_back({name, Directory | Normal, target, true});
    }

    // Starts a new path, so one tree can be walked several times. The root is pushed and counted
    // before the lookup, because a failed entry is also followed by leave(), which pops one key.
    // The counters run on over several walks, which keeps them comparable.
    QString enterRoot(const QByteArray& root, FolderId& id) override
    {
        entered.clear();
        entered.push_back(root);
        ++enters;
        const auto found = folders.find(root);
        if (found == folders.end())
            return QStringLiteral("No such file or directory");
        id = found->second.id;
        return found->second.error;
    }
    // Looks the name up in the folder entered last and pushes exactly one key on each way out: the
    // target's key on success or error, an empty one for an unknown name. Without that, the
    // leave() after a failed entry would drop the parent from the path.
    QString enter(QByteArrayView name, bool viaLink) override
    {
        ++enters;
        const FakeFolder& parent = folders.at(entered.back());
        for (const FakeEntry& entry : parent.entries) {
            if (entry.name != name)
                continue;
            entered.push_back(entry.target);
            // Behaves like an open that refuses to follow links, which fails with this text on
            // Linux. The walk has to say that it comes through a link on purpose.
            if (entry.symlink && !viaLink)
                return QStringLiteral("Too many levels of symbolic links");
            return folders.at(entry.target).error;
        }
        entered.push_back({});
        return QStringLiteral("No such file or directory");
    }
    // Hands over sizes, times and ids whether or not they were asked for, and only notes the
    // asking. The two flags stay set once raised, so a test can tell after the walk whether some
    // reading wanted them. A visitor that returns false ends the reading early, which is not an
    // error.
    QString read(const Needs& needs, const Visitor& visit) override
    {
        statsAsked |= needs.details || needs.readOnly;
        idsAsked |= needs.folderIds;
        const FakeFolder& folder = folders.at(entered.back());
        for (const FakeEntry& entry : folder.entries) {
            // A link carries the id of the folder it leads to, and a file carries an empty id.
            const FolderId id = entry.target.isEmpty() ? FolderId{} : folders.at(entry.target).id;
            if (!visit({entry.name,
                        entry.attributes,
                        entry.symlink,
                        id,
                        entry.size,
                        entry.modifiedMs,
                        {},
                        1}))
                break;
        }
        return {};
    }
    void leave() override
    {
        ++leaves;
        entered.pop_back();
    }

    std::map<QByteArray, FakeFolder> folders;
    // Keys from the root down to the folder being read, which is the last one.
    std::vector<QByteArray> entered;
    int enters = 0;
    int leaves = 0;
    bool statsAsked = false;
    bool idsAsked = false;
};

// A depth of 0 stays in the root, 1 adds its direct subfolders, and -1 sets no limit.
TreeWalkOptions optionsOf(int maxDepth, QString mask = QStringLiteral("*"))
{
    TreeWalkOptions options;
    options.mask = std::move(mask);
    options.maxDepth = maxDepth;
    return options;
}

struct Walked
{
    WalkOutcome result;
    TreeRecorder sink;
};

// Walks "/r" with a fresh recorder. Each call also checks that the source was left as often as it
// was entered, whatever the outcome, so the tests below need not repeat it.
std::unique_ptr<Walked> walk(FakeTree& tree, const TreeWalkOptions& options,
                             const TreeWalker::Progress& progress = {})
{
    TreeWalkHeading heading;
    heading.rootOnDisk = "/r";
    heading.root = QStringLiteral("/r");
    heading.options = options;
    auto walked = std::make_unique<Walked>();
    walked->result = TreeWalker(tree).walk(heading, walked->sink, progress);
    EXPECT_EQ(tree.enters, tree.leaves) << "the source was not left as often as entered";
    // A failed walk may stop with folders still open at the sink, so the depth is compared only
    // for the other outcomes, cancelling included.
    if (walked->result.outcome != WalkFailed) {
        EXPECT_EQ(walked->sink.depth, 0) << "the sink's folders were not all left";
    }
    return walked;
}

// A folder with every kind of entry, two levels below it.
void fillTree(FakeTree& tree)
{
    tree.addFile("/r", "b.txt", Normal, 5);
    // Folders and files are added out of order and mixed, so the order in the expected events has
    // to come from the walk and not from the reading.
    const QByteArray sub = tree.addFolder("/r", "sub");
    tree.addFile("/r", "A.TXT", Normal, 7);
    tree.addFile("/r", ".dot", Hidden);
    tree.addFile("/r", "pipe", System);
    // Shown only when hidden and system entries are both asked for. The cases below turn on one of
    // them at most, so this name appears in none.
    tree.addFile("/r", "both", Hidden | System);
    tree.addFile("/r", "c.doc");
    tree.addFile(tree.addFolder("/r", ".git", Hidden), "config");
    tree.addFile(tree.addFolder("/r", "proc", System), "status");
    tree.addFile(tree.addFolder("/r", "alpha.d"), "a.c.txt", Normal, 11);
    tree.addFile(sub, "z.txt");
    tree.addFile(sub, "y.md");
    tree.addFile(tree.addFolder(sub, "deep"), "d.txt");
}

struct WalkCase
{
    const char* label;
    TreeWalkOptions options;
    // The sink's calls in order. "> sub 2f 1d last" opens a folder with two files and one
    // subfolder that no sibling follows, and "< sub 2f 0b" closes it with the bytes of its own
    // files. Indented lines are files, and "=" gives the totals. A text after "~" notes a loop,
    // one after "!" an error.
    QStringList events;
};

class TreeWalkTable : public testing::TestWithParam<WalkCase>
{
};

TEST_P(TreeWalkTable, ReportsTheTreeInListingOrder)
{
    FakeTree tree;
    fillTree(tree);
    const auto walked = walk(tree, GetParam().options);
    EXPECT_EQ(walked->result.outcome, TreeWalker::Outcome::Complete);
    EXPECT_EQ(walked->sink.events, GetParam().events);
    // No case here asks for details, followed links or a single file system, so names and
    // attributes from the reading must be enough.
    EXPECT_FALSE(tree.statsAsked) << "a walk without details must not need a stat per file";
    EXPECT_FALSE(tree.idsAsked);
}

// One level down, with hidden or system entries shown.
TreeWalkOptions withHiddenSystem(bool hidden, bool system)
{
    TreeWalkOptions options = optionsOf(1);
    options.hidden = hidden;
    options.system = system;
    return options;
}

TreeWalkOptions stripped()
{
    // The mask sees the full name and the extension goes afterwards, so "A.TXT" passes "*.txt" and
    // is listed as "A".
    TreeWalkOptions options = optionsOf(-1, QStringLiteral("*.txt"));
    options.stripExtensions = true;
    return options;
}

// Files come before subfolders, each in name order without regard to case. The subfolder count
// holds only what will be shown: at depth 0 the root says 0d, and at depth 1 "sub" does, although
// "deep" lies below it. The totals include the root, so without a limit 3 + 1 + 2 + 1 files in 4
// folders make 7. Bytes stay 0 because sizes are not asked for, even though b.txt has 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeWalkTable,
    testing::Values(
        WalkCase{"the folder alone",
                 optionsOf(0),
                 {"begin /r", "> . 3f 0d", "  A.TXT", "  b.txt", "  c.doc", "< . 3f 0b",
                  "= 1 folders 3 files 0 bytes"}},
        WalkCase{"one level down",
                 optionsOf(1),
                 {"begin /r", "> . 3f 2d", "  A.TXT", "  b.txt", "  c.doc", "> alpha.d 1f 0d",
                  "  a.c.txt", "< alpha.d 1f 0b", "> sub 2f 0d last", "  y.md", "  z.txt",
                  "< sub 2f 0b", "< . 3f 0b", "= 3 folders 6 files 0 bytes"}},
        WalkCase{"no limit",
                 optionsOf(-1),
                 {"begin /r", "> . 3f 2d", "  A.TXT", "  b.txt", "  c.doc", "> alpha.d 1f 0d",
                  "  a.c.txt", "< alpha.d 1f 0b", "> sub 2f 1d last", "  y.md", "  z.txt",
                  "> sub/deep 1f 0d last", "  d.txt", "< sub/deep 1f 0b", "< sub 2f 0b",
                  "< . 3f 0b", "= 4 folders 7 files 0 bytes"}},
        WalkCase{"mask on files only",
                 optionsOf(-1, QStringLiteral("*.txt")),
                 {"begin /r", "> . 2f 2d", "  A.TXT", "  b.txt", "> alpha.d 1f 0d", "  a.c.txt",
                  "< alpha.d 1f 0b", "> sub 1f 1d last", "  z.txt", "> sub/deep 1f 0d last",
                  "  d.txt", "< sub/deep 1f 0b", "< sub 1f 0b", "< . 2f 0b",
                  "= 4 folders 5 files 0 bytes"}},
        WalkCase{"hidden shown",
                 withHiddenSystem(true, false),
                 {"begin /r", "> . 4f 3d", "  .dot", "  A.TXT", "  b.txt", "  c.doc",
                  "> .git 1f 0d", "  config", "< .git 1f 0b", "> alpha.d 1f 0d", "  a.c.txt",
                  "< alpha.d 1f 0b", "> sub 2f 0d last", "  y.md", "  z.txt", "< sub 2f 0b",
                  "< . 4f 0b", "= 4 folders 8 files 0 bytes"}},
        WalkCase{"system shown",
                 withHiddenSystem(false, true),
                 {"begin /r", "> . 4f 3d", "  A.TXT", "  b.txt", "  c.doc", "  pipe",
                  "> alpha.d 1f 0d", "  a.c.txt", "< alpha.d 1f 0b", "> proc 1f 0d", "  status",
                  "< proc 1f 0b", "> sub 2f 0d last", "  y.md", "  z.txt", "< sub 2f 0b",
                  "< . 4f 0b", "= 4 folders 8 files 0 bytes"}},
        WalkCase{"extensions stripped from files, never from folders",
                 stripped(),
                 {"begin /r", "> . 2f 2d", "  A", "  b", "> alpha.d 1f 0d", "  a.c",
                  "< alpha.d 1f 0b", "> sub 1f 1d last", "  z", "> sub/deep 1f 0d last", "  d",
                  "< sub/deep 1f 0b", "< sub 1f 0b", "< . 2f 0b", "= 4 folders 5 files 0 bytes"}}),
    [](const testing::TestParamInfo<WalkCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a case, so "one
        // level down" becomes "one_level_down".
        std::string name = info.param.label;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// Sizes, dates and extensions that each order tells apart, ties among them.
void fillOrderTree(FakeTree& tree)
{
    // A.TXT and c.doc tie at 7 bytes, so sorting by size has to fall back on names for them. The
    // dates give a different order, newest first: d, b.txt, c.doc, A.TXT.
    tree.addFile("/r", "b.txt", Normal, 5, 300);
    tree.addFile("/r", "A.TXT", Normal, 7, 100);
    tree.addFile("/r", "c.doc", Normal, 7, 200);
    tree.addFile("/r", "d", Normal, 0, 400);
    tree.addFile(tree.addFolder("/r", "sub"), "z.txt");
    tree.addFile(tree.addFolder("/r", "alpha.d"), "a.c.txt");
    tree.addFile(tree.addFolder("/r", "skip.o"), "x");
}

TreeWalkOptions ordered(TreeSort sort, bool reverse = false, QString exclude = {})
{
    // One level is enough, as no folder of the order tree has subfolders.
    TreeWalkOptions options = optionsOf(1);
    options.sort = sort;
    options.reverse = reverse;
    options.exclude = std::move(exclude);
    return options;
}

class TreeOrderTable : public testing::TestWithParam<WalkCase>
{
};

TEST_P(TreeOrderTable, FilesInTheOrderAskedTiesInNameOrder)
{
    FakeTree tree;
    fillOrderTree(tree);
    const auto walked = walk(tree, GetParam().options);
    EXPECT_EQ(walked->result.outcome, TreeWalker::Outcome::Complete);
    EXPECT_EQ(walked->sink.events, GetParam().events);
}

// Size, date and extension order the files only; folders stay in name order. Reversing turns both
// round, ties included, so c.doc comes before A.TXT when the smallest is first. A file without an
// extension sorts before the others. Excluding "*.O;B*" drops b.txt and the folder skip.o with its
// file, which leaves 5 files in 3 folders. Sorting by size does not fill the byte totals, since
// details are off.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeOrderTable,
    testing::Values(WalkCase{"size_largest_first",
                             ordered(TreeSort::Size),
                             {"begin /r", "> . 4f 3d", "  A.TXT", "  c.doc", "  b.txt", "  d",
                              "> alpha.d 1f 0d", "  a.c.txt", "< alpha.d 1f 0b", "> skip.o 1f 0d",
                              "  x", "< skip.o 1f 0b", "> sub 1f 0d last", "  z.txt", "< sub 1f 0b",
                              "< . 4f 0b", "= 4 folders 7 files 0 bytes"}},
                    WalkCase{"date_newest_first",
                             ordered(TreeSort::Date),
                             {"begin /r", "> . 4f 3d", "  d", "  b.txt", "  c.doc", "  A.TXT",
                              "> alpha.d 1f 0d", "  a.c.txt", "< alpha.d 1f 0b", "> skip.o 1f 0d",
                              "  x", "< skip.o 1f 0b", "> sub 1f 0d last", "  z.txt", "< sub 1f 0b",
                              "< . 4f 0b", "= 4 folders 7 files 0 bytes"}},
                    WalkCase{"extension_then_name",
                             ordered(TreeSort::Extension),
                             {"begin /r", "> . 4f 3d", "  d", "  c.doc", "  A.TXT", "  b.txt",
                              "> alpha.d 1f 0d", "  a.c.txt", "< alpha.d 1f 0b", "> skip.o 1f 0d",
                              "  x", "< skip.o 1f 0b", "> sub 1f 0d last", "  z.txt", "< sub 1f 0b",
                              "< . 4f 0b", "= 4 folders 7 files 0 bytes"}},
                    WalkCase{"name_reversed_files_and_folders",
                             ordered(TreeSort::Name, true),
                             {"begin /r", "> . 4f 3d", "  d", "  c.doc", "  b.txt", "  A.TXT",
                              "> sub 1f 0d", "  z.txt", "< sub 1f 0b", "> skip.o 1f 0d", "  x",
                              "< skip.o 1f 0b", "> alpha.d 1f 0d last", "  a.c.txt",
                              "< alpha.d 1f 0b", "< . 4f 0b", "= 4 folders 7 files 0 bytes"}},
                    WalkCase{"size_reversed_smallest_first",
                             ordered(TreeSort::Size, true),
                             {"begin /r", "> . 4f 3d", "  d", "  b.txt", "  c.doc", "  A.TXT",
                              "> sub 1f 0d", "  z.txt", "< sub 1f 0b", "> skip.o 1f 0d", "  x",
                              "< skip.o 1f 0b", "> alpha.d 1f 0d last", "  a.c.txt",
                              "< alpha.d 1f 0b", "< . 4f 0b", "= 4 folders 7 files 0 bytes"}},
                    WalkCase{"excluded_files_and_folders_case_ignored",
                             ordered(TreeSort::Name, false, QStringLiteral("*.O;B*")),
                             {"begin /r", "> . 3f 2d", "  A.TXT", "  c.doc", "  d",
                              "> alpha.d 1f 0d", "  a.c.txt", "< alpha.d 1f 0b", "> sub 1f 0d last",
                              "  z.txt", "< sub 1f 0b", "< . 3f 0b",
                              "= 3 folders 5 files 0 bytes"}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.label); });

// A folder's closing line counts only its own files: the root has 100 + 20 = 120 bytes, and the 3
// bytes below "s" join only the total of 123. A file that is merely Normal is reported with
// attributes 0.
TEST(TreeWalker, DetailsGiveSizesAttributesAndTotals)
{
    FakeTree tree;
    tree.addFile("/r", "a", Normal, 100, 1700000000123);
    tree.addFile("/r", "b", ReadOnly, 20, 5);
    tree.addFile(tree.addFolder("/r", "s"), "c", Normal, 3);
    TreeWalkOptions options = optionsOf(-1);
    options.details = true;
    const auto walked = walk(tree, options);
    EXPECT_EQ(walked->sink.events,
              (QStringList{"begin /r", "> . 2f 1d", "  a", "  b", "> s 1f 0d last", "  c",
                           "< s 1f 3b", "< . 2f 120b", "= 2 folders 3 files 123 bytes"}));
    ASSERT_EQ(walked->sink.files.size(), 3u);
    EXPECT_EQ(walked->sink.files[0].modifiedMs, 1700000000123);
    EXPECT_EQ(walked->sink.files[0].attributes, 0u);
    EXPECT_EQ(walked->sink.files[1].attributes, ReadOnly);
    EXPECT_TRUE(tree.statsAsked);
}

// The source hands over 100 bytes and ReadOnly even unasked, so the -1 and the 0 show that they
// are dropped on the way to the sink.
TEST(TreeWalker, WithoutDetailsFilesCarryNoSizeOrAttributes)
{
    FakeTree tree;
    tree.addFile("/r", "a", ReadOnly, 100, 9);
    const auto walked = walk(tree, optionsOf(0));
    ASSERT_EQ(walked->sink.files.size(), 1u);
    EXPECT_EQ(walked->sink.files[0].size, -1);
    EXPECT_EQ(walked->sink.files[0].attributes, 0u);
}

// A file reaches the sink in three forms. The name on disk keeps its raw bytes, the name has
// U+FFFD for bytes that are not UTF-8 but keeps the newline, and the text for display replaces the
// newline too and loses its extension. The bad name was added second but sorts first.
TEST(TreeWalker, NamesKeepTheirBytesAndControlCharacters)
{
    FakeTree tree;
    tree.addFile("/r", "new\nline.txt");
    tree.addFile("/r", "bad\xff.txt");
    TreeWalkOptions options = optionsOf(0);
    options.stripExtensions = true;
    const auto walked = walk(tree, options);
    ASSERT_EQ(walked->sink.files.size(), 2u);
    const TreeRecorder::File& bad = walked->sink.files[0];
    EXPECT_EQ(bad.text, QString::fromUtf8("bad\uFFFD"));
    EXPECT_EQ(bad.name, QString::fromUtf8("bad\uFFFD.txt"));
    EXPECT_EQ(bad.nameOnDisk, QByteArray("bad\xff.txt"));
    const TreeRecorder::File& line = walked->sink.files[1];
    EXPECT_EQ(line.text, QString::fromUtf8("new\uFFFDline"));
    EXPECT_EQ(line.name, QStringLiteral("new\nline.txt"));
}

// A link that is not followed is left out altogether: the root counts one subfolder, not two. No
// ids are needed, as a walk without links cannot come back to a folder.
TEST(TreeWalker, LinksToFoldersAreEnteredOnlyWhenFollowed)
{
    FakeTree tree;
    const QByteArray target = tree.addFolder("/r", "real");
    tree.addFile(target, "f");
    tree.addLink("/r", "link", target);
    const auto plain = walk(tree, optionsOf(-1));
    EXPECT_EQ(plain->sink.events,
              (QStringList{"begin /r", "> . 0f 1d", "> real 1f 0d last", "  f", "< real 1f 0b",
                           "< . 0f 0b", "= 2 folders 1 files 0 bytes"}));
    EXPECT_FALSE(tree.idsAsked);
}

// The root opens with 1d, so "b-also-a" is dropped before the subfolders are counted. Links to a
// folder that is still open, "self" and "up", are listed with a note but not read. They count as
// folders, which makes four with the root and "a".
TEST(TreeWalker, FollowedLinksEnterEachFolderOnceAndEndLoops)
{
    FakeTree tree;
    const QByteArray a = tree.addFolder("/r", "a");
    tree.addFile(a, "f");
    tree.addLink(a, "up", "/r");       // a loop back to the root
    tree.addLink("/r", "b-also-a", a); // the same folder as "a", met first
    tree.addLink(a, "self", a);        // a loop onto itself
    TreeWalkOptions options = optionsOf(-1);
    options.followLinks = true;
    const auto walked = walk(tree, options);
    // A loop is shown where it was met; it is no folder that could not be read.
    EXPECT_EQ(walked->result.outcome, TreeWalker::Outcome::Complete);
    EXPECT_EQ(walked->sink.events,
              (QStringList{"begin /r", "> . 0f 1d", "> a 1f 2d last", "  f",
                           "> a/self 0f 0d ~File system loop detected", "< a/self 0f 0b",
                           "> a/up 0f 0d last ~File system loop detected", "< a/up 0f 0b",
                           "< a 1f 0b", "< . 0f 0b", "= 4 folders 1 files 0 bytes"}));
    EXPECT_EQ(walked->sink.problems, QStringList());
    EXPECT_TRUE(tree.idsAsked);
}

// "mounted" lies on device 2 and the root on device 1, so the folder is neither shown nor counted,
// and its file is not reached.
TEST(TreeWalker, OneFileSystemStaysOnTheRootsDevice)
{
    FakeTree tree;
    tree.addFile(tree.addFolder("/r", "mounted", 0, 2), "far");
    tree.addFile(tree.addFolder("/r", "near"), "close");
    TreeWalkOptions options = optionsOf(-1);
    options.oneFileSystem = true;
    EXPECT_EQ(walk(tree, options)->sink.events,
              (QStringList{"begin /r", "> . 0f 1d", "> near 1f 0d last", "  close", "< near 1f 0b",
                           "< . 0f 0b", "= 2 folders 1 files 0 bytes"}));
    // Without the limit the folder adds its opening line, its file and its closing line to the
    // seven events above.
    options.oneFileSystem = false;
    EXPECT_EQ(walk(tree, options)->sink.events.size(), 10);
}

// The unreadable folder is still opened, closed and counted, with its error on the opening line,
// and its sibling is walked as usual. Only the outcome and the list of problems set this walk
// apart from a complete one.
TEST(TreeWalker, UnreadableFolderIsReportedAndTheWalkGoesOn)
{
    FakeTree tree;
    tree.folders[tree.addFolder("/r", "a")].error = QStringLiteral("Permission denied");
    tree.addFile(tree.addFolder("/r", "b"), "f");
    const auto walked = walk(tree, optionsOf(-1));
    EXPECT_EQ(walked->result.outcome, TreeWalker::Outcome::SomeUnreadable);
    EXPECT_EQ(walked->sink.events,
              (QStringList{"begin /r", "> . 0f 2d", "> a 0f 0d !Permission denied", "< a 0f 0b",
                           "> b 1f 0d last", "  f", "< b 1f 0b", "< . 0f 0b",
                           "= 3 folders 1 files 0 bytes"}));
    EXPECT_EQ(walked->sink.problems, QStringList{"a: Permission denied"});
}

// Without the root there is nothing to list, so the walk fails instead of ending as
// SomeUnreadable, and not even the opening event is sent.
TEST(TreeWalker, UnreadableRootFailsBeforeTheSinkHearsOfIt)
{
    FakeTree tree;
    tree.folders["/r"].error = QStringLiteral("Permission denied");
    const auto walked = walk(tree, optionsOf(-1));
    EXPECT_EQ(walked->result.outcome, WalkFailed);
    EXPECT_EQ(walked->result.message, QStringLiteral("Cannot read folder /r: Permission denied"));
    EXPECT_TRUE(walked->sink.events.isEmpty());
}

// A sink that cannot write any more once it has seen `room` folders, as a full disk.
class FillingSink : public TreeRecorder
{
public:
    explicit FillingSink(int room) : m_room(room) {}
    void enterFolder(const TreeFolder& folder) override
    {
        TreeRecorder::enterFolder(folder);
        --m_room;
    }
    // With a room of 2, one is left after the root and the status is still good; after "a" none is
    // left and it fails.
    Result<void> status() const override
    {
        if (m_room > 0)
            return {};
        return Failure{QStringLiteral("No space left on device")};
    }

private:
    int m_room;
};

TEST(TreeWalker, SinkThatFailsStopsTheWalkAtTheNextFolder)
{
    FakeTree tree;
    for (const char* name : {"a", "b", "c"})
        tree.addFile(tree.addFolder("/r", name), "f.txt");
    // Built by hand because walk() brings its own recorder, and this test needs the filling one.
    TreeWalkHeading heading;
    heading.rootOnDisk = "/r";
    heading.options = optionsOf(-1);
    FillingSink sink(2);
    const WalkOutcome walked = TreeWalker(tree).walk(heading, sink);
    EXPECT_EQ(walked.outcome, WalkFailed);
    EXPECT_EQ(walked.message, QStringLiteral("No space left on device"));
    // The root and "a" were handed over; "b" and "c" never were, and nothing finished.
    EXPECT_EQ(sink.events.filter(QRegularExpression(QStringLiteral("^> "))).size(), 2);
    EXPECT_FALSE(sink.events.last().startsWith('='));
    // The sink is abandoned with folders open, but the source must still be left once for each
    // entry.
    EXPECT_EQ(tree.enters, tree.leaves);
}

struct BlankCase
{
    const char* label;
    QByteArray folder; // where the file that reaches the blank element lies
};

class BlankMaskTest : public testing::TestWithParam<BlankCase>
{
};

TEST_P(BlankMaskTest, FailsWithTheWindowsMessage)
{
    FakeTree tree;
    tree.addFile("/r", "a.txt");
    tree.addFile(tree.addFolder("/r", "sub"), "b.txt");
    tree.addFile(GetParam().folder, "c.doc");
    const auto walked = walk(tree, optionsOf(-1, QStringLiteral("*.txt;;")));
    EXPECT_EQ(walked->result.outcome, WalkFailed);
    EXPECT_EQ(walked->result.message, QStringLiteral("Search string cannot be blank"));
    EXPECT_FALSE(walked->sink.events.contains(QStringLiteral("  c.doc")));
    const QStringList& events = walked->sink.events;
    EXPECT_TRUE(events.isEmpty() || !events.last().startsWith('=')) << "a failed walk finished";
}

INSTANTIATE_TEST_SUITE_P(Cases, BlankMaskTest,
                         testing::Values(BlankCase{"root", "/r"}, BlankCase{"below", "/r/sub"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The same mask does no harm here, as the only file already matches "*.txt".
TEST(TreeWalker, BlankMaskElementNotReachedListsAsUsual)
{
    FakeTree tree;
    tree.addFile("/r", "a.txt");
    EXPECT_EQ(walk(tree, optionsOf(-1, QStringLiteral("*.txt;;")))->result.outcome,
              TreeWalker::Outcome::Complete);
}

// Progress is reported before a folder below the root is entered, with the folders and files
// handed over so far: the root makes 1, and the root, "a" and "f" make 3. Returning false ends the
// whole walk, so "b" is not visited either. Unlike a failure, cancelling closes the open folders
// and still sends the totals. The line for "a" keeps its 1d, although "deeper" does not follow.
TEST(TreeWalker, ProgressBetweenFoldersCanCancel)
{
    FakeTree tree;
    const QByteArray a = tree.addFolder("/r", "a");
    tree.addFile(a, "f");
    tree.addFile(tree.addFolder(a, "deeper"), "g");
    tree.addFolder("/r", "b");
    std::vector<std::pair<qint64, QString>> reports;
    const auto walked = walk(tree, optionsOf(-1), [&](const TreeWalkProgress& progress) {
        reports.emplace_back(progress.entries, progress.folder);
        return progress.folder != QStringLiteral("a/deeper");
    });
    EXPECT_EQ(walked->result.outcome, TreeWalker::Outcome::Cancelled);
    EXPECT_EQ(reports, (std::vector<std::pair<qint64, QString>>{{1, "a"}, {3, "a/deeper"}}));
    EXPECT_EQ(walked->sink.events,
              (QStringList{"begin /r", "> . 0f 2d", "> a 1f 1d", "  f", "< a 1f 0b", "< . 0f 0b",
                           "= 2 folders 1 files 0 bytes cancelled"}));
}

} // namespace
