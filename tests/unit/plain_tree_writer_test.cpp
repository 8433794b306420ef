/*
 * Plays scripted folder trees into a PlainTreeWriter and compares the bytes it produces. PlayTree
 * drives the writer through a tree and MemoryListingOutput collects what it writes, so no real
 * folders are walked. For one folder without details, the bytes must equal those ListingWriter
 * saves for the same texts. For deeper trees the expected text is written out, with relative
 * paths, date and size columns and folder totals. A last test checks that a large tree leaves the
 * writer in limited pieces.
 */
#include "listing/file_attributes.h"
#include "listing/file_listing.h"
#include "output/listing_writer.h"
#include "output/plain_tree_writer.h"
#include "support/fixed_time_zone.h"
#include "support/hostile_names.h"
#include "support/listing_files.h"
#include "support/memory_listing_output.h"
#include "support/temp_folder.h"
#include "support/tree_script.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// 2026-12-15 13:40:28 and 2026-07-01 08:05:00 in Central European time.
constexpr qint64 Winter = Q_INT64_C(1797338428000);
// This is 06:05 UTC plus two hours of summer time, while Winter is 12:40:28 UTC plus one. A single
// fixed offset would get one of them wrong.
constexpr qint64 Summer = Q_INT64_C(1782885900000);

QByteArray plainBytes(const ScriptFolder& root, const TreeWalkOptions& options,
                      TextEncoding encoding = TextEncoding::Utf8, const QByteArray& ansi = "UTF-8")
{
    MemoryListingOutput output;
    PlainTreeWriter writer(output, encoding, ansi);
    PlayTree(root, ScriptHeading(options), writer);
    // Read while the writer still exists, so all bytes must have been handed over by the end of
    // PlayTree and not in the writer's destructor.
    return output.bytes;
}

// Gives the bytes to compare with by way of a real file, since ListingWriter::Write takes a path.
QByteArray listingWriterBytes(const QStringList& texts, TextEncoding encoding,
                              const QByteArray& ansi)
{
    TempFolder folder;
    FileListing listing;
    FillListing(listing, texts);
    const QString path = folder.path() + QStringLiteral("/list.txt");
    ListingWriter::Write(listing, path, encoding, ansi);
    return ReadFileBytes(path);
}

struct EncodingCase
{
    const char* name;
    TextEncoding encoding;
    QByteArray ansi;
};

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlainSameAsSavedListing : public testing::TestWithParam<EncodingCase>
{
};

// The folder alone without details is the saved listing, byte for byte, in every encoding.
TEST_P(PlainSameAsSavedListing, ForTheSameTexts)
{
    const EncodingCase& c = GetParam();
    // Picked to strain the encodings: an empty text, characters outside Latin-1, a surrogate pair
    // and half of one, and a "+", which UTF-7 must escape. The quotes and angle brackets must come
    // out as they are.
    QStringList texts = {QStringLiteral("a.txt"),
                         QString(),
                         QStringLiteral("r\u00E9sum\u00E9 \u6708.txt"),
                         QStringLiteral("\U0001F600 \u20AC \u2500"),
                         QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" half"),
                         QStringLiteral("1+1=2, \"q\" <&>")};
    for (const HostileName& name : HostileNames())
        texts << name.listed;
    ScriptFolder root;
    // All files share the same second field, so if it were printed instead of the text, the
    // comparison would fail.
    for (const QString& text : texts)
        root.files.push_back({text, QStringLiteral("name")});

    EXPECT_EQ(plainBytes(root, {}, c.encoding, c.ansi),
              listingWriterBytes(texts, c.encoding, c.ansi));
    // An empty folder must match an empty listing as well, including whether a byte order mark is
    // written.
    EXPECT_EQ(plainBytes(ScriptFolder{}, {}, c.encoding, c.ansi),
              listingWriterBytes({}, c.encoding, c.ansi));
}

INSTANTIATE_TEST_SUITE_P(
    Writer, PlainSameAsSavedListing,
    testing::Values(EncodingCase{"AnsiLatin1", TextEncoding::Ansi, "ISO-8859-1"},
                    EncodingCase{"AnsiCp1252", TextEncoding::Ansi, "CP1252"},
                    EncodingCase{"AnsiUtf8", TextEncoding::Ansi, "UTF-8"},
                    EncodingCase{"Ascii", TextEncoding::Ascii, "ISO-8859-1"},
                    EncodingCase{"Unicode", TextEncoding::Unicode, "ISO-8859-1"},
                    EncodingCase{"BigEndianUnicode", TextEncoding::BigEndianUnicode, "ISO-8859-1"},
                    EncodingCase{"Utf8", TextEncoding::Utf8, "ISO-8859-1"},
                    EncodingCase{"Utf7", TextEncoding::Utf7, "ISO-8859-1"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// A file has its text to print, its full name, size, time and attributes. A folder has its name,
// files, subfolders and an error. The folder names contain periods to show that they are not
// shortened like file names.
ScriptFolder sampleTree()
{
    ScriptFolder root;
    root.files = {{"top", "top.txt", 5, Winter}, {"b.tar", "b.tar.gz", 1234567, Summer}};
    ScriptFolder docs{"my.docs", {{"note", "note.md", 0, Winter, FileAttr::ReadOnly}}, {}, {}};
    // Has to happen before docs is added to root below, because that adds a copy.
    docs.subfolders.push_back({"deep.er", {{"x", "x.c", 42, Summer}}, {}, {}});
    root.subfolders.push_back(docs);
    // The error marks a folder that could not be read. It gets no line in the expected texts,
    // while the readable but empty one does when details are on.
    root.subfolders.push_back({"locked", {}, {}, QStringLiteral("Permission denied")});
    root.subfolders.push_back({"empty", {}, {}, {}});
    return root;
}

// Paths are relative to the root with '/' between parts; stripping shortened the file texts
// only, never the folders.
TEST(PlainTreeWriter, SubfoldersGiveRelativePaths)
{
    TreeWalkOptions options;
    options.maxDepth = -1;
    options.stripExtensions = true;
    // Without details only files give lines, so neither "empty" nor "locked" appears.
    EXPECT_EQ(plainBytes(sampleTree(), options),
              QByteArray("\xEF\xBB\xBFtop\r\nb.tar\r\nmy.docs/note\r\nmy.docs/deep.er/x\r\n"));
}

// Each readable folder's line follows its files and its subfolders' lines: its path where the
// paths stand, its own figures and those with its subfolders.
TEST(PlainTreeWriter, DetailsGiveAlignedDateAndSizeColumnsAndFolderTotals)
{
    // The dates are printed in local time, so the zone has to stay in place for both plainBytes
    // calls.
    const FixedTimeZone zone(CentralEuropeanRule);
    TreeWalkOptions options;
    options.maxDepth = -1;
    options.details = true;
    // The width of the columns before a path: 16 for date and time, 15 for the right-aligned size
    // with the blanks before it, and 2 between size and path.
    const QByteArray blank(33, ' ');
    // 1234567 bytes divided by 1048576 is 1.18, shown as 1.2 MiB. my.docs has one file of 0 bytes
    // itself, and deep.er adds one of 42, hence "2 files, 42 B" with subfolders. The root comes
    // last, as "./".
    const QByteArray inUnits =
        "\xEF\xBB\xBF"
        "2026-12-15 13:40            5 B  top\r\n"
        "2026-07-01 08:05        1.2 MiB  b.tar\r\n"
        "2026-12-15 13:40            0 B  my.docs/note\r\n"
        "2026-07-01 08:05           42 B  my.docs/deep.er/x\r\n" +
        blank + "my.docs/deep.er/  [1 file, 42 B; with subfolders 1 file, 42 B]\r\n" + blank +
        "my.docs/  [1 file, 0 B; with subfolders 2 files, 42 B]\r\n" + blank +
        "empty/  [0 files, 0 B; with subfolders 0 files, 0 B]\r\n" + blank +
        "./  [2 files, 1.2 MiB; with subfolders 4 files, 1.2 MiB]\r\n";
    EXPECT_EQ(plainBytes(sampleTree(), options), inUnits);
    options.exactBytes = true;
    // The units go but the columns keep their width. The root has 5 + 1234567 = 1234572 bytes
    // itself and 42 more with its subfolders, which gives 1234614.
    const QByteArray exact = "\xEF\xBB\xBF"
                             "2026-12-15 13:40              5  top\r\n"
                             "2026-07-01 08:05        1234567  b.tar\r\n"
                             "2026-12-15 13:40              0  my.docs/note\r\n"
                             "2026-07-01 08:05             42  my.docs/deep.er/x\r\n" +
                             blank +
                             "my.docs/deep.er/  [1 file, 42; with subfolders 1 file, 42]\r\n" +
                             blank + "my.docs/  [1 file, 0; with subfolders 2 files, 42]\r\n" +
                             blank + "empty/  [0 files, 0; with subfolders 0 files, 0]\r\n" +
                             blank + "./  [2 files, 1234572; with subfolders 4 files, 1234614]\r\n";
    EXPECT_EQ(plainBytes(sampleTree(), options), exact);
}

// The folder alone has no subfolders to add: its lines stay those of its files.
TEST(PlainTreeWriter, DetailsOfOneFolderHaveNoFolderLine)
{
    const FixedTimeZone zone(CentralEuropeanRule);
    TreeWalkOptions options;
    options.details = true;
    ScriptFolder root = sampleTree();
    root.subfolders.clear(); // a walk of depth 0 enters none
    EXPECT_EQ(plainBytes(root, options), QByteArray("\xEF\xBB\xBF"
                                                    "2026-12-15 13:40            5 B  top\r\n"
                                                    "2026-07-01 08:05        1.2 MiB  b.tar\r\n"));
}

// The writer hands its bytes on in pieces of at most a mebibyte as it goes, not at the end.
TEST(PlainTreeWriter, StreamsInBoundedPieces)
{
    // The 200000 lines of about 40 characters make some 16 million bytes in UTF-16. Pieces of at
    // most 1048576 bytes need at least 16 writes for that, so the check for more than 8 leaves
    // room.
    ScriptFolder root;
    QString lines;
    for (int i = 0; i < 10; ++i) {
        ScriptFolder folder{QStringLiteral("folder %1").arg(i), {}, {}, {}};
        for (int j = 0; j < 20000; ++j) {
            folder.files.push_back({QStringLiteral("a rather long name \u00E9 %1.txt").arg(j)});
            // The expected text grows along with the tree, in the order in which the writer is to
            // give the lines.
            lines += folder.name + u'/' + folder.files.back().text + QStringLiteral("\r\n");
        }
        root.subfolders.push_back(folder);
    }
    TreeWalkOptions options;
    options.maxDepth = 1;
    MemoryListingOutput output;
    PlainTreeWriter writer(output, TextEncoding::Unicode, "UTF-8");
    PlayTree(root, ScriptHeading(options), writer);
    EXPECT_LE(output.largestWrite, 1 << 20);
    EXPECT_GT(output.writes, 8);
    const QByteArray expected =
        "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(lines));
    // The sizes are compared first because they print usefully, while the contents are too large
    // for a failure message.
    EXPECT_EQ(output.bytes.size(), expected.size());
    EXPECT_TRUE(output.bytes == expected);
}

} // namespace
