// The catalogue page in headless Chromium: the tree opens folders and jumps to them, columns
// sort, the search finds files deep in the tree by name and by mask, and nothing a name holds
// runs.
#include "output/file_listing_output.h"
#include "output/html_tree_writer.h"
#include "support/headless_browser.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"
#include "support/tree_script.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Milliseconds since the epoch, as QDateTime::fromMSecsSinceEpoch takes them below.
constexpr qint64 Winter = Q_INT64_C(1797338428000);
// 24 * 60 * 60 * 1000 milliseconds.
constexpr qint64 Day = 86400000;

// Each sets a mark on the document if it ever runs.
const QStringList Hostile = {
    QStringLiteral("</script><script>document.documentElement.dataset.ran='1'</script>"),
    QStringLiteral("<img src=x onerror=\"document.documentElement.dataset.ran='2'\">"),
    QStringLiteral("<!--<script>"),
    QStringLiteral("</script><script>document.documentElement.dataset.ran='3'</script>-->"),
    QStringLiteral("\"];document.documentElement.dataset.ran='4';//"),
    QStringLiteral("\u2028document.documentElement.dataset.ran='5'"),
};

// The root holds the hostile names as files, the chain a/b/c/d/e with needle.pdf at its end, and a
// folder whose own name is hostile. The sizes and dates in b are chosen so that neither sorts the
// files as their names do: by size b3, b1, b2, by date b2, b1, b3.
ScriptFolder tree()
{
    // Built from the innermost folder outwards, because each one is put into its parent's list
    // when the parent is made.
    ScriptFolder e{"e", {{"needle.pdf", {}, 77, Winter}}, {}, {}};
    ScriptFolder d{"d", {}, {e}, {}};
    ScriptFolder c{"c", {}, {d}, {}};
    ScriptFolder b{"b",
                   {{"b1.txt", {}, 10, Winter},
                    {"b2.txt", {}, 3000, Winter - Day},
                    {"b3.txt", {}, 5, Winter + Day}},
                   {c},
                   {}};
    ScriptFolder a{"a", {{"a1.txt", {}, 1, Winter}}, {b}, {}};
    ScriptFolder root;
    for (const QString& name : Hostile)
        root.files.push_back({name, {}, 1, Winter});
    // The hostile folder holds one file with a hostile name, so such names also reach the tree,
    // the headings and a second file list.
    root.subfolders = {a, {Hostile[0], {{Hostile[1], {}, 2, Winter}}, {}, {}}};
    return root;
}

// Plays the scripted tree into the real writer and returns the path of the finished page.
QString writePage(const TempFolder& folder)
{
    const QString path = folder.path() + QStringLiteral("/catalogue.html");
    FileListingOutput output(ListingWriter::ListingTarget::fromPath(path));
    HtmlTreeWriter writer(output, TextEncoding::Utf8, "UTF-8");
    TreeWalkOptions options;
    // -1 does not cut the depth: the tests find needle.pdf five folders below the root.
    options.maxDepth = -1;
    options.details = true;
    PlayTree(tree(), ScriptHeading(options), writer);
    // The page is read from disk by the callers, so it has to be committed before the path is
    // handed out.
    output.commit();
    return path;
}

// Drives the page as a reader would, then leaves what it saw in <pre id="harness">.
const char* const Harness = R"(<script>
(async () => {
  const wait = (ms) => new Promise((done) => setTimeout(done, ms));
  const tree = document.getElementById('tree');
  const shown = () => [...tree.querySelectorAll('a')].filter((a) => !a.closest('[hidden]'))
    .map((a) => a.textContent);
  const item = (name) => [...tree.querySelectorAll('li')]
    .find((li) => li.querySelector(':scope > a').textContent === name);
  const names = () => [...document.querySelectorAll('#view tbody tr')].map((tr) => tr.cells[0].textContent);
  const r = { before: shown() };
  item('a').querySelector(':scope > button').click();
  r.opened = shown();
  item('b').querySelector(':scope > a').click();
  await wait(200);
  r.current = tree.querySelector('a[aria-current]').textContent;
  r.heading = document.querySelector('#view h2').textContent;
  r.totals = document.querySelector('#view p.count').textContent;
  r.legend = document.querySelector('header .legend').textContent;
  r.rows = [...document.querySelectorAll('#view tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent));
  r.sizeTitle = document.querySelectorAll('#view tbody tr')[2].cells[1].title;
  document.querySelector('#view th[data-k="1"]').click();
  r.bySize = names();
  document.querySelector('#view th[data-k="1"]').click();
  r.bySizeDown = names();
  document.querySelector('#view th[data-k="2"]').click();
  r.byDate = names();
  document.querySelector('#view th[data-k="0"]').click();
  document.querySelector('#view th[data-k="0"]').click();
  r.byNameDown = names();
  item('a').querySelector(':scope > button').click();
  r.closed = shown();
  const q = document.getElementById('q');
  const search = (text) => {
    q.value = text;
    q.dispatchEvent(new Event('input'));
    return { headings: [...document.querySelectorAll('#view h3')].map((h) => h.textContent),
             names: names(), status: document.getElementById('status').textContent };
  };
  r.byName = search('NEEDLE');
  r.byMask = search('*.PDF;b?.txt');
  r.hostile = search('script');
  r.ran = document.documentElement.dataset.ran || null;
  r.images = document.images.length;
  r.title = document.title;
  const out = document.createElement('pre');
  out.id = 'harness';
  out.textContent = btoa(unescape(encodeURIComponent(JSON.stringify(r))));
  document.body.append(out);
})();
</script>
)";

// Returns a changed copy in memory and leaves the file as it is, so the page on disk keeps its
// policy.
QByteArray pageWithHarness(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray page = file.readAll();
    // The policy would stop the harness; without it, only escaping keeps names from running.
    page.replace(QRegularExpression("<meta http-equiv=\"Content-Security-Policy\"[^>]*>\n")
                     .match(QString::fromUtf8(page))
                     .captured(0)
                     .toUtf8(),
                 QByteArray());
    // The harness goes in at the end of the body, after the tree and the search box it looks up as
    // it starts.
    page.replace("</body>", QByteArray(Harness) + "</body>");
    return page;
}

// A missing key or a value that is no array gives an empty list, so a step the harness did not
// record shows up as a failed comparison.
QStringList strings(const QJsonValue& value)
{
    QStringList result;
    for (const QJsonValue& item : value.toArray())
        result << item.toString();
    return result;
}

TEST(CatalogueInBrowser, TreeSortingAndSearchWorkAndNoNameRuns)
{
    TempFolder folder;
    const QString page = writePage(folder);
    const QString driven = folder.path() + QStringLiteral("/driven.html");
    QFile out(driven);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QByteArray withHarness = pageWithHarness(page);
    // If the policy's tag were written differently, the pattern would not match and the policy
    // would stay. This tells that apart from a harness that failed.
    ASSERT_FALSE(withHarness.contains("Content-Security-Policy"));
    out.write(withHarness);
    // Closing writes out what is buffered before the browser opens the file.
    out.close();

    QString error;
    const QString dom = DumpDom(QUrl::fromLocalFile(driven).toString(), 5000, &error);
    ASSERT_FALSE(dom.isEmpty()) << error.toStdString();
    // The harness reports in base64 because its JSON holds the hostile names: that alphabet has no
    // character that markup escapes, so the text survives the dump unchanged. The JSON is turned
    // into UTF-8 bytes first, as btoa takes only characters up to U+00FF.
    const QString encoded =
        QRegularExpression("<pre id=\"harness\">([A-Za-z0-9+/=]+)</pre>").match(dom).captured(1);
    // Nothing found means that the harness did not reach its end; the tail of the page is printed
    // to show how far it came.
    ASSERT_FALSE(encoded.isEmpty()) << dom.right(3000).toStdString();
    const QJsonObject r =
        QJsonDocument::fromJson(QByteArray::fromBase64(encoded.toLatin1())).object();

    // At first only the root and its direct subfolders show. Opening a adds b but not c, so one
    // click opens one level.
    EXPECT_EQ(strings(r["before"]), QStringList({"/data/root", "a", Hostile[0]}));
    EXPECT_EQ(strings(r["opened"]), QStringList({"/data/root", "a", "b", Hostile[0]}));
    EXPECT_EQ(r["current"].toString(), "b");
    EXPECT_EQ(r["heading"].toString(), "/data/root / a / b");
    // b holds 10 + 3000 + 5 = 3015 bytes, 2.9 KiB. With the 77 bytes of needle.pdf it is 3092, 3.0
    // KiB, and the three folders are c, d and e.
    EXPECT_EQ(r["totals"].toString(),
              QString::fromUtf8("3 files, 2.9 KiB \u00B7 with subfolders: 4 files in 3 folders, "
                                "3.0 KiB"));
    EXPECT_EQ(r["legend"].toString(),
              "Attributes: R read-only, H hidden, S system, L symbolic link");
    const QJsonArray rows = r["rows"].toArray();
    // The subfolder c and the three files of b. The folder comes first, so row 2 is b2.txt.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][0].toString(), "c");
    EXPECT_EQ(strings(rows[2]).mid(0, 2), QStringList({"b2.txt", "2.9 KiB"}));
    // In the reader's local time: the browser's zone is the test's.
    EXPECT_EQ(
        strings(rows[2])[2],
        QDateTime::fromMSecsSinceEpoch(Winter - Day).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    // The last column holds the attributes, and b2.txt has none.
    EXPECT_EQ(strings(rows[2])[3], QString());
    EXPECT_EQ(r["sizeTitle"].toString(), "3000 bytes");
    // Sizes 5, 10 and 3000. The folder c stays on top in both directions; only the files change
    // places.
    EXPECT_EQ(strings(r["bySize"]), QStringList({"c", "b3.txt", "b1.txt", "b2.txt"}));
    EXPECT_EQ(strings(r["bySizeDown"]), QStringList({"c", "b2.txt", "b1.txt", "b3.txt"}));
    // The first click on a new column sorts upwards: the day before, the day itself, the day
    // after.
    EXPECT_EQ(strings(r["byDate"]), QStringList({"c", "b2.txt", "b1.txt", "b3.txt"}));
    // The harness clicks the name column twice, once to come back to it and once to turn it round.
    EXPECT_EQ(strings(r["byNameDown"]), QStringList({"c", "b3.txt", "b2.txt", "b1.txt"}));
    // Closing a hides b again, although b is the folder on view.
    EXPECT_EQ(strings(r["closed"]), QStringList({"/data/root", "a", Hostile[0]}));

    // The search text was NEEDLE, so case is ignored, and the heading gives the whole path of the
    // folder.
    EXPECT_EQ(strings(r["byName"]["headings"]), QStringList{"/data/root / a / b / c / d / e"});
    EXPECT_EQ(strings(r["byName"]["names"]), QStringList{"needle.pdf"});
    EXPECT_EQ(r["byName"]["status"].toString(), "1 match in 1 folder");
    // The semicolon separates two masks: b?.txt takes the three files of b, *.PDF takes needle.pdf
    // whatever its case. a1.txt fits neither.
    EXPECT_EQ(strings(r["byMask"]["names"]),
              QStringList({"b1.txt", "b2.txt", "b3.txt", "needle.pdf"}));
    // The names that hold "script" come back as text, the folder among them.
    EXPECT_EQ(strings(r["hostile"]["names"]),
              QStringList({Hostile[0], Hostile[2], Hostile[3], Hostile[0]}));

    // The harness writes null when no mark was set; otherwise the mark's number tells which name
    // ran.
    EXPECT_TRUE(r["ran"].isNull()) << r["ran"].toString().toStdString();
    // One name is an img tag, so a single image would mean that a name was taken as markup.
    EXPECT_EQ(r["images"].toInt(), 0);
    EXPECT_EQ(r["title"].toString(), "Files in /data/root");
}

// Untouched, under its own policy, the page runs its script: a search given in the address
// answers with the file from the deepest folder.
TEST(CatalogueInBrowser, RunsUnderItsOwnPolicy)
{
    TempFolder folder;
    const QString page = writePage(folder);
    QString error;
    // The search is given in the fragment, so no harness is needed and the page is loaded just as
    // it was written.
    const QString dom =
        DumpDom(QUrl::fromLocalFile(page).toString() + QStringLiteral("#q=needle"), 3000, &error);
    ASSERT_FALSE(dom.isEmpty()) << error.toStdString();
    // This attribute and the next are looked for as signs that the page's own script ran.
    EXPECT_TRUE(dom.contains("data-first-screen-ms=")) << dom.left(3000).toStdString();
    EXPECT_TRUE(dom.contains("data-matches=\"1\"")) << dom.left(3000).toStdString();
    EXPECT_TRUE(dom.contains("<td>needle.pdf</td>")) << dom.left(3000).toStdString();
    // A mark set through dataset.ran would show as the attribute data-ran. The names themselves
    // spell it "dataset.ran", so their text cannot match here.
    EXPECT_FALSE(dom.contains("data-ran"));
}

} // namespace
