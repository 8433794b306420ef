#pragma once

#include "listing/tree_listing_sink.h"
#include "output/listing_writer.h"
#include "output/print_report.h"
#include "output/tree_format.h"

class QWidget;

/// The window's listings of folder trees: each walk runs as a TreeListingJob owned by the
/// window. A failure is thrown for the handler to show; folders that could not be read are
/// told in one message at the end.
namespace TreeListings {

/// Saves the walk in the format and encoding; a cancelled or failed walk leaves the target as
/// it was.
void Save(QWidget* window, const TreeWalkHeading& heading, TreeFormat format, TextEncoding encoding,
          const ListingWriter::ListingTarget& target);

/// The rows of a printed listing of the walk; false when it was cancelled.
bool Collect(QWidget* window, const TreeWalkHeading& heading, std::vector<ReportRow>& rows);

/// The one message for the folders that could not be read; a long list is cut.
QString UnreadableFoldersText(const std::vector<TreeProblem>& problems);

} // namespace TreeListings
