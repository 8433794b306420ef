/*
 * Runs folder-tree walks as jobs and turns each outcome into a failure or a Walked value. Save and
 * Collect share one path: a ProblemKeepingSink wraps the real sink, the walk feeds it, and its
 * problems are copied out before the job's outcome goes through walked(). They differ in the sink:
 * one writes to an output that must be committed, the other gathers rows in memory.
 */
#include "ui/tree_listings.h"

#include "listing/problem_keeping_sink.h"
#include "output/file_listing_output.h"
#include "platform/charset_converter.h"
#include "platform/disk_tree_source.h"
#include "ui/tree_listing_job.h"

#include <QWidget>

namespace TreeListings {

namespace {

Result<Walked> walked(TreeListingJob::Outcome outcome)
{
    // An exception kept in the outcome is thrown again here, so callers of Save and Collect can
    // meet a throw as well as a Failure.
    if (outcome.thrown)
        std::rethrow_exception(outcome.thrown);
    if (!outcome.result)
        return Failure{outcome.result.error()};
    // Cancelling is not a failure: the Result holds a value, and only its cancelled flag tells.
    return Walked{outcome.result.value() == TreeWalker::Outcome::Cancelled,
                  std::move(outcome.problems)};
}

} // namespace

Result<Walked> Save(QWidget* window, const TreeWalkHeading& heading, TreeFormat format,
                    TextEncoding encoding, const ListingWriter::ListingTarget& target)
{
    const QByteArray charset = LocaleCharset();
    return walked(TreeListingJob::run(window, [&](const TreeWalker::Progress& progress,
                                                  std::vector<TreeProblem>& problems) {
        FileListingOutput output(target);
        const std::unique_ptr<TreeListingSink> writer =
            MakeListingWriter(heading.options, format, encoding, charset, output);
        if (!output.status())
            return Result<TreeWalker::Outcome>(Failure{output.status().error()});
        ProblemKeepingSink tap(*writer);
        DiskTreeSource source;
        const Result<TreeWalker::Outcome> result = TreeWalker(source).walk(heading, tap, progress);
        problems = tap.problems();
        // Cancelled or failed: the old file stays as it was.
        if (result && result.value() != TreeWalker::Outcome::Cancelled) {
            // A failed commit replaces the walk's success, and walked() then drops the problems.
            if (const Result<void> committed = output.commit(); !committed)
                return Result<TreeWalker::Outcome>(Failure{committed.error()});
        }
        return result;
    }));
}

Result<Walked> Collect(QWidget* window, const TreeWalkHeading& heading,
                       std::vector<ReportRow>& rows)
{
    return walked(TreeListingJob::run(
        window, [&](const TreeWalker::Progress& progress, std::vector<TreeProblem>& problems) {
            PrintReport report;
            ProblemKeepingSink tap(report);
            DiskTreeSource source;
            Result<TreeWalker::Outcome> result = TreeWalker(source).walk(heading, tap, progress);
            problems = tap.problems();
            // Assigned even after a cancelled or failed walk, so rows alone does not prove a full
            // listing.
            rows = report.takeRows();
            return result;
        }));
}

QString UnreadableFoldersText(const std::vector<TreeProblem>& problems)
{
    constexpr size_t Shown = 20;
    QString text = QWidget::tr("Some folders could not be read:");
    for (size_t i = 0; i < std::min(problems.size(), Shown); ++i)
        text += QStringLiteral("\n%1: %2").arg(problems[i].path, problems[i].message);
    // With 23 problems, 20 are listed and "and 3 more" follows; exactly 20 get no such line.
    if (problems.size() > Shown)
        text += QWidget::tr("\nand %1 more").arg(problems.size() - Shown);
    return text;
}

} // namespace TreeListings
