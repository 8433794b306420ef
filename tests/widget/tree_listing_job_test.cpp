/*
 * Runs TreeListingJob with small lambdas in place of a real tree walk. A lambda reports through
 * the progress callback, may add problems, and returns a Result; run hands these back in an
 * Outcome, together with anything that was thrown. Since run returns only when the walk is over,
 * the tests watch the progress dialog from timers that fire in the meantime.
 */
#include "output/file_listing_output.h"
#include "support/temp_folder.h"
#include "ui/tree_listing_job.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <thread>

class TreeListingJobTest : public QObject
{
    Q_OBJECT

private slots:
    void slowWalkShowsProgressAndCancelKeepsTheOldFile();
    void quickWalkShowsNothing();
    void failureComesBackToTheWindow();
};

namespace {

// Finds the dialog by its object name. The result is null while the window has no such child, so
// callers test it first.
QProgressDialog* progressDialog(QWidget& window)
{
    return window.findChild<QProgressDialog*>(QStringLiteral("treeListingProgress"));
}

} // namespace

void TreeListingJobTest::slowWalkShowsProgressAndCancelKeepsTheOldFile()
{
    TempFolder folder;
    // The walk below writes to this same name, and the text "old" is what must survive the cancel.
    folder.makeFile("list.txt", "old");
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The window keeps answering: a timer of its own goes on ticking.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // At 20 ms a tick, the half second before the dialog gives about 25 ticks. The check below
    // asks for 10, which leaves room for a slow machine.
    ticker.start(20);
    QString label;
    // -1 means the dialog has not been seen yet. It also keeps the watch timer from clicking
    // twice.
    int ticksWhenShown = -1;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        QProgressDialog* dialog = progressDialog(window);
        if (!dialog || !dialog->isVisible() || ticksWhenShown >= 0)
            return;
        // The count and the label are taken before the click, since the click ends the walk and
        // with it the dialog's use.
        ticksWhenShown = ticks;
        label = dialog->labelText();
        dialog->findChild<QPushButton*>()->click();
    });
    watch.start(10);

    const TreeListingJob::Outcome outcome = TreeListingJob::run(
        &window, [&](const TreeWalker::Progress& progress, std::vector<TreeProblem>&) {
            // Local to the walk, so the return on cancel destroys it with "new" already written
            // and flushed.
            FileListingOutput output(
                ListingWriter::ListingTarget::inFolder(folder.nativePath(), "list.txt"));
            output.write("new");
            output.flush();
            // The loop has no end of its own: only a progress call that returns false, after the
            // click on the dialog's button, leaves it.
            for (qint64 entries = 1;; ++entries) {
                if (!progress({entries, QStringLiteral("a/b")}))
                    return Result<TreeWalker::Outcome>(TreeWalker::Outcome::Cancelled);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });

    QCOMPARE(int(outcome.result.value()), int(TreeWalker::Outcome::Cancelled));
    QVERIFY(!outcome.thrown);
    // Not at once: the dialog waits half a second, while the window goes on.
    QVERIFY2(ticksWhenShown >= 10, qPrintable(QString::number(ticksWhenShown)));
    QVERIFY2(label.contains(QStringLiteral("entries")) && label.contains(QStringLiteral("a/b")),
             qPrintable(label));
    QFile file(QString::fromUtf8(folder.pathOf("list.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
    // Hidden files are listed as well, so a leftover temporary file would fail the comparison even
    // if its name began with a dot.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("list.txt")});
}

void TreeListingJobTest::quickWalkShowsNothing()
{
    QWidget window;
    bool everShown = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        // Once true it stays true, so a dialog that was visible only briefly is still noticed
        // after run returns.
        everShown = everShown || (progressDialog(window) && progressDialog(window)->isVisible());
    });
    watch.start(5);
    const TreeListingJob::Outcome outcome = TreeListingJob::run(
        &window, [](const TreeWalker::Progress& progress, std::vector<TreeProblem>& problems) {
            // One report and an immediate return end the walk well within the half second that the
            // dialog waits.
            progress({1, QString()});
            problems.push_back({QStringLiteral("x"), QStringLiteral("Permission denied")});
            return Result<TreeWalker::Outcome>(TreeWalker::Outcome::SomeUnreadable);
        });
    QCOMPARE(int(outcome.result.value()), int(TreeWalker::Outcome::SomeUnreadable));
    QCOMPARE(outcome.problems.size(), size_t(1));
    QVERIFY(!everShown);
}

void TreeListingJobTest::failureComesBackToTheWindow()
{
    QWidget window;
    const TreeListingJob::Outcome outcome =
        TreeListingJob::run(&window, [](const TreeWalker::Progress&, std::vector<TreeProblem>&) {
            return Result<TreeWalker::Outcome>(Failure{QStringLiteral("Stream write error")});
        });
    QVERIFY(!outcome.thrown);
    // A Result that holds a Failure tests as false. An ordinary failure arrives this way, with
    // thrown left null.
    QVERIFY(!outcome.result);
    QCOMPARE(outcome.result.error(), QStringLiteral("Stream write error"));
    // Anything thrown comes back too, to be thrown again on the window's thread.
    const TreeListingJob::Outcome thrown =
        TreeListingJob::run(&window, [](const TreeWalker::Progress&, std::vector<TreeProblem>&) {
            // The return after it is never reached, but it gives the lambda its return type;
            // without it the type would be deduced as void.
            throw std::bad_alloc();
            return Result<TreeWalker::Outcome>(TreeWalker::Outcome::Complete);
        });
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, std::rethrow_exception(thrown.thrown));
}

QTEST_MAIN(TreeListingJobTest)
#include "tree_listing_job_test.moc"
