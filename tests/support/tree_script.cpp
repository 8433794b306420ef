/*
 * Turns a described tree into the calls a sink gets from a walk, without touching the disk.
 * PlayTree makes a new Player for each run; its recursive play reports a folder, its files and
 * then its subfolders, returning each folder's totals to its parent while m_totals gathers those
 * of the whole walk. The totals are complete only once the outermost play has returned.
 */
#include "support/tree_script.h"

namespace {

class Player
{
public:
    explicit Player(TreeListingSink& sink) : m_sink(sink) {}

    FolderTotals play(const ScriptFolder& folder, const QString& path, int depth, bool last)
    {
        TreeFolder entered;
        entered.path = path;
        entered.pathOnDisk = path.toUtf8();
        entered.name = depth == 0 ? QString() : folder.name;
        entered.depth = depth;
        entered.lastSibling = last;
        entered.readable = folder.problem.isEmpty();
        entered.problem = folder.problem;
        // Zero counts also stop both loops below, so files and subfolders described in an
        // unreadable folder are never reported.
        entered.fileCount = entered.readable ? int(folder.files.size()) : 0;
        entered.subfolderCount = entered.readable ? int(folder.subfolders.size()) : 0;
        // Counts the root and unreadable folders too.
        ++m_totals.folders;
        if (!entered.readable)
            m_totals.problems.push_back(
                {path.isEmpty() ? QStringLiteral(".") : path, folder.problem});
        m_sink.enterFolder(entered);
        FolderTotals totals;
        totals.files = entered.fileCount;
        for (int i = 0; i < entered.fileCount; ++i)
            totals.bytes += playFile(folder.files[size_t(i)]);
        // files and bytes cover this folder alone, the all... fields everything below as well.
        // With files of 10 and 10 bytes and a subfolder holding one of 5, files is 2 and bytes 20,
        // but allFiles is 3, allBytes 25 and allFolders 1.
        totals.allFiles = totals.files;
        totals.allBytes = totals.bytes;
        for (int i = 0; i < entered.subfolderCount; ++i) {
            const ScriptFolder& sub = folder.subfolders[size_t(i)];
            // The root's path is empty, so its child is "a", not "/a", and the next level "a/b".
            const FolderTotals below = play(sub, path.isEmpty() ? sub.name : path + u'/' + sub.name,
                                            depth + 1, i + 1 == entered.subfolderCount);
            totals.allFiles += below.allFiles;
            totals.allBytes += below.allBytes;
            totals.allFolders += 1 + below.allFolders;
        }
        m_sink.leaveFolder(entered, totals);
        return totals;
    }

    TreeTotals& totals() { return m_totals; }

private:
    qint64 playFile(const ScriptFile& script)
    {
        const QString& name = script.name.isEmpty() ? script.text : script.name;
        // Kept in a local because the file refers to these bytes until the sink's call returns.
        const QByteArray onDisk = name.toUtf8();
        TreeFile file;
        file.name = name;
        file.text = script.text;
        file.nameOnDisk = onDisk;
        file.attributes = script.attributes;
        file.symlink = script.symlink;
        file.size = script.size;
        file.modifiedMs = script.modifiedMs;
        m_sink.file(file);
        ++m_totals.files;
        // A negative size, such as the default -1, reaches the sink unchanged but adds nothing to
        // the totals.
        const qint64 bytes = qMax<qint64>(script.size, 0);
        m_totals.bytes += bytes;
        return bytes;
    }

    TreeListingSink& m_sink;
    TreeTotals m_totals;
};

} // namespace

void PlayTree(const ScriptFolder& root, const TreeWalkHeading& heading, TreeListingSink& sink)
{
    Player player(sink);
    sink.begin(heading);
    player.play(root, QString(), 0, true);
    sink.finish(player.totals());
}

TreeWalkHeading ScriptHeading(const TreeWalkOptions& options, const QString& root)
{
    TreeWalkHeading heading;
    heading.rootOnDisk = root.toUtf8();
    heading.root = root;
    heading.options = options;
    // The moment is fixed but held as local time, so its printed form depends on the process's
    // time zone.
    heading.generated = QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1797338428000));
    return heading;
}
