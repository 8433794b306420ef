/*
 * Pins how a mask such as "*.txt;*.doc" is cut into elements and how one element is matched
 * against a file name. One table feeds whole masks to SplitMask. The other feeds single elements
 * to MaskMatches and, where the name is plain ASCII, to MaskPattern::matchesAscii as well, so both
 * ways of matching must give the same answers.
 */
#include "listing/mask.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char* mask;
    std::vector<const char*> elements;
};

class SplitMaskTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitMaskTest, CutsAtSemicolons)
{
    QStringList expected;
    for (const char* e : GetParam().elements)
        expected << QString::fromUtf8(e);
    EXPECT_EQ(SplitMask(QString::fromUtf8(GetParam().mask)), expected);
}

// A semicolon ends an element, so nothing follows a final one: "*.txt;" gives one element, ";" one
// empty element and ";;" two. Blanks around an element belong to it.
INSTANTIATE_TEST_SUITE_P(Masks, SplitMaskTest,
                         testing::Values(SplitCase{"", {}}, SplitCase{"*.*", {"*.*"}},
                                         SplitCase{"*.txt;", {"*.txt"}}, SplitCase{";", {""}},
                                         SplitCase{";;", {"", ""}},
                                         SplitCase{"a;;b", {"a", "", "b"}},
                                         SplitCase{";*.txt", {"", "*.txt"}},
                                         SplitCase{" *.txt ; b", {" *.txt ", " b"}},
                                         SplitCase{"C:\\*.txt", {"C:\\*.txt"}}));

struct MatchCase
{
    const char* element;
    const char* name;
    bool matches;
};

class MaskMatchesTest : public testing::TestWithParam<MatchCase>
{
};

TEST_P(MaskMatchesTest, MatchesWholeNameIgnoringCase)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(MaskMatches(QString::fromUtf8(c.element), QString::fromUtf8(c.name)), c.matches)
        << c.element << " vs " << c.name;
}

// Only the name has to be ASCII. The element may hold other letters, so "straße" against "STRASSE"
// is checked here too.
TEST_P(MaskMatchesTest, AsciiNamesMatchWithoutUpperCasing)
{
    const MatchCase& c = GetParam();
    const QString name = QString::fromUtf8(c.name);
    // An empty name counts as ASCII, since all_of holds for an empty range, so "*" and "*?"
    // against "" run here as well.
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar ch) { return ch < u'\x80'; });
    if (!ascii)
        GTEST_SKIP() << "not an ASCII name";
    EXPECT_EQ(MaskPattern(QString::fromUtf8(c.element)).matchesAscii(name), c.matches)
        << c.element << " vs " << c.name;
}

// "*.*" asks for a real full stop, so "README" fails it. "?" takes exactly one character, and an
// emoji stored as two code units still counts as one.
INSTANTIATE_TEST_SUITE_P(
    Elements, MaskMatchesTest,
    testing::Values(MatchCase{"*.*", "a.txt", true}, MatchCase{"*.*", "README", false},
                    MatchCase{"*.*", ".profile", true}, MatchCase{"*.*", "name.", true},
                    MatchCase{"*", "README", true}, MatchCase{"*", "", true},
                    MatchCase{"*.TXT", "a.txt", true}, MatchCase{"*.txt", "A.TXT", true},
                    MatchCase{"*.txt", "notes.txt.bak", false},
                    MatchCase{"*.txt", "notes.bak.txt", true}, MatchCase{"?.txt", "a.txt", true},
                    MatchCase{"?.txt", "ab.txt", false}, MatchCase{"?.txt", ".txt", false},
                    MatchCase{"a*b*c", "abc", true}, MatchCase{"a*b*c", "aXbYc", true},
                    MatchCase{"a*b*c", "acb", false}, MatchCase{"*ab", "aab", true},
                    MatchCase{"a*a", "a", false}, MatchCase{"**", "x", true},
                    MatchCase{"*?", "", false}, MatchCase{"*?a", "ba", true},
                    MatchCase{" *.txt", "a.txt", false}, MatchCase{" *.txt", " a.txt", true},
                    MatchCase{"C:\\*.txt", "a.txt", false}, MatchCase{"exact", "EXACT", true},
                    MatchCase{"exact", "exact2", false}, MatchCase{"é*", "École", true},
                    MatchCase{"e*", "École", false}, MatchCase{"é*", "ÉCOLE", true},
                    MatchCase{"?.txt", "😀.txt", true}, MatchCase{"*😀", "x😀", true},
                    MatchCase{"straße", "STRASSE", true}));

TEST(MaskMatches, ManyStarsAgainstLongNameFinishes)
{
    // Backtracking over stars would take exponential time here.
    const QString name = QString(255, u'a');
    // The name holds no b, so the mask can only fail on its last element.
    EXPECT_FALSE(MaskMatches(u"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", name));
    EXPECT_TRUE(MaskMatches(u"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a", name));
}

} // namespace
