#pragma once

#include "output/print_layout.h"
#include "output/print_report.h"

/// Where the rows of a printed listing go. Entries only, without details: exactly the lines of
/// PrintLayout. Folder headings start at the left margin with their files and counts indented
/// beneath; with details an entry's name is cut in the middle to leave room for its size
/// (right-aligned) and date, so no column runs into the next.
namespace ReportLayout {

/// The pages for the rows; `heading` (null for none) and page numbers as PagesWithHeading.
std::vector<PrintedPage> Pages(const std::vector<ReportRow>& rows,
                               const PrintLayout::PageFrame& frame, const QString* heading);

} // namespace ReportLayout
