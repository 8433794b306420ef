#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// Where the program's system dialogs (print, save) open.
namespace DialogPlacement {

/// The top-left corner for a dialog of the given size on a monitor's work area: centred
/// horizontally, its top one third of the way down the height the dialog leaves free.
QPoint Position(const QSize& dialog, const QRect& monitor);

/// Moves the dialog to its place on the monitor of the program's active window (the dialog's
/// owner's when no window is active). Call after the dialog has its size, before it shows.
void Place(QWidget& dialog);

} // namespace DialogPlacement
