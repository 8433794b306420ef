// Values from hostile trees that once came out wrong: names that begin with U+FEFF, totals past
// 2^63 bytes.
#include "listing/byte_total.h"
#include "listing/display_name.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct NameCase
{
    const char* label;
    QByteArray onDisk;
    QString text;
};

// Built by hand: Qt's own decoders drop a leading U+FEFF.
QString marked(int marks, const QString& rest)
{
    // The count comes first in this QString constructor: marked(2, "x") is two marks and then x.
    return QString(marks, QChar(0xFEFF)) + rest;
}

class DecodedNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(DecodedNameTest, KeepsEveryCharacter)
{
    EXPECT_EQ(NameText(GetParam().onDisk), GetParam().text);
    EXPECT_EQ(DisplayName(GetParam().onDisk), GetParam().text);
}

// The first literal is split because a hex escape takes in every hex digit that follows, and the b
// of bom.txt is one. The byte 0xFF is never valid in UTF-8, so it becomes one U+FFFD after the
// mark that is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodedNameTest,
    testing::Values(NameCase{"leading_mark",
                             "\xEF\xBB\xBF"
                             "bom.txt",
                             marked(1, "bom.txt")},
                    NameCase{"two_marks", "\xEF\xBB\xBF\xEF\xBB\xBFx", marked(2, "x")},
                    NameCase{"mark_inside", "a\xEF\xBB\xBF", "a" + marked(1, {})},
                    NameCase{"mark_then_bad_byte", "\xEF\xBB\xBF\xFF",
                             marked(1, QString(QChar(0xFFFD)))},
                    NameCase{"plain", "bom.txt", QStringLiteral("bom.txt")}),
    [](const auto& info) { return std::string(info.param.label); });

// If the mark were dropped, two different files in one folder would show the same text.
TEST(DecodedName, NamesThatDifferOnlyByALeadingMarkStayApart)
{
    EXPECT_NE(DisplayName("\xEF\xBB\xBF"
                          "bom.txt"),
              DisplayName("bom.txt"));
    EXPECT_NE(NameText("\xEF\xBB\xBF"
                       "bom.txt"),
              NameText("bom.txt"));
}

// Twice 2^62 is 2^63, one more than a qint64 holds, so fitsInt64 turns false. Four times the
// largest qint64 is 2^65 - 4, past unsigned 64 bits as well, and adding one total to another must
// carry just as exactly.
TEST(ByteTotal, IsExactPastTheLargestSignedSize)
{
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    ByteTotal two62;
    two62 += qint64(1) << 62;
    two62 += qint64(1) << 62;
    EXPECT_EQ(two62.toString(), QStringLiteral("9223372036854775808"));
    EXPECT_FALSE(two62.fitsInt64());

    ByteTotal many;
    for (int i = 0; i < 4; ++i)
        many += Largest;
    EXPECT_EQ(many.toString(), QStringLiteral("36893488147419103228"));

    ByteTotal folders;
    folders += two62;
    folders += many;
    EXPECT_EQ(folders.toString(), QStringLiteral("46116860184273879036"));
}

// A size of -1 is skipped rather than subtracted: 0, then -1, then 7 gives 7 and not 6.
TEST(ByteTotal, UnknownSizesAddNothing)
{
    ByteTotal total;
    EXPECT_EQ(total.toString(), QStringLiteral("0"));
    total += -1;
    total += 7;
    EXPECT_EQ(total.toString(), QStringLiteral("7"));
    EXPECT_TRUE(total.fitsInt64());
    EXPECT_EQ(total.toInt64(), 7);
}

} // namespace
