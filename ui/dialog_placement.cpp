#include "ui/dialog_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace DialogPlacement {

QPoint Position(const QSize& dialog, const QRect& monitor)
{
    return {monitor.left() + (monitor.width() - dialog.width()) / 2,
            monitor.top() + (monitor.height() - dialog.height()) / 3};
}

void Place(QWidget& dialog)
{
    QWidget* reference = QApplication::activeWindow();
    if (!reference && dialog.parentWidget())
        reference = dialog.parentWidget()->window();
    QScreen* screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    dialog.move(Position(dialog.frameGeometry().size(), screen->availableGeometry()));
}

} // namespace DialogPlacement
