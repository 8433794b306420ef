/*
 * Drives the main window's printing from the button press to the finished PDF. Hooks stand in for
 * the user in the print dialog and the preview, the error box's texts collect in m_messages, and
 * the result is read back from a private CUPS through its job counts, page log and output. init()
 * restores the queues and the default before each test or data row, because some tests remove
 * them, and cleanup() takes the hooks away again. Jobs of earlier tests remain, so counts are
 * compared with one taken just before the press.
 */
#include "desktop/listing_printer.h"
#include "pdf_text.h"
#include "private_cups.h"
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/print_dialog.h"
#include "ui/print_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

namespace {

// Positions read back from the PDF: poppler's boxes and Qt's rounding differ by a fraction.
constexpr double DeviceTolerance = 2.0;
// For box heights, in points; DeviceTolerance is for positions, in the printer's own units.
constexpr double PointTolerance = 0.1;

// What the job knew of its printer, taken when the dialog was confirmed.
struct PrinterGeometry
{
    QRect printable; // device units, from the paper's top-left corner
    int resolution = 0;
    int lineHeight = 0;
};

PrinterGeometry geometryOf(QPrinter& printer)
{
    // The font is measured on the printer itself, which gives its height in the same device units
    // as the page rectangle.
    return {printer.pageRect(QPrinter::DevicePixel).toRect(), printer.resolution(),
            QFontMetrics(ListingPrinter::Font(printer), &printer).height()};
}

// The height pdftotext gives a line of the default face at 8 points.
double eightPointLineHeight()
{
    QFont font(QGuiApplication::font().family());
    // Measured large and scaled down, so that rounding at a small size does not matter: a height
    // of 1164 at 1000 pixels gives 8 * 1164 / 1000 = 9.312 points.
    font.setPixelSize(1000);
    return 8.0 * QFontMetricsF(font).height() / 1000.0;
}

} // namespace

class PrintListingTest : public QObject
{
    Q_OBJECT

public:
    explicit PrintListingTest(PrivateCups& cups) : m_cups(cups) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void printsEveryEntryAsOneLine_data();
    void printsEveryEntryAsOneLine();
    void dialogKeepsPrinterAndCopiesConfirmedLast();
    void cancelledDialogMakesNoJob();
    void ctrlPDoesWhatPrintDoes();
    void vanishedPrinterIsNotValid();
    void documentAlreadyOpenIsRefused();
    void headerAndPageNumbersOnEveryPage();
    void subfoldersAndDetailsInThePrint();
    void foldersOnlyPrintsEachFoldersBytes();
    void noDefaultPrinterOpensNoDialog_data();
    void noDefaultPrinterOpensNoDialog();
    void previewWorksWithoutAnyPrinter();

private:
    std::unique_ptr<MainWindow> formOn(const TempFolder& folder, bool hidden = false,
                                       bool ext = false);
    void press(MainWindow& form);
    /// Prints with the print dialog's boxes `checked` ticked and answers the lines of the one
    /// page printed; empty when anything else happened (a message, no job, more pages).
    QStringList printedWith(MainWindow& form, const QStringList& checked);
    /// The page log's fields for the job that finished last: queue, id, name, copies.
    QStringList lastJob() const;

    // Owned by main(), which keeps it alive longer than the test.
    PrivateCups& m_cups;
    QStringList m_messages;
};

void PrintListingTest::initTestCase()
{
    const QString problem = m_cups.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void PrintListingTest::init()
{
    // Adds only what an earlier test removed; a queue that is still there keeps its jobs.
    for (const QString& queue : {QStringLiteral("q"), QStringLiteral("r")})
        if (!m_cups.queues().contains(queue))
            m_cups.addQueue(queue);
    // Set each time, since a test may have removed the default queue.
    m_cups.setDefault(QStringLiteral("q"));
    m_messages.clear();
    ErrorBox::setTestHook([this](const QString&, const QString& text) { m_messages << text; });
}

void PrintListingTest::cleanup()
{
    // The hooks capture locals of the test function by reference. QTest calls cleanup() even when
    // a check ended the function early, so none of them is left pointing at variables that are
    // gone.
    PrintDialog::setTestHook({});
    PrintPreview::setTestHook({});
    ErrorBox::setTestHook({});
}

std::unique_ptr<MainWindow> PrintListingTest::formOn(const TempFolder& folder, bool hidden,
                                                     bool ext)
{
    auto form = std::make_unique<MainWindow>();
    form->findChild<FileListView*>(QStringLiteral("FLBox"))->setDirectory(folder.nativePath());
    // Both boxes are set even when false, so the listing does not depend on the state the window
    // starts with. A true `ext` strips the extensions from the texts.
    form->findChild<QCheckBox*>(QStringLiteral("cbHidden"))->setChecked(hidden);
    form->findChild<QCheckBox*>(QStringLiteral("cbExt"))->setChecked(ext);
    return form;
}

void PrintListingTest::press(MainWindow& form)
{
    // click() runs the button's handler before it returns, and the dialog is answered by the hook
    // on the way; the callers can therefore look at m_messages right after.
    form.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
}

QStringList PrintListingTest::printedWith(MainWindow& form, const QStringList& checked)
{
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        for (const QString& box : checked)
            dialog.findChild<QCheckBox*>(box)->setChecked(true);
        dialog.accept();
    });
    const int jobsBefore = m_cups.jobCount();
    press(form);
    // The order matters: a message means there is nothing to wait for, and the job count is
    // compared only once the queues are idle.
    if (!m_messages.isEmpty() || !m_cups.waitUntilIdle() || m_cups.jobCount() != jobsBefore + 1)
        return {};
    // Reads q, so this works only while the dialog is left on the default printer.
    const std::vector<PdfPage> pages = ReadPdfText(m_cups.outputOf(QStringLiteral("q")));
    if (pages.size() != 1)
        return {};
    QStringList printed;
    for (const PdfLine& line : pages[0].lines)
        printed << line.text;
    return printed;
}

QStringList PrintListingTest::lastJob() const
{
    const QStringList log = m_cups.pageLog();
    // An empty log gives an empty list, from which value(n) reads an empty string, so the caller's
    // comparison fails instead of reading out of range.
    return log.isEmpty() ? QStringList() : log.last().split(u'|');
}

void PrintListingTest::printsEveryEntryAsOneLine_data()
{
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("ext");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty listing: one blank page")
        << QByteArrayList{} << false << false << QStringList{};
    // The ligature is the "ffi" of "office", which must come back from the PDF as separate
    // letters.
    QTest::newRow("three entries, a ligature among them")
        << QByteArrayList{"alpha.txt", "office.doc", "zeta.tar.gz"} << false << false
        << QStringList{"alpha.txt", "office.doc", "zeta.tar.gz"};
    // ".profile" needs `hidden` to be listed at all. Stripped of its extension it is an empty
    // text, yet it comes first and must still take up the first line.
    QTest::newRow("File Ext: stripped texts, an empty one keeps its place")
        << QByteArrayList{"alpha.txt", ".profile", "zeta.tar.gz"} << true << true
        << QStringList{"", "alpha", "zeta.tar"};
    QByteArrayList many;
    QStringList manyTexts;
    for (int i = 0; i < 130; ++i) {
        // Padded to three digits, f000.txt to f129.txt, so that order by name is also order by
        // number.
        many << QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
        manyTexts << QString::fromUtf8(many.back());
    }
    QTest::newRow("more than a page") << many << false << false << manyTexts;
}

void PrintListingTest::printsEveryEntryAsOneLine()
{
    QFETCH(QByteArrayList, files);
    QFETCH(bool, hidden);
    QFETCH(bool, ext);
    QFETCH(QStringList, expected);

    TempFolder folder;
    for (const QByteArray& name : files)
        folder.makeFile(name);
    auto form = formOn(folder, hidden, ext);
    // Checks the list before printing, so that a difference found later comes from the print and
    // not from the listing.
    QCOMPARE(form->findChild<FileListView*>(QStringLiteral("FLBox"))->items().texts(), expected);

    PrinterGeometry geometry;
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        dialog.accept();
        // Read after accept(), so that whatever confirming the dialog changes in the printer is
        // already included.
        geometry = geometryOf(*dialog.printer());
    });
    const int jobsBefore = m_cups.jobCount();
    press(*form);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_cups.waitUntilIdle());
    QCOMPARE(m_cups.jobCount(), jobsBefore + 1);
    const QStringList logged = lastJob();
    QCOMPARE(logged.value(0), QStringLiteral("q"));
    QCOMPARE(logged.value(2), QString()); // no job name

    // Entry i goes to page i / perPage, line i % perPage; a page holds what fits whole.
    const int perPage = (geometry.printable.height() - 100 - geometry.lineHeight) / 200 + 1;
    // Rounds up, and an empty listing still takes one page. With 29 lines a page, 130 entries need
    // (130 + 28) / 29 = 5 pages.
    const qsizetype pageCount = std::max<qsizetype>(1, (expected.size() + perPage - 1) / perPage);
    const std::vector<PdfPage> pages = ReadPdfText(m_cups.outputOf(QStringLiteral("q")));
    QCOMPARE(qsizetype(pages.size()), pageCount);

    // Turns poppler's points into device units. At 600 dpi a point is 8.33 units, so a left edge
    // at 36 points lies at 300; with a printable area that begins at 100 this leaves the 200
    // expected below.
    const double unitsPerPoint = geometry.resolution / 72.0;
    for (size_t p = 0; p < pages.size(); ++p) {
        std::map<int, QString> wanted;
        // Empty entries are left out because the extractor finds no text for them. Their place
        // still counts: with File Ext on, "alpha" is wanted in slot 1 and slot 0 stays free.
        for (int i = int(p) * perPage; i < std::min<int>(expected.size(), (p + 1) * perPage); ++i)
            if (!expected[i].isEmpty())
                wanted[i % perPage] = expected[i];
        std::map<int, QString> printed;
        for (const PdfLine& line : pages[p].lines) {
            const double x = line.box.left() * unitsPerPoint - geometry.printable.left();
            const double y = line.box.top() * unitsPerPoint - geometry.printable.top();
            // Takes the nearest slot first and then checks the distance to it: y = 501 gives slot
            // 2, whose exact position is 500.
            const int slot = int(std::lround((y - 100) / 200));
            QVERIFY2(std::abs(x - 200) <= DeviceTolerance, qPrintable(line.text));
            QVERIFY2(std::abs(y - (100 + 200 * slot)) <= DeviceTolerance, qPrintable(line.text));
            QVERIFY2(std::abs(line.box.height() - eightPointLineHeight()) <= PointTolerance,
                     qPrintable(QStringLiteral("%1: %2 pt").arg(line.text).arg(line.box.height())));
            // A second line in the same slot would replace the first in the map and hide that an
            // entry was printed twice or came back in pieces.
            QVERIFY2(!printed.count(slot), qPrintable(line.text));
            printed[slot] = line.text;
        }
        // Compares slots as well as texts, so a missing, extra or shifted entry shows.
        QCOMPARE(printed, wanted);
    }
}

void PrintListingTest::dialogKeepsPrinterAndCopiesConfirmedLast()
{
    TempFolder folder;
    folder.makeFile("alpha.txt");
    auto form = formOn(folder);

    // A failed check inside the hook leaves only the lambda. The flag then stays false, and the
    // check after press() fails the test function itself.
    bool placed = false;
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        // Owned by the main window; centred on its monitor, top a third down the free height,
        // up to the window frame, whose size is known only once the dialog shows.
        QCOMPARE(dialog.parentWidget(), form.get());
        QVERIFY(dialog.isModal());
        const QRect monitor = form->screen()->availableGeometry();
        const QRect frame = dialog.frameGeometry();
        // The allowance is what the window frame adds in both directions, plus one for rounding: a
        // 400 x 300 frame around a 398 x 270 dialog allows 2 + 30 + 1 = 33 pixels.
        const int slack = frame.width() - dialog.width() + frame.height() - dialog.height() + 1;
        const int leftGap = frame.left() - monitor.left();
        const int rightGap = monitor.right() - frame.right();
        const int topGap = frame.top() - monitor.top();
        const int freeHeight = monitor.height() - frame.height();
        // Multiplied by three instead of dividing, to avoid integer rounding; the allowance grows
        // with it. On a monitor 1080 high a dialog of 480 leaves 600 free, so its top belongs at
        // 200 and 3 * 200 - 600 is 0.
        QVERIFY2(std::abs(leftGap - rightGap) <= slack &&
                     std::abs(3 * topGap - freeHeight) <= 3 * slack,
                 qPrintable(QStringLiteral("dialog at %1,%2").arg(frame.left()).arg(frame.top())));
        placed = true;

        // Checked before anything is changed: the first dialog has to offer the default printer,
        // with collating off.
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("printers"))->currentText(),
                 QStringLiteral("q"));
        QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("collate"))->isChecked());
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("r")));
        dialog.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
        dialog.accept();
    });
    const int jobsBefore = m_cups.jobCount();
    press(*form);
    QVERIFY(placed);
    QVERIFY(m_cups.waitUntilIdle());
    QCOMPARE(m_cups.jobCount(), jobsBefore + 1);
    // The chosen printer printed; the print system made the two copies of the one page.
    const QStringList logged = lastJob();
    QCOMPARE(logged.value(0), QStringLiteral("r"));
    QCOMPARE(logged.value(3), QStringLiteral("2"));
    // One listing page times two copies: the copies are in the output although only one job was
    // made.
    QCOMPARE(ReadPdfText(m_cups.outputOf(QStringLiteral("r"))).size(), size_t(2));

    QString offeredPrinter;
    int offeredCopies = 0;
    // The second press is on the same form and changes nothing, so what it offers can only come
    // from the first confirmation. Rejecting it keeps a further job from being made.
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        offeredPrinter = dialog.findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
        offeredCopies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"))->value();
        dialog.reject();
    });
    press(*form);
    QCOMPARE(offeredPrinter, QStringLiteral("r"));
    QCOMPARE(offeredCopies, 2);
}

void PrintListingTest::cancelledDialogMakesNoJob()
{
    TempFolder folder;
    folder.makeFile("alpha.txt");
    auto form = formOn(folder);
    // Without this count the test would also pass if the button did nothing at all, since no job
    // is made then either.
    int opened = 0;
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        ++opened;
        dialog.reject();
    });
    const int jobsBefore = m_cups.jobCount();
    press(*form);
    QCOMPARE(opened, 1);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_cups.jobCount(), jobsBefore);
}

void PrintListingTest::ctrlPDoesWhatPrintDoes()
{
    TempFolder folder;
    folder.makeFile("alpha.txt");
    auto form = formOn(folder);
    form->show();
    // The shortcut is handled by the window system side of Qt, so the window has to be on screen
    // before the key is sent.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    int opened = 0;
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        ++opened;
        dialog.accept();
    });
    const int jobsBefore = m_cups.jobCount();
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(opened, 1);
    QVERIFY(m_cups.waitUntilIdle());
    QCOMPARE(m_cups.jobCount(), jobsBefore + 1);
}

void PrintListingTest::vanishedPrinterIsNotValid()
{
    TempFolder folder;
    folder.makeFile("alpha.txt");
    auto form = formOn(folder);
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("r")));
        dialog.accept();
        // Removed after accept(): the dialog has already taken r as a good choice, and only the
        // printing that follows can notice that it is gone.
        m_cups.removeQueue(QStringLiteral("r"));
    });
    // Counted on q alone, because removing r changes the total.
    const int jobsBefore = m_cups.jobCount(QStringLiteral("q"));
    press(*form);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Printer selected is not valid.")});
    // The removed queue took its jobs along; none went elsewhere instead.
    QCOMPARE(m_cups.jobCount(QStringLiteral("q")), jobsBefore);
}

void PrintListingTest::documentAlreadyOpenIsRefused()
{
    TempFolder folder;
    folder.makeFile("alpha.txt");
    auto form = formOn(folder);
    QPainter first;
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        dialog.accept();
        // Opens a document on the very printer the window is about to use. The painter is declared
        // outside the hook so that the document stays open during the whole of press(); a printer
        // takes one active painter at a time.
        QVERIFY(first.begin(dialog.printer()));
    });
    const int jobsBefore = m_cups.jobCount();
    press(*form);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Printing in progress.")});
    QVERIFY(first.end());
    // Only the document that was open reaches the print system.
    QVERIFY(m_cups.waitUntilIdle());
    // The one new job belongs to `first`, sent when its end() closed the document.
    QCOMPARE(m_cups.jobCount(), jobsBefore + 1);
}

void PrintListingTest::headerAndPageNumbersOnEveryPage()
{
    TempFolder folder;
    QStringList names;
    for (int i = 0; i < 130; ++i) {
        names << QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
        folder.makeFile(names.back().toUtf8());
    }
    auto form = formOn(folder);

    // Off at first; the preview the page offers shows the pages the print then has.
    int previewPages = -1;
    PrintPreview::setTestHook([&](QPrintPreviewDialog& preview) {
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        // Lays the pages out at once, so that pageCount() is valid without waiting for the preview
        // to be shown.
        pages->updatePreview();
        previewPages = pages->pageCount();
    });
    bool offeredOff = false;
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        auto* header = dialog.findChild<QCheckBox*>(QStringLiteral("printHeader"));
        offeredOff = !header->isChecked();
        // Ticked before the preview is opened, which has to use the option although the dialog is
        // not yet confirmed.
        header->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("printPreview"))->click();
        dialog.accept();
    });
    const int jobsBefore = m_cups.jobCount();
    press(*form);
    PrintPreview::setTestHook({});
    QVERIFY(offeredOff);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_cups.waitUntilIdle());
    QCOMPARE(m_cups.jobCount(), jobsBefore + 1);

    const std::vector<PdfPage> pages = ReadPdfText(m_cups.outputOf(QStringLiteral("q")));
    QVERIFY(pages.size() > 1);
    QCOMPARE(previewPages, int(pages.size()));
    QStringList printed;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::vector<PdfLine>& lines = pages[p].lines;
        // The heading, at least one entry and the page number.
        QVERIFY(lines.size() > 2);
        // The heading's parts stand apart: the text extractor may give them as several lines.
        QStringList heading;
        // Lines whose tops lie within one point of the first line's belong to the heading. With
        // tops at 28.0, 28.3 and 52.0 `first` ends at 2, the index of the first entry.
        size_t first = 0;
        for (; first < lines.size() && std::abs(lines[first].box.top() - lines[0].box.top()) < 1;
             ++first)
            heading << lines[first].text;
        QVERIFY2(heading.value(0) == QString::fromUtf8(folder.nativePath()) &&
                     heading.join(' ').contains(QStringLiteral(" *.* ")),
                 qPrintable(heading.join('|')));
        QCOMPARE(lines.back().text, QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size()));
        // Stops before the last line, the page number checked above.
        for (size_t i = first; i + 1 < lines.size(); ++i)
            printed << lines[i].text;
    }
    // Compared over all pages together, so an entry lost or repeated at a page break by the room
    // the heading and page number take would show.
    QCOMPARE(printed, names);

    // Kept for the run, like the printer.
    bool offeredOn = false;
    // Same form, with the box left untouched this time; rejecting makes no further job.
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        offeredOn = dialog.findChild<QCheckBox*>(QStringLiteral("printHeader"))->isChecked();
        dialog.reject();
    });
    press(*form);
    QVERIFY(offeredOn);

    // The file list's menu opens the same preview, with the options kept; it prints nothing.
    int menuPreviewPages = -1;
    PrintPreview::setTestHook([&](QPrintPreviewDialog& preview) {
        auto* widget = preview.findChild<QPrintPreviewWidget*>();
        widget->updatePreview();
        menuPreviewPages = widget->pageCount();
    });
    const int jobsNow = m_cups.jobCount();
    auto* list = form->findChild<FileListView*>(QStringLiteral("FLBox"));
    // If no action has that name nothing is triggered, menuPreviewPages keeps its -1 and the
    // comparison below fails.
    for (QAction* action : list->actions())
        if (action->objectName() == QLatin1String("actionPrintPreview"))
            action->trigger();
    PrintPreview::setTestHook({});
    QCOMPARE(menuPreviewPages, int(pages.size()));
    QCOMPARE(m_cups.jobCount(), jobsNow);
}

void PrintListingTest::subfoldersAndDetailsInThePrint()
{
    TempFolder folder;
    folder.makeFile("a.txt", "0123456789");
    folder.makeDir("sub");
    // 204 characters with the extension, too long for a line that also has to hold the size and
    // date.
    const QByteArray longName = QByteArray(200, 'n') + ".txt";
    folder.makeFile("sub/" + longName, "12345");
    auto form = formOn(folder);
    const QStringList printed = printedWith(*form, {"printSubfolders", "printDetails"});
    const QString all = printed.join(u'|');
    // An empty answer stands for any failure, so the message shown is the one from the error box.
    // This check has to come first: constLast() below needs a list that is not empty.
    QVERIFY2(!printed.isEmpty(), qPrintable(m_messages.join(u'|')));
    // A heading per folder (the root's with the count of all below it), each file with its size,
    // each folder's own count labelled under its files, the grand total.
    const QString root = QString::fromUtf8(folder.nativePath());
    // The root's heading counts the whole tree, 10 + 5 = 15 bytes, while its own line further down
    // counts only a.txt.
    QVERIFY2(printed.contains(root + " (with subfolders: 2 files, 15 B (15 bytes))"),
             qPrintable(all));
    QVERIFY2(printed.contains(QStringLiteral("sub")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("a.txt")) && all.contains(QStringLiteral("10 B")),
             qPrintable(all));
    QVERIFY2(printed.contains(root + ": 1 file, 10 B (10 bytes)"), qPrintable(all));
    QVERIFY2(printed.contains(QStringLiteral("sub: 1 file, 5 B (5 bytes)")), qPrintable(all));
    // The two folders are the root and sub.
    QVERIFY2(printed.constLast() == QStringLiteral("Total: 2 folders, 2 files, 15 B (15 bytes)"),
             qPrintable(all));
    // The long name is cut in the middle, its size and date still beside it.
    QVERIFY2(!all.contains(QString::fromLatin1(longName)), qPrintable(all));
    // Letters on both sides of the ellipsis show that the cut is in the middle, so the extension
    // survives.
    QVERIFY2(all.contains(QStringLiteral("nnn\u2026nnn")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral(".txt")), qPrintable(all));
}

// "Folders only" without "Details" still gives each folder its bytes, as --folders does.
void PrintListingTest::foldersOnlyPrintsEachFoldersBytes()
{
    TempFolder folder;
    folder.makeFile("a.txt", "0123456789");
    folder.makeDir("sub");
    folder.makeFile("sub/b.txt", "12345");
    auto form = formOn(folder);
    // printDetails is not ticked: the byte counts checked below have to come without it.
    const QStringList printed = printedWith(*form, {"printSubfolders", "printFoldersOnly"});
    const QString all = printed.join(u'|');
    QVERIFY2(!printed.isEmpty(), qPrintable(m_messages.join(u'|')));
    const QString root = QString::fromUtf8(folder.nativePath());
    QVERIFY2(printed.contains(root + " (with subfolders: 2 files, 15 B (15 bytes))"),
             qPrintable(all));
    QVERIFY2(printed.contains(QStringLiteral("sub: 1 file, 5 B (5 bytes)")), qPrintable(all));
    // The file is counted in the sums, but its name must not be printed.
    QVERIFY2(!all.contains(QStringLiteral("a.txt")), qPrintable(all));
}

void PrintListingTest::noDefaultPrinterOpensNoDialog_data()
{
    QTest::addColumn<QStringList>("removed");
    QTest::newRow("no printer at all") << QStringList{"q", "r"};
    // r still exists here; the window must report the missing default and not fall back on r.
    QTest::newRow("printers, none the default") << QStringList{"q"};
}

void PrintListingTest::noDefaultPrinterOpensNoDialog()
{
    QFETCH(QStringList, removed);
    for (const QString& queue : removed)
        m_cups.removeQueue(queue);
    TempFolder folder;
    folder.makeFile("alpha.txt");
    // Made after the queues are gone, so the window never saw the removed printers.
    auto form = formOn(folder);
    bool opened = false;
    PrintDialog::setTestHook([&](QPrintDialog&) { opened = true; });
    const int jobsBefore = m_cups.jobCount();
    press(*form);
    QCOMPARE(m_messages,
             QStringList{QStringLiteral("There is no default printer currently selected.")});
    QVERIFY(!opened);
    QCOMPARE(m_cups.jobCount(), jobsBefore);
}

// The preview needs no printer: it shows the listing on the locale's paper (A4 under C.UTF-8)
// with nothing sent to a print system.
void PrintListingTest::previewWorksWithoutAnyPrinter()
{
    for (const QString& queue : {QStringLiteral("q"), QStringLiteral("r")})
        m_cups.removeQueue(queue);
    TempFolder folder;
    for (int i = 0; i < 80; ++i)
        folder.makeFile(QByteArray("entry") + QByteArray::number(i) + ".txt");
    auto form = formOn(folder);
    // These starting values would fail the checks below, so the checks pass only if the hook
    // really ran.
    int pages = -1;
    QPageSize paper;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    PrintPreview::setTestHook([&](QPrintPreviewDialog& preview) {
        auto* widget = preview.findChild<QPrintPreviewWidget*>();
        widget->updatePreview();
        pages = widget->pageCount();
        paper = preview.printer()->pageLayout().pageSize();
        format = preview.printer()->outputFormat();
    });
    const int jobsBefore = m_cups.jobCount();
    auto* list = form->findChild<FileListView*>(QStringLiteral("FLBox"));
    for (QAction* action : list->actions())
        if (action->objectName() == QLatin1String("actionPrintPreview"))
            action->trigger();
    QCOMPARE(m_messages, QStringList());
    // 80 entries are enough to need a second sheet, which shows that the preview breaks pages
    // without a printer.
    QVERIFY(pages >= 2);
    QCOMPARE(paper.id(), QPageSize::A4);
    // A preview printer set to PDF output needs no queue behind it.
    QCOMPARE(format, QPrinter::PdfFormat);
    QCOMPARE(m_cups.jobCount(), jobsBefore);
}

int main(int argc, char** argv)
{
    // Before anything of Qt's print support asks the print system a question.
    PrivateCups cups;
    QApplication app(argc, argv);
    // Qt then takes the screen as 96 dpi, so sizes on screen do not vary with the machine's
    // display.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    PrintListingTest test(cups);
    return QTest::qExec(&test, argc, argv);
}

#include "print_listing_test.moc"
