#pragma once

#include "listing/tree_listing_sink.h"

#include <vector>

/// Hands a walk on to another sink unchanged and keeps the folders it could not read, which
/// the command names on standard error whatever the format.
class ProblemKeepingSink : public TreeListingSink
{
public:
    explicit ProblemKeepingSink(TreeListingSink& target) : m_target(target) {}

    const std::vector<TreeProblem>& problems() const { return m_problems; }

    void begin(const TreeWalkHeading& heading) override { m_target.begin(heading); }
    void enterFolder(const TreeFolder& folder) override { m_target.enterFolder(folder); }
    void file(const TreeFile& file) override { m_target.file(file); }
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override
    {
        m_target.leaveFolder(folder, totals);
    }
    void finish(const TreeTotals& totals) override
    {
        m_problems = totals.problems;
        m_target.finish(totals);
    }
    Result<void> status() const override { return m_target.status(); }

private:
    TreeListingSink& m_target;
    std::vector<TreeProblem> m_problems;
};
