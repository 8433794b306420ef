#pragma once

#include <QIcon>
#include <QString>

/// The name of the program's desktop entry (lumbra.desktop) and of its themed icon.
inline const QString DesktopEntryName = QStringLiteral("lumbra");

/// The program's own icon: the sizes embedded in the executable, or the icon theme's "lumbra"
/// where a binary was built without them.
QIcon ProgramIcon();

/// Makes the program icon every window's default icon and names the desktop entry, so that the
/// window, the task bar and the desktop's launcher agree on the program.
void InstallProgramIcon();
