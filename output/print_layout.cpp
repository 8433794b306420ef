#include "output/print_layout.h"

#include <QCoreApplication>
#include <algorithm>

namespace PrintLayout {

std::vector<PrintedPage> Pages(const QStringList& texts, int printableHeight, int lineHeight)
{
    std::vector<PrintedPage> pages(1);
    int y = FirstLineY;
    for (const QString& text : texts) {
        // A line that would be cut or lost at the bottom goes to the next page.
        if (!pages.back().empty() && y + lineHeight > printableHeight) {
            pages.emplace_back();
            y = FirstLineY;
        }
        pages.back().push_back({text, LineX, y});
        y += LinePitch;
    }
    return pages;
}

std::vector<PrintedPage> PagesWithHeading(const QStringList& texts, const QString& heading,
                                          const PageFrame& frame)
{
    // The entries get the lines between the heading (and a blank line) and the page number.
    const int footerY = frame.printableHeight - frame.lineHeight;
    const int bodyTop = FirstLineY + 2 * LinePitch;
    const int bodyHeight = footerY - LinePitch + frame.lineHeight - bodyTop + FirstLineY;
    std::vector<PrintedPage> pages = Pages(texts, bodyHeight, frame.lineHeight);
    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        PrintedPage& page = pages[size_t(p)];
        for (PrintedLine& line : page)
            line.y += bodyTop - FirstLineY;
        page.insert(page.begin(), {heading, LineX, FirstLineY});
        const QString number =
            QCoreApplication::translate("PrintLayout", "Page %1 of %2").arg(p + 1).arg(count);
        const int x = std::max(0, (frame.printableWidth - frame.textWidth(number)) / 2);
        page.push_back({number, x, std::max(footerY, bodyTop)});
    }
    return pages;
}

} // namespace PrintLayout
