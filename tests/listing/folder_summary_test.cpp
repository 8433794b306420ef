// The folders view's order: depth-first, siblings by weight when asked, at any depth.
#include "listing/folder_summary.h"

#include <gtest/gtest.h>

namespace {

// Feeds the collector a folder with the given bytes of its own and with its subfolders.
struct Feeder
{
    // Takes its calls in walk order: begin, then nested enter and leave pairs, then finish, and
    // only after that ordered.
    FolderSummaryCollector collector;
    int depth = 0;

    void enter(const QString& path)
    {
        TreeFolder folder;
        folder.path = path;
        folder.depth = depth++;
        collector.enterFolder(folder);
    }
    // The folder passed on is blank, so the collector has to give the totals to the folder entered
    // last and not yet left. Nothing is added up here: the caller includes the subfolders, as with
    // b, whose 31 is 1 from b/x and 30 from b/y.
    void leave(qint64 allBytes)
    {
        FolderTotals totals;
        totals.allBytes += allBytes;
        --depth;
        collector.leaveFolder(TreeFolder(), totals);
    }
};

QStringList paths(const std::vector<const FolderSummary*>& folders)
{
    QStringList out;
    for (const FolderSummary* folder : folders)
        out << folder->path;
    return out;
}

struct OrderCase
{
    const char* label;
    TreeSort sort;
    bool reverse;
    QStringList expected;
};

class FolderSummaryOrder : public testing::TestWithParam<OrderCase>
{
};

TEST_P(FolderSummaryOrder, SubfoldersFollowTheirFolderInTheOrderAsked)
{
    Feeder feed;
    TreeWalkHeading heading;
    heading.options.sort = GetParam().sort;
    heading.options.reverse = GetParam().reverse;
    feed.collector.begin(heading);
    feed.enter("");
    feed.enter("a");
    feed.leave(10);
    feed.enter("b");
    feed.enter("b/x");
    feed.leave(1);
    feed.enter("b/y");
    feed.leave(30);
    feed.leave(31);
    feed.enter("c");
    feed.leave(10);
    feed.leave(51);
    feed.collector.finish(TreeTotals());
    EXPECT_EQ(paths(feed.collector.ordered()), GetParam().expected);
}

// By size, b with 31 goes before a and c, which tie at 10 and keep their walk order even when the
// order is reversed. Subfolders move with their folder, so b/x and b/y stay right after b.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderSummaryOrder,
    testing::Values(
        OrderCase{"walk_order", TreeSort::Name, false, {"", "a", "b", "b/x", "b/y", "c"}},
        OrderCase{"heaviest_first_ties_in_walk_order",
                  TreeSort::Size,
                  false,
                  {"", "b", "b/y", "b/x", "a", "c"}},
        OrderCase{"lightest_first", TreeSort::Size, true, {"", "a", "c", "b", "b/x", "b/y"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Each folder is the only child of the one before, so ordering that recursed once per level would
// need 200000 nested calls.
TEST(FolderSummary, TreeDeeperThanTheStackIsOrdered)
{
    constexpr int Levels = 200000;
    Feeder feed;
    TreeWalkHeading heading;
    heading.options.sort = TreeSort::Size;
    feed.collector.begin(heading);
    for (int i = 0; i < Levels; ++i)
        feed.enter(QString::number(i));
    for (int i = 0; i < Levels; ++i)
        feed.leave(i);
    const std::vector<const FolderSummary*> folders = feed.collector.ordered();
    // Stops the test on a wrong count, because back() on an empty vector is undefined.
    ASSERT_EQ(folders.size(), size_t(Levels));
    EXPECT_EQ(folders.back()->path, QString::number(Levels - 1));
    EXPECT_EQ(folders.back()->depth, Levels - 1);
}

} // namespace
