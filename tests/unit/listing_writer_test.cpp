/*
 * Compares the bytes that ListingWriter::Write puts in a file with what each TextEncoding must
 * give. Small cases sit in a table with their bytes written out by hand. Large ones are checked
 * against one conversion of the whole text by QStringEncoder or CharsetConverter, which shows up
 * errors where the writer might split its input. Most tests go through savedBytes, which uses a
 * new folder each time. The last two call the writer directly, to change the locale between writes
 * or to look at the folder after a failure.
 */
#include "listing/file_listing.h"
#include "output/listing_writer.h"
#include "platform/charset_converter.h"
#include "support/listing_files.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// The expected bytes cover the whole file, with any byte order mark and the line ends. ansiCharset
// says which character set TextEncoding::Ansi stands for.
struct BytesCase
{
    const char* name;
    QStringList items;
    TextEncoding encoding;
    QByteArray ansiCharset;
    QByteArray expected;
};

void PrintTo(const BytesCase& c, std::ostream* os)
{
    *os << c.name;
}

// Writes items to a fresh file and answers its bytes.
QByteArray savedBytes(const QStringList& items, TextEncoding encoding, const QByteArray& ansi)
{
    TempFolder folder;
    FileListing listing;
    FillListing(listing, items);
    const QString path = folder.path() + QStringLiteral("/list.txt");
    ListingWriter::Write(listing, path, encoding, ansi);
    return ReadFileBytes(path);
}

// Takes int values so that bytes above 0x7F need no cast, and keeps zero bytes, at which a plain C
// string would end.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result += char(value);
    return result;
}

class ListingBytes : public testing::TestWithParam<BytesCase>
{
};

TEST_P(ListingBytes, FileHoldsExactlyTheEncodedLines)
{
    const BytesCase& c = GetParam();
    // Compared as spaced hex, so a failure prints readable byte values even for UTF-16 or control
    // characters.
    EXPECT_EQ(savedBytes(c.items, c.encoding, c.ansiCharset).toHex(' ').toStdString(),
              c.expected.toHex(' ').toStdString());
}

// Latin-1 lacks the euro sign, the oe ligature and the long dash, while CP1252 has them. The same
// text therefore shows substitution in one set and exact bytes in the other.
const QByteArray latin1 = "ISO-8859-1";
const QByteArray cp1252 = "CP1252";

// Each item ends in CR LF, the last one too, and an empty item still gives its line end. An empty
// listing gives no bytes at all, not even a mark. In Latin-1 the euro sign becomes "EUR" and the
// Chinese character "?". U+1F600 is the pair D83D DE00, so little endian gives 3D D8 00 DE. In
// UTF-7, U+00E9 is "+AOk", with no closing "-" before the CR, and a literal "+" is written "+-".
INSTANTIATE_TEST_SUITE_P(
    Writer, ListingBytes,
    testing::Values(
        BytesCase{"EmptyListingAnsi", {}, TextEncoding::Ansi, latin1, {}},
        BytesCase{"EmptyListingUnicode", {}, TextEncoding::Unicode, latin1, {}},
        BytesCase{"EmptyListingUtf8", {}, TextEncoding::Utf8, latin1, {}},
        BytesCase{"SingleLetter", {"a"}, TextEncoding::Ansi, latin1, bytes({0x61, 0x0D, 0x0A})},
        BytesCase{"EmptyItemKeepsItsPlace",
                  {"first", "", "third"},
                  TextEncoding::Ansi,
                  latin1,
                  "first\r\n\r\nthird\r\n"},
        BytesCase{"TextsGoInUnchanged",
                  {" a  b ", "\"q\";x", "tab\there"},
                  TextEncoding::Ansi,
                  latin1,
                  " a  b \r\n\"q\";x\r\ntab\there\r\n"},
        BytesCase{"Latin1BestFitOrQuestionMark",
                  {QStringLiteral("é€œ—中")},
                  TextEncoding::Ansi,
                  latin1,
                  "\xE9"
                  "EURoe--?\r\n"},
        BytesCase{"Cp1252ExactBeforeBestFit",
                  {QStringLiteral("é€œ—中Ł")},
                  TextEncoding::Ansi,
                  cp1252,
                  bytes({0xE9, 0x80, 0x9C, 0x97, 0x3F, 0x4C, 0x0D, 0x0A})},
        BytesCase{"AnsiUnderUtf8HasNoByteOrderMark",
                  {QStringLiteral("é")},
                  TextEncoding::Ansi,
                  "UTF-8",
                  bytes({0xC3, 0xA9, 0x0D, 0x0A})},
        BytesCase{"AsciiSubstitutes",
                  {QStringLiteral("aé€中")},
                  TextEncoding::Ascii,
                  latin1,
                  "aeEUR?\r\n"},
        BytesCase{"UnicodeIsUtf16LeWithMark",
                  {QStringLiteral("aé"), QStringLiteral("😀")},
                  TextEncoding::Unicode,
                  latin1,
                  bytes({0xFF, 0xFE, 0x61, 0x00, 0xE9, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0x3D, 0xD8,
                         0x00, 0xDE, 0x0D, 0x00, 0x0A, 0x00})},
        BytesCase{"BigEndianUnicodeIsUtf16BeWithMark",
                  {QStringLiteral("aé"), QStringLiteral("😀")},
                  TextEncoding::BigEndianUnicode,
                  latin1,
                  bytes({0xFE, 0xFF, 0x00, 0x61, 0x00, 0xE9, 0x00, 0x0D, 0x00, 0x0A, 0xD8, 0x3D,
                         0xDE, 0x00, 0x00, 0x0D, 0x00, 0x0A})},
        BytesCase{"Utf8WithMark",
                  {QStringLiteral("aé")},
                  TextEncoding::Utf8,
                  latin1,
                  bytes({0xEF, 0xBB, 0xBF, 0x61, 0xC3, 0xA9, 0x0D, 0x0A})},
        BytesCase{"Utf8LoneSurrogateBecomesReplacement",
                  {QString(QChar(0xD800)) + u'x', QString()},
                  TextEncoding::Ansi,
                  "UTF-8",
                  bytes({0xEF, 0xBF, 0xBD, 0x78, 0x0D, 0x0A, 0x0D, 0x0A})},
        BytesCase{"Utf7WithoutMark",
                  {QStringLiteral("aé"), QStringLiteral("1+1")},
                  TextEncoding::Utf7,
                  latin1,
                  "a+AOk\r\n1+-1\r\n"}),
    [](const testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

TEST(ListingWriter, LongTextsConvertWhole)
{
    // This is 150000 characters in a single item. In Latin-1 each group of three becomes 1 + 1 + 3
    // bytes, so the output also grows beyond one byte per character.
    const QString item = QStringLiteral("aé€").repeated(50000);
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // The mark is added by hand because QStringEncoder writes none by default.
    const QByteArray expected16 = "\xFF\xFE" + QByteArray(utf16(item + QStringLiteral("\r\n")));
    EXPECT_EQ(savedBytes({item}, TextEncoding::Unicode, latin1), expected16);
    // The literal is split after \xE9 because the E of "EUR" is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(savedBytes({item}, TextEncoding::Ansi, latin1), QByteArray("a\xE9"
                                                                         "EUR")
                                                                      .repeated(50000) +
                                                                  "\r\n");
}

std::string encodingName(const testing::TestParamInfo<TextEncoding>& info)
{
    // Indexed by the value of the enumerator, so the order here has to follow that of
    // TextEncoding.
    const char* const names[] = {"Ansi", "Ascii", "Unicode", "BigEndianUnicode", "Utf8", "Utf7"};
    return names[int(info.param)];
}

class LargeListing : public testing::TestWithParam<TextEncoding>
{
};

// Megabytes of text beyond ASCII, one item larger than any buffer the writer may use and a lone
// surrogate (taken as U+FFFD) come out exactly as iconv converts the whole text in one go.
TEST_P(LargeListing, MatchesOneWholeConversion)
{
    QStringList items;
    for (int i = 0; i < 60000; ++i)
        items << QStringLiteral("r\u00E9sum\u00E9 \u6708\u5831 %1.txt").arg(i);
    // Each repeat is 3 UTF-16 units or 7 UTF-8 bytes, so this one item is about 2.1 million bytes
    // in UTF-8. The repeated surrogate pairs give a wrong split many chances to show.
    items.insert(1000, QStringLiteral("\u20AC\U0001F600").repeated(300000));
    // The space after the high surrogate keeps it from forming a pair with what follows.
    items.insert(50000, QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" surrogate"));
    items << QString();
    // join puts line ends only between items, so the last one, here empty, needs its own.
    const QString whole = items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    CharsetConverter iconv(CharsetOf(GetParam(), latin1));
    QStringEncoder utf8(QStringEncoder::Utf8);
    // The UTF-8 encoder turns the lone surrogate into U+FFFD before iconv sees it. The mark is put
    // in front separately because it is not part of the converted text.
    const QByteArray expected = ByteOrderMark(GetParam()) + iconv.convert(utf8.encode(whole));
    // EXPECT_TRUE keeps a failure from printing megabytes of both texts.
    EXPECT_TRUE(savedBytes(items, GetParam(), latin1) == expected);
}

INSTANTIATE_TEST_SUITE_P(Writer, LargeListing,
                         testing::Values(TextEncoding::Utf8, TextEncoding::Unicode,
                                         TextEncoding::BigEndianUnicode, TextEncoding::Utf7,
                                         TextEncoding::Ansi),
                         encodingName);

// The program calls setlocale(LC_ALL, ""); substitutes must not depend on that locale.
TEST(ListingWriter, AnsiFollowsTheLocaleCharsetWithFixedSubstitutes)
{
    TempFolder folder;
    FileListing listing;
    FillListing(listing, {QStringLiteral("é")});
    const QString path = folder.path() + QStringLiteral("/list.txt");
    // Copied into a string because later setlocale calls may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);

    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    // No character set is passed, so the writer takes the one of the locale just set.
    ListingWriter::Write(listing, path, TextEncoding::Ansi);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("\xC3\xA9\r\n"));

    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    ListingWriter::Write(listing, path, TextEncoding::Ansi);
    // The C locale has no accented letters, and the fixed substitute is the plain letter, not a
    // question mark. The two-byte form from the first write is replaced.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("e\r\n"));

    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ListingWriter, UnknownCharsetFailsBeforeAnyFileExists)
{
    TempFolder folder;
    FileListing listing;
    FillListing(listing, {QStringLiteral("a")});
    const QString path = folder.path() + QStringLiteral("/list.txt");
    EXPECT_EQ(ListingWriter::Write(listing, path, TextEncoding::Ansi, "NO-SUCH-CHARSET").error(),
              QStringLiteral("No conversion to the character set \"NO-SUCH-CHARSET\""));
    // Hidden and system entries count too, so a temporary file left by the failed call would be
    // noticed.
    EXPECT_TRUE(
        QDir(folder.path())
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

} // namespace
