#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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

/// The printable area and the measure of text on it, in device units.
struct PageFrame
{
    int printableWidth = 0;
    int printableHeight = 0;
    int lineHeight = 0;
    std::function<int(const QString&)> textWidth;
    /// The text cut in the middle to fit the width (needed for columns only).
    std::function<QString(const QString&, int width)> elide;
};

/// As Pages, with `heading` on the first line of every page and "Page N of M" centred on its
/// last; the entries fill the lines between, at the same pitch.
std::vector<PrintedPage> PagesWithHeading(const QStringList& texts, const QString& heading,
                                          const PageFrame& frame);

} // namespace PrintLayout
