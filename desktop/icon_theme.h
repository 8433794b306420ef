#pragma once

#include <QStringList>

/// The folders that hold icon themes on this system: the user's, then those of the XDG data
/// directories, then /usr/local/share/icons and /usr/share/icons; only those that exist.
QStringList IconThemeFolders();

/// Makes themed icons work where no icon theme is set (a bare X session, the offscreen platform)
/// or where the set one has no MIME icons: adds @p folders to the icon search path and falls
/// back to Adwaita, which has them. Where Adwaita is missing too the theme is left alone and the
/// small-icon list falls back to the style's standard icons.
void EnsureIconTheme(const QStringList& folders = IconThemeFolders());
