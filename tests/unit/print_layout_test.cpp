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
    int printableHeight;
    int lineHeight;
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
    int entry = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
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

} // namespace
