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
    /// fills `problems` with the folders it could not read (a ProblemKeepingSink keeps them). It
    /// must touch no widget. What it throws (out of memory) comes back in Outcome::thrown.
    using Work = std::function<Result<TreeWalker::Outcome>(const TreeWalker::Progress& progress,
                                                           std::vector<TreeProblem>& problems)>;

    struct Outcome
    {
        Result<TreeWalker::Outcome> result = TreeWalker::Outcome::Complete;
        std::vector<TreeProblem> problems; ///< folders that could not be read
        std::exception_ptr thrown;         ///< what else the work threw (out of memory)
    };

    /// Runs the work and returns when it has ended; the window is the progress dialog's owner.
    static Outcome run(QWidget* window, const Work& work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TreeListingJob(QWidget* dialog) : m_dialog(dialog) {}

    QPointer<QWidget> m_dialog;
};
