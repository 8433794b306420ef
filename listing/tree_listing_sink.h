#pragma once

#include "listing/byte_total.h"
#include "listing/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <limits>
#include <vector>

/// The order of the files within each folder.
enum class TreeSort
{
    Name,      ///< the window's order
    Size,      ///< largest first
    Date,      ///< newest first
    Extension, ///< by extension, then the window's order
};

/// What a walk of a folder tree was asked for, as outputs show it in their headings.
struct TreeWalkOptions
{
    QString mask = QStringLiteral("*");
    bool hidden = false; ///< hidden files are listed, hidden folders entered
    bool system = false; ///< the same for system entries
    bool stripExtensions = false;
    int maxDepth = 0;           ///< 0: the folder alone; -1: no limit
    bool details = false;       ///< size, modification time and attributes per file
    bool followLinks = false;   ///< enter symbolic links to folders (each folder once)
    bool oneFileSystem = false; ///< do not enter folders on another file system
    bool exactBytes = false;    ///< sizes in exact bytes wherever units ("1.4 MiB") would show
    /// Files and folders whose names match are left out; ';'-separated like the mask. Empty:
    /// nothing is.
    QString exclude;
    /// Files by this key, ties in the window's order; subfolders always in the window's order.
    TreeSort sort = TreeSort::Name;
    bool reverse = false; ///< files and subfolders each in the opposite order
    /// The folders view: folders alone, each with its own files and bytes and the same with
    /// its subfolders (the walk still reports every file; the writers leave them out).
    bool foldersOnly = false;

    /// Chooses the folders view, which brings details: the bytes are what it is for.
    void setFoldersOnly(bool on)
    {
        foldersOnly = on;
        details = details || on;
    }
};

/// The start of a walk.
struct TreeWalkHeading
{
    QByteArray rootOnDisk; ///< the chosen folder, absolute, as bytes
    QString root;          ///< the same as the user sees it
    TreeWalkOptions options;
    QDateTime generated; ///< local time, with its offset
};

/// A folder the walk enters. Its files follow, then its subfolders, each entered in turn.
struct TreeFolder
{
    QByteArray pathOnDisk;   ///< relative to the root, '/' between parts; empty for the root
    QString path;            ///< the same as display text ('/' between display names)
    QString name;            ///< its own display name; empty for the root
    int depth = 0;           ///< 0 for the root
    bool lastSibling = true; ///< no other subfolder of its parent follows it
    int fileCount = 0;       ///< files that will be reported for it
    int subfolderCount = 0;  ///< subfolders that will be entered after its files
    bool readable = true;    ///< false: no files, no subfolders; see problem
    bool loop = false;       ///< a link back to a folder being walked: not entered, and no problem
    /// Why it could not be read; for a readable folder, which entries could not be examined;
    /// for a loop, that it is one.
    QString problem;
};

/// A file of the folder last entered.
struct TreeFile
{
    QStringView text; ///< as the list shows it: display name, extension cut if asked
    QStringView name; ///< the whole name as text (control characters kept; bytes that are
                      ///< not UTF-8 as U+FFFD)
    QByteArrayView nameOnDisk;
    quint32 attributes = 0; ///< FileAttr bits (ReadOnly, Hidden, System); with details only
    bool symlink = false;   ///< with details only
    qint64 size = -1;       ///< bytes; -1 without details or when it could not be examined
    qint64 modifiedMs = 0;  ///< ms since the epoch (UTC); with details only; NoDate when unknown
    /// Its size counts in totals; false for a further name of a file (a hard link) whose bytes
    /// an earlier name in the walk carried.
    bool counted = true;

    static constexpr qint64 NoDate = std::numeric_limits<qint64>::min();
};

/// A folder that could not be read or entered.
struct TreeProblem
{
    QString path; ///< as display text, relative to the root ('.' for the root itself)
    QString message;
};

/// What a folder holds, known when the walk leaves it.
struct FolderTotals
{
    qint64 files = 0;    ///< its own files listed
    ByteTotal bytes;     ///< their bytes, with details only
    qint64 allFiles = 0; ///< the same with all its subfolders, at any depth
    ByteTotal allBytes;
    qint64 allFolders = 0; ///< its subfolders at any depth
};

/// What the whole walk found.
struct TreeTotals
{
    qint64 folders = 0; ///< entered, the root included
    qint64 files = 0;
    ByteTotal bytes; ///< with details only
    std::vector<TreeProblem> problems;
    bool cancelled = false;
};

/// Takes a walk as it goes: begin, then for each folder enterFolder, file for each of its files,
/// its subfolders (each enterFolder ... leaveFolder), then leaveFolder; finish once at the end.
/// Views given to a call are valid during that call only. A sink that fails (a write error)
/// says so by status(); the walk then stops at the next folder and fails with it.
class TreeListingSink
{
public:
    virtual ~TreeListingSink() = default;
    virtual void begin(const TreeWalkHeading& heading) = 0;
    virtual void enterFolder(const TreeFolder& folder) = 0;
    virtual void file(const TreeFile& file) = 0;
    virtual void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) = 0;
    virtual void finish(const TreeTotals& totals) = 0;
    /// Success until the sink failed.
    virtual Result<void> status() const { return {}; }
};
