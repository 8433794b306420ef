/*
 * Completes Qt's icon search path before choosing a theme, since the test for a "folder" icon can
 * succeed only in folders already on that path.
 */
#include "platform/icon_theme.h"

#include <QDir>
#include <QIcon>

void EnsureIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir :
         {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")}) {
        if (!paths.contains(dir) && QDir(dir).exists())
            paths.append(dir);
    }
    QIcon::setThemeSearchPaths(paths);

    // A named theme without a folder icon is treated like no theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor") ||
        !QIcon::hasThemeIcon(QStringLiteral("folder"))) {
        if (QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
            QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}
