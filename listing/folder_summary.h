#pragma once

#include "listing/tree_listing_sink.h"

#include <QString>
#include <vector>

/// A folder as the folders view shows it: where it is and what it holds.
struct FolderSummary
{
    QString path; ///< display text relative to the root, '/' between parts; empty for the root
    QString name; ///< its own display name; empty for the root
    int depth = 0;
    bool readable = true;
    bool loop = false;
    QString problem;
    FolderTotals totals; ///< its own files and bytes, and with all its subfolders
};

/// Keeps every folder of a walk with its totals, for the folders view, which can only be
/// written once the walk is over: a folder's figures with its subfolders, and so an order by
/// them, are known when it is left. Memory grows with the folders, not with the files.
class FolderSummaryCollector : public TreeListingSink
{
public:
    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile&) override {}
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;

    const TreeWalkHeading& heading() const { return m_heading; }
    const TreeTotals& totals() const { return m_totals; }
    /// The folders depth-first, each followed by its subfolders; siblings in walk order, or
    /// with TreeSort::Size the heaviest first (with subfolders; ties in walk order), the
    /// lightest first when reversed.
    std::vector<const FolderSummary*> ordered() const;

private:
    struct Node
    {
        FolderSummary summary;
        std::vector<size_t> children;
    };
    std::vector<size_t> sortedChildren(size_t node) const;

    TreeWalkHeading m_heading;
    TreeTotals m_totals;
    std::vector<Node> m_nodes;
    std::vector<size_t> m_open;
};
