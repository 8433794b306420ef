#include "ui/dialog_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace DialogPlacement {

QPoint Position(const QSize& dialog, const QRect& monitor)
{
    return {monitor.left() + (monitor.width() - dialog.width()) / 2,
            monitor.top() + (monitor.height() - dialog.height()) / 3};
}

namespace {

// The window frame: known once the dialog has been shown, else taken from its owner's.
QMargins decoration(const QWidget& dialog)
{
    if (dialog.windowHandle() && !dialog.windowHandle()->frameMargins().isNull())
        return dialog.windowHandle()->frameMargins();
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    return owner && owner->windowHandle() ? owner->windowHandle()->frameMargins() : QMargins();
}

} // namespace

void Place(QWidget& dialog)
{
    QWidget* reference = QApplication::activeWindow();
    if (!reference && dialog.parentWidget())
        reference = dialog.parentWidget()->window();
    QScreen* screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The layout may still grow the dialog to its minimum; settle the size before placing it.
    dialog.ensurePolished();
    if (dialog.layout())
        dialog.layout()->activate();
    const QSize outer = dialog.size().grownBy(decoration(dialog));
    dialog.move(Position(outer, screen->availableGeometry()));
}

} // namespace DialogPlacement
