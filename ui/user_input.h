#pragma once

#include <QEvent>

/// Whether the event is input from the user (keys, mouse, wheel, touch, tablet, shortcuts,
/// context menus), the kind a wait that behaves as a modal dialog holds back.
bool IsUserInput(QEvent::Type type);
