#pragma once

#include <QObject>

class QAbstractScrollArea;
class QMenu;

/// A view's context menu of its actions, made once and shown again at every request. A menu
/// made anew each time (what Qt::ActionsContextMenu does) reaches screen readers only the first
/// time: the accessibility bridge keeps offering the first menu's items, which are gone.
class ViewMenu : public QObject
{
    Q_OBJECT

public:
    /// Takes over the view's context menu requests, from the mouse and the keyboard alike.
    explicit ViewMenu(QAbstractScrollArea* view);

    QMenu* menu() const { return m_menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea* m_view;
    QMenu* m_menu;
};
