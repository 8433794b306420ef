/*
 * Records a walked folder tree as one flat vector of nodes that refer to their children by index.
 * m_open holds the indexes of folders entered but not yet left, so each leaveFolder must match the
 * innermost enterFolder still open. ordered() turns the nodes into a depth-first list, and its
 * pointers into m_nodes last only until the next begin() or enterFolder().
 */
#include "listing/folder_summary.h"

#include <algorithm>

void FolderSummaryCollector::begin(const TreeWalkHeading& heading)
{
    m_heading = heading;
    m_nodes.clear();
    m_open.clear();
}

void FolderSummaryCollector::enterFolder(const TreeFolder& folder)
{
    // The size before the push below is the new node's index; unlike a pointer, it survives the
    // vector growing.
    if (!m_open.empty())
        m_nodes[m_open.back()].children.push_back(m_nodes.size());
    m_open.push_back(m_nodes.size());
    Node node;
    node.summary.path = folder.path;
    node.summary.name = folder.name;
    node.summary.depth = folder.depth;
    node.summary.readable = folder.readable;
    node.summary.loop = folder.loop;
    node.summary.problem = folder.problem;
    m_nodes.push_back(std::move(node));
}

void FolderSummaryCollector::leaveFolder(const TreeFolder&, const FolderTotals& totals)
{
    m_nodes[m_open.back()].summary.totals = totals;
    m_open.pop_back();
}

void FolderSummaryCollector::finish(const TreeTotals& totals)
{
    m_totals = totals;
}

std::vector<const FolderSummary*> FolderSummaryCollector::ordered() const
{
    std::vector<const FolderSummary*> out;
    out.reserve(m_nodes.size());
    // A stack, not recursion: a tree may be tens of thousands of levels deep.
    std::vector<size_t> pending;
    if (!m_nodes.empty())
        pending.push_back(0);
    while (!pending.empty()) {
        const size_t node = pending.back();
        pending.pop_back();
        out.push_back(&m_nodes[node].summary);
        const std::vector<size_t> children = sortedChildren(node);
        // Reversed so that the first child is popped next: with children 1 and 4, all of 1's
        // subtree comes out before 4.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return out;
}

std::vector<size_t> FolderSummaryCollector::sortedChildren(size_t node) const
{
    std::vector<size_t> children = m_nodes[node].children;
    if (m_heading.options.sort == TreeSort::Size) {
        const bool reverse = m_heading.options.reverse;
        std::stable_sort(children.begin(), children.end(), [&](size_t a, size_t b) {
            const ByteTotal& x = m_nodes[a].summary.totals.allBytes;
            const ByteTotal& y = m_nodes[b].summary.totals.allBytes;
            return reverse ? x < y : y < x;
        });
    }
    return children;
}
