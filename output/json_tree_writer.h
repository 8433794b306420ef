#pragma once

#include "listing/tree_listing_sink.h"
#include "output/encoded_text_stream.h"

/// A folder tree as one JSON document in UTF-8 without a byte-order mark, written as the walk
/// goes. Each folder is one object in "folders", in the order the walk enters them, holding its
/// own files; the object closes when the next folder begins, so nothing waits for a subfolder:
///
///     {"root": "/home/ann/photos",
///      "options": {"mask": "*", "hidden": false, "system": false, "stripExtensions": false,
///                  "maxDepth": -1, "details": true, "followLinks": false,
///                  "oneFileSystem": false},
///      "generated": "2026-12-15T13:40:28+01:00",
///      "folders": [
///       {"path": "", "depth": 0, "files": [
///         {"name": "a.jpg", "path": "a.jpg", "extension": "jpg", "size": 1024,
///          "modified": "2026-12-15T13:40:28+01:00", "attributes": ["readOnly"]}],
///        "fileCount": 1, "bytes": 1024},
///       {"path": "2026", "depth": 1, "files": [], "fileCount": 0, "bytes": 0},
///       {"path": "2026/locked", "depth": 2, "problem": "Permission denied", "files": [],
///        "fileCount": 0, "bytes": 0}],
///      "totals": {"folders": 3, "files": 1, "bytes": 1024},
///      "problems": [{"path": "2026/locked", "message": "Permission denied"}]}
///
/// A folder's "path" is relative to the root, "" for the root itself; a file's "path" is its
/// folder's path, '/' and its name. "name" is the whole name (control characters kept, bytes
/// that are not UTF-8 as U+FFFD). "size", "modified", "attributes" ("readOnly", "hidden",
/// "system", "link") and the "bytes" members appear with details only; a file that could not be
/// examined has "size": null and "modified": null. "problem" appears on a folder that could not
/// be read, or whose entries could not all be examined ("2 entries could not be examined:
/// Permission denied"); "loop": true on a link back to a folder being walked, which is not
/// entered and is no problem. "bytes" are exact integers of any size. Strings escape '"', '\' and control characters (\u00XX).
class JsonTreeWriter : public TreeListingSink
{
public:
    explicit JsonTreeWriter(ListingOutput& output);

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;

    /// The text as a JSON string, quotes included.
    static QString String(QStringView text);

private:
    void closeFolder();

    EncodedTextStream m_out;
    bool m_details = false;
    bool m_folderOpen = false;
    bool m_firstFolder = true;
    bool m_firstFile = true;
    QString m_folderPrefix;
    qint64 m_folderFiles = 0;
    ByteTotal m_folderBytes;
};
