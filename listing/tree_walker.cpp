#include "listing/tree_walker.h"

#include "listing/folder_contents.h"
#include "listing/folder_path_reader.h"
#include "listing/folder_tree_source.h"
#include "listing/read_ahead.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <optional>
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

// Folders read ahead of the walk and not yet listed, at most.
constexpr int Window = 64;
// Readers once the file system made a reader wait: requests in flight, not cores.
constexpr int SlowReaders = 16;
// Folders the walk looks at, between two folders, for ones to read ahead.
constexpr int Visits = 4 * Window;
// Deeper folders are left to the walk: a path from the root costs a lookup per name.
constexpr qsizetype MaxAheadPath = 1024;

using Ahead = std::shared_ptr<ReadAhead::Folder>;

// A subfolder that will be entered, or reported as a loop instead.
struct Planned
{
    FolderContents::Subfolder folder;
    bool loop = false;
    Ahead ahead; // when it is being read ahead
};

// How a folder read is placed in the walk.
struct Placed
{
    FolderId id;
    qsizetype parentPathOnDisk = 0;
    qsizetype parentPath = 0;
    bool viaLink = false;
    bool sourceEntered = true; // false when it was read ahead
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
    bool viaLink = false;
    bool sourceEntered = true; // the source is in it; a folder read ahead is entered on need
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
         const TreeWalker::Progress& progress, int readers)
        : m_source(source), m_heading(heading), m_options(heading.options), m_sink(sink),
          m_progress(progress), m_readers(readers), m_contents(m_options, m_order)
    {
    }

    Result<TreeWalker::Outcome> run()
    {
        try {
            return walk();
        } catch (...) {
            leaveAll();
            throw;
        }
    }

private:
    Result<TreeWalker::Outcome> walk()
    {
        FolderId rootId;
        ++m_entered;
        QString error = m_source.enterRoot(m_heading.rootOnDisk, rootId);
        if (error.isEmpty()) {
            const Result<QString> read = readEntered(0);
            if (!read) {
                leaveAll();
                return Failure{read.error()};
            }
            error = read.value();
        }
        if (!error.isEmpty()) {
            leaveSource();
            return Failure{QCoreApplication::translate("TreeWalker", "Cannot read folder %1: %2")
                               .arg(m_heading.root, error)};
        }
        m_rootDevice = rootId.device;
        if (m_options.followLinks)
            m_claimed.insert(rootId);
        if (m_readers > 0)
            m_pathReader = m_source.pathReader();
        m_sink.begin(m_heading);
        open(TreeFolder{}, Placed{rootId}, m_contents, {});
        while (!m_levels.empty()) {
            if (const Result<void> written = m_sink.status(); !written)
                return stopAfter(Failure{written.error()});
            if (!step())
                return m_failure ? stopAfter(*m_failure) : finish(true);
        }
        return finish(false);
    }

    Result<TreeWalker::Outcome> stopAfter(Failure failure)
    {
        leaveAll();
        return failure;
    }

    // Goes on with the folder entered last: into its next subfolder, or out of it. False when
    // the walk was cancelled or failed (m_failure).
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
        folder.loop = planned.loop;
        const qsizetype parentPathOnDisk = m_pathOnDisk.size();
        const qsizetype parentPath = m_path.size();
        // In batches: each request that wakes a reader costs a switch of threads.
        if (!planned.ahead || m_ahead->room() >= Window / 4)
            readAhead(parentPathOnDisk);
        append(m_pathOnDisk, planned.folder.nameOnDisk);
        append(m_path, planned.folder.text);
        if (m_progress && !m_progress({m_entries, m_path})) {
            m_pathOnDisk.truncate(parentPathOnDisk);
            m_path.truncate(parentPath);
            release(planned.ahead);
            while (!m_levels.empty())
                leaveTop();
            return false;
        }
        // Taken only now, so a folder that changed while progress was told is read again.
        const auto meanwhile = [&] {
            if (m_ahead->room() >= Window / 4)
                readAhead(parentPathOnDisk);
        };
        FolderContents* const ahead =
            planned.ahead && !planned.loop ? m_ahead->take(*planned.ahead, meanwhile) : nullptr;
        const Placed placed{planned.folder.id, parentPathOnDisk, parentPath, planned.folder.symlink,
                            !ahead};
        if (ahead) {
            open(std::move(folder), placed, *ahead, std::move(planned.ahead->children));
            release(planned.ahead);
            return true;
        }
        release(planned.ahead);
        const Result<QString> read = readHere(planned, folder.depth, parentPathOnDisk);
        if (!read) {
            m_failure = Failure{read.error()};
            return false;
        }
        if (const QString& error = read.value(); !error.isEmpty()) {
            reportUnreadable(std::move(folder), error);
            m_pathOnDisk.truncate(parentPathOnDisk);
            m_path.truncate(parentPath);
            return true;
        }
        open(std::move(folder), placed, m_contents, {});
        return true;
    }

    // Enters and reads a subfolder of the folder entered last on this thread; returns why it
    // could not, or nothing. A loop is not entered.
    Result<QString> readHere(const Planned& planned, int depth, qsizetype parentPathOnDisk)
    {
        if (planned.loop)
            return QCoreApplication::translate("TreeWalker", LoopMessage);
        enterSourceOnNeed(parentPathOnDisk);
        ++m_entered;
        QString error = m_source.enter(planned.folder.nameOnDisk, planned.folder.symlink);
        if (error.isEmpty()) {
            Result<QString> read = readEntered(depth);
            if (!read)
                return read;
            error = read.value();
        }
        if (!error.isEmpty())
            leaveSource();
        return error;
    }

    Result<QString> readEntered(int depth)
    {
        return m_contents.read(m_source, deeper(depth),
                               m_options.followLinks || m_options.oneFileSystem);
    }

    // Reports the folder just read with its files, and keeps its subfolders for later, with
    // those of them being read ahead.
    void open(TreeFolder folder, const Placed& placed, FolderContents& contents,
              std::vector<Ahead> ahead)
    {
        std::vector<Planned> subfolders = plan(placed.id, contents, ahead);
        folder.fileCount = int(contents.fileCount());
        folder.subfolderCount = int(subfolders.size());
        folder.problem = contents.examinationProblem();
        if (!folder.problem.isEmpty())
            m_totals.problems.push_back({shownPath(), folder.problem});
        m_sink.enterFolder(withPaths(folder));
        ByteTotal bytes;
        for (qsizetype i = 0; i < contents.fileCount(); ++i) {
            TreeFile file = contents.file(i);
            // As on disk: the bytes of a file with several names count once, with the first met.
            FolderId inode;
            if (contents.hasOtherNames(i, inode))
                file.counted = m_inodes.insert(inode).second;
            m_sink.file(file);
            if (file.counted)
                bytes += file.size;
        }
        FolderTotals totals;
        totals.files = totals.allFiles = contents.fileCount();
        totals.bytes = totals.allBytes = bytes;
        m_totals.folders += 1;
        m_totals.files += totals.files;
        m_totals.bytes += bytes;
        m_entries += 1 + totals.files;
        if (m_options.followLinks)
            m_openIds.insert(placed.id);
        m_levels.push_back({std::move(folder), placed.parentPathOnDisk, placed.parentPath,
                            placed.id, totals, std::move(subfolders), 0, placed.viaLink,
                            placed.sourceEntered});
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

    // `ahead` is beside the contents' subfolders: those being read ahead.
    std::vector<Planned> plan(FolderId current, FolderContents& contents, std::vector<Ahead>& ahead)
    {
        std::vector<Planned> planned;
        std::vector<FolderContents::Subfolder>& subfolders = contents.subfolders();
        for (size_t i = 0; i < subfolders.size(); ++i) {
            FolderContents::Subfolder& sub = subfolders[i];
            Ahead read = i < ahead.size() ? std::move(ahead[i]) : nullptr;
            if (outside(sub)) {
                release(read);
                continue;
            }
            // A folder that could not be examined has no id; entering it will tell why.
            const bool known = !(sub.id == FolderId{});
            bool loop = false;
            if (m_options.followLinks && known) {
                loop = sub.id == current || isOpen(sub.id);
                // Each folder once: one that a link or an earlier path already reached is not
                // listed again.
                if (!loop && !m_claimed.insert(sub.id).second) {
                    release(read);
                    continue;
                }
            }
            planned.push_back({std::move(sub), loop, std::move(read)});
        }
        return planned;
    }

    // On another file system, where the options keep the walk on the root's.
    bool outside(const FolderContents::Subfolder& sub) const
    {
        return m_options.oneFileSystem && !(sub.id == FolderId{}) && sub.id.device != m_rootDevice;
    }

    // Asks for the folders that come next in walk order to be read ahead, as far as the window
    // allows: the subtrees of the folders still to come at each level, the deepest first.
    // `topEnd` is where the path of the folder entered last ends.
    void readAhead(qsizetype topEnd)
    {
        // Its threads start with the first folder to read ahead: a folder without subfolders
        // is listed without them.
        if (!m_ahead) {
            if (!m_pathReader || !anyLeft())
                return;
            m_ahead.emplace(*m_pathReader, m_options, m_order, m_readers, SlowReaders, Window);
        }
        request(topEnd);
        m_ahead->start();
    }

    bool anyLeft() const
    {
        return std::any_of(m_levels.begin(), m_levels.end(),
                           [](const Level& level) { return level.next < level.subfolders.size(); });
    }

    void request(qsizetype topEnd)
    {
        int visits = Visits;
        for (size_t i = m_levels.size(); i-- > 0 && --visits > 0;) {
            Level& level = m_levels[i];
            const qsizetype end =
                i + 1 < m_levels.size() ? m_levels[i + 1].parentPathOnDisk : topEnd;
            const QByteArrayView path(m_pathOnDisk.constData(), end);
            for (size_t k = level.next; k < level.subfolders.size(); ++k) {
                Planned& planned = level.subfolders[k];
                if (planned.loop)
                    continue;
                if (!readAhead(planned.ahead, path, planned.folder, level.folder.depth + 1, visits))
                    return;
            }
        }
    }

    // Asks for one folder, or for the folders below it once it was read. False when the
    // window is full or enough was looked at.
    bool readAhead(Ahead& ahead, QByteArrayView parent, const FolderContents::Subfolder& sub,
                   int depth, int& visits)
    {
        if (--visits < 0)
            return false;
        // Links followed are entered by the walk itself, which knows the loops.
        if (outside(sub) || (m_options.followLinks && sub.symlink) ||
            parent.size() + 1 + sub.nameOnDisk.size() > MaxAheadPath)
            return true;
        if (!ahead) {
            QByteArray path = parent.toByteArray();
            append(path, sub.nameOnDisk);
            ahead = m_ahead->request(std::move(path), sub.symlink, deeper(depth),
                                     m_options.followLinks || m_options.oneFileSystem);
            return ahead != nullptr;
        }
        const FolderContents* contents = m_ahead->peek(*ahead);
        if (!contents)
            return true;
        const std::vector<FolderContents::Subfolder>& below = contents->subfolders();
        ahead->children.resize(below.size());
        for (size_t i = 0; i < below.size(); ++i) {
            if (!readAhead(ahead->children[i], ahead->path, below[i], depth + 1, visits))
                return false;
        }
        return true;
    }

    void release(const Ahead& ahead)
    {
        if (ahead)
            m_ahead->release(ahead);
    }

    // Enters the folders read ahead above the one to read in the source, which reads from the
    // folder entered last; `topEnd` is where the path of the folder entered last ends.
    void enterSourceOnNeed(qsizetype topEnd)
    {
        size_t first = m_levels.size();
        while (first > 0 && !m_levels[first - 1].sourceEntered)
            --first;
        for (size_t i = first; i < m_levels.size(); ++i) {
            Level& level = m_levels[i];
            const qsizetype end =
                i + 1 < m_levels.size() ? m_levels[i + 1].parentPathOnDisk : topEnd;
            const qsizetype start = level.parentPathOnDisk + (level.parentPathOnDisk > 0 ? 1 : 0);
            ++m_entered;
            // A failure shows when the folder below it is entered.
            m_source.enter(QByteArrayView(m_pathOnDisk).sliced(start, end - start), level.viaLink);
            level.sourceEntered = true;
        }
    }

    bool deeper(int depth) const { return m_options.maxDepth < 0 || depth < m_options.maxDepth; }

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
        Level& top = m_levels.back();
        for (size_t i = top.next; i < top.subfolders.size(); ++i)
            release(top.subfolders[i].ahead);
        m_sink.leaveFolder(withPaths(top.folder), top.totals);
        if (m_levels.size() > 1) {
            FolderTotals& parent = m_levels[m_levels.size() - 2].totals;
            parent.allFiles += top.totals.allFiles;
            parent.allBytes += top.totals.allBytes;
            parent.allFolders += 1 + top.totals.allFolders;
        }
        if (top.sourceEntered)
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

    Result<TreeWalker::Outcome> finish(bool cancelled)
    {
        m_totals.cancelled = cancelled;
        m_sink.finish(m_totals);
        if (const Result<void> written = m_sink.status(); !written)
            return Failure{written.error()};
        if (cancelled)
            return TreeWalker::Outcome::Cancelled;
        if (!m_totals.problems.empty())
            return TreeWalker::Outcome::SomeUnreadable;
        return TreeWalker::Outcome::Complete;
    }

    FolderTreeSource& m_source;
    const TreeWalkHeading& m_heading;
    const TreeWalkOptions& m_options;
    TreeListingSink& m_sink;
    const TreeWalker::Progress& m_progress;
    const int m_readers;
    EntryOrder m_order;
    FolderContents m_contents;
    std::unique_ptr<FolderPathReader> m_pathReader;
    std::optional<ReadAhead> m_ahead; // stops its readers before what they read with goes
    std::vector<Level> m_levels;
    QByteArray m_pathOnDisk; // of the folder entered last, relative to the root
    QString m_path;          // the same as display text
    std::unordered_set<FolderId, FolderIdHash> m_claimed;
    std::unordered_set<FolderId, FolderIdHash> m_openIds; // with links followed
    std::unordered_set<FolderId, FolderIdHash> m_inodes;  // files with several names met so far
    quint64 m_rootDevice = 0;
    TreeTotals m_totals;
    std::optional<Failure> m_failure; // what stopped the walk
    qint64 m_entries = 0;
    int m_entered = 0; // folders the source entered and the walk has not left
};

} // namespace

TreeWalker::TreeWalker(FolderTreeSource& source) : m_source(source)
{
    // One core reads alone, as before; with more, a reader for each other core, as the walk
    // reads queued folders itself while it waits. A reader more than that only takes turns
    // with the walk on a processor.
    const int cores = QThread::idealThreadCount();
    m_readers = cores > 1 ? cores - 1 : 0;
}

void TreeWalker::setReaders(int readers)
{
    m_readers = readers;
}

Result<TreeWalker::Outcome> TreeWalker::walk(const TreeWalkHeading& heading, TreeListingSink& sink,
                                             const Progress& progress)
{
    return Walk(m_source, heading, sink, progress, m_readers).run();
}
