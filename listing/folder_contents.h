#pragma once

#include "listing/entry_order.h"
#include "listing/file_filter.h"
#include "listing/folder_tree_source.h"
#include "listing/mask.h"
#include "listing/tree_listing_sink.h"

#include <QString>
#include <functional>
#include <vector>

/// The files and subfolders of one folder of a walk, filtered and in listing order. One object
/// reads folder after folder and reuses its buffers, so a walk costs no allocation per file.
class FolderContents
{
public:
    /// A subfolder that the walk may enter.
    struct Subfolder
    {
        QByteArray nameOnDisk;
        QString text; ///< its display name
        bool symlink = false;
        FolderId id; ///< when asked for
    };

    /// Reads a folder: hands its entries to the visitor, answers the error text or nothing.
    using Reading = std::function<QString(const FolderTreeSource::Needs& needs,
                                          const FolderTreeSource::Visitor& visit)>;

    FolderContents(const TreeWalkOptions& options, const EntryOrder& order);

    /// Reads the folder the source entered last: its files through the filter and mask, and
    /// with `subfolders` its folders that the options let the walk enter; names the options
    /// exclude are left out, the files sorted as the options ask. Answers the source's error
    /// text, empty when the folder was read; fails, as FileFilter::accepts does, when a file
    /// reaches an empty mask element.
    Result<QString> read(FolderTreeSource& source, bool subfolders, bool folderIds);
    /// Reads as above through `reading`, which may run on any thread.
    Result<QString> read(const Reading& reading, bool subfolders, bool folderIds);

    qsizetype fileCount() const { return qsizetype(m_records.size()); }
    /// The i-th file in listing order; its views live until the next read.
    TreeFile file(qsizetype i) const;
    /// Whether the i-th file has further names (hard links), and then which file it is.
    bool hasOtherNames(qsizetype i, FolderId& id) const;

    /// The subfolders in listing order, until the next read.
    std::vector<Subfolder>& subfolders() { return m_subfolders; }
    const std::vector<Subfolder>& subfolders() const { return m_subfolders; }

    /// Empty when every file and subfolder kept could be examined; else how many could not and
    /// why, as the user is told.
    QString examinationProblem() const;

private:
    struct Record
    {
        quint32 nameAt;
        quint32 nameLength;
        quint32 textAt; // display text, then the name as text when it differs
        quint32 textLength;
        quint32 nameTextLength; // 0: the name as text is the display text
        quint32 attributes;
        bool symlink;
        qint64 size;
        qint64 modifiedMs;
        FolderId id;
        quint32 links;
    };

    bool take(const FolderEntry& entry);
    bool excluded(QByteArrayView name) const;
    void sortFiles();
    void placeInOrder();
    void noteFailure(const FolderEntry& entry);
    bool takeFile(const FolderEntry& entry);
    QStringView textOf(quint32 id) const;
    void clear();

    const TreeWalkOptions& m_options;
    const EntryOrder& m_entryOrder;
    FileFilter m_filter;
    std::vector<MaskPattern> m_exclude;
    bool m_subfoldersWanted = false;
    std::vector<char> m_bytes;
    std::vector<QChar> m_texts;
    std::vector<Record> m_records; // in listing order once read
    std::vector<quint32> m_sorted; // the sort's: record ids in listing order
    std::vector<Subfolder> m_subfolders;
    bool m_reachedBlank = false;
    qsizetype m_unexamined = 0;
    QString m_unexaminedReason;
};
