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
///      "problems": [{"path": "2026/locked", "message": "Permission denied"}],
///      "folderTotals": [{"allFiles": 1, "allBytes": 1024, "allFolders": 2},
///       {"allFiles": 0, "allBytes": 0, "allFolders": 1},
///       {"allFiles": 0, "allBytes": 0, "allFolders": 0}]}
///
/// A folder's "path" is relative to the root, "" for the root itself; a file's "path" is its
/// folder's path, '/' and its name. "name" is the whole name (control characters kept, bytes
/// that are not UTF-8 as U+FFFD). "size", "modified", "attributes" ("readOnly", "hidden",
/// "system", "link") and the "bytes" members appear with details only; a file that could not be
/// examined has "size": null and "modified": null. "problem" appears on a folder that could not
/// be read, or whose entries could not all be examined ("2 entries could not be examined:
/// Permission denied"); "loop": true on a link back to a folder being walked, which is not
/// entered and is no problem. "bytes" are exact integers of any size; a file's bytes count in
/// "bytes" once in the whole walk when it has several names (hard links), with the first name
/// met, and a link counts its own size unless links are followed.
///
/// "folderTotals" comes last, when every folder has been left: its i-th object belongs to the
/// i-th of "folders" and counts the folder with all its subfolders at any depth: "allFiles",
/// "allBytes" (with details only) and "allFolders" (its subfolders).
///
/// Where a name on disk is not UTF-8, its text cannot lead back to it: the file then also has
/// "nameBytes" and "pathBytes", a folder "pathBytes", each the bytes on disk in Base64
/// (RFC 4648), so `root + '/' + base64decode(pathBytes)` is the path on disk. Strings escape
/// '"', '\' and control characters (\u00XX).
class JsonTreeWriter : public TreeListingSink
{
public:
    explicit JsonTreeWriter(ListingOutput& output);

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;
    Result<void> status() const override { return m_out.status(); }

    /// The text as a JSON string, quotes included.
    static QString String(QStringView text);

private:
    // A folder's totals with its subfolders, known only when the walk leaves it.
    struct Subtotal
    {
        qint64 files = 0;
        ByteTotal bytes;
        qint64 folders = 0;
    };

    void closeFolder();
    void writeSubtotals();
    void writeBytesOf(const char* member, QByteArrayView bytes);

    EncodedTextStream m_out;
    bool m_details = false;
    bool m_folderOpen = false;
    bool m_firstFolder = true;
    bool m_firstFile = true;
    QString m_folderPrefix;
    QByteArray m_folderPathOnDisk;
    std::vector<Subtotal> m_subtotals; // one per folder entered, in "folders" order
    std::vector<size_t> m_openFolders; // indexes of the folders entered and not yet left
    qint64 m_folderFiles = 0;
    ByteTotal m_folderBytes;
};
