#include "desktop/icon_theme.h"

#include <QDir>
#include <QIcon>
#include <QStandardPaths>

namespace {

const QString FallbackTheme = QStringLiteral("Adwaita");

// The file list and the tree need at least these two; a theme without them is no use to us.
bool themeHasMimeIcons()
{
    return QIcon::hasThemeIcon(QStringLiteral("folder")) &&
           QIcon::hasThemeIcon(QStringLiteral("text-x-generic"));
}

} // namespace

QStringList IconThemeFolders()
{
    QStringList candidates{QDir::homePath() + QStringLiteral("/.icons")};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates.append(data + QStringLiteral("/icons"));
    // An XDG_DATA_DIRS without the system folders would hide the installed themes.
    candidates.append(QStringLiteral("/usr/local/share/icons"));
    candidates.append(QStringLiteral("/usr/share/icons"));

    QStringList folders;
    for (const QString& dir : candidates) {
        const QString clean = QDir::cleanPath(dir);
        if (!folders.contains(clean) && QDir(clean).exists())
            folders.append(clean);
    }
    return folders;
}

void EnsureIconTheme(const QStringList& folders)
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir : folders) {
        if (!paths.contains(dir))
            paths.append(dir);
    }
    QIcon::setThemeSearchPaths(paths);

    if (!themeHasMimeIcons()) {
        const QString previous = QIcon::themeName();
        QIcon::setThemeName(FallbackTheme);
        if (!themeHasMimeIcons())
            QIcon::setThemeName(previous);
    }
    // Icons the chosen theme lacks are looked up in Adwaita before the standard icons.
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(FallbackTheme);
}
