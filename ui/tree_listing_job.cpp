/*
 * Runs the given work on a second thread while a local event loop serves the calling one. The two
 * share a small record: the walk stores its latest progress under a mutex, the timers read it for
 * the label, and an atomic flag carries a request to stop back as the progress callback's return
 * value. Cancelling only asks; the loop goes on until the thread finishes, and the outcome is
 * returned after the thread has been waited for.
 */
#include "ui/tree_listing_job.h"

#include "ui/user_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

using namespace std::chrono_literals;
constexpr auto ProgressDelay = 500ms;
constexpr auto ProgressInterval = 100ms;

// What the walk reports between folders, read by the user-interface thread.
struct SharedProgress
{
    std::mutex mutex;
    TreeWalkProgress last;
    // Atomic because it is set and read without taking the mutex.
    std::atomic<bool> cancelled{false};
};

QString progressText(SharedProgress& shared)
{
    std::lock_guard lock(shared.mutex);
    return QObject::tr("%1 entries listed").arg(QLocale().toString(shared.last.entries)) +
           QLatin1Char('\n') + shared.last.folder;
}

} // namespace

TreeListingJob::Outcome TreeListingJob::run(QWidget* window, const Work& work)
{
    auto shared = std::make_shared<SharedProgress>();
    Outcome outcome;
    const TreeWalker::Progress progress = [shared](const TreeWalkProgress& now) {
        {
            std::lock_guard lock(shared->mutex);
            shared->last = now;
        }
        return !shared->cancelled.load();
    };
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            outcome.result = work(progress, outcome.problems);
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is carried
            // back in the outcome.
            outcome.thrown = std::current_exception();
        }
    }));

    QProgressDialog dialog(window);
    dialog.setObjectName(QStringLiteral("treeListingProgress"));
    dialog.setWindowTitle(QObject::tr("Listing"));
    dialog.setRange(0, 0);
    dialog.setMinimumDuration(INT_MAX); // shown by the timer below, not by setValue
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setWindowModality(Qt::WindowModal);
    // The constructor of QProgressDialog starts a timer that would show the dialog by itself;
    // reset() stops it.
    dialog.reset();
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                     [shared] { shared->cancelled = true; });

    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &dialog, [&] {
        dialog.setLabelText(progressText(*shared));
        dialog.show();
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
        if (dialog.isVisible())
            dialog.setLabelText(progressText(*shared));
    });
    TreeListingJob filter(&dialog);
    QCoreApplication::instance()->installEventFilter(&filter);
    thread->start();
    show.start(ProgressDelay);
    tick.start(ProgressInterval);
    // The finished signal comes from the other thread and is queued to this one, so an end just
    // after this check still quits the loop.
    if (!thread->isFinished())
        loop.exec(); // returns at once, too, when the program is quitting
    QCoreApplication::instance()->removeEventFilter(&filter);
    // Quitting or not, the walk must end before what it writes to goes away.
    shared->cancelled = true;
    thread->wait();
    return outcome;
}

// Input goes to the progress dialog only, once it shows.
bool TreeListingJob::eventFilter(QObject* watched, QEvent* event)
{
    // Other events go on as usual, among them the timer events that the label depends on.
    if (!IsUserInput(event->type()))
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    return !(m_dialog && widget && (widget == m_dialog || m_dialog->isAncestorOf(widget)));
}
