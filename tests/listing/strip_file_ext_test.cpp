/*
 * Checks that StripFileExt cuts a text before its last full stop and leaves it whole where there
 * is no extension to cut. A table covers the ordinary and odd texts, and a separate test looks at
 * single code units.
 */
#include "listing/strip_file_ext.h"

#include <gtest/gtest.h>

namespace {

struct StripCase
{
    const char* text;
    const char* stripped;
};

class StripFileExtTest : public testing::TestWithParam<StripCase>
{
};

TEST_P(StripFileExtTest, CutsBeforeTheLastFullStop)
{
    EXPECT_EQ(StripFileExt(QString::fromUtf8(GetParam().text)),
              QString::fromUtf8(GetParam().stripped));
}

// A backslash or colon after the last full stop keeps the text whole, as in "x.y\z". A leading
// full stop is cut like another, so ".profile" becomes empty.
INSTANTIATE_TEST_SUITE_P(Texts, StripFileExtTest,
                         testing::Values(StripCase{"report.txt", "report"},
                                         StripCase{"README", "README"}, StripCase{"name.", "name"},
                                         StripCase{".profile", ""}, StripCase{"a.b.c", "a.b"},
                                         StripCase{"archive.tar.gz", "archive.tar"},
                                         StripCase{"x.y\\z", "x.y\\z"}, StripCase{"x.y:z", "x.y:z"},
                                         StripCase{"x/y.z", "x/y"}, StripCase{"", ""},
                                         StripCase{".", ""}, StripCase{"my.report", "my"},
                                         StripCase{"😀x.txt", "😀x"}, StripCase{"a.😀", "a"}));

TEST(StripFileExt, CountsUtf16CodeUnits)
{
    // A character outside the Basic Multilingual Plane is two code units and stays whole.
    const QString text = QString::fromUtf8("\xF0\x9F\x98\x80.txt");
    // Two units for the emoji and four for ".txt".
    ASSERT_EQ(text.size(), 6);
    const QString stripped = StripFileExt(text);
    EXPECT_EQ(stripped.size(), 2);
    EXPECT_TRUE(stripped[0].isHighSurrogate() && stripped[1].isLowSurrogate());
}

} // namespace
