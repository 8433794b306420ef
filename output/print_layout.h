#pragma once

#include <QString>
#include <QStringList>
#include <vector>

/// One printed line: its text and the top-left corner of its character cell, in device units
/// from the top-left corner of the printable area.
struct PrintedLine
{
    QString text;
    int x = 0;
    int y = 0;

    friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

using PrintedPage = std::vector<PrintedLine>;

/// Where the lines of a printed listing go: one line per entry at a fixed pitch; a line that
/// would reach below the printable area starts the next page, so no entry is lost.
namespace PrintLayout {

constexpr int LineX = 200;
constexpr int FirstLineY = 100;
constexpr int LinePitch = 200;

/// The pages for the texts in order. lineHeight is the height of one character cell;
/// printableHeight that of the printable area, both in device units. An empty listing gives
/// one blank page; a page holds at least one line, even where that line does not fit.
std::vector<PrintedPage> Pages(const QStringList& texts, int printableHeight, int lineHeight);

} // namespace PrintLayout
