#include "ui/file_list_delegate.h"

#include "desktop/small_icon_list.h"
#include "listing/file_listing.h"
#include "ui/file_list_view.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
constexpr int IconSize = 16;
constexpr int IconLeft = 2;
constexpr int OverlaySize = 10;
constexpr int TextGapAfterIcon = 6;
constexpr int TextLeftWithoutIcon = 2;
constexpr int TextPadding = 2;
} // namespace

FileListDelegate::FileListDelegate(FileListView* list) : QAbstractItemDelegate(list), m_list(list)
{
}

QString FileListDelegate::trimmedText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

int FileListDelegate::textLeft() const
{
    return m_list->showGlyphs() ? IconSize + TextGapAfterIcon : TextLeftWithoutIcon;
}

void FileListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QRect row = option.rect;
    const QString text = trimmedText(index.data(Qt::DisplayRole).toString());
    const quint32 iconRef = index.data(FileListing::IconRefRole).toUInt();

    painter->save();
    if (m_list->showGlyphs()) {
        const SmallIconList& icons = SmallIconList::instance();
        const QRect iconRect(row.left() + IconLeft, row.top() + (row.height() - IconSize) / 2,
                             IconSize, IconSize);
        icons.icon(IconIndexOf(iconRef)).paint(painter, iconRect);
        // Themed emblems are whole icons; drawn full size they would hide the file's icon.
        if (const QIcon overlay = icons.overlay(OverlayOf(iconRef)); !overlay.isNull())
            overlay.paint(painter, QRect(iconRect.left(), iconRect.bottom() - OverlaySize + 1,
                                         OverlaySize, OverlaySize));
    }

    const int left = row.left() + textLeft();
    const int width = option.fontMetrics.horizontalAdvance(text);
    const QRect area(left - TextPadding, row.top(), width + 2 * TextPadding, row.height());
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->fillRect(area, selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter->setFont(option.font);
    painter->drawText(QRect(left, row.top(), width, row.height()),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(m_list);
        focus.rect = area;
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = selected ? palette.highlight().color() : palette.base().color();
        m_list->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_list);
    }
    painter->restore();
}

QSize FileListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = trimmedText(index.data(Qt::DisplayRole).toString());
    return {textLeft() + option.fontMetrics.horizontalAdvance(text) + TextPadding,
            m_list->itemHeight()};
}
