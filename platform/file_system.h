#pragma once

#include <QString>

/// The process's current directory and the questions the tree and the file list ask of paths.
namespace FileSystem {

/// The current directory as the system reports it.
QString CurrentDirectory();
/// Makes path the current directory; returns 0 or the errno of the failure.
int SetCurrentDirectory(const QString& path);
/// Whether path names an existing directory (after following links).
bool IsDirectory(const QString& path);
/// The C library's text for an errno value.
QString ErrorText(int errnum);

} // namespace FileSystem
