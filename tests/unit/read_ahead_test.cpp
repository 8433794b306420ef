// The walk with folders read ahead on other threads writes what the walk on one thread writes,
// byte for byte in every format, whatever the tree.
#include "listing/tree_walker.h"
#include "output/tree_format.h"
#include "platform/disk_tree_source.h"
#include "support/memory_listing_output.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"
#include "support/tree_recorder.h"
#include "support/walk_outcome.h"
#include "support/without_root.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Each walk's outputs are collected in this order, so equal positions in two listings hold the
// same format.
constexpr TreeFormat Formats[] = {TreeFormat::Plain, TreeFormat::Tree, TreeFormat::Csv,
                                  TreeFormat::Html, TreeFormat::Json};

// Hands each call to all its sinks.
class TeeSink : public TreeListingSink
{
public:
    // Not owned: whoever fills the list keeps the sinks alive for the whole walk. They are called
    // in list order.
    std::vector<TreeListingSink*> sinks;

    void begin(const TreeWalkHeading& heading) override
    {
        for (TreeListingSink* sink : sinks)
            sink->begin(heading);
    }
    void enterFolder(const TreeFolder& folder) override
    {
        for (TreeListingSink* sink : sinks)
            sink->enterFolder(folder);
    }
    void file(const TreeFile& file) override
    {
        for (TreeListingSink* sink : sinks)
            sink->file(file);
    }
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override
    {
        for (TreeListingSink* sink : sinks)
            sink->leaveFolder(folder, totals);
    }
    void finish(const TreeTotals& totals) override
    {
        for (TreeListingSink* sink : sinks)
            sink->finish(totals);
    }
};

// Everything a walk told: its outcome, each call, and the bytes of each format.
struct Listing
{
    // The events and problems make a difference readable in a failure message, while the format
    // bytes catch what the recorder does not tell apart.
    WalkOutcome outcome;
    QStringList events;
    QStringList problems;
    std::vector<QByteArray> formats;
    // Compares all members, so one differing byte in any format makes two listings unequal.
    friend bool operator==(const Listing&, const Listing&) = default;
};

// Runs one complete walk and returns everything it produced. The recorder and all the format
// writers listen to the same walk through the tee, so their results can't differ because the disk
// changed between two passes.
Listing walk(const QByteArray& root, const TreeWalkOptions& options, int readers,
             const TreeWalker::Progress& progress)
{
    TreeWalkHeading heading;
    heading.rootOnDisk = root;
    heading.root = QString::fromUtf8(root);
    heading.options = options;
    // A fixed time, since a format that writes it would otherwise differ from one walk to the
    // next.
    heading.generated = QDateTime(QDate(2026, 12, 15), QTime(12, 40));
    // Sized before the writers are made, because each writer is handed one of these elements and a
    // growing vector would move them. Declared before the writers, the outputs are also destroyed
    // after them.
    std::vector<MemoryListingOutput> outputs(std::size(Formats));
    std::vector<std::unique_ptr<TreeListingSink>> writers;
    TreeRecorder recorder;
    TeeSink tee;
    tee.sinks.push_back(&recorder);
    for (size_t i = 0; i < outputs.size(); ++i) {
        writers.push_back(MakeTreeWriter(Formats[i], TextEncoding::Utf8, "UTF-8", outputs[i]));
        tee.sinks.push_back(writers.back().get());
    }
    DiskTreeSource source;
    TreeWalker walker(source);
    walker.setReaders(readers);
    // The order matters: a braced list is evaluated from left to right, so the walk has finished
    // before the recorder's lists are read. With parentheses that order would not be guaranteed.
    Listing listing{walker.walk(heading, tee, progress), recorder.events, recorder.problems, {}};
    for (const MemoryListingOutput& output : outputs)
        listing.formats.push_back(output.bytes);
    return listing;
}

void makeFiles(TempFolder& folder, const QByteArray& in, int count)
{
    // Multiplying by 7 shuffles the creation order: a count of 4 gives f0, f3, f2, f1. Names stay
    // distinct as long as the count is no multiple of 7, and a count of 0 never reaches the
    // modulo. Every third file has no extension, and sizes grow in steps of 13 bytes from an empty
    // file.
    for (int i = 0; i < count; ++i)
        folder.makeFile(in + "/f" + QByteArray::number(i * 7 % count) + (i % 3 ? ".txt" : ""),
                        QByteArray(i * 13, 'x'));
}

void wide(TempFolder& folder)
{
    folder.makeDir("t");
    // Odd numbers give "Ab" names and even ones a non-ASCII letter, with 0 to 4 files each. The
    // link and change cases name some of the odd folders, so renumbering here breaks them.
    for (int i = 0; i < 150; ++i) {
        const QByteArray name = "t/" + QByteArray(i % 2 ? "Ab" : "ä") + QByteArray::number(i);
        folder.makeDir(name);
        makeFiles(folder, name, i % 5);
        folder.makeDir(name + "/.in");
        makeFiles(folder, name + "/.in", 2);
    }
}

// Deeper than paths are read ahead, with side folders all the way down.
void deep(TempFolder& folder)
{
    QByteArray path = "t";
    folder.makeDir(path);
    for (int i = 0; i < 300; ++i) {
        path += "/level";
        folder.makeDir(path);
        folder.makeDir(path + "/side");
        makeFiles(folder, path + "/side", 2);
    }
}

// Opens the temporary folder itself to other users first, so that the walk can still reach t after
// giving up root.
void denied(TempFolder& folder)
{
    ::chmod(folder.nativePath().constData(), 0755);
    folder.makeDir("t");
    // The folders are filled before their permissions are taken away, since filling needs those
    // permissions. Mode 0 allows nothing. 0311 lets known names be reached but not listed. 0755
    // without 0111 is 0644, which lets names be listed but not reached. The open folder is there
    // for comparison.
    for (const QByteArray name : {"t/locked", "t/search-only", "t/unsearchable", "t/open"}) {
        folder.makeDir(name);
        folder.makeDir(name + "/sub");
        makeFiles(folder, name, 3);
        makeFiles(folder, name + "/sub", 2);
    }
    ::chmod(folder.pathOf("t").constData(), 0755);
    ::chmod(folder.pathOf("t/locked").constData(), 0);
    ::chmod(folder.pathOf("t/search-only").constData(), 0311);
    ::chmod(folder.pathOf("t/unsearchable").constData(), 0755 & ~0111);
}

void links(TempFolder& folder)
{
    wide(folder);
    // Points back to t, so a walk that follows links meets a folder it is already inside.
    folder.makeSymlink("t/Ab1/up", "..");
    // A second way to a sibling folder that the walk also reaches directly.
    folder.makeSymlink("t/Ab3/again", "../Ab5");
    // Leads out of the listed tree. The target is created just below, as a symbolic link can exist
    // before what it points to.
    folder.makeSymlink("t/Ab7/away", "../../outside");
    folder.makeDir("outside");
    folder.makeDir("outside/in");
    makeFiles(folder, "outside/in", 3);
    folder.makeSymlink("t/dangling", "nowhere");
    ::link(folder.pathOf("t/Ab1/f0").constData(), folder.pathOf("t/Ab3/hard").constData());
}

// Folders that go, turn into files or change as the walk reaches the first subfolder, after
// a pause in which readers read ahead the folders that follow it.
void changing(TempFolder& folder)
{
    wide(folder);
    // Beside t and not in it, so folders moved here vanish from the listing but keep their content
    // for the way back.
    folder.makeDir("parked");
}

// Made anew at each walk, with the same date each time.
void makeDatedFile(TempFolder& folder, const QByteArray& name)
{
    folder.makeFile(name);
    const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ::utimensat(AT_FDCWD, folder.pathOf(name).constData(), times, 0);
}

// Covers four kinds of change: Ab13 disappears, Ab101 becomes a file of the same name, Ab11 loses
// its subfolder and Ab15 gains a file.
void change(TempFolder& folder)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::rename(folder.pathOf("t/Ab13").constData(), folder.pathOf("parked/Ab13").constData());
    std::rename(folder.pathOf("t/Ab101").constData(), folder.pathOf("parked/Ab101").constData());
    makeDatedFile(folder, "t/Ab101");
    std::rename(folder.pathOf("t/Ab11/.in").constData(), folder.pathOf("parked/in").constData());
    makeDatedFile(folder, "t/Ab15/new");
}

// Undoes each step of the change, so the next walk starts from the same tree and meets the same
// changes.
void changeBack(TempFolder& folder)
{
    std::rename(folder.pathOf("parked/Ab13").constData(), folder.pathOf("t/Ab13").constData());
    ::unlink(folder.pathOf("t/Ab101").constData());
    // The file of that name has to be unlinked first, because a folder can't be renamed onto a
    // file.
    std::rename(folder.pathOf("parked/Ab101").constData(), folder.pathOf("t/Ab101").constData());
    std::rename(folder.pathOf("parked/in").constData(), folder.pathOf("t/Ab11/.in").constData());
    ::unlink(folder.pathOf("t/Ab15/new").constData());
}

TreeWalkOptions optionsOf(bool details, bool followLinks = false, int maxDepth = -1)
{
    TreeWalkOptions options;
    options.maxDepth = maxDepth;
    options.details = details;
    // The trees hold ".in" folders, which are meant to be part of the listings.
    options.hidden = true;
    options.followLinks = followLinks;
    return options;
}

struct AheadCase
{
    const char* label;
    void (*make)(TempFolder& folder);
    TreeWalkOptions options;
    bool withoutRoot = false; // for permissions to deny anything
    // At the first folder below the root, and after the walk.
    void (*atFirst)(TempFolder& folder) = nullptr;
    // Has to undo whatever atFirst did, as one case walks the same tree four times.
    void (*atEnd)(TempFolder& folder) = nullptr;
};

void PrintTo(const AheadCase& c, std::ostream* out)
{
    *out << c.label;
}

class ReadAheadTest : public testing::TestWithParam<AheadCase>
{
};

TEST_P(ReadAheadTest, ListsWhatTheWalkOnOneThreadLists)
{
    const AheadCase& c = GetParam();
    TempFolder folder;
    c.make(folder);
    const auto listed = [&](int readers) {
        // Set anew for each walk, so the change happens once in every walk and not just in the
        // first.
        bool first = true;
        const Listing listing =
            walk(folder.pathOf("t"), c.options, readers, [&](const TreeWalkProgress&) {
                // The exchange yields true on the first call only. It stands before the null
                // check, so the flag is cleared in cases without a hook as well.
                if (std::exchange(first, false) && c.atFirst)
                    c.atFirst(folder);
                return true;
            });
        if (c.atEnd)
            c.atEnd(folder);
        return listing;
    };
    // The verdict is returned as a number, 0 for equal, because the comparison may run through
    // RunWithoutRoot, whose result is checked below.
    const auto compare = [&] {
        // No readers: the plain walk on one thread, which the other three are measured against.
        const Listing alone = listed(0);
        int differing = 0;
        for (const int readers : {1, 3, 16}) {
            const Listing ahead = listed(readers);
            EXPECT_EQ(ahead.events, alone.events) << readers << " readers";
            EXPECT_EQ(ahead.problems, alone.problems) << readers << " readers";
            EXPECT_EQ(ahead.outcome.outcome, alone.outcome.outcome) << readers << " readers";
            // The one place where the bytes of the formats are compared. A difference there alone
            // shows up as a non-zero result without a message of its own.
            differing += ahead != alone;
        }
        // The walk is no empty one: the case's tree is in it.
        return alone.events.size() > 10 && differing == 0 ? 0 : 1;
    };
    // Afterwards the three restricted folders get their permissions back, so that the tree can be
    // deleted. In other cases those paths don't exist and the calls simply fail.
    EXPECT_EQ(c.withoutRoot ? RunWithoutRoot(compare) : compare(), 0);
    ::chmod(folder.pathOf("t/locked").constData(), 0755);
    ::chmod(folder.pathOf("t/search-only").constData(), 0755);
    ::chmod(folder.pathOf("t/unsearchable").constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ReadAheadTest,
    testing::Values(AheadCase{"wide", wide, optionsOf(false)},
                    AheadCase{"wide_details", wide, optionsOf(true)},
                    AheadCase{"wide_two_levels", wide, optionsOf(true, false, 2)},
                    AheadCase{"deep", deep, optionsOf(true)},
                    AheadCase{"denied", denied, optionsOf(true), true},
                    AheadCase{"links_followed", links, optionsOf(true, true)},
                    AheadCase{"links_not_followed", links, optionsOf(true, false)},
                    AheadCase{"changing", changing, optionsOf(true), false, change, changeBack}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
