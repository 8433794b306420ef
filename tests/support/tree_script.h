#pragma once

#include "listing/tree_listing_sink.h"

#include <QString>
#include <vector>

/// A file of a described tree: its text as the list shows it and its whole name (empty: the
/// same as the text).
struct ScriptFile
{
    QString text = {};
    QString name = {};
    qint64 size = -1;
    qint64 modifiedMs = 0;
    quint32 attributes = 0;
    bool symlink = false;
};

/// A folder of a described tree; a problem makes it one that could not be read.
struct ScriptFolder
{
    QString name = {};
    std::vector<ScriptFile> files = {};
    std::vector<ScriptFolder> subfolders = {};
    QString problem = {};
};

/// Plays the tree into the sink as a walk would: begin, each folder entered with its files then
/// its subfolders and left, finish with the totals and the problems in walk order.
void PlayTree(const ScriptFolder& root, const TreeWalkHeading& heading, TreeListingSink& sink);

/// A heading for root with the given options, generated at a fixed moment.
TreeWalkHeading ScriptHeading(const TreeWalkOptions& options,
                              const QString& root = QStringLiteral("/data/root"));
