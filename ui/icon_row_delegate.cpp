#include "ui/icon_row_delegate.h"

#include "desktop/small_icon_list.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {
constexpr int IconSize = 16;
constexpr int TextGap = 4;
constexpr int TextRightPadding = 2;
} // namespace

IconRowDelegate::IconRowDelegate(std::function<int()> rowHeight, QObject* parent)
    : QAbstractItemDelegate(parent), m_rowHeight(std::move(rowHeight))
{
}

QRect IconRowDelegate::iconRect(const QRect& row, int indent)
{
    return {row.left() + indent, row.top() + (row.height() - IconSize) / 2, IconSize, IconSize};
}

int IconRowDelegate::textLeft(int indent)
{
    return indent + IconSize + TextGap;
}

void IconRowDelegate::PaintRow(QPainter* painter, const QStyleOptionViewItem& option,
                               const QIcon& icon, const QString& text, int indent)
{
    const QRect row = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(row, selected ? palette.highlight() : palette.base());
    icon.paint(painter, iconRect(row, indent));
    const QRect textRect(row.left() + textLeft(indent), row.top(),
                         std::max(0, row.width() - textLeft(indent)), row.height());
    painter->setFont(option.font);
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(text, option.textElideMode, textRect.width()));
    if ((option.state & QStyle::State_HasFocus) && option.widget) {
        QStyleOptionFocusRect focus;
        focus.initFrom(option.widget);
        focus.rect = row;
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = selected ? palette.highlight().color() : palette.base().color();
        option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter,
                                              option.widget);
    }
    painter->restore();
}

void IconRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const QIcon icon = SmallIconList::instance().icon(index.data(IconIndexRole).toUInt());
    PaintRow(painter, option, icon, index.data(Qt::DisplayRole).toString(),
             index.data(IndentRole).toInt());
}

QSize IconRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int indent = index.data(IndentRole).toInt();
    const QString text = index.data(Qt::DisplayRole).toString();
    return {textLeft(indent) + option.fontMetrics.horizontalAdvance(text) + TextRightPadding,
            m_rowHeight()};
}
