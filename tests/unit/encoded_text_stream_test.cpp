// Text written piece by piece: a lone surrogate is written as U+FFFD and never pairs with a
// surrogate of the next piece, in every encoding, wherever in a piece it stands.
#include "output/encoded_text_stream.h"
#include "support/memory_listing_output.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct PiecesCase
{
    const char* label;
    std::vector<std::u16string> pieces;
    std::u16string written; ///< what the pieces read as once written
};

void PrintTo(const PiecesCase& c, std::ostream* out)
{
    *out << c.label;
}

QByteArray bytesOf(TextEncoding encoding, const std::vector<std::u16string>& pieces)
{
    MemoryListingOutput output;
    EncodedTextStream stream(output, encoding, "UTF-8");
    for (const std::u16string& piece : pieces)
        stream << QStringView(piece);
    stream.flush();
    return output.bytes;
}

class EncodedTextStreamTest : public testing::TestWithParam<PiecesCase>
{
};

TEST_P(EncodedTextStreamTest, LoneSurrogatesAreReplacedPieceByPiece)
{
    for (const TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Unicode, TextEncoding::Utf7}) {
        // What is written holds no lone surrogate, so written whole it can mean one thing only.
        EXPECT_EQ(bytesOf(encoding, GetParam().pieces), bytesOf(encoding, {GetParam().written}))
            << int(encoding);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, EncodedTextStreamTest,
    testing::Values(
        PiecesCase{"halves_in_two_pieces",
                   {u"a\xD800", u"\xDC00"
                                u"b"},
                   u"a\xFFFD\xFFFD"
                   u"b"},
        PiecesCase{"pair_in_one_piece",
                   {u"a\xD800\xDC00"
                    u"b",
                    u"c"},
                   u"a\xD800\xDC00"
                   u"bc"},
        PiecesCase{"lone_inside", {u"x\xDC00y", u"\xD800z"}, u"x\xFFFDy\xFFFDz"},
        PiecesCase{"high_then_pair", {u"\xD800", u"\xD800\xDC00"}, u"\xFFFD\xD800\xDC00"},
        PiecesCase{
            "pair_then_low", {u"\xD800\xDC00", u"\xDC00", u"\xDC00"}, u"\xD800\xDC00\xFFFD\xFFFD"},
        PiecesCase{"empty_between", {u"a\xD800", u"", u"\xDC00"}, u"a\xFFFD\xFFFD"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
