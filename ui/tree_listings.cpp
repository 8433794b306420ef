#include "ui/tree_listings.h"

#include "listing/lumbra_error.h"
#include "listing/problem_keeping_sink.h"
#include "output/file_listing_output.h"
#include "platform/charset_converter.h"
#include "platform/disk_tree_source.h"
#include "ui/error_box.h"
#include "ui/tree_listing_job.h"

#include <QWidget>

namespace TreeListings {

namespace {

// What the handler is told; true unless the walk was cancelled.
bool walked(const TreeListingJob::Outcome& outcome)
{
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    if (outcome.result.outcome == TreeWalker::Outcome::Failed)
        throw LumbraError(outcome.result.message);
    if (!outcome.problems.empty())
        ErrorBox::Show(LumbraError(UnreadableFoldersText(outcome.problems)));
    return outcome.result.outcome != TreeWalker::Outcome::Cancelled;
}

} // namespace

void Save(QWidget* window, const TreeWalkHeading& heading, TreeFormat format, TextEncoding encoding,
          const ListingWriter::ListingTarget& target)
{
    const QByteArray charset = LocaleCharset();
    walked(TreeListingJob::run(
        window, [&](const TreeWalker::Progress& progress, std::vector<TreeProblem>& problems) {
            FileListingOutput output(target);
            const std::unique_ptr<TreeListingSink> writer =
                MakeListingWriter(heading.options, format, encoding, charset, output);
            ProblemKeepingSink tap(*writer);
            DiskTreeSource source;
            const TreeWalker::Result result = TreeWalker(source).walk(heading, tap, progress);
            problems = tap.problems();
            // Cancelled or failed: the old file stays as it was.
            if (result.outcome == TreeWalker::Outcome::Complete ||
                result.outcome == TreeWalker::Outcome::SomeUnreadable)
                output.commit();
            return result;
        }));
}

bool Collect(QWidget* window, const TreeWalkHeading& heading, std::vector<ReportRow>& rows)
{
    return walked(TreeListingJob::run(
        window, [&](const TreeWalker::Progress& progress, std::vector<TreeProblem>& problems) {
            PrintReport report;
            ProblemKeepingSink tap(report);
            DiskTreeSource source;
            const TreeWalker::Result result = TreeWalker(source).walk(heading, tap, progress);
            problems = tap.problems();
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
    if (problems.size() > Shown)
        text += QWidget::tr("\nand %1 more").arg(problems.size() - Shown);
    return text;
}

} // namespace TreeListings
