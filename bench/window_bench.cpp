/*
 * Drives a real main window through the steps a user would take and times each one until the
 * window has handled the events it queued. The constructor opens the window and finds its widgets
 * by object name; handOver then chooses the folder that the later steps refresh, filter or write
 * out. Set-up and clean-up happen outside the timed part, often with signals blocked, so that a
 * sample holds one step only.
 */
#include "window_bench.h"

#include "ui/file_list_view.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <chrono>

#ifdef LUMBRA_BENCH_WRITER
#include "output/listing_writer.h"
#endif

namespace {

// Until the window has handled what the step queued: the view's layout and repaint.
void settle()
{
    QCoreApplication::processEvents();
}

double timed(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

WindowBench::WindowBench(const QString& startFolder)
{
    // Set before the window is made, in the same order as the program enters its start folder.
    QDir::setCurrent(startFolder);
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    // Looked up by object name, so renaming a widget in the window breaks the bench; the assertion
    // below catches that in debug builds only.
    m_list = m_window->findChild<FileListView*>(QStringLiteral("FLBox"));
    m_mask = m_window->findChild<QLineEdit*>(QStringLiteral("edMask"));
    m_fileExt = m_window->findChild<QCheckBox*>(QStringLiteral("cbExt"));
    m_count = m_window->findChild<QLabel*>(QStringLiteral("LblCount"));
    Q_ASSERT(m_list && m_mask && m_fileExt && m_count);
    settle();
}

WindowBench::~WindowBench() = default;

double WindowBench::handOver(const QString& folder)
{
    return timed([&] {
        m_list->setDirectory(QFile::encodeName(folder));
        settle();
    });
}

SampleSet WindowBench::wholeRefresh(int repetitions)
{
    return SampleSet::measure(repetitions, [this] {
        m_list->refresh();
        settle();
    });
}

// The folder must be the one already listed, because refresh takes no path. One miss in any round
// leaves shown false.
SampleSet WindowBench::refreshAfterAdding(const QString& folder, int repetitions, bool& shown)
{
    SampleSet set;
    shown = true;
    const QString added = folder + QStringLiteral("/lumbra-bench-added.txt");
    if (QFile::remove(added)) // left by a run that was stopped
        m_list->refresh();
    const int before = entryCount();
    for (int i = 0; i < repetitions; ++i) {
        // The temporary QFile closes at the end of this statement, so the new file is complete
        // before the timed refresh.
        QFile(added).open(QIODevice::WriteOnly);
        set.add(timed([this] {
            m_list->refresh();
            settle();
        }));
        shown = shown && entryCount() == before + 1;
        QFile::remove(added);
        // Untimed, this brings the list back to the starting count, so each round again adds
        // exactly one file.
        m_list->refresh();
    }
    settle();
    return set;
}

SampleSet WindowBench::keystrokes(const QStringList& masks, int repetitions)
{
    SampleSet set;
    const QString before = m_mask->text();
    for (int round = 0; round < repetitions; ++round) {
        // Every round starts from the original mask, and the way back to it is not timed.
        setMaskSilently(before);
        for (const QString& mask : masks) {
            set.add(timed([&] {
                m_mask->setText(mask); // textChanged runs the mask box's handler
                settle();
            }));
        }
    }
    setMaskSilently(before);
    return set;
}

SampleSet WindowBench::strippingPass(int repetitions)
{
    SampleSet set;
    for (int i = 0; i < repetitions; ++i) {
        // A fresh listing with the box off comes before each sample; otherwise the second round
        // would work on what the first had already changed.
        setFileExtSilently(false);
        m_list->refresh();
        setFileExtSilently(true);
        set.add(timed([this] {
            m_window->showListingChange();
            settle();
        }));
    }
    setFileExtSilently(false);
    m_list->refresh();
    return set;
}

SampleSet WindowBench::refreshWithFileExt(int repetitions)
{
    SampleSet set;
    for (int i = 0; i < repetitions; ++i) {
        set.add(timed([this] {
            m_fileExt->setChecked(true); // the click handler refreshes
            settle();
        }));
        // Unchecked outside the timer. Without this the next setChecked(true) would change nothing
        // and send no signal.
        m_fileExt->setChecked(false);
    }
    settle();
    return set;
}

int WindowBench::entryCount() const
{
    return m_list->items().count();
}

bool WindowBench::countShown() const
{
    // The number is compared without digit grouping: 1200 entries must read "1200 Items".
    return m_count->text() == QString::number(entryCount()) + QStringLiteral(" Items");
}

double WindowBench::writeListing([[maybe_unused]] const QString& fileName,
                                 [[maybe_unused]] bool unicode)
{
#ifdef LUMBRA_BENCH_WRITER
    const TextEncoding encoding = unicode ? TextEncoding::Unicode : TextEncoding::Ansi;
    return timed([&] { ListingWriter::Write(m_list->items(), fileName, encoding); });
#else
    // measureWriter takes a negative time as "no writer in this build".
    return -1;
#endif
}

void WindowBench::setMaskSilently(const QString& mask)
{
    // The list takes the mask directly, so the box and the list agree without a handler run.
    m_mask->blockSignals(true);
    m_mask->setText(mask);
    m_mask->blockSignals(false);
    m_list->setMask(mask);
}

// Unlike setMaskSilently, this tells the list nothing; the caller has to refresh or call
// showListingChange for the box to take effect.
void WindowBench::setFileExtSilently(bool checked)
{
    m_fileExt->blockSignals(true);
    m_fileExt->setChecked(checked);
    m_fileExt->blockSignals(false);
}
