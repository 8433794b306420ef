#pragma once

#include "listing/result.h"
#include "listing/tree_listing_sink.h"
#include "output/listing_writer.h"
#include "output/print_report.h"
#include "output/tree_format.h"

class QWidget;

/// The window's listings of folder trees: each walk runs as a TreeListingJob owned by the
/// window, which tells the user what it came to.
namespace TreeListings {

/// How a walk ended that did not fail.
struct Walked
{
    bool cancelled = false;
    std::vector<TreeProblem> problems; ///< folders that could not be read
};

/// Saves the walk in the format and encoding; a cancelled or failed walk leaves the target as
/// it was.
Result<Walked> Save(QWidget* window, const TreeWalkHeading& heading, TreeFormat format,
                    TextEncoding encoding, const ListingWriter::ListingTarget& target);

/// The rows of a printed listing of the walk.
Result<Walked> Collect(QWidget* window, const TreeWalkHeading& heading,
                       std::vector<ReportRow>& rows);

/// The one message for the folders that could not be read; a long list is cut.
QString UnreadableFoldersText(const std::vector<TreeProblem>& problems);

} // namespace TreeListings
