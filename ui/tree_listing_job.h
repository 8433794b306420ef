#pragma once

#include "listing/tree_walker.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class QWidget;

/// Runs a walk of a folder tree off the user-interface thread while the window repaints. When
/// it takes longer than half a second a progress dialog shows the entries so far and the
/// folder being read, and its Cancel stops the walk between folders. Until then the window
/// takes no input, as under a modal dialog.
class TreeListingJob : public QObject
{
public:
    /// The walk itself, run on the job's thread: it walks with the progress it is given and
    /// hands the sink it walked into the totals tap (see Outcome::problems). It must touch no
    /// widget. A failure it throws comes back in Outcome::failure.
    using Work = std::function<TreeWalker::Result(const TreeWalker::Progress& progress,
                                                  std::vector<TreeProblem>& problems)>;

    struct Outcome
    {
        TreeWalker::Result result;
        std::vector<TreeProblem> problems; ///< folders that could not be read
        std::exception_ptr failure;        ///< what the work threw
    };

    /// Runs the work and returns when it has ended; the window is the progress dialog's owner.
    static Outcome run(QWidget* window, const Work& work);

    /// Passes a walk on to a sink and keeps the folders that could not be read.
    class Tap : public TreeListingSink
    {
    public:
        Tap(TreeListingSink& sink, std::vector<TreeProblem>& problems)
            : m_sink(sink), m_problems(problems)
        {
        }
        void begin(const TreeWalkHeading& heading) override { m_sink.begin(heading); }
        void enterFolder(const TreeFolder& folder) override { m_sink.enterFolder(folder); }
        void file(const TreeFile& file) override { m_sink.file(file); }
        void leaveFolder(const TreeFolder& folder, qint64 files, qint64 bytes) override
        {
            m_sink.leaveFolder(folder, files, bytes);
        }
        void finish(const TreeTotals& totals) override
        {
            m_problems = totals.problems;
            m_sink.finish(totals);
        }

    private:
        TreeListingSink& m_sink;
        std::vector<TreeProblem>& m_problems;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TreeListingJob(QWidget* dialog) : m_dialog(dialog) {}

    QPointer<QWidget> m_dialog;
};
