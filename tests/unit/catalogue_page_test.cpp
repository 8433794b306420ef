// The catalogue page as markup: names that try to end its scripts stay text, its size per
// file, folders of many files, sizes in units.
#include "output/file_listing_output.h"
#include "output/html_tree_writer.h"
#include "support/catalogue_reader.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"
#include "support/tree_script.h"

#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

constexpr qint64 Winter = Q_INT64_C(1797338428000);

// Writes the scripted tree through the real writer. The file name is a parameter so that two pages
// can lie in one folder and be compared.
QString writePage(const TempFolder& folder, const ScriptFolder& root, bool details,
                  TextEncoding encoding = TextEncoding::Utf8, const QString& name = "page.html")
{
    const QString path = folder.path() + u'/' + name;
    FileListingOutput output(ListingWriter::ListingTarget::fromPath(path));
    HtmlTreeWriter writer(output, encoding, "ISO-8859-1");
    TreeWalkOptions options;
    options.maxDepth = -1;
    options.details = details;
    PlayTree(root, ScriptHeading(options), writer);
    // The callers read the file or its size right after this, so it must be committed here.
    output.commit();
    return path;
}

// Anything that is not an array gives an empty list, so missing data fails the comparison instead
// of passing unseen.
QStringList strings(const QJsonValue& value)
{
    QStringList result;
    for (const QJsonValue& item : value.toArray())
        result << item.toString();
    return result;
}

// Each would run, or end the script element it stands in, if it were taken as markup or code.
const QStringList HostileTexts = {
    QStringLiteral("</script><script>document.documentElement.dataset.ran=1</script>"),
    QStringLiteral("</SCRIPT ><img src=x onerror=\"document.title='ran'\">"),
    QStringLiteral("<!--<script>"),
    QStringLiteral("--></script>"),
    QStringLiteral("\"];document.title='ran';//"),
    QStringLiteral("quote \" apostrophe ' back\\slash"),
    QStringLiteral("line\u2028separator\u2029paragraph"),
    QStringLiteral("&lt;b&gt; &amp;"),
    QStringLiteral("]]>"),
    QStringLiteral("\U0001F600 \u6708\u5831"),
};

// One encoding from both sides: what the writer is told to write, and the codec name the reader is
// given to decode it. The name becomes part of the test's name.
struct EncodingCase
{
    const char* name;
    TextEncoding encoding;
    const char* codec;
};

// GoogleTest finds this through the type's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileNamesTest : public testing::TestWithParam<EncodingCase>
{
};

// The page has exactly its own script elements and no element from a name; the JSON gives
// back every name exactly, the markup every name as text (a lone surrogate as U+FFFD in both).
TEST_P(HostileNamesTest, StayText)
{
    ScriptFolder root;
    QStringList expected;
    for (const QString& text : HostileTexts) {
        root.files.push_back({text});
        expected << text;
    }
    // Half of a surrogate pair is no character by itself, so it cannot come back as it was given.
    root.files.push_back({QStringLiteral("lone") + QChar(0xD800)});
    expected << QStringLiteral("lone\uFFFD");
    // The folder's name and the file in it are hostile too, which covers paths and a second file
    // list.
    root.subfolders.push_back({HostileTexts[0], {{HostileTexts[1]}}, {}, {}});

    TempFolder folder;
    QString error;
    const QJsonObject read = ReadCatalogue(writePage(folder, root, false, GetParam().encoding),
                                           GetParam().codec, &error);
    ASSERT_FALSE(read.isEmpty()) << error.toStdString();
    // meta; per folder its block, its files, its totals; the page's own script.
    EXPECT_EQ(read["elements"]["script"].toInt(), 1 + 2 * 3 + 1);
    EXPECT_FALSE(read["elements"].toObject().contains("img"));
    EXPECT_EQ(read["code"].toArray().size(), 1);

    const QJsonArray blocks = read["blocks"].toArray();
    // The eight script elements less the one that holds code. Block 0 is the meta data, 1 and 2
    // are the root and its files, 3 and 4 the subfolder and its files. The root's totals do not
    // follow its files directly, so 3 already belongs to the subfolder.
    ASSERT_EQ(blocks.size(), 7);
    EXPECT_EQ(strings(blocks[2]["json"]), expected);
    EXPECT_EQ(blocks[3]["json"][1].toString(), HostileTexts[0]);
    EXPECT_EQ(strings(blocks[4]["json"]), QStringList{HostileTexts[1]});

    const QJsonArray sections = read["sections"].toArray();
    ASSERT_EQ(sections.size(), 2);
    QStringList cells;
    // Without details a row has the name as its only cell, so the cells of all rows joined must
    // equal the list of names.
    for (const QJsonValue& row : sections[0]["rows"].toArray())
        cells << strings(row);
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(sections[1]["path"].toString(), HostileTexts[0]);
}

// The last argument names the cases, as in StayText/Ascii. GoogleTest allows only letters, digits
// and underscores there, which the case names must keep to.
INSTANTIATE_TEST_SUITE_P(Page, HostileNamesTest,
                         testing::Values(EncodingCase{"Utf8", TextEncoding::Utf8, "utf-8-sig"},
                                         EncodingCase{"Ascii", TextEncoding::Ascii, "ascii"},
                                         EncodingCase{"BigEndianUnicode",
                                                      TextEncoding::BigEndianUnicode, "utf-16"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Names as folders have them: a word, a number, an extension; some with a longer word.
ScriptFolder typicalTree(int folders, int filesEach)
{
    static const char* const Words[] = {"report", "Invoice", "IMG",    "holiday", "notes",
                                        "Budget", "draft",   "README", "backup",  "photo"};
    static const char* const Extensions[] = {".txt", ".jpg", ".pdf", ".docx", ".tar.gz", ""};
    ScriptFolder root;
    for (int f = 0; f < folders; ++f) {
        ScriptFolder sub{QStringLiteral("folder %1").arg(f), {}, {}, {}};
        for (int i = 0; i < filesEach; ++i) {
            // Numbers the files through the whole tree, so each gets its own mix without random
            // values and the page is the same on each run. With 200 files each, file 3 of folder 1
            // is n = 203: "holiday", 203 * 7919 % 100000 = 07557 and no extension give
            // "holiday_07557", with 21259987 bytes and no attribute.
            const int n = f * filesEach + i;
            sub.files.push_back({QStringLiteral("%1_%2%3")
                                     .arg(QLatin1StringView(Words[n % 10]))
                                     .arg(n * 7919 % 100000, 5, 10, QLatin1Char('0'))
                                     .arg(QLatin1StringView(Extensions[n % 6])),
                                 {},
                                 qint64(n) * 104729 % 50000000,
                                 Winter - qint64(n) * 86400000,
                                 quint32(n % 3 == 0 ? 1 : 0)});
        }
        root.subfolders.push_back(sub);
    }
    return root;
}

// At most 160 bytes of page per file, the listing without scripts included.
TEST(CataloguePage, TakesAtMost160BytesPerFile)
{
    TempFolder folder;
    // The page of an empty root stands for the fixed cost, scripts included. It is written with
    // details as well, so the difference is what the folders and files add.
    const qint64 empty =
        QFile(writePage(folder, ScriptFolder(), true, TextEncoding::Utf8, "empty.html")).size();
    constexpr int Folders = 50;
    constexpr int Files = 200;
    const qint64 full = QFile(writePage(folder, typicalTree(Folders, Files), true)).size();
    // The 50 folders' own markup is shared out among the 10,000 files, so it counts towards the
    // limit.
    const double perFile = double(full - empty) / (Folders * Files);
    EXPECT_LE(perFile, 160.0) << full << " bytes";
    // A lower bound, since a page that left files out would pass the upper one easily.
    EXPECT_GT(perFile, 40.0) << "the files are not all in the page";
}

// A folder of many files comes in blocks of a thousand, its rows all in order, one header.
TEST(CataloguePage, LargeFolderComesInBlocks)
{
    // Takes the one subfolder as the root, so that all 2500 files lie directly in the folder under
    // test.
    const ScriptFolder root = typicalTree(1, 2500).subfolders[0];
    TempFolder folder;
    QString error;
    const QJsonObject read = ReadCatalogue(writePage(folder, root, true), "utf-8-sig", &error);
    ASSERT_FALSE(read.isEmpty()) << error.toStdString();
    QStringList fromData;
    QList<qsizetype> blockSizes;
    for (const QJsonValue& block : read["blocks"].toArray()) {
        // Blocks of class "c" hold files; the others, such as meta data and totals, are passed
        // over.
        if (block["class"].toString() != "c")
            continue;
        blockSizes << block["json"].toArray().size();
        for (const QJsonValue& file : block["json"].toArray())
            fromData << file[0].toString();
    }
    // 2500 files make two full blocks and a rest of 500.
    EXPECT_EQ(blockSizes, QList<qsizetype>({1000, 1000, 500}));
    QStringList fromRows, expected;
    for (const QJsonValue& row : read["sections"][0]["rows"].toArray())
        fromRows << row[0].toString();
    for (const ScriptFile& file : root.files)
        expected << file.text;
    // The data and the rows are compared with the script separately, so a file lost or moved
    // between blocks shows in either.
    EXPECT_EQ(fromData, expected);
    EXPECT_EQ(fromRows, expected);
    // Four columns, one header. A header for each of the three blocks would give 12.
    EXPECT_EQ(read["elements"]["th"].toInt(), 4);
}

struct SizeCase
{
    ByteTotal bytes;
    const char* text;
};

class SizeTextTest : public testing::TestWithParam<SizeCase>
{
};

TEST_P(SizeTextTest, IsInIecUnits)
{
    EXPECT_EQ(HtmlTreeWriter::SizeText(GetParam().bytes), QString::fromLatin1(GetParam().text));
}

// Adds two numbers so that a case can go beyond what one qint64 holds: 2^62 + 2^62 is 2^63, one
// more than its maximum.
ByteTotal bytes(qint64 a, qint64 b = 0)
{
    ByteTotal total;
    total += a;
    total += b;
    return total;
}

// 1023 is the last value shown in bytes. 1536 / 1024 is 1.5, and 1468006 is just under 1.4 *
// 1048576, so it is rounded up. 2^63 / 2^60 gives 8.0 EiB, and twice the largest qint64 is 2^64 -
// 2, which rounds to 16.0.
INSTANTIATE_TEST_SUITE_P(
    Page, SizeTextTest,
    testing::Values(SizeCase{bytes(0), "0 bytes"}, SizeCase{bytes(1023), "1023 bytes"},
                    SizeCase{bytes(1536), "1.5 KiB"}, SizeCase{bytes(1468006), "1.4 MiB"},
                    SizeCase{bytes(qint64(1) << 62, qint64(1) << 62), "8.0 EiB"},
                    SizeCase{bytes(std::numeric_limits<qint64>::max(),
                                   std::numeric_limits<qint64>::max()),
                             "16.0 EiB"}));

} // namespace
