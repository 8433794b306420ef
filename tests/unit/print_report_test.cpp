/*
 * Checks the printed report in two stages. Scripted trees are played into PrintReport, whose rows
 * are compared by kind, text, size and date. Rows made by hand then go through ReportLayout, whose
 * pages are compared by position. The first stage needs no page measurements, and the second uses
 * a frame with a made-up fixed character width, so neither depends on a real font.
 */
#include "output/print_report.h"
#include "output/report_layout.h"
#include "support/tree_script.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Kind = ReportRow::Kind;

// The root's own files weigh 10 + 1200 = 1210 bytes, sub adds 5, and locked has a problem in place
// of content. That gives three folders and three files in the totals.
ScriptFolder Sample()
{
    ScriptFolder root;
    root.files = {{"a.txt", {}, 10, 0}, {"b.txt", {}, 1200, 0}};
    ScriptFolder sub;
    sub.name = "sub";
    sub.files = {{"c.txt", {}, 5, 0}};
    ScriptFolder locked;
    locked.name = "locked";
    locked.problem = "Permission denied";
    root.subfolders = {sub, locked};
    return root;
}

// Leaves out size and date, so tests that care about those columns look at the rows themselves.
std::vector<std::pair<Kind, QString>> KindsAndTexts(const std::vector<ReportRow>& rows)
{
    std::vector<std::pair<Kind, QString>> result;
    for (const ReportRow& row : rows)
        result.emplace_back(row.kind, row.text);
    return result;
}

TEST(PrintReportTest, OneFolderListsItsFilesOnly)
{
    TreeWalkOptions options;
    options.details = true;
    PrintReport report;
    ScriptFolder root = Sample();
    root.subfolders.clear(); // a walk of depth 0 enters none
    PlayTree(root, ScriptHeading(options), report);
    // Exactly the two files: a listing of a single folder has no heading, summary or total row.
    ASSERT_EQ(report.rows().size(), 2u);
    EXPECT_EQ(report.rows()[0].text, "a.txt");
    // 1200 / 1024 is 1.17, shown with one decimal.
    EXPECT_EQ(report.rows()[1].size, QStringLiteral("1.2 KiB"));
    EXPECT_FALSE(report.rows()[1].date.isEmpty());

    options.exactBytes = true;
    PrintReport exact;
    PlayTree(root, ScriptHeading(options), exact);
    // Formatted by the same locale rules as the report, so the digit grouping matches wherever the
    // test runs.
    EXPECT_EQ(exact.rows()[1].size, QLocale().toString(1200));
}

TEST(PrintReportTest, SubfoldersGetHeadingsCountsAndTotals)
{
    TreeWalkOptions options;
    // -1 sets no limit on the depth.
    options.maxDepth = -1;
    PrintReport report;
    PlayTree(Sample(), ScriptHeading(options), report);
    // Each folder's own count under its own files, labelled; the count with subfolders at the
    // heading; the grand total alone at the end.
    const std::vector<std::pair<Kind, QString>> expected{
        {Kind::Heading, "/data/root (with subfolders: 3 files)"},
        {Kind::Entry, "a.txt"},
        {Kind::Entry, "b.txt"},
        {Kind::Summary, "/data/root: 2 files"},
        {Kind::Heading, "sub"},
        {Kind::Entry, "c.txt"},
        {Kind::Summary, "sub: 1 file"},
        {Kind::Heading, "locked"},
        {Kind::Summary, "[Permission denied]"},
        {Kind::Summary, "Total: 3 folders, 3 files"}};
    EXPECT_EQ(KindsAndTexts(report.rows()), expected);
    EXPECT_TRUE(report.rows()[1].size.isEmpty());

    options.details = true;
    PrintReport detailed;
    PlayTree(Sample(), ScriptHeading(options), detailed);
    // Only the root's own files are summed here: 1210 bytes is 1.18 KiB, and the 5 bytes in sub
    // are left out.
    EXPECT_EQ(detailed.rows()[3].text,
              "/data/root: 2 files, 1.2 KiB (" + QLocale().toString(1210) + " bytes)");
}

// Siblings whose order by weight is not their order by name, one of them with a subfolder.
ScriptFolder Weighted()
{
    ScriptFolder root;
    root.files = {{"r", {}, 2, 0}};
    // b weighs 30 + 400 = 430 with its subfolder, a weighs 20 and locked 0. With the root's own 2
    // bytes the tree comes to 452.
    ScriptFolder b{"b", {{"b1", {}, 30, 0}}, {{"c", {{"c1", {}, 400, 0}}, {}, {}}}, {}};
    root.subfolders = {
        {"a", {{"a1", {}, 20, 0}}, {}, {}}, b, {"locked", {}, {}, "Permission denied"}};
    return root;
}

struct FoldersOrderCase
{
    const char* label;
    TreeSort sort;
    bool reverse;
    // Paths from the root, which is itself the empty string. They serve as keys into the test's
    // table of rows.
    std::vector<QString> order;
};

// GoogleTest finds this overload by argument type and prints the label in messages instead of the
// raw bytes of the struct.
void PrintTo(const FoldersOrderCase& c, std::ostream* os)
{
    *os << c.label;
}

class PrintReportFoldersOnly : public testing::TestWithParam<FoldersOrderCase>
{
};

// The folders view in print takes the order of every other format: each folder's rows move as
// one, after its parent, siblings heaviest first by size.
TEST_P(PrintReportFoldersOnly, FollowsTheFoldersViewsOrder)
{
    // The rows of each folder are the same in every case and only the order of the groups differs,
    // so they are written once here. A path missing from the map makes at() throw, so a mistyped
    // case cannot pass unnoticed.
    const std::map<QString, std::vector<std::pair<Kind, QString>>> rowsOf{
        {"",
         {{Kind::Heading, "/data/root (with subfolders: 4 files, 452 bytes)"},
          {Kind::Summary, "/data/root: 1 file, 2 bytes"}}},
        {"a", {{Kind::Heading, "a"}, {Kind::Summary, "a: 1 file, 20 bytes"}}},
        {"b",
         {{Kind::Heading, "b (with subfolders: 2 files, 430 bytes)"},
          {Kind::Summary, "b: 1 file, 30 bytes"}}},
        {"b/c", {{Kind::Heading, "b/c"}, {Kind::Summary, "b/c: 1 file, 400 bytes"}}},
        {"locked", {{Kind::Heading, "locked"}, {Kind::Summary, "[Permission denied]"}}}};
    std::vector<std::pair<Kind, QString>> expected;
    for (const QString& path : GetParam().order)
        expected.insert(expected.end(), rowsOf.at(path).begin(), rowsOf.at(path).end());
    // The grand total stays last whatever the sort, and so belongs to no folder's group.
    expected.emplace_back(Kind::Summary, "Total: 5 folders, 4 files, 452 bytes");

    TreeWalkOptions options;
    options.maxDepth = -1;
    options.details = true;
    options.exactBytes = true;
    options.foldersOnly = true;
    options.sort = GetParam().sort;
    options.reverse = GetParam().reverse;
    PrintReport report;
    PlayTree(Weighted(), ScriptHeading(options), report);
    EXPECT_EQ(KindsAndTexts(report.rows()), expected);
}

// By size the siblings are b 430, a 20, locked 0, and reversed locked, a, b. In both orders b/c
// directly follows b and the root stays first: sorting rearranges siblings and never lifts a child
// above its parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintReportFoldersOnly,
    testing::Values(
        FoldersOrderCase{"walk_order", TreeSort::Name, false, {"", "a", "b", "b/c", "locked"}},
        FoldersOrderCase{"heaviest_first", TreeSort::Size, false, {"", "b", "b/c", "a", "locked"}},
        FoldersOrderCase{"lightest_first", TreeSort::Size, true, {"", "locked", "a", "b", "b/c"}}),
    [](const auto& info) { return std::string(info.param.label); });

// A frame where every character is 10 units wide and cutting keeps the first `width` / 10.
PrintLayout::PageFrame Frame(int height)
{
    // Cutting rounds down to whole characters: a width of 95 keeps 9. No ellipsis is added, so a
    // cut text is a plain prefix.
    return {2000, height, 50, [](const QString& text) { return int(text.size()) * 10; },
            [](const QString& text, int width) { return text.left(width / 10); }};
}

TEST(ReportLayoutTest, TextsAlonePrintAsTheyAlwaysHave)
{
    QStringList texts;
    for (int i = 0; i < 30; ++i)
        texts << QStringLiteral("entry%1").arg(i);
    // With 15 lines to a page 3000 high (the last at 2900, ending at 2950), 30 texts fill two
    // pages, so the comparison covers a page break too.
    const std::vector<ReportRow> rows = PrintReport::FromTexts(texts);
    EXPECT_EQ(ReportLayout::Pages(rows, Frame(3000), nullptr), PrintLayout::Pages(texts, 3000, 50));
}

TEST(ReportLayoutTest, DetailColumnsNeverOverlap)
{
    // 4000 units wide at 10 a character, twice the whole page, so it must be cut.
    const QString longName(400, QLatin1Char('n'));
    const std::vector<ReportRow> rows{{Kind::Entry, longName, "1,234", "2026-12-15 14:40"},
                                      {Kind::Entry, "short", "5", "2026-12-15 14:41"}};
    const std::vector<PrintedPage> pages = ReportLayout::Pages(rows, Frame(3000), nullptr);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 6u); // name, size, date per entry
    for (size_t i = 0; i < 6; i += 3) {
        const PrintedLine &name = pages[0][i], &size = pages[0][i + 1], &date = pages[0][i + 2];
        EXPECT_EQ(size.y, name.y);
        EXPECT_EQ(date.y, name.y);
        // Strictly less, so a gap is left between columns even when the name fills its own.
        EXPECT_LT(name.x + name.text.size() * 10, size.x);
        EXPECT_LT(size.x + size.text.size() * 10, date.x);
        EXPECT_LE(date.x + date.text.size() * 10, 2000);
    }
    EXPECT_LT(pages[0][0].text.size(), longName.size()); // cut to its column
    EXPECT_EQ(pages[0][3].text, "short");
    // Sizes end at one right edge.
    EXPECT_EQ(pages[0][1].x + 5 * 10, pages[0][4].x + 1 * 10);
}

TEST(ReportLayoutTest, HeadingsAndPageNumbersFrameEveryPage)
{
    std::vector<ReportRow> rows;
    // Five folders of seven rows each, 35 in all, too many for one page.
    for (int f = 0; f < 5; ++f) {
        rows.push_back({Kind::Heading, QStringLiteral("folder%1").arg(f), {}, {}});
        for (int i = 0; i < 6; ++i)
            rows.push_back({Kind::Entry, QStringLiteral("file%1").arg(i), {}, {}});
    }
    const QString heading = "top";
    const std::vector<PrintedPage> pages = ReportLayout::Pages(rows, Frame(3000), &heading);
    // Without a second page the loop below would show nothing about how rows carry on after a
    // break.
    ASSERT_GT(pages.size(), 1u);
    // Counts rows over all pages. The match at the end shows that the layout neither drops rows
    // nor adds lines of its own between the frame lines.
    size_t row = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].front().text, "top");
        EXPECT_EQ(pages[p].back().text,
                  QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size()));
        for (size_t i = 1; i + 1 < pages[p].size(); ++i, ++row) {
            EXPECT_EQ(pages[p][i].text, rows[row].text);
            // Files stand indented under their folder's heading.
            EXPECT_EQ(pages[p][i].x, rows[row].kind == Kind::Heading ? 200 : 220);
        }
    }
    EXPECT_EQ(row, rows.size());
}

} // namespace
