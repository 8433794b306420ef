#pragma once

#include "listing/result.h"
#include "listing/tree_listing_sink.h"

#include <functional>

class FolderTreeSource;

/// How far a walk has come, reported between folders.
struct TreeWalkProgress
{
    qint64 entries = 0; ///< files and folders reported so far
    QString folder;     ///< the folder being entered, as display text relative to the root
};

/// Walks a folder tree depth-first in listing order and hands what it finds to a sink, folder
/// by folder: memory is bounded by the largest folder, not by the tree.
///
/// With links followed, a link back to a folder being walked is shown where it was met, as a
/// folder with `loop` set that is not entered ("File system loop detected"); it is no problem
/// and leaves the outcome as it is. Any other folder met a second time is not listed again.
class TreeWalker
{
public:
    /// How a walk that did not fail ended. A walk fails when the root cannot be read, a file
    /// reaches an empty mask element or the sink cannot write; the sink then had no finish().
    enum class Outcome
    {
        Complete,       ///< everything was listed
        SomeUnreadable, ///< folders below the root could not be read (in the totals' problems)
        Cancelled,      ///< progress asked to stop; the sink had finish() with cancelled set
    };
    /// Called between folders; returning false cancels the walk.
    using Progress = std::function<bool(const TreeWalkProgress&)>;

    /// Reads ahead on threads of its own where the source can and there are cores to spare.
    explicit TreeWalker(FolderTreeSource& source);

    /// How many threads read folders ahead of the walk (more where the file system is slow
    /// to answer); 0 reads on the caller's thread alone. The listing is the same either way.
    void setReaders(int readers);

    /// Walks heading.rootOnDisk with heading.options; the heading is handed to the sink as is.
    Result<Outcome> walk(const TreeWalkHeading& heading, TreeListingSink& sink,
                         const Progress& progress = {});

private:
    FolderTreeSource& m_source;
    int m_readers = 0;
};
