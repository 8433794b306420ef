// lumbra-list --format pdf: the printed report as a PDF, read back with poppler's pdftotext,
// pdfinfo and pdffonts.
#include "command_run.h"
#include "support/temp_folder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// A failure comes back as text instead of output. It cannot pass for a good result, and it appears
// in the message of the check that trips over it.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf)
{
    // The multiline option lets ^ and $ match at each line of pdfinfo's output; a line "Pages:"
    // followed by blanks and 3 gives 3.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(run(QStringLiteral("pdfinfo"), {pdf}));
    // -1 equals no list size, so a failed pdfinfo cannot agree with the pages read.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// Per page its lines with text, as pdftotext lays them out.
QList<QStringList> pagesOf(const QString& pdf)
{
    QList<QStringList> pages;
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // one. -layout keeps the columns of an entry on one line, as the patterns below need.
    const QStringList texts = run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}).split(u'\f');
    for (const QString& text : texts) {
        QStringList lines;
        for (const QString& line : text.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        // Drops that last piece, but an empty page in the middle as well; comparing with pageCount
        // brings such a page to light.
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

} // namespace

class PdfFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void reportHasEveryEntryPagesAndTotals();
    void foldersOnlyHasEachFolderWithItsCounts();
    void foldersOnlyFollowsTheOrderAsked_data();
    void foldersOnlyFollowsTheOrderAsked();
    void fontsAreEmbedded();
    void writesToStandardOutput();
    void unwritableFileFailsAndNamesIt();
};

void PdfFormatTest::reportHasEveryEntryPagesAndTotals()
{
    TempFolder folder;
    QStringList expected;
    for (int i = 0; i < 150; ++i) {
        // Padded to three digits so that the order by name is the order of creation: file_002
        // comes before file_010.
        const QByteArray name = QStringLiteral("file_%1.txt").arg(i, 3, 10, QChar(u'0')).toUtf8();
        // File i has i bytes, 0 to 149, which makes 149 * 150 / 2 = 11,175 in all.
        folder.makeFile(name, QByteArray(i, 'x'));
        expected << QString::fromUtf8(name);
    }
    // Kana and ideographs, one a Kangxi radical shares its glyph with (see below).
    folder.makeDir("\xe3\x82\xb5\xe3\x83\x96");                                // サブ
    const QString kana = QStringLiteral("\u30C6\u30B9\u30C8\u8CC7\u6599.txt"); // テスト資料
    const QString moon = QStringLiteral("\u6708\u5831.txt");                   // 月報
    folder.makeFile("\xe3\x82\xb5\xe3\x83\x96/" + kana.toUtf8(), "12345");
    folder.makeFile("\xe3\x82\xb5\xe3\x83\x96/" + moon.toUtf8());
    // The subfolder's files follow those of the top folder. report.pdf is in neither list,
    // although it is written into the folder being listed.
    expected << kana << moon;
    const QString pdf = folder.path() + QStringLiteral("/report.pdf");

    const CommandRun result =
        CommandRun::of({"-r", "--details", "--format", "pdf", "-o", pdf, folder.path() + "/"});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.err.isEmpty(), result.err.constData());
    QVERIFY(result.out.isEmpty());

    const QList<QStringList> pages = pagesOf(pdf);
    // With a single page the repeated heading and the page numbers would not be put to the test.
    QVERIFY(pages.size() >= 2);
    QCOMPARE(pageCount(pdf), pages.size());
    QStringList entries;
    // pdftotext may close the gap in a narrow size ("0B").
    const QRegularExpression entry(QStringLiteral(
        "^(\\S+)\\s+[\\d,.]+ ?(?:B|[KMGT]iB)\\s+\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"));
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages[p];
        QVERIFY2(lines.first().startsWith(folder.path()), qPrintable(lines.first()));
        QCOMPARE(lines.last(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size()));
        for (const QString& line : lines) {
            // Only a line with a name, a size, a date and a time matches, so headings, page
            // numbers and totals fall away. The name is taken up to the first blank, hence no
            // blanks in the fixture's names.
            const QRegularExpressionMatch match = entry.match(line);
            if (match.hasMatch())
                entries << match.captured(1);
        }
    }
    // Poppler gives a glyph that U+6708 shares with the Kangxi radical U+2F49 as the radical:
    // the same character under compatibility normalization.
    QStringList normalized;
    for (const QString& name : entries)
        normalized << name.normalized(QString::NormalizationForm_KC);
    QCOMPARE(normalized, expected);
    // Checked without normalization: these characters must come back exactly as they were written.
    QVERIFY(entries.contains(kana));
    const QString last = pages.last().join(u'\n');
    // The 11,175 bytes and the 5 of the kana file make 11,180, or 10.9 KiB; 150 and 2 files make
    // 152. The top folder counts as one of the two folders.
    QVERIFY2(last.contains(QStringLiteral("Total: 2 folders, 152 files, 10.9 KiB (11,180 bytes)")),
             qPrintable(last));
}

// The folders view as a report: each folder's heading and counts, not one file.
void PdfFormatTest::foldersOnlyHasEachFolderWithItsCounts()
{
    TempFolder folder;
    folder.makeFile("top.txt", "12");
    folder.makeDir("sub");
    folder.makeFile("sub/inner.txt", "12345");
    const QString pdf = folder.path() + QStringLiteral("/folders.pdf");
    const CommandRun result =
        CommandRun::of({"-r", "--folders", "--bytes", "--format", "pdf", "-o", pdf, folder.path()});
    QCOMPARE(result.status, 0);
    const QString text = pagesOf(pdf).constFirst().join(u'\n');
    QVERIFY2(!text.contains(QStringLiteral(".txt")), qPrintable(text));
    // 2 bytes in top.txt and 5 in sub/inner.txt: the top folder's total takes in its subfolder,
    // while sub shows its own 5 only.
    QVERIFY2(text.contains(QStringLiteral("(with subfolders: 2 files, 7 bytes)")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("sub: 1 file, 5 bytes")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Total: 2 folders, 2 files, 7 bytes")), qPrintable(text));
}

void PdfFormatTest::foldersOnlyFollowsTheOrderAsked_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("name") << QStringList{} << QStringList{"a", "b", "c"};
    // Largest first: c with 500 bytes, a with 300, b with 100. The sizes are chosen so that
    // neither size order equals the order by name, and an ignored option shows up.
    QTest::newRow("size") << QStringList{"--sort", "size"} << QStringList{"c", "a", "b"};
    QTest::newRow("size reversed")
        << QStringList{"--sort", "size", "--reverse"} << QStringList{"b", "a", "c"};
}

// The report's folders in the order the text folders view gives them.
void PdfFormatTest::foldersOnlyFollowsTheOrderAsked()
{
    QFETCH(QStringList, order);
    QFETCH(QStringList, expected);
    TempFolder folder;
    for (const auto& [name, bytes] : {std::pair{"a", 300}, {"b", 100}, {"c", 500}}) {
        folder.makeDir(name);
        folder.makeFile(QByteArray(name) + "/file", QByteArray(bytes, 'x'));
    }
    const QString pdf = folder.path() + QStringLiteral("/folders.pdf");
    const CommandRun result = CommandRun::of(
        QStringList{"-r", "--folders", "--bytes", "--format", "pdf", "-o", pdf, folder.path()} +
        order);
    QCOMPARE(result.status, 0);
    QStringList shown;
    // Matches the subfolders' own lines, such as "a: 1 file, 300 bytes", and neither the top
    // folder's heading nor the totals.
    const QRegularExpression own(QStringLiteral("^([abc]): 1 file, \\d+ bytes$"));
    const QList<QStringList> pages = pagesOf(pdf);
    // The loop reads the first page only, so a second page would hide folders from it.
    QCOMPARE(pages.size(), 1);
    for (const QString& line : pages.constFirst()) {
        const QRegularExpressionMatch match = own.match(line);
        if (match.hasMatch())
            shown << match.captured(1);
    }
    QCOMPARE(shown, expected);
}

void PdfFormatTest::fontsAreEmbedded()
{
    TempFolder folder;
    folder.makeFile("plain.txt");
    // Ideographs beside Latin letters make the report draw on more than one font, so embedding is
    // checked for each.
    folder.makeFile("\xe6\x97\xa5\xe6\x9c\xac.txt"); // 日本
    const QString pdf = folder.path() + QStringLiteral("/report.pdf");
    QCOMPARE(CommandRun::of({"--format", "pdf", "-o", pdf, folder.path()}).status, 0);
    const QStringList lines =
        run(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 4, qPrintable(lines.join(u'\n'))); // two faces at least
    // pdffonts prints two heading lines before the fonts.
    for (const QString& line : lines.mid(2)) {
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        // The embedded column is counted from the end, because a font type such as "CID TrueType"
        // contains a blank and shifts the columns after it. Behind it come sub, uni and the two
        // numbers of the object ID, which makes it the fifth from last.
        QVERIFY2(columns.size() >= 7 && columns[columns.size() - 5] == QLatin1String("yes"),
                 qPrintable(line));
    }
}

void PdfFormatTest::writesToStandardOutput()
{
    TempFolder folder;
    folder.makeFile("a.txt");
    const CommandRun result = CommandRun::of({"--format", "pdf", folder.path()});
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.startsWith("%PDF-"));
    // The closing mark shows that the document was written to its end; a line break may follow it,
    // hence the trimming.
    QVERIFY(result.out.trimmed().endsWith("%%EOF"));
}

void PdfFormatTest::unwritableFileFailsAndNamesIt()
{
    TempFolder folder;
    // The folder "missing" is never made, so the report's file cannot be created.
    const QString pdf = folder.path() + QStringLiteral("/missing/report.pdf");
    const CommandRun result = CommandRun::of({"--format", "pdf", "-o", pdf, folder.path()});
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(pdf.toUtf8()), result.err.constData());
}

QTEST_GUILESS_MAIN(PdfFormatTest)
#include "pdf_format_test.moc"
