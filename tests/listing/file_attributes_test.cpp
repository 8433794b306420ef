/*
 * Checks how the set of allowed file types is folded into one attribute word, and how a file's
 * attributes and name are then held against that word and a mask. The word is tested first by
 * itself and then through FileFilter. There the attributes are looked at before the mask elements,
 * and a blank element that a file reaches turns the answer into an error.
 */
#include "listing/file_attributes.h"
#include "listing/file_filter.h"

#include <gtest/gtest.h>

namespace {

using namespace FileAttr;

// ftNormal alone gives 0x80, 0x20 and 0x01 together, so adding ftReadOnly leaves 0xA1 as it was,
// while ftHidden adds 0x02 and ftSystem adds 0x04. Volume and directory types give no bits.
TEST(AttributeWord, OfTheSetsTheProgramReaches)
{
    const AttributeFilter start{ftNormal};
    EXPECT_EQ(AttributeWord(start), 0xA1u);
    EXPECT_EQ(AttributeWord(start | ftHidden), 0xA3u);
    EXPECT_EQ(AttributeWord(start | ftSystem), 0xA5u);
    EXPECT_EQ(AttributeWord(start | ftHidden | ftSystem), 0xA7u);
    EXPECT_EQ(AttributeWord(start | ftReadOnly), 0xA1u);
    EXPECT_EQ(AttributeWord({}), 0u);
    EXPECT_EQ(AttributeWord({ftVolumeID, ftDirectory}), 0u);
    EXPECT_EQ(AttributeWord({ftArchive}), 0x20u);
}

struct FilterCase
{
    quint32 attributes;
    quint32 word;
    bool passes;
};

class AttributeFilterTest : public testing::TestWithParam<FilterCase>
{
};

TEST_P(AttributeFilterTest, Passes)
{
    EXPECT_EQ(PassesAttributeFilter(GetParam().attributes, GetParam().word), GetParam().passes)
        << std::hex << GetParam().attributes << " under " << GetParam().word;
}

// Hidden passes under 0xA3 and System under 0xA5, yet a file that is both stays out even under
// 0xA7, which holds both bits.
INSTANTIATE_TEST_SUITE_P(
    Words, AttributeFilterTest,
    testing::Values(FilterCase{Normal, 0xA1, true}, FilterCase{ReadOnly, 0xA1, true},
                    FilterCase{Archive, 0xA1, true}, FilterCase{Hidden, 0xA1, false},
                    FilterCase{System, 0xA1, false}, FilterCase{Hidden, 0xA3, true},
                    FilterCase{System, 0xA3, false}, FilterCase{System, 0xA5, true},
                    FilterCase{Hidden, 0xA5, false}, FilterCase{Hidden | ReadOnly, 0xA3, true},
                    FilterCase{Hidden | System, 0xA7, false},
                    FilterCase{Normal | 0x100, 0xA1, true}, // bits outside the filter
                    FilterCase{Hidden | 0x800, 0xA7, true}));

// The bit matters once 0x01 or 0x80 is missing from the word: 0x20 lacks both, and 0x80 lacks
// 0x01.
TEST(AttributeWordNeedsReadOnly, OnlyWhenReadOnlyOrNormalIsNotAllowed)
{
    EXPECT_FALSE(AttributeWordNeedsReadOnly(0xA1));
    EXPECT_FALSE(AttributeWordNeedsReadOnly(0xA7));
    EXPECT_TRUE(AttributeWordNeedsReadOnly(0x20));
    EXPECT_TRUE(AttributeWordNeedsReadOnly(0x80));
}

TEST(FileFilter, DirectoriesNeverPass)
{
    const FileFilter filter(QStringLiteral("*"), 0xA7);
    EXPECT_FALSE(filter.accepts(u"sub", Directory | Normal).value());
    EXPECT_TRUE(filter.accepts(u"file", Normal).value());
}

TEST(FileFilter, EmptyMaskListsEveryFileThatPassesTheAttributes)
{
    const FileFilter filter(QString(), 0xA1);
    EXPECT_TRUE(filter.accepts(u"README", Normal).value());
    EXPECT_FALSE(filter.accepts(u".profile", Hidden).value());
}

// Elements are tried from left to right, so a.doc meets the blank second one before the third,
// which would have matched it.
TEST(FileFilter, EmptyElementFailsOnlyWhenAFileReachesIt)
{
    const FileFilter filter(QStringLiteral("*.txt;;*.doc"), 0xA1);
    EXPECT_TRUE(filter.accepts(u"a.txt", Normal).value()); // matched before the empty element
    EXPECT_FALSE(filter.accepts(u".x", Hidden).value());   // kept out by its attributes first
    const Result<bool> reached = filter.accepts(u"a.doc", Normal);
    ASSERT_FALSE(reached.ok());
    EXPECT_EQ(reached.error(), QStringLiteral("Search string cannot be blank"));
}

TEST(FileFilter, FirstMatchingElementLists)
{
    const FileFilter filter(QStringLiteral("*.txt;*.TXT"), 0xA1);
    EXPECT_TRUE(filter.accepts(u"a.txt", Normal).value());
    EXPECT_FALSE(filter.accepts(u"a.doc", Normal).value());
}

} // namespace
