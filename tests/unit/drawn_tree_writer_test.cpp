/*
 * Plays scripted folder trees into a DrawnTreeWriter and compares the bytes it leaves in memory
 * with the complete expected drawing. No disk is involved: a ScriptFolder describes the tree,
 * PlayTree turns it into the calls a walk would make, and drawn ties the two to the output. The
 * tests cover the choice between line-drawing characters and ASCII, the details column, the totals
 * line that closes a folder's branch, and the special cases of an unreadable root and an empty
 * folder. Tests that print times hold a FixedTimeZone while drawing, so the result does not depend
 * on the machine.
 */
#include "output/drawn_tree_writer.h"
#include "platform/charset_converter.h"
#include "support/fixed_time_zone.h"
#include "support/memory_listing_output.h"
#include "support/tree_script.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

constexpr qint64 Winter = Q_INT64_C(1797338428000); // 2026-12-15 13:40:28 +01:00

ScriptFolder sampleTree()
{
    // Holds each shape of branch: files before folders, a folder inside a folder, an unreadable
    // one, and a last folder whose children are indented with blanks instead of a bar.
    ScriptFolder root;
    root.files = {{"top.txt", {}, 5, Winter}};
    ScriptFolder a{"a", {{"a1"}, {"a2"}}, {}, {}};
    a.subfolders.push_back({"inner", {{"deep"}}, {}, {}});
    a.subfolders.push_back({"locked", {}, {}, QStringLiteral("Permission denied")});
    // push_back copies "a", so its subfolders have to be in place before this.
    root.subfolders.push_back(a);
    root.subfolders.push_back({"b", {{"b1"}}, {{"c", {{"c1"}}, {}, {}}}, {}});
    return root;
}

// The same tree drawn with line-drawing characters, or with their stand-ins when boxes is false.
QString sampleDrawing(bool boxes)
{
    // The closing line counts a, inner, locked, b and c: the unreadable folder is included, the
    // root is not.
    QString text = QStringLiteral("/data/root\n"
                                  "├── top.txt\n"
                                  "├── a\n"
                                  "│   ├── a1\n"
                                  "│   ├── a2\n"
                                  "│   ├── inner\n"
                                  "│   │   └── deep\n"
                                  "│   └── locked [Permission denied]\n"
                                  "└── b\n"
                                  "    ├── b1\n"
                                  "    └── c\n"
                                  "        └── c1\n"
                                  "\n"
                                  "5 folders, 6 files\n");
    if (!boxes)
        text.replace(u'├', u'|').replace(u'└', u'`').replace(u'│', u'|').replace(u'─', u'-');
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// The ansi charset is there for TextEncoding::Ansi. The bytes are copied while the writer still
// exists, so it must have passed on everything by the end of PlayTree, not in its destructor.
QByteArray drawn(const ScriptFolder& root, const TreeWalkOptions& options, TextEncoding encoding,
                 const QByteArray& ansi)
{
    MemoryListingOutput output;
    DrawnTreeWriter writer(output, encoding, ansi);
    PlayTree(root, ScriptHeading(options), writer);
    return output.bytes;
}

struct DrawingCase
{
    const char* name;
    TextEncoding encoding;
    QByteArray ansi;
    bool boxes;
};

// GoogleTest finds this by overload and shows the case's name in messages instead of a dump of its
// bytes.
void PrintTo(const DrawingCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrawnTree : public testing::TestWithParam<DrawingCase>
{
};

// Line drawing wherever the encoding has the characters, ASCII stand-ins elsewhere, never '?'.
TEST_P(DrawnTree, UsesLineDrawingWhereTheEncodingHasIt)
{
    const DrawingCase& c = GetParam();
    TreeWalkOptions options;
    options.maxDepth = -1;
    CharsetConverter iconv(CharsetOf(c.encoding, c.ansi));
    // The expected bytes are made apart from the writer: the whole drawing is converted in one go
    // from UTF-8, with the byte order mark put in front separately.
    const QByteArray expected =
        ByteOrderMark(c.encoding) +
        iconv.convert(QStringEncoder(QStringEncoder::Utf8).encode(sampleDrawing(c.boxes)));
    EXPECT_EQ(drawn(sampleTree(), options, c.encoding, c.ansi), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Writer, DrawnTree,
    testing::Values(DrawingCase{"Utf8", TextEncoding::Utf8, "ISO-8859-1", true},
                    DrawingCase{"Unicode", TextEncoding::Unicode, "ISO-8859-1", true},
                    DrawingCase{"BigEndianUnicode", TextEncoding::BigEndianUnicode, "ISO-8859-1",
                                true},
                    DrawingCase{"Utf7", TextEncoding::Utf7, "ISO-8859-1", true},
                    DrawingCase{"AnsiUtf8", TextEncoding::Ansi, "UTF-8", true},
                    DrawingCase{"AnsiCp437", TextEncoding::Ansi, "CP437", true},
                    DrawingCase{"AnsiLatin1", TextEncoding::Ansi, "ISO-8859-1", false},
                    DrawingCase{"AnsiCp1252", TextEncoding::Ansi, "CP1252", false},
                    DrawingCase{"Ascii", TextEncoding::Ascii, "UTF-8", false}),
    [](const testing::TestParamInfo<DrawingCase>& info) { return std::string(info.param.name); });

TEST(DrawnTreeWriter, DetailsStandInBracketsBeforeTheName)
{
    // Has to stay alive during both drawings below, because the times are shown as local time.
    // Winter then reads 13:40, its seconds left out.
    const FixedTimeZone zone(CentralEuropeanRule);
    ScriptFolder root;
    // 1234567890123 bytes divided by 2 to the 40th is about 1.12, shown as 1.1 TiB. Together with
    // the 42 bytes of "x" the sum is 1234567890165.
    root.files = {{"x", "x.c", 42, Winter}, {"y", {}, 1234567890123, Winter}};
    // maxDepth keeps its default, so no totals line closes the root's branch here, unlike in
    // DrawnTreeFolderTotals.
    TreeWalkOptions options;
    options.details = true;
    EXPECT_EQ(drawn(root, options, TextEncoding::Ascii, "UTF-8"),
              QByteArray("/data/root\r\n"
                         "|-- [2026-12-15 13:40           42 B]  x\r\n"
                         "`-- [2026-12-15 13:40        1.1 TiB]  y\r\n"
                         "\r\n"
                         "0 folders, 2 files, 1.1 TiB (1234567890165 bytes)\r\n"));
    // Now the column holds the plain number without a unit, and the last line gives the sum once
    // instead of both rounded and exact.
    options.exactBytes = true;
    EXPECT_EQ(drawn(root, options, TextEncoding::Ascii, "UTF-8"),
              QByteArray("/data/root\r\n"
                         "|-- [2026-12-15 13:40             42]  x\r\n"
                         "`-- [2026-12-15 13:40  1234567890123]  y\r\n"
                         "\r\n"
                         "0 folders, 2 files, 1234567890165 bytes\r\n"));
}

// Nested folders whose own figures differ from those with their subfolders.
ScriptFolder nestedTree()
{
    ScriptFolder root;
    root.files = {{"top.txt", {}, 6, Winter}};
    // "a" has 2048 bytes of its own and 5120 with "inner". The root has 6 of its own and 5126 in
    // all, which still rounds to 5.0 KiB.
    ScriptFolder a{"a", {{"a1", {}, 2048, Winter}}, {}, {}};
    a.subfolders.push_back({"inner", {{"deep", {}, 3072, Winter}}, {}, {}});
    a.subfolders.push_back({"locked", {}, {}, QStringLiteral("Permission denied")});
    root.subfolders = {a, {"b", {}, {}, {}}};
    return root;
}

struct FolderTotalsCase
{
    const char* name;
    bool exactBytes;
    QByteArray expected;
};

void PrintTo(const FolderTotalsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrawnTreeFolderTotals : public testing::TestWithParam<FolderTotalsCase>
{
};

// Each readable folder's branch closes with its own figures and those with its subfolders, so
// no entry above that line is the last of its folder.
TEST_P(DrawnTreeFolderTotals, CloseEachFoldersBranch)
{
    const FixedTimeZone zone(CentralEuropeanRule);
    TreeWalkOptions options;
    options.maxDepth = -1;
    options.details = true;
    options.exactBytes = GetParam().exactBytes;
    EXPECT_EQ(drawn(nestedTree(), options, TextEncoding::Ascii, "UTF-8"), GetParam().expected);
}

// "locked" gets no totals line, as nothing in it was read, while the empty "b" gets one full of
// zeros. In "inner" both pairs of figures are the same, since nothing lies below it. The 4 folders
// at the end are a, inner, locked and b.
INSTANTIATE_TEST_SUITE_P(
    Writer, DrawnTreeFolderTotals,
    testing::Values(
        FolderTotalsCase{"Units", false,
                         "/data/root\r\n"
                         "|-- [2026-12-15 13:40            6 B]  top.txt\r\n"
                         "|-- a\r\n"
                         "|   |-- [2026-12-15 13:40        2.0 KiB]  a1\r\n"
                         "|   |-- inner\r\n"
                         "|   |   |-- [2026-12-15 13:40        3.0 KiB]  deep\r\n"
                         "|   |   `-- [1 file, 3.0 KiB; with subfolders 1 file, 3.0 KiB]\r\n"
                         "|   |-- locked [Permission denied]\r\n"
                         "|   `-- [1 file, 2.0 KiB; with subfolders 2 files, 5.0 KiB]\r\n"
                         "|-- b\r\n"
                         "|   `-- [0 files, 0 B; with subfolders 0 files, 0 B]\r\n"
                         "`-- [1 file, 6 B; with subfolders 3 files, 5.0 KiB]\r\n"
                         "\r\n"
                         "4 folders, 3 files, 5.0 KiB (5126 bytes)\r\n"},
        FolderTotalsCase{"ExactBytes", true,
                         "/data/root\r\n"
                         "|-- [2026-12-15 13:40              6]  top.txt\r\n"
                         "|-- a\r\n"
                         "|   |-- [2026-12-15 13:40           2048]  a1\r\n"
                         "|   |-- inner\r\n"
                         "|   |   |-- [2026-12-15 13:40           3072]  deep\r\n"
                         "|   |   `-- [1 file, 3072; with subfolders 1 file, 3072]\r\n"
                         "|   |-- locked [Permission denied]\r\n"
                         "|   `-- [1 file, 2048; with subfolders 2 files, 5120]\r\n"
                         "|-- b\r\n"
                         "|   `-- [0 files, 0; with subfolders 0 files, 0]\r\n"
                         "`-- [1 file, 6; with subfolders 3 files, 5126]\r\n"
                         "\r\n"
                         "4 folders, 3 files, 5126 bytes\r\n"}),
    [](const testing::TestParamInfo<FolderTotalsCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and each may
        // occur once in a suite.
        return std::string(info.param.name);
    });

// Without details the tree of subfolders is drawn as it always was, with no totals lines.
TEST(DrawnTreeWriter, NoFolderTotalsWithoutDetails)
{
    TreeWalkOptions options;
    options.maxDepth = -1;
    const QByteArray bytes = drawn(nestedTree(), options, TextEncoding::Ascii, "UTF-8");
    EXPECT_FALSE(bytes.contains("with subfolders"));
    // With no totals line below them, "locked" and "b" are the last of their folders again and get
    // the corner.
    EXPECT_TRUE(bytes.contains("|   `-- locked [Permission denied]\r\n`-- b\r\n"));
}

TEST(DrawnTreeWriter, UnreadableRootAndEmptyFolders)
{
    // The problem stands behind the root's own path, no branch follows, and the totals are still
    // written, as zeros.
    ScriptFolder locked;
    locked.problem = QStringLiteral("Permission denied");
    EXPECT_EQ(drawn(locked, {}, TextEncoding::Ascii, "UTF-8"),
              QByteArray("/data/root [Permission denied]\r\n\r\n0 folders, 0 files\r\n"));

    ScriptFolder root;
    // A single folder also checks the singular, "1 folder" beside "0 files".
    root.subfolders = {{"one", {}, {}, {}}};
    TreeWalkOptions options;
    options.maxDepth = 1;
    EXPECT_EQ(drawn(root, options, TextEncoding::Ascii, "UTF-8"),
              QByteArray("/data/root\r\n`-- one\r\n\r\n1 folder, 0 files\r\n"));
}

} // namespace
