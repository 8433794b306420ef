#include "output/print_layout.h"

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

} // namespace PrintLayout
