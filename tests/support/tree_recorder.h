#pragma once

#include "listing/tree_listing_sink.h"

#include <QStringList>

/// A sink that writes down each call of a walk as one line, so a test compares whole walks:
/// "> path 2f 1d" (and " last", " !problem") on entering, "  text" per file, "< path 2f 10b" on
/// leaving, "= 3 folders 5 files 10 bytes" (and " cancelled") at the end.
class TreeRecorder : public TreeListingSink
{
public:
    void begin(const TreeWalkHeading& heading) override
    {
        events << QStringLiteral("begin %1").arg(heading.root);
    }
    void enterFolder(const TreeFolder& folder) override
    {
        QString line = QStringLiteral("> %1 %2f %3d")
                           .arg(pathOf(folder))
                           .arg(folder.fileCount)
                           .arg(folder.subfolderCount);
        if (folder.depth > 0 && folder.lastSibling)
            line += QStringLiteral(" last");
        if (!folder.problem.isEmpty())
            line += (folder.loop ? QStringLiteral(" ~") : QStringLiteral(" !")) + folder.problem;
        events << line;
        ++depth;
    }
    void file(const TreeFile& file) override
    {
        events << QStringLiteral("  ") + file.text.toString();
        files.push_back({file.text.toString(), file.name.toString(), file.nameOnDisk.toByteArray(),
                         file.attributes, file.symlink, file.size, file.modifiedMs});
    }
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override
    {
        events
            << QStringLiteral("< %1 %2f %3b").arg(pathOf(folder)).arg(totals.files).arg(totals.bytes.toString());
        --depth;
    }
    void finish(const TreeTotals& totals) override
    {
        QString line = QStringLiteral("= %1 folders %2 files %3 bytes")
                           .arg(totals.folders)
                           .arg(totals.files)
                           .arg(totals.bytes.toString());
        if (totals.cancelled)
            line += QStringLiteral(" cancelled");
        events << line;
        problems.clear();
        for (const TreeProblem& problem : totals.problems)
            problems << problem.path + QStringLiteral(": ") + problem.message;
    }

    /// A file as handed over, its views copied.
    struct File
    {
        QString text;
        QString name;
        QByteArray nameOnDisk;
        quint32 attributes;
        bool symlink;
        qint64 size;
        qint64 modifiedMs;
    };

    QStringList events;
    QStringList problems;
    std::vector<File> files;
    int depth = 0; ///< folders entered and not left

private:
    static QString pathOf(const TreeFolder& folder)
    {
        return folder.depth == 0 ? QStringLiteral(".") : folder.path;
    }
};
