#pragma once

#include <QByteArrayList>

/// The command's run once its application exists: the arguments parsed, the listing written,
/// printed or handed on, and the exit status returned. PDF is drawn with Qt Gui, which the
/// command does not load: unless `drawsPdf` (the window's program running the command), a
/// request for PDF runs the window's program beside this one in its place, with the same
/// arguments, standard streams and exit status.
int RunListCommand(const QByteArrayList& arguments, bool drawsPdf);

/// The window's program runs the command when this is its first argument.
inline constexpr char RunListOption[] = "--run-lumbra-list";
