#pragma once

#include "platform/unique_fd.h"

#include <QByteArray>
#include <sys/stat.h>

/// Tells whether a folder may have changed since it began to be watched, through inotify. Only
/// on local file systems, where every change passes through this kernel; on others (network,
/// FUSE) it never vouches for a folder. No thread: events are collected when asked.
class FolderWatch
{
public:
    /// Starts watching `folder` afresh: another folder than before gets a new watch, the same
    /// one forgets what happened so far. Call it before reading the folder, so a change during
    /// the reading counts. `entryAttributes` watches the attributes of every entry too (the
    /// read-only bit); the kernel then marks each entry it holds for the folder, which costs
    /// on a large folder, so only a reading that hands those attributes over asks for it.
    void arm(const QByteArray& folder, bool entryAttributes);
    /// Stops watching.
    void disarm();
    /// Whether `folder` is the watched folder, its path still names the same directory, and
    /// nothing happened in it that a reading would see: no entry created, deleted, moved in or
    /// out or (if watched) given other attributes, no ".hidden" written, the folder's own
    /// owner and mode as they were, no lost event.
    bool unchanged(const QByteArray& folder);

private:
    bool watchFolder(int folderFd, bool entryAttributes);
    bool watchHiddenList(int folderFd);
    bool sameFolder(const QByteArray& folder) const;
    // Reads the events waiting; with `discard`, all of them, else until one tells a change.
    void collectEvents(bool discard = false);

    UniqueFd m_inotify;
    QByteArray m_folder;
    struct stat m_status = {}; // of the folder when armed: identity, owner, mode, change time
    int m_folderWatch = -1;
    int m_hiddenWatch = -1; // of the ".hidden" file, when there is one
    bool m_entryAttributes = false;
    bool m_changed = true;
    bool m_lost = false; // the watch itself is gone
};
