/*
 * Turns listing rows into printed pages. PrintLayout first breaks the rows' texts into pages, then
 * a second pass walks the body lines, matches each with its row by position, indents it and adds
 * size and date as further lines at the same height. That matching needs exactly one body line per
 * row, in row order.
 */
#include "output/report_layout.h"

#include <algorithm>

namespace ReportLayout {

namespace {

// The columns of an entry with details, in device units.
struct Columns
{
    int nameRight = 0;
    int sizeRight = 0;
    int dateX = 0;
};

// Works from the right edge leftwards, so the name gets what is left. With dateX at 800, a gap of
// 20 and a size width of 150, sizeRight is 780 and nameRight 610.
Columns columnsOf(const PrintLayout::PageFrame& frame)
{
    const int gap = 2 * frame.textWidth(QStringLiteral("0"));
    const int dateWidth = frame.textWidth(QStringLiteral("0000-00-00 00:00"));
    const int sizeWidth = frame.textWidth(QStringLiteral("000,000,000,000"));
    Columns columns;
    columns.dateX = std::max(0, frame.printableWidth - PrintLayout::LineX - dateWidth);
    columns.sizeRight = columns.dateX - gap;
    columns.nameRight = columns.sizeRight - sizeWidth - gap;
    return columns;
}

bool hasHeadings(const std::vector<ReportRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(),
                       [](const ReportRow& row) { return row.kind == ReportRow::Kind::Heading; });
}

} // namespace

std::vector<PrintedPage> Pages(const std::vector<ReportRow>& rows,
                               const PrintLayout::PageFrame& frame, const QString* heading)
{
    QStringList texts;
    texts.reserve(qsizetype(rows.size()));
    for (const ReportRow& row : rows)
        texts << row.text;
    std::vector<PrintedPage> pages =
        heading ? PrintLayout::PagesWithHeading(texts, *heading, frame)
                : PrintLayout::Pages(texts, frame.printableHeight, frame.lineHeight);

    const int indent = hasHeadings(rows) ? 2 * frame.textWidth(QStringLiteral("0")) : 0;
    const Columns columns = columnsOf(frame);
    // Runs on across pages: if page one has 40 body lines, page two starts at row 40.
    size_t next = 0; // the row of the next body line
    for (PrintedPage& page : pages) {
        // With a heading, the first and last lines of a page are the heading and its number.
        const size_t first = heading ? 1 : 0;
        const size_t end = heading ? page.size() - 1 : page.size();
        PrintedPage laid(page.begin(), page.begin() + qsizetype(first));
        for (size_t i = first; i < end; ++i, ++next) {
            const ReportRow& row = rows[next];
            PrintedLine line = page[i];
            if (row.kind != ReportRow::Kind::Heading)
                line.x += indent;
            // The date alone decides: an entry without one stays a single line, and its size is
            // not printed.
            if (row.kind == ReportRow::Kind::Entry && !row.date.isEmpty()) {
                // The width counts from the indented x, so an indent shortens the name and leaves
                // the columns in place.
                line.text = frame.elide(line.text, columns.nameRight - line.x);
                laid.push_back(line);
                laid.push_back({row.size, columns.sizeRight - frame.textWidth(row.size), line.y});
                laid.push_back({row.date, columns.dateX, line.y});
                continue;
            }
            laid.push_back(line);
        }
        laid.insert(laid.end(), page.begin() + qsizetype(end), page.end());
        page = std::move(laid);
    }
    return pages;
}

} // namespace ReportLayout
