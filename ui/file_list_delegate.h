#pragma once

#include <QAbstractItemDelegate>

class FileListView;

/// Draws one row of the file list: the icon with its overlay when glyphs are shown, then the
/// text trimmed of blanks and control characters, on a background that covers only the text.
class FileListDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit FileListDelegate(FileListView* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// The text as drawn: without leading and trailing characters up to U+0020.
    static QString trimmedText(const QString& text);
    /// Where the text starts, from the row's left edge.
    int textLeft() const;

private:
    FileListView* m_list;
};
