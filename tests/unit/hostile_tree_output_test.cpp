// What the listing formats write for values from hostile trees: files that could not be
// examined, totals past 2^63 bytes, dates at the edges of the calendar and of time zones, loops.
#include "output/csv_tree_writer.h"
#include "output/drawn_tree_writer.h"
#include "output/html_tree_writer.h"
#include "output/json_tree_writer.h"
#include "output/plain_tree_writer.h"
#include "output/tree_text.h"
#include "support/fixed_time_zone.h"
#include "support/memory_listing_output.h"
#include "support/qstring_printer.h"
#include "support/tree_script.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr qint64 Winter = Q_INT64_C(1797338428000); // 2026-12-15 12:40:28 UTC

enum class Format
{
    Plain,
    Tree,
    Csv,
    Html,
    Json
};

// Plays the scripted tree into the writer for the format and returns the listing as text. The
// bytes are copied out while the writer still lives, so a writer must have handed everything to
// the output by the time PlayTree returns; what it wrote in its destructor would be missed.
QString written(Format format, const ScriptFolder& root, bool details = true)
{
    MemoryListingOutput output;
    std::unique_ptr<TreeListingSink> writer;
    switch (format) {
    case Format::Plain:
        writer = std::make_unique<PlainTreeWriter>(output, TextEncoding::Utf8, "UTF-8");
        break;
    case Format::Tree:
        writer = std::make_unique<DrawnTreeWriter>(output, TextEncoding::Utf8, "UTF-8");
        break;
    case Format::Csv:
        writer = std::make_unique<CsvTreeWriter>(output, TextEncoding::Utf8, "UTF-8");
        break;
    case Format::Html:
        writer = std::make_unique<HtmlTreeWriter>(output, TextEncoding::Utf8, "UTF-8");
        break;
    case Format::Json:
        writer = std::make_unique<JsonTreeWriter>(output);
        break;
    }
    TreeWalkOptions options;
    options.maxDepth = -1;
    options.details = details;
    PlayTree(root, ScriptHeading(options), *writer);
    return QString::fromUtf8(output.bytes);
}

// Parses the JSON listing. A parse failure is recorded with EXPECT, because ASSERT needs a
// function returning void; the empty object then returned makes the callers' lookups fail as well.
QJsonObject jsonOf(const ScriptFolder& root)
{
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(written(Format::Json, root).toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// The second file has the marks of one that could not be examined, size -1 and TreeFile::NoDate;
// the first has ordinary values to compare with.
ScriptFolder withUnexamined()
{
    ScriptFolder root;
    root.files = {{"seen.txt", {}, 5, Winter}, {"unseen.txt", {}, -1, TreeFile::NoDate}};
    return root;
}

TEST(UnexaminedFile, JsonHasNullSizeAndDate)
{
    const FixedTimeZone zone("UTC0");
    const QJsonArray files = jsonOf(withUnexamined())["folders"][0]["files"].toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0]["size"].toInteger(), 5);
    EXPECT_EQ(files[0]["modified"].toString(), QStringLiteral("2026-12-15T12:40:28+00:00"));
    EXPECT_TRUE(files[1].toObject().contains("size"));
    // A missing key would be undefined, not null, in QJsonValue, so this also demands that the key
    // is written.
    EXPECT_TRUE(files[1]["size"].isNull());
    EXPECT_TRUE(files[1]["modified"].isNull());
}

struct BlankCase
{
    const char* label;
    Format format;
    QString examined;
    QString unexamined;
};

class UnexaminedFileTest : public testing::TestWithParam<BlankCase>
{
};

// No -1, no 1970: what could not be examined is left blank.
TEST_P(UnexaminedFileTest, HasBlankSizeAndDate)
{
    const FixedTimeZone zone("UTC0");
    const QString text = written(GetParam().format, withUnexamined());
    EXPECT_TRUE(text.contains(GetParam().examined)) << text.toStdString();
    EXPECT_TRUE(text.contains(GetParam().unexamined)) << text.toStdString();
    // A date of 0 would show as 1970 and one of -1 ms, in UTC, as 1969; the only real date here is
    // in 2026.
    EXPECT_FALSE(text.contains(QStringLiteral("1970"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1969"))) << text.toStdString();
}

// Plain text has a date of 16 characters, 2 spaces, a size of 13 and 2 spaces before the name,
// hence 33 blanks for the unexamined file; the drawn tree puts the first 31 in brackets. HTML is
// tried twice, as its page holds both table rows and a data array, where the date is Winter in
// seconds, 1797338428, and a blank is null.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnexaminedFileTest,
    testing::Values(
        BlankCase{"plain", Format::Plain, "2026-12-15 12:40            5 B  seen.txt\r\n",
                  QString(16 + 2 + 13 + 2, u' ') + "unseen.txt\r\n"},
        BlankCase{"tree", Format::Tree, "[2026-12-15 12:40            5 B]  seen.txt\r\n",
                  "[" + QString(16 + 2 + 13, u' ') + "]  unseen.txt\r\n"},
        BlankCase{"csv", Format::Csv, "seen.txt,,seen.txt,txt,5,2026-12-15 12:40:28,+00:00,\r\n",
                  "unseen.txt,,unseen.txt,txt,,,,\r\n"},
        BlankCase{"html", Format::Html,
                  "<tr><td>seen.txt<td class=n title=5>5 bytes<td>2026-12-15 12:40<td>\n",
                  "<tr><td>unseen.txt<td class=n><td><td>\n"},
        BlankCase{"html_data", Format::Html, "[\"seen.txt\",5,1797338428,0]",
                  "[\"unseen.txt\",null,null,0]"}),
    [](const auto& info) { return std::string(info.param.label); });

ScriptFolder withSparseGiants()
{
    ScriptFolder root;
    ScriptFolder sparse{"sparse", {}, {}, {}};
    // Each size fits a qint64, but 2^62 + 2^62 = 2^63 = 9223372036854775808 is one more than its
    // maximum. The files sit in a subfolder, so the root's totals must take them in from below.
    sparse.files = {{"a", {}, qint64(1) << 62, Winter}, {"b", {}, qint64(1) << 62, Winter}};
    root.subfolders.push_back(sparse);
    return root;
}

TEST(Totals, JsonIsExactPastTheLargestSignedSize)
{
    const QString text = written(Format::Json, withSparseGiants());
    // Searched as text, because 2^63 does not fit a qint64 and a parser's double could not tell it
    // from 9223372036854775807.
    EXPECT_TRUE(text.contains(QStringLiteral("\"fileCount\": 2, \"bytes\": 9223372036854775808}")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"files\": 2, \"bytes\": 9223372036854775808}")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("-9223372036854775808"))) << text.toStdString();
}

TEST(Totals, HtmlAndTreeAreExactPastTheLargestSignedSize)
{
    for (const Format format : {Format::Html, Format::Tree}) {
        const QString text = written(format, withSparseGiants());
        // This alone would also match inside the negative number, which is what a wrapped signed
        // sum would give; the check after it rules that out.
        EXPECT_TRUE(text.contains(QStringLiteral("9223372036854775808 bytes")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("-9223372036854775808"))) << text.toStdString();
    }
}

struct YearCase
{
    int qtYear;
    const char* iso;
};

class IsoYearTest : public testing::TestWithParam<YearCase>
{
};

TEST_P(IsoYearTest, CountsOneBcAsZeroWithASignOutsideFourDigits)
{
    // Qt has no year 0 and calls 1 BC -1, so negative years move up by one: -1 gives 0000 and -2
    // gives -0001. Years after 0 stay as they are, padded to four digits, with a plus sign from
    // 10000 on.
    EXPECT_EQ(TreeText::IsoYear(GetParam().qtYear), QString::fromLatin1(GetParam().iso));
}

INSTANTIATE_TEST_SUITE_P(Cases, IsoYearTest,
                         testing::Values(YearCase{2026, "2026"}, YearCase{1, "0001"},
                                         YearCase{-1, "0000"}, YearCase{-2, "-0001"},
                                         YearCase{-32874, "-32873"}, YearCase{9999, "9999"},
                                         YearCase{10000, "+10000"}));

struct InstantCase
{
    const char* label;
    // A POSIX TZ rule, whose offset counts westwards: NST3:30 is UTC-03:30.
    const char* zone;
    qint64 ms;
    const char* iso;
    const char* sheet; ///< the CSV's local time and offset
};

class IsoTimeTest : public testing::TestWithParam<InstantCase>
{
};

TEST_P(IsoTimeTest, DenotesTheFilesInstant)
{
    const FixedTimeZone zone(GetParam().zone);
    EXPECT_EQ(TreeText::IsoTime(GetParam().ms), QString::fromLatin1(GetParam().iso));
    EXPECT_EQ(TreeText::LocalSeconds(GetParam().ms) + u',' + TreeText::LocalOffset(GetParam().ms),
              QString::fromLatin1(GetParam().sheet));
    // The leading x shows that the text is appended and what was there is kept.
    QString appended = QStringLiteral("x");
    TreeText::AppendLocalSecondsAndOffset(appended, GetParam().ms, u',');
    EXPECT_EQ(appended, u'x' + QString::fromLatin1(GetParam().sheet));
}

// The CSV writes local time and offset in one go; it must write what the two functions write,
// across daylight saving changes, odd offsets, far years and instants beyond Qt's dates.
TEST(LocalSecondsAndOffset, AreTheTwoFunctionsTexts)
{
    // The instant -1 ms is 1969-12-31 23:59:59 in UTC when rounded down but 1970 when cut towards
    // zero; both ways of writing must agree on it.
    qint64 instants[] = {0,
                         Winter,
                         -1,
                         999,
                         -(Q_INT64_C(1) << 40) * 1000,
                         (Q_INT64_C(1) << 40) * 1000,
                         Q_INT64_C(1) << 62,
                         -(Q_INT64_C(1) << 62),
                         std::numeric_limits<qint64>::max(),
                         std::numeric_limits<qint64>::min() + 1};
    std::vector<qint64> all(std::begin(instants), std::end(instants));
    // Every 97 minutes and a second over two years, through two changes of each zone below.
    for (qint64 ms = Q_INT64_C(1735689600000); ms < Q_INT64_C(1798761600000); ms += 5821000)
        all.push_back(ms);
    // Rules without and with summer time, in both hemispheres: CET changes in March and October,
    // AEST in October and April, so its years begin in summer time. LMT has seconds in its offset.
    for (const char* zoneRule : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "LMT3:30:52", "NST3:30",
                                 "AEST-10AEDT,M10.1.0,M4.1.0/3"}) {
        const FixedTimeZone zone(zoneRule);
        for (const qint64 ms : all) {
            QString appended;
            TreeText::AppendLocalSecondsAndOffset(appended, ms, u';');
            ASSERT_EQ(appended, TreeText::LocalSeconds(ms) + u';' + TreeText::LocalOffset(ms))
                << zoneRule << " " << ms;
        }
    }
}

// In the last case 12:40:28 UTC less 3:30:52 is 09:09:36, which the CSV writes with its offset of
// -03:30:52; the ISO text keeps 12:40:28 with a Z.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoTimeTest,
    testing::Values(InstantCase{"far_past_utc", "UTC0", -(Q_INT64_C(1) << 40) * 1000,
                                "-32873-11-12T23:23:44+00:00", "-32873-11-12 23:23:44,+00:00"},
                    InstantCase{"whole_minutes", "NST3:30", 0, "1969-12-31T20:30:00-03:30",
                                "1969-12-31 20:30:00,-03:30"},
                    // Local mean time with seconds in its offset cannot be written with one in ISO
                    // 8601: UTC instead. The CSV's offset column takes the seconds.
                    InstantCase{"offset_with_seconds", "LMT3:30:52", 0, "1970-01-01T00:00:00Z",
                                "1969-12-31 20:29:08,-03:30:52"},
                    InstantCase{"offset_with_seconds_later", "LMT3:30:52", Winter,
                                "2026-12-15T12:40:28Z", "2026-12-15 09:09:36,-03:30:52"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Loop, IsShownWhereItWasMetAndIsNoProblem)
{
    // The writer is called by hand here: begin, then enterFolder and leaveFolder nested for the
    // root and its subfolder, then finish.
    TreeFolder folder;
    MemoryListingOutput output;
    JsonTreeWriter writer(output);
    TreeWalkOptions options;
    options.maxDepth = -1;
    writer.begin(ScriptHeading(options));
    writer.enterFolder(folder);
    TreeFolder up;
    up.path = up.name = QStringLiteral("up");
    up.depth = 1;
    up.readable = false;
    up.loop = true;
    // Unreadable and with a problem text, as a failed folder would be; the loop flag must still
    // keep it out of the problems.
    up.problem = QStringLiteral("File system loop detected");
    writer.enterFolder(up);
    writer.leaveFolder(up, {});
    writer.leaveFolder(folder, {});
    TreeTotals totals;
    totals.folders = 2;
    writer.finish(totals);
    const QJsonObject document = QJsonDocument::fromJson(output.bytes).object();
    // Folders form one flat list in the order entered, so index 0 is the root and 1 is up.
    const QJsonObject shown = document["folders"][1].toObject();
    EXPECT_EQ(shown["path"].toString(), QStringLiteral("up"));
    EXPECT_TRUE(shown["loop"].toBool());
    EXPECT_FALSE(shown.contains("problem"));
    EXPECT_TRUE(document["problems"].toArray().isEmpty());
}

} // namespace
