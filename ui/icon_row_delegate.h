#pragma once

#include <QAbstractItemDelegate>
#include <functional>

class QIcon;

/// Draws the rows of the directory tree and the drive selector: a 16-pixel icon from the
/// small-icon list at the row's indent, the text after it, the selected row in the highlight
/// colours.
class IconRowDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    enum Role
    {
        IconIndexRole = Qt::UserRole + 1, ///< index in the small-icon list
        IndentRole = Qt::UserRole + 2     ///< the icon's distance from the row's left edge
    };

    /// rowHeight gives the owner's item height each time a row is laid out.
    IconRowDelegate(std::function<int()> rowHeight, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// Where the icon of a row goes.
    static QRect iconRect(const QRect& row, int indent);
    /// Where the text of a row starts, from the row's left edge.
    static int textLeft(int indent);
    /// Paints one row; the drive selector's closed field uses it too.
    static void PaintRow(QPainter* painter, const QStyleOptionViewItem& option, const QIcon& icon,
                         const QString& text, int indent);

private:
    std::function<int()> m_rowHeight;
};
