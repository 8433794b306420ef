#pragma once

#include "platform/unique_fd.h"

#include <QByteArray>
#include <sys/types.h>

/// Tells whether a folder may have changed since it began to be watched, through inotify. Only
/// on local file systems, where every change passes through this kernel; on others (network,
/// FUSE) it never vouches for a folder. No thread: events are collected when asked.
class FolderWatch
{
public:
    /// Starts watching `folder` afresh: another folder than before gets a new watch, the same
    /// one forgets what happened so far. Call it before reading the folder, so a change during
    /// the reading counts.
    void arm(const QByteArray& folder);
    /// Stops watching.
    void disarm();
    /// Whether `folder` is the watched folder, its path still names the same directory, and
    /// nothing happened in it that a reading would see: no entry created, deleted, moved in or
    /// out or given other attributes, no ".hidden" written, no lost event.
    bool unchanged(const QByteArray& folder);

private:
    // Reads the events waiting; with `discard`, all of them, else until one tells a change.
    void collectEvents(bool discard = false);

    UniqueFd m_inotify;
    QByteArray m_folder;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_changed = true;
    bool m_lost = false; // the watch itself is gone
};
