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
// come. The walk keeps one per level, never the whole tree.
struct Level
{
    TreeFolder folder;
    FolderId id;
    qint64 files = 0;
    qint64 bytes = 0;
    std::vector<Planned> subfolders;
    size_t next = 0;
};

QString joined(const QString& parent, const QString& name)
{
    return parent.isEmpty() ? name : parent + QLatin1Char('/') + name;
}

QByteArray joined(const QByteArray& parent, const QByteArray& name)
{
    return parent.isEmpty() ? name : parent + '/' + name;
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
        open(TreeFolder{}, rootId);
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
        folder.pathOnDisk = joined(top.folder.pathOnDisk, planned.folder.nameOnDisk);
        folder.path = joined(top.folder.path, planned.folder.text);
        folder.name = planned.folder.text;
        folder.depth = top.folder.depth + 1;
        folder.lastSibling = top.next == top.subfolders.size();
        if (m_progress && !m_progress({m_entries, folder.path})) {
            while (!m_levels.empty())
                leaveTop();
            return false;
        }
        if (planned.loop) {
            reportUnreadable(std::move(folder),
                             QCoreApplication::translate("TreeWalker", LoopMessage));
            return true;
        }
        ++m_entered;
        QString error = m_source.enter(planned.folder.nameOnDisk, planned.folder.symlink);
        if (error.isEmpty())
            error = readEntered(folder.depth);
        if (!error.isEmpty()) {
            leaveSource();
            reportUnreadable(std::move(folder), error);
            return true;
        }
        open(std::move(folder), planned.folder.id);
        return true;
    }

    QString readEntered(int depth)
    {
        const bool deeper = m_options.maxDepth < 0 || depth < m_options.maxDepth;
        return m_contents.read(m_source, deeper, m_options.followLinks || m_options.oneFileSystem);
    }

    // Reports the folder just read with its files, and keeps its subfolders for later.
    void open(TreeFolder folder, FolderId id)
    {
        std::vector<Planned> subfolders = plan(id);
        folder.fileCount = int(m_contents.fileCount());
        folder.subfolderCount = int(subfolders.size());
        m_sink.enterFolder(folder);
        qint64 bytes = 0;
        for (qsizetype i = 0; i < m_contents.fileCount(); ++i) {
            const TreeFile file = m_contents.file(i);
            m_sink.file(file);
            bytes += std::max<qint64>(file.size, 0);
        }
        const qint64 files = m_contents.fileCount();
        m_totals.folders += 1;
        m_totals.files += files;
        m_totals.bytes += bytes;
        m_entries += 1 + files;
        m_levels.push_back({std::move(folder), id, files, bytes, std::move(subfolders), 0});
    }

    std::vector<Planned> plan(FolderId current)
    {
        std::vector<Planned> planned;
        for (FolderContents::Subfolder& sub : m_contents.subfolders()) {
            if (m_options.oneFileSystem && sub.id.device != m_rootDevice)
                continue;
            bool loop = false;
            if (m_options.followLinks) {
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

    bool isOpen(const FolderId& id) const
    {
        return std::any_of(m_levels.begin(), m_levels.end(),
                           [&](const Level& level) { return level.id == id; });
    }

    void reportUnreadable(TreeFolder folder, const QString& message)
    {
        folder.readable = false;
        folder.problem = message;
        m_sink.enterFolder(folder);
        m_sink.leaveFolder(folder, 0, 0);
        m_totals.folders += 1;
        m_entries += 1;
        m_totals.problems.push_back({folder.path, message});
    }

    void leaveTop()
    {
        const Level& top = m_levels.back();
        m_sink.leaveFolder(top.folder, top.files, top.bytes);
        leaveSource();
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
    std::unordered_set<FolderId, FolderIdHash> m_claimed;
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
