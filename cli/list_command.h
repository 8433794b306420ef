#pragma once

#include "cli/list_request.h"
#include "cli/progress_line.h"
#include "listing/tree_walker.h"

#include <QStringList>

class TreeListingSink;

/// Runs one request of the command: walks the folder into the chosen format on standard output
/// or into a file, or prints the plain listing. Says on standard error what went wrong.
class ListCommand
{
public:
    /// Exit statuses; a run stopped by a signal ends with 128 + the signal's number.
    enum Status
    {
        Listed = 0,         ///< everything was listed
        SomeUnreadable = 1, ///< folders below FOLDER could not be read; each was named
        Failed = 2          ///< bad usage, FOLDER unreadable, a blank mask element, no output
    };

    explicit ListCommand(const ListRequest& request);

    /// Runs the request; the exit status.
    int run();

    /// Prints "lumbra-list: message" on standard error; answers Failed.
    static int fail(const QString& message);

private:
    int list();
    int print();
    /// Walks into the sink; answers the walk's result, with the stop signal noted.
    Result<TreeWalker::Outcome> walk(TreeListingSink& sink);
    /// The exit status for a walk that did not fail, after naming the unreadable folders.
    int statusAfter(TreeWalker::Outcome outcome, const std::vector<TreeProblem>& problems);
    QString shownPath(const QString& relative) const;

    ListRequest m_request;
    QByteArray m_root;
    ProgressLine m_progress;
    int m_stopSignal = 0;
};
