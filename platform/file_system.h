#pragma once

#include "listing/result.h"
#include "platform/unique_fd.h"

#include <QByteArray>
#include <QString>
#include <fcntl.h>

/// The process's current directory and the questions the tree and the file list ask of paths.
///
/// Paths are bytes as the system has them: a name need not be valid UTF-8, so a path is never
/// made from display text. A path longer than the system's limit is opened one component at a
/// time, so depth is no limit.
namespace FileSystem {

/// The current directory as the system reports it; empty when it cannot (a deleted folder).
QByteArray CurrentDirectory();
/// The path the current directory had before it was deleted (the kernel's "/proc/self/cwd"
/// without its " (deleted)"); empty when it was not deleted or cannot be known.
QByteArray DeletedCurrentDirectory();
/// The user's home folder as bytes; "/" when there is none.
QByteArray HomeDirectory();
/// Makes path the current directory; returns 0 or the errno of the failure. The one place
/// that changes it.
int SetCurrentDirectory(const QByteArray& path);
/// The directory path names as the current directory would hold it after entering it:
/// absolute, without links, "." or ".." (a path longer than the kernel spells out, a page,
/// keeps its links). Fails with the system's text when it cannot be entered (missing, not a
/// directory, not searchable). Changes nothing.
Result<QByteArray> EnterableDirectory(const QByteArray& path);
/// Whether path names an existing directory (after following links).
bool IsDirectory(const QByteArray& path);
/// Opens a directory (after following links) relative to `base` (AT_FDCWD: the current
/// directory; ignored for an absolute path). `flags` is O_RDONLY to read it or O_PATH only
/// to reach it. An invalid descriptor on failure, with the errno in `error` when given.
UniqueFd OpenDirectoryAt(int base, const QByteArray& path, int flags = O_RDONLY,
                         int* error = nullptr);
inline UniqueFd OpenDirectory(const QByteArray& path, int flags = O_RDONLY, int* error = nullptr)
{
    return OpenDirectoryAt(AT_FDCWD, path, flags, error);
}
/// An absolute path without empty, "." and ".." components ("/" for the root).
QByteArray CleanPath(const QByteArray& path);
/// The path's folder ("/" for the root's entries, "." for a bare name) and its last component.
QByteArray FolderOf(const QByteArray& path);
QByteArray LastComponent(const QByteArray& path);
/// How a path is shown: UTF-8, each invalid byte as U+FFFD. Never turned back into a path.
QString DisplayPath(const QByteArray& path);
/// The C library's text for an errno value.
QString ErrorText(int errnum);

} // namespace FileSystem
