#include "ui/view_menu.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMenu>

ViewMenu::ViewMenu(QAbstractScrollArea* view) : QObject(view), m_view(view), m_menu(new QMenu(view))
{
    m_menu->setObjectName(view->objectName() + QStringLiteral("Menu"));
    // Mouse requests reach the viewport, the keyboard's the view.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

bool ViewMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu ||
        m_view->contextMenuPolicy() != Qt::ActionsContextMenu)
        return QObject::eventFilter(watched, event);
    const QList<QAction*> actions = m_view->actions();
    if (actions.isEmpty())
        return false;
    // The same menu, filled again only when the view's actions changed.
    if (m_menu->actions() != actions) {
        m_menu->clear();
        m_menu->addActions(actions);
    }
    m_menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}
