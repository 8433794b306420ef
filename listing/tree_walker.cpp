#include "listing/tree_walker.h"

#include "listing/folder_contents.h"
#include "listing/folder_tree_source.h"
#include "listing/lumbra_error.h"

#include <QCoreApplication>
#include <algorithm>
#include <unordered_set>

namespace {

// The words find users know for a link that leads back to a folder being walked.
const char* const LoopMessage = QT_TRANSLATE_NOOP("TreeWalker", "File system loop detected");

struct FolderIdHash
{
    size_t operator()(const FolderId& id) const
    {
        return size_t(id.inode * 0x9E3779B97F4A7C15ULL ^ id.device);
    }
};

// A subfolder that will be entered, or reported as a loop instead.
struct Planned
{
    FolderContents::Subfolder folder;
    bool loop = false;
};

// A folder entered and not yet left: what its leaveFolder needs and the subfolders still to
// come. The walk keeps one per level, never the whole tree, and no path: the paths of all open
// levels share one buffer, so a deep tree costs a few dozen bytes a level, not its path.
struct Level
{
    TreeFolder folder; // its paths left empty
    qsizetype parentPathOnDisk = 0;
    qsizetype parentPath = 0;
    FolderId id;
    FolderTotals totals; // those with subfolders grow as each subfolder is left
    std::vector<Planned> subfolders;
    size_t next = 0;
};

void append(QByteArray& path, QByteArrayView name)
{
    if (!path.isEmpty())
        path += '/';
    path += name;
}

void append(QString& path, QStringView name)
{
    if (!path.isEmpty())
        path += u'/';
    path += name;
}

class Walk
{
public:
    Walk(FolderTreeSource& source, const TreeWalkHeading& heading, TreeListingSink& sink,
         const TreeWalker::Progress& progress)
        : m_source(source), m_heading(heading), m_options(heading.options), m_sink(sink),
          m_progress(progress), m_contents(m_options, m_order)
    {
    }

    TreeWalker::Result run()
    {
        try {
            return walk();
        } catch (const LumbraError& error) {
            leaveAll();
            return {TreeWalker::Outcome::Failed, error.message()};
        } catch (...) {
            leaveAll();
            throw;
        }
    }

private:
    TreeWalker::Result walk()
    {
        FolderId rootId;
        ++m_entered;
        QString error = m_source.enterRoot(m_heading.rootOnDisk, rootId);
        if (error.isEmpty())
            error = readEntered(0);
        if (!error.isEmpty()) {
            leaveSource();
            return {TreeWalker::Outcome::Failed,
                    QCoreApplication::translate("TreeWalker", "Cannot read folder %1: %2")
                        .arg(m_heading.root, error)};
        }
        m_rootDevice = rootId.device;
        if (m_options.followLinks)
            m_claimed.insert(rootId);
        m_sink.begin(m_heading);
        open(TreeFolder{}, rootId, 0, 0);
        while (!m_levels.empty()) {
            if (!step())
                return finish(true);
        }
        return finish(false);
    }

    // Goes on with the folder entered last: into its next subfolder, or out of it. False when
    // the walk was cancelled.
    bool step()
    {
        Level& top = m_levels.back();
        if (top.next == top.subfolders.size()) {
            leaveTop();
            return true;
        }
        const Planned planned = std::move(top.subfolders[top.next++]);
        TreeFolder folder;
        folder.name = planned.folder.text;
        folder.depth = top.folder.depth + 1;
        folder.lastSibling = top.next == top.subfolders.size();
        const qsizetype parentPathOnDisk = m_pathOnDisk.size();
        const qsizetype parentPath = m_path.size();
        append(m_pathOnDisk, planned.folder.nameOnDisk);
        append(m_path, planned.folder.text);
        if (m_progress && !m_progress({m_entries, m_path})) {
            m_pathOnDisk.truncate(parentPathOnDisk);
            m_path.truncate(parentPath);
            while (!m_levels.empty())
                leaveTop();
            return false;
        }
        QString error;
        if (planned.loop) {
            folder.loop = true;
            error = QCoreApplication::translate("TreeWalker", LoopMessage);
        } else {
            ++m_entered;
            error = m_source.enter(planned.folder.nameOnDisk, planned.folder.symlink);
            if (error.isEmpty())
                error = readEntered(folder.depth);
            if (!error.isEmpty())
                leaveSource();
        }
        if (!error.isEmpty()) {
            reportUnreadable(std::move(folder), error);
            m_pathOnDisk.truncate(parentPathOnDisk);
            m_path.truncate(parentPath);
            return true;
        }
        open(std::move(folder), planned.folder.id, parentPathOnDisk, parentPath);
        return true;
    }

    QString readEntered(int depth)
    {
        const bool deeper = m_options.maxDepth < 0 || depth < m_options.maxDepth;
        return m_contents.read(m_source, deeper, m_options.followLinks || m_options.oneFileSystem);
    }

    // Reports the folder just read with its files, and keeps its subfolders for later.
    void open(TreeFolder folder, FolderId id, qsizetype parentPathOnDisk, qsizetype parentPath)
    {
        std::vector<Planned> subfolders = plan(id);
        folder.fileCount = int(m_contents.fileCount());
        folder.subfolderCount = int(subfolders.size());
        folder.problem = m_contents.examinationProblem();
        if (!folder.problem.isEmpty())
            m_totals.problems.push_back({shownPath(), folder.problem});
        m_sink.enterFolder(withPaths(folder));
        ByteTotal bytes;
        for (qsizetype i = 0; i < m_contents.fileCount(); ++i) {
            TreeFile file = m_contents.file(i);
            // As on disk: the bytes of a file with several names count once, with the first met.
            FolderId inode;
            if (m_contents.hasOtherNames(i, inode))
                file.counted = m_inodes.insert(inode).second;
            m_sink.file(file);
            if (file.counted)
                bytes += file.size;
        }
        FolderTotals totals;
        totals.files = totals.allFiles = m_contents.fileCount();
        totals.bytes = totals.allBytes = bytes;
        m_totals.folders += 1;
        m_totals.files += totals.files;
        m_totals.bytes += bytes;
        m_entries += 1 + totals.files;
        if (m_options.followLinks)
            m_openIds.insert(id);
        m_levels.push_back({std::move(folder), parentPathOnDisk, parentPath, id, totals,
                            std::move(subfolders), 0});
    }

    // The folder with the paths of the folder entered last, shared, not copied.
    TreeFolder withPaths(const TreeFolder& folder) const
    {
        TreeFolder shown = folder;
        shown.pathOnDisk = m_pathOnDisk;
        shown.path = m_path;
        return shown;
    }

    QString shownPath() const { return m_path.isEmpty() ? QStringLiteral(".") : m_path; }

    std::vector<Planned> plan(FolderId current)
    {
        std::vector<Planned> planned;
        for (FolderContents::Subfolder& sub : m_contents.subfolders()) {
            // A folder that could not be examined has no id; entering it will tell why.
            const bool known = !(sub.id == FolderId{});
            if (m_options.oneFileSystem && known && sub.id.device != m_rootDevice)
                continue;
            bool loop = false;
            if (m_options.followLinks && known) {
                loop = sub.id == current || isOpen(sub.id);
                // Each folder once: one that a link or an earlier path already reached is not
                // listed again.
                if (!loop && !m_claimed.insert(sub.id).second)
                    continue;
            }
            planned.push_back({std::move(sub), loop});
        }
        return planned;
    }

    bool isOpen(const FolderId& id) const { return m_openIds.contains(id); }

    // A folder that could not be entered or read, or a loop; its paths are the last entered.
    void reportUnreadable(TreeFolder folder, const QString& message)
    {
        folder.readable = false;
        folder.problem = message;
        const TreeFolder shown = withPaths(folder);
        m_sink.enterFolder(shown);
        m_sink.leaveFolder(shown, {});
        m_levels.back().totals.allFolders += 1;
        m_totals.folders += 1;
        m_entries += 1;
        // A loop is where a link leads, shown where it was met; nothing failed to be read.
        if (!folder.loop)
            m_totals.problems.push_back({shownPath(), message});
    }

    void leaveTop()
    {
        const Level& top = m_levels.back();
        m_sink.leaveFolder(withPaths(top.folder), top.totals);
        if (m_levels.size() > 1) {
            FolderTotals& parent = m_levels[m_levels.size() - 2].totals;
            parent.allFiles += top.totals.allFiles;
            parent.allBytes += top.totals.allBytes;
            parent.allFolders += 1 + top.totals.allFolders;
        }
        leaveSource();
        m_pathOnDisk.truncate(top.parentPathOnDisk);
        m_path.truncate(top.parentPath);
        m_openIds.erase(top.id);
        m_levels.pop_back();
    }

    void leaveSource()
    {
        --m_entered;
        m_source.leave();
    }

    // After a failure: the source is left as it was before the walk.
    void leaveAll()
    {
        while (m_entered > 0)
            leaveSource();
        m_levels.clear();
        m_openIds.clear();
    }

    TreeWalker::Result finish(bool cancelled)
    {
        m_totals.cancelled = cancelled;
        m_sink.finish(m_totals);
        if (cancelled)
            return {TreeWalker::Outcome::Cancelled, {}};
        if (!m_totals.problems.empty())
            return {TreeWalker::Outcome::SomeUnreadable, {}};
        return {TreeWalker::Outcome::Complete, {}};
    }

    FolderTreeSource& m_source;
    const TreeWalkHeading& m_heading;
    const TreeWalkOptions& m_options;
    TreeListingSink& m_sink;
    const TreeWalker::Progress& m_progress;
    EntryOrder m_order;
    FolderContents m_contents;
    std::vector<Level> m_levels;
    QByteArray m_pathOnDisk; // of the folder entered last, relative to the root
    QString m_path;          // the same as display text
    std::unordered_set<FolderId, FolderIdHash> m_claimed;
    std::unordered_set<FolderId, FolderIdHash> m_openIds; // with links followed
    std::unordered_set<FolderId, FolderIdHash> m_inodes;  // files with several names met so far
    quint64 m_rootDevice = 0;
    TreeTotals m_totals;
    qint64 m_entries = 0;
    int m_entered = 0; // folders the source entered and the walk has not left
};

} // namespace

TreeWalker::TreeWalker(FolderTreeSource& source) : m_source(source) {}

TreeWalker::Result TreeWalker::walk(const TreeWalkHeading& heading, TreeListingSink& sink,
                                    const Progress& progress)
{
    return Walk(m_source, heading, sink, progress).run();
}
