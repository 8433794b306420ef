/*
 * Checks how print layout splits texts over pages and where it puts each line, in abstract units
 * with no printer involved. One parameterised suite covers plain pages, the other pages framed by
 * a heading and a page number. Each case gives heights and the expected page sizes or count, and
 * one test body per suite walks the resulting pages in order. Across a case's pages the entries
 * must come out complete and in their original order.
 */
#include "output/print_layout.h"

#include <gtest/gtest.h>

namespace {

QStringList Numbered(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("entry%1.txt").arg(i);
    return texts;
}

struct LayoutCase
{
    const char* name;
    QStringList texts;
    // Both heights are in the units of the expected y values. A line fits when its y plus
    // lineHeight is at most printableHeight.
    int printableHeight;
    int lineHeight;
    // One number per expected page. They add up to the number of texts, which the walk over the
    // entries relies on.
    std::vector<size_t> linesPerPage;
};

class PrintLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(PrintLayoutTest, PagesHoldEveryEntryInOrderAtTheFixedPitch)
{
    const LayoutCase& c = GetParam();
    const std::vector<PrintedPage> pages =
        PrintLayout::Pages(c.texts, c.printableHeight, c.lineHeight);

    ASSERT_EQ(pages.size(), c.linesPerPage.size());
    // Runs on across pages and is never reset, so an entry lost or repeated at a page break shifts
    // every comparison after it.
    int entry = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        // Stops the test here on a wrong count, since going on could read past the end of the
        // texts.
        ASSERT_EQ(pages[p].size(), c.linesPerPage[p]) << "page " << p;
        for (size_t i = 0; i < pages[p].size(); ++i, ++entry) {
            const PrintedLine& line = pages[p][i];
            EXPECT_EQ(line.text, c.texts.at(entry));
            EXPECT_EQ(line.x, 200);
            EXPECT_EQ(line.y, 100 + 200 * int(i)) << "page " << p << " line " << i;
        }
    }
    EXPECT_EQ(entry, c.texts.size());
}

// A cell of 50 units at y = 500 ends at 550: three lines fill a page 550 high exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLayoutTest,
    testing::Values(LayoutCase{"NoEntriesGiveOneBlankPage", {}, 1000, 50, {0}},
                    LayoutCase{"ThreeEntries", Numbered(3), 1000, 50, {3}},
                    LayoutCase{"EmptyTextKeepsItsPlace", {"a", "", "c"}, 1000, 50, {3}},
                    LayoutCase{"OnePageExactlyFull", Numbered(3), 550, 50, {3}},
                    LayoutCase{"OneLineMoreStartsAPage", Numbered(4), 550, 50, {3, 1}},
                    LayoutCase{"LineCutByOneUnitMoves", Numbered(3), 549, 50, {2, 1}},
                    LayoutCase{"LineTallerThanThePageStillPrinted", Numbered(2), 120, 50, {1, 1}},
                    // 8 points at 1200 PPI on A4 with the Generic PDF printer's margins.
                    LayoutCase{"HighResolutionA4", Numbered(130), 12833, 154, {63, 63, 4}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct HeadingCase
{
    const char* name;
    int entries;
    int printableHeight;
    int lineHeight;
    size_t pageCount;
};

class PrintLayoutHeadingTest : public testing::TestWithParam<HeadingCase>
{
};

// Every page: the heading first, "Page N of M" centred last, entries in order between them,
// none reaching the page number's line.
TEST_P(PrintLayoutHeadingTest, EveryPageHasTheHeadingAndItsNumber)
{
    const HeadingCase& c = GetParam();
    const QStringList texts = Numbered(c.entries);
    // 4000 units wide, with each character measured as 10 units, so centred positions can be
    // worked out by hand. The last member, the function that cuts texts, is left empty.
    const PrintLayout::PageFrame frame{4000,
                                       c.printableHeight,
                                       c.lineHeight,
                                       [](const QString& text) { return int(text.size()) * 10; },
                                       {}};
    const std::vector<PrintedPage> pages = PrintLayout::PagesWithHeading(texts, "heading", frame);

    ASSERT_EQ(pages.size(), c.pageCount);
    QStringList printed;
    for (size_t p = 0; p < pages.size(); ++p) {
        const PrintedPage& page = pages[p];
        // Heading and page number are there even without entries, and front() and back() below
        // must be two different lines.
        ASSERT_GE(page.size(), 2u);
        EXPECT_EQ(page.front(), (PrintedLine{"heading", 200, 100}));
        const QString number = QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size());
        EXPECT_EQ(page.back().text, number);
        // "Page 1 of 3" has 11 characters and is 110 wide, so it starts at (4000 - 110) / 2 =
        // 1945.
        EXPECT_EQ(page.back().x, (4000 - int(number.size()) * 10) / 2);
        EXPECT_EQ(page.back().y, c.printableHeight - c.lineHeight);
        // Skips the heading and the page number. Written as i + 1 < size, the unsigned arithmetic
        // cannot wrap below zero.
        for (size_t i = 1; i + 1 < page.size(); ++i) {
            printed << page[i].text;
            EXPECT_EQ(page[i].y, 500 + 200 * int(i - 1));
            // An upper bound only: a fifth entry at 1300 would end at 1350 and still pass in the
            // 1500 high case. The page count is what pins four a page, as nine entries then need
            // three pages and not two.
            EXPECT_LE(page[i].y + c.lineHeight, page.back().y) << "page " << p << " line " << i;
        }
    }
    EXPECT_EQ(printed, texts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLayoutHeadingTest,
    // 1500 high, cells of 50: entries at 500 to 1100, four a page, the number at 1450.
    testing::Values(HeadingCase{"NoEntriesOnePage", 0, 12833, 154, 1},
                    HeadingCase{"OnePage", 10, 12833, 154, 1},
                    HeadingCase{"HighResolutionA4", 130, 12833, 154, 3},
                    HeadingCase{"SmallPages", 9, 1500, 50, 3}),
    [](const testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

} // namespace
