/*
 * Checks that a list of lines passed through PipedListing::encode and decode comes back the same,
 * and that damaged bytes give no list instead of a partial one.
 */
#include "output/piped_listing.h"

#include <gtest/gtest.h>

namespace {

struct RoundTrip
{
    const char* name;
    QStringList lines;
};

class PipedListingRoundTrip : public testing::TestWithParam<RoundTrip>
{
};

TEST_P(PipedListingRoundTrip, arrivesAsSent)
{
    const std::optional<QStringList> lines =
        PipedListing::decode(PipedListing::encode(GetParam().lines));
    // Asserted because the next line reads the optional, which is undefined when it is empty.
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, PipedListingRoundTrip,
    testing::Values(RoundTrip{"empty", {}}, RoundTrip{"plain", {"a.txt", "sub/b.txt"}},
                    // A stripped ".profile" leaves an empty text that keeps its line.
                    RoundTrip{"emptyTexts", {"", "alpha", ""}},
                    RoundTrip{"notAscii",
                              {QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac.txt"),
                               QString(QChar(0xfffd)) + "x", " lead and trail "}}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// What the window's program gets when the command stopped or failed half-way: nothing printed.
TEST(PipedListing, listingCutShortIsRefused)
{
    // Tries every shorter beginning, from no bytes at all up to the one that lacks just the last
    // byte.
    const QByteArray whole = PipedListing::encode({"a.txt", "b.txt", "c.txt"});
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(PipedListing::decode(whole.left(length)).has_value()) << length;
}

TEST(PipedListing, countThatDoesNotMatchIsRefused)
{
    // The first three have no usable count: a letter, nothing and a negative number. The others
    // announce one or three lines but carry two.
    for (const QByteArray& bytes : {QByteArray("x\n"), QByteArray("\n"), QByteArray("-1\n"),
                                    QByteArray("1\na\nb\n"), QByteArray("3\na\nb\n")})
        EXPECT_FALSE(PipedListing::decode(bytes).has_value()) << bytes.constData();
}

} // namespace
