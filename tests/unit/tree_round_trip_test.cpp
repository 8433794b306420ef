/*
 * Writes scripted trees full of awkward names into real files and reads them back with independent
 * parsers, to show that CSV, JSON and HTML output keep every text intact. writeTree takes a tree
 * through the writer factory to a committed file, then a Python script or the catalogue reader
 * turns that file into JSON, which is compared with the tree it came from. CSV and HTML run once
 * per text encoding, JSON with and without details. One CSV test compares exact bytes instead,
 * with the time zone fixed.
 */
#include "listing/file_attributes.h"
#include "output/file_listing_output.h"
#include "output/tree_format.h"
#include "support/catalogue_reader.h"
#include "support/fixed_time_zone.h"
#include "support/hostile_names.h"
#include "support/listing_files.h"
#include "support/python_reader.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"
#include "support/tree_script.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

constexpr qint64 Winter = Q_INT64_C(1797338428000); // 2026-12-15 13:40:28 +01:00
// Has characters that CSV, HTML and JSON each have to quote or escape, since folder names are also
// written into paths, headings and links.
const QString SubfolderName = QStringLiteral("sub, \"dir\" <&> '=x'");

// Names as the disk has them become the whole name (controls kept) and the listed text.
std::vector<ScriptFile> hostileFiles()
{
    std::vector<ScriptFile> files;
    for (const HostileName& name : HostileNames())
        files.push_back({name.listed, QString::fromUtf8(name.onDisk)});
    // Separators, quotes and markup, then beginnings that spreadsheets take for formulas (= + -
    // @), and last a character outside the basic plane, which is a surrogate pair in UTF-16. None
    // has control characters, so listed text and whole name are the same.
    const QStringList extra = {QStringLiteral("comma, and more.txt"),
                               QStringLiteral("quote\"d\".txt"),
                               QStringLiteral("<b>&amp;</b> 'x'.html"),
                               QStringLiteral("=1+2"),
                               QStringLiteral("+cmd|' /C calc'!A0"),
                               QStringLiteral("-2"),
                               QStringLiteral("@SUM(1)"),
                               QStringLiteral("\U0001F600 \u6708\u5831 \u00E9t\u00E9.png")};
    for (const QString& name : extra)
        files.push_back({name, name});
    // Two control characters in the name become two U+FFFD in the listed text, and the name itself
    // keeps its line break. A CSV field must then span two lines.
    files.push_back(
        {QStringLiteral("line\uFFFD\uFFFDbreak, \"x\""), QStringLiteral("line\r\nbreak, \"x\"")});
    return files;
}

ScriptFolder hostileTree()
{
    // The same files appear in the root and in the subfolder, so tests can expect each list twice
    // with a different folder in front. The third folder has no files, only a problem.
    ScriptFolder root;
    root.files = hostileFiles();
    root.subfolders.push_back({SubfolderName, hostileFiles(), {}, {}});
    root.subfolders.push_back({"locked <&>", {}, {}, QStringLiteral("Permission denied")});
    return root;
}

TreeWalkOptions recursive(bool details = false)
{
    TreeWalkOptions options;
    options.maxDepth = -1;
    options.details = details;
    return options;
}

// Writes the tree through the factory into a real file and answers its path.
QString writeTree(const TempFolder& folder, TreeFormat format, TextEncoding encoding,
                  const ScriptFolder& root, const TreeWalkOptions& options)
{
    const QString path = folder.path() + QStringLiteral("/listing");
    // The target is a path inside the temporary folder, the same one at each call, so a second
    // listing in one folder would replace the first.
    FileListingOutput output(ListingWriter::ListingTarget::fromPath(path));
    const auto writer = MakeTreeWriter(format, encoding, "ISO-8859-1", output);
    PlayTree(root, ScriptHeading(options, QStringLiteral("/data/<root> & \"co\"")), *writer);
    // Comes after the whole tree has been played and before the path is handed out, as the readers
    // open the file by that path.
    output.commit();
    return path;
}

// Items that are not strings turn into empty ones, and a value that is no array gives an empty
// list, so a wrong shape shows up as a failed comparison and not as a crash.
QStringList strings(const QJsonValue& value)
{
    QStringList result;
    for (const QJsonValue& item : value.toArray())
        result << item.toString();
    return result;
}

struct CodecCase
{
    const char* name;
    TextEncoding encoding;
    const char* codec; // Python's name for it
};

void PrintTo(const CodecCase& c, std::ostream* os)
{
    *os << c.name;
}

// The empty newline setting stops Python from translating line ends, which would alter names with
// a line break in them. Strict mode raises an error on malformed quoting instead of guessing.
// json.dumps writes plain ASCII, so the way back does not depend on the console's encoding.
const char* const CsvReader = R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:
    print(json.dumps(list(csv.reader(f, strict=True))))
)";

class CsvRoundTrip : public testing::TestWithParam<CodecCase>
{
};

// Python's csv reads back every name, folder and path intact, each row with its eight fields.
TEST_P(CsvRoundTrip, NamesComeBackIntact)
{
    TempFolder folder;
    const QString path =
        writeTree(folder, TreeFormat::Csv, GetParam().encoding, hostileTree(), recursive());
    QString error;
    const QJsonArray rows = RunPython(CsvReader, {path, GetParam().codec}, &error).toArray();
    // A script that failed also ends up here with no rows, and the message then carries its error.
    ASSERT_FALSE(rows.isEmpty()) << error.toStdString();
    const std::vector<ScriptFile> files = hostileFiles();
    // One header and the file list twice. The unreadable folder has no files and adds no row.
    ASSERT_EQ(rows.size(), qsizetype(1 + 2 * files.size()));
    EXPECT_EQ(strings(rows[0]),
              QString("path,folder,name,extension,size,modified,offset,attributes").split(','));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList row = strings(rows[i]);
        // Row 0 is the header, so row 1 is file 0. With n files, row n + 1 is file 0 again, now in
        // the subfolder.
        const size_t index = size_t(i - 1) % files.size();
        ASSERT_EQ(row.size(), 8) << i;
        const QString folderPath = i <= qsizetype(files.size()) ? QString() : SubfolderName;
        // Files of the root have their bare name as path, without a leading slash. The expected
        // value is the whole name with its controls, not the listed text.
        EXPECT_EQ(row[0],
                  folderPath.isEmpty() ? files[index].name : folderPath + u'/' + files[index].name)
            << i;
        EXPECT_EQ(row[1], folderPath) << i;
        EXPECT_EQ(row[2], files[index].name) << i;
        // Size, date, offset and attributes stay empty without details, but their columns remain.
        // The extension, field 3, is covered by the test that compares bytes.
        EXPECT_EQ(row.mid(4), QStringList(4, QString())) << i;
    }
}

// Python's utf-8-sig drops the mark at the start of the file, which would otherwise stick to the
// first header name. Its utf-16 takes the byte order from the mark, so one codec name serves both
// orders.
INSTANTIATE_TEST_SUITE_P(
    Writer, CsvRoundTrip,
    testing::Values(CodecCase{"Utf8", TextEncoding::Utf8, "utf-8-sig"},
                    CodecCase{"Unicode", TextEncoding::Unicode, "utf-16"},
                    CodecCase{"BigEndianUnicode", TextEncoding::BigEndianUnicode, "utf-16"},
                    CodecCase{"Utf7", TextEncoding::Utf7, "utf-7"}),
    [](const testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.name); });

TEST(CsvTreeWriter, DetailsGiveSizeTimeWithOffsetAndAttributeLetters)
{
    // Keeps the local times and offsets below the same on any machine. It has to outlive the
    // writing, where times are converted.
    const FixedTimeZone zone(CentralEuropeanRule);
    ScriptFolder root;
    // Three cases for the extension: only the part after the last dot counts, so "a.tar.gz" gives
    // "gz", a trailing dot gives none, and "v1.0:final" gives none either. The second date is 183
    // days before 15 December, which is 15 June: summer time, so the clock shows 14:40:28 at
    // +02:00 instead of 13:40:28 at +01:00.
    root.files = {{"a.tar.gz", {}, 1234, Winter, FileAttr::ReadOnly | FileAttr::Hidden, true},
                  {"dot.txt.", {}, 0, Winter - 183 * 86400000LL, FileAttr::System},
                  {"v1.0:final", {}, 7, Winter}};
    TempFolder folder;
    const QString path =
        writeTree(folder, TreeFormat::Csv, TextEncoding::Utf8, root, recursive(true));
    // Compared byte for byte, since a parser would hide the mark at the start, the CR LF line ends
    // and the absence of needless quotes.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("\xEF\xBB\xBF"
                                              "path,folder,name,extension,size,modified,offset,"
                                              "attributes\r\n"
                                              "a.tar.gz,,a.tar.gz,gz,1234,2026-12-15 13:40:28,"
                                              "+01:00,RHL\r\n"
                                              "dot.txt.,,dot.txt.,,0,2026-06-15 14:40:28,+02:00,"
                                              "S\r\n"
                                              "v1.0:final,,v1.0:final,,7,2026-12-15 13:40:28,"
                                              "+01:00,\r\n"));
}

const char* const JsonReader = R"(
import json, sys
with open(sys.argv[1], encoding='utf-8') as f:
    print(json.dumps(json.load(f)))
)";

class JsonRoundTrip : public testing::TestWithParam<bool>
{
};

// Python's json reads the document whatever the names hold, in UTF-8 without a mark (it
// refuses one) whatever encoding was asked for.
TEST_P(JsonRoundTrip, NamesComeBackIntact)
{
    const bool details = GetParam();
    TempFolder folder;
    const QString path = writeTree(folder, TreeFormat::Json, TextEncoding::Unicode, hostileTree(),
                                   recursive(details));
    QString error;
    const QJsonObject document = RunPython(JsonReader, {path}, &error).toObject();
    ASSERT_FALSE(document.isEmpty()) << error.toStdString();
    EXPECT_EQ(document["root"].toString(), QStringLiteral("/data/<root> & \"co\""));
    EXPECT_EQ(document["options"]["maxDepth"].toInt(), -1);
    EXPECT_EQ(document["options"]["details"].toBool(), details);
    // "2026-12-15T13:40:28+01:00" has 25 characters. Only the length is checked, as the time
    // itself depends on the zone the test runs in.
    EXPECT_EQ(document["generated"].toString().size(), 25);

    const QJsonArray folders = document["folders"].toArray();
    ASSERT_EQ(folders.size(), 3);
    const std::vector<ScriptFile> files = hostileFiles();
    for (int f = 0; f < 2; ++f) {
        const QString folderPath = f == 0 ? QString() : SubfolderName;
        EXPECT_EQ(folders[f]["path"].toString(), folderPath);
        EXPECT_EQ(folders[f]["fileCount"].toInt(), int(files.size()));
        const QJsonArray listed = folders[f]["files"].toArray();
        ASSERT_EQ(listed.size(), qsizetype(files.size()));
        for (qsizetype i = 0; i < listed.size(); ++i) {
            // A script file without a whole name is listed under its text, so that is the name to
            // expect.
            const QString name =
                files[size_t(i)].name.isEmpty() ? files[size_t(i)].text : files[size_t(i)].name;
            EXPECT_EQ(listed[i]["name"].toString(), name) << i;
            EXPECT_EQ(listed[i]["path"].toString(), f == 0 ? name : folderPath + u'/' + name);
            // Without details the key is missing altogether, not present with a null or zero.
            EXPECT_EQ(listed[i].toObject().contains("size"), details);
        }
    }
    // The same problem is told twice: at its folder, and in the document's list of problems
    // checked below.
    EXPECT_EQ(folders[2]["problem"].toString(), QStringLiteral("Permission denied"));
    EXPECT_EQ(document["totals"]["files"].toInt(), 2 * int(files.size()));
    const QJsonArray problems = document["problems"].toArray();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0]["path"].toString(), QStringLiteral("locked <&>"));
}

INSTANTIATE_TEST_SUITE_P(Writer, JsonRoundTrip, testing::Bool());

struct HtmlCase
{
    const char* name;
    TextEncoding encoding;
    const char* codec;
    // What the page itself declares as its charset, while codec is the name Python decodes it
    // with. They differ for UTF-8, where Python's name also has to drop the mark.
    const char* label;
    bool c1Controls; // the encoding has them; else U+FFFD stands for them
};

void PrintTo(const HtmlCase& c, std::ostream* os)
{
    *os << c.name;
}

class HtmlRoundTrip : public testing::TestWithParam<HtmlCase>
{
};

// Each row has a single cell, the name, because the HTML tests write without details.
QJsonArray rowsOf(const QStringList& names)
{
    QJsonArray rows;
    for (const QString& name : names)
        rows.append(QJsonArray{name});
    return rows;
}

// Builds one section in the shape the catalogue reader returns, so that whole sections can be
// compared at once.
QJsonValue section(const QString& id, const QString& path, const QStringList& notes,
                   const QStringList& names)
{
    return QJsonObject{{"id", id},
                       {"path", path},
                       {"notes", QJsonArray::fromStringList(notes)},
                       {"rows", rowsOf(names)}};
}

// A parser reads back every text as the list shows it, in every encoding, both where a reader
// without scripts sees it and in the JSON the page's script reads: characters the encoding
// lacks come as character references in markup and as \u escapes in JSON.
TEST_P(HtmlRoundTrip, TextsComeBackIntact)
{
    const HtmlCase& c = GetParam();
    TempFolder folder;
    const QString path =
        writeTree(folder, TreeFormat::Html, c.encoding, hostileTree(), recursive());
    QString error;
    const QJsonObject read = ReadCatalogue(path, c.codec, &error);
    ASSERT_FALSE(read.isEmpty()) << error.toStdString();
    EXPECT_EQ(read["charset"].toString(), QString::fromLatin1(c.label));
    const QString root = QStringLiteral("/data/<root> & \"co\"");
    EXPECT_EQ(read["title"].toString(), "Files in " + root);
    EXPECT_EQ(read["h1"].toString(), "Files in " + root);
    const QStringList dd = strings(read["dd"]);
    // Root, "*", "all" and the time of generation. The zone's offset shifts hours and minutes and
    // may carry the time into the next day, hence 15 or 16 in the pattern, but the seconds stay at
    // 28.
    ASSERT_EQ(dd.size(), 4);
    EXPECT_EQ(dd.mid(0, 3), QStringList({root, "*", "all"}));
    // The generation time depends on the zone the test runs in; its form does not.
    EXPECT_TRUE(QRegularExpression("^2026-12-1[56]T\\d\\d:\\d\\d:28[+-]\\d\\d:\\d\\d$")
                    .match(dd[3])
                    .hasMatch())
        << dd[3].toStdString();

    // Two expectations from one list. ASCII markup shows U+FFFD for U+0085, while the JSON for the
    // script can still hold the character as an escape and so must be exact. The text is copied
    // before replace, which works in place.
    QStringList shown, exact;
    for (const ScriptFile& file : hostileFiles()) {
        shown << (c.c1Controls ? file.text : QString(file.text).replace(u'\u0085', u'\uFFFD'));
        exact << file.text;
    }
    const QString count = QStringLiteral("%1 files").arg(shown.size());
    // The root's count with subfolders is the last note of the last section, because it is known
    // only once every folder below has been listed. It says 2 folders, leaving out the root
    // itself, while the totals at the end of the page say 3.
    const QJsonArray sections{
        section("d0", ".", {count}, shown), section("d1", SubfolderName, {count}, shown),
        section("d2", "locked <&>",
                {"Permission denied",
                 QStringLiteral(". with subfolders: 2 folders, %1 files").arg(2 * shown.size())},
                {})};
    EXPECT_EQ(read["sections"].toArray(), sections)
        << QJsonDocument(read["sections"].toArray()).toJson().toStdString();
    EXPECT_EQ(strings(read["tail"]),
              QStringList({"Totals", QStringLiteral("3 folders, %1 files").arg(2 * shown.size()),
                           "Folders that could not be read", "locked <&>: Permission denied",
                           "Folders"}));
    // One link per folder in listing order, each leading to the id of the matching section above.
    EXPECT_EQ(read["links"].toArray(),
              QJsonArray({QJsonArray{"#d0", "."}, QJsonArray{"#d1", SubfolderName},
                          QJsonArray{"#d2", "locked <&>"}}));

    const qint64 n = qint64(exact.size());
    const QJsonArray names = QJsonArray::fromStringList(exact);
    // The blocks follow the walk: "f" as a folder is entered, "c" with its names if it has files,
    // "t" as it is left. Folder 0, the root, is left last, so its "t" comes after those of 1 and
    // 2. It gives n files of its own, 2 * n with subfolders, and 2 folders below it. A null class
    // or id means the element has no such attribute.
    const QJsonArray blocks{
        QJsonObject{{"class", QJsonValue()},
                    {"id", "meta"},
                    {"json", QJsonObject{{"root", root}, {"details", false}}}},
        QJsonObject{{"class", "f"}, {"id", QJsonValue()}, {"json", QJsonArray{-1, "", "", 0, 1}}},
        QJsonObject{{"class", "c"}, {"id", QJsonValue()}, {"json", names}},
        QJsonObject{
            {"class", "f"}, {"id", QJsonValue()}, {"json", QJsonArray{0, SubfolderName, "", 0, 1}}},
        QJsonObject{{"class", "c"}, {"id", QJsonValue()}, {"json", names}},
        QJsonObject{
            {"class", "t"}, {"id", QJsonValue()}, {"json", QJsonArray{1, n, "0", n, "0", 0}}},
        QJsonObject{{"class", "f"},
                    {"id", QJsonValue()},
                    {"json", QJsonArray{0, "locked <&>", "Permission denied", 0, 0}}},
        QJsonObject{
            {"class", "t"}, {"id", QJsonValue()}, {"json", QJsonArray{2, 0, "0", 0, "0", 0}}},
        QJsonObject{
            {"class", "t"}, {"id", QJsonValue()}, {"json", QJsonArray{0, n, "0", 2 * n, "0", 2}}}};
    EXPECT_EQ(read["blocks"].toArray(), blocks);
    // One script of the page's own, the one the policy lets run.
    const QStringList hashes = strings(read["codeHashes"]);
    // A browser runs an inline script under this policy only if its SHA-256 hash is listed. The
    // hash computed from the page as read must therefore be the one in the policy, in every
    // encoding.
    ASSERT_EQ(hashes.size(), 1);
    EXPECT_TRUE(read["policy"].toString().contains("script-src 'sha256-" + hashes[0] + "'"))
        << read["policy"].toString().toStdString();
    // Denies every kind of content by default, so whatever the page needs has to be allowed by
    // name.
    EXPECT_TRUE(read["policy"].toString().startsWith("default-src 'none';"));
}

// Latin-1 stands for the ANSI encoding because writeTree passes that codec name, and the page
// declares it in lower case. It has a place for U+0085, which ASCII lacks, so the last case is the
// one that expects replacements.
INSTANTIATE_TEST_SUITE_P(
    Writer, HtmlRoundTrip,
    testing::Values(HtmlCase{"Utf8", TextEncoding::Utf8, "utf-8-sig", "utf-8", true},
                    HtmlCase{"Unicode", TextEncoding::Unicode, "utf-16", "utf-16", true},
                    HtmlCase{"BigEndianUnicode", TextEncoding::BigEndianUnicode, "utf-16", "utf-16",
                             true},
                    HtmlCase{"Utf7", TextEncoding::Utf7, "utf-7", "utf-7", true},
                    HtmlCase{"AnsiLatin1", TextEncoding::Ansi, "iso-8859-1", "iso-8859-1", true},
                    HtmlCase{"Ascii", TextEncoding::Ascii, "ascii", "ascii", false}),
    [](const testing::TestParamInfo<HtmlCase>& info) { return std::string(info.param.name); });

} // namespace
