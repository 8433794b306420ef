/*
 * Registers a callback that answers each standard icon kind with an icon of the application's
 * current style.
 */
#include "ui/standard_icons.h"

#include "desktop/small_icon_list.h"

#include <QApplication>
#include <QStyle>

void InstallStandardIcons()
{
    SmallIconList::instance().setStandardIcons([](SmallIconList::Standard which) {
        // The order must follow the values of SmallIconList::Standard, which index it from 0.
        static const QStyle::StandardPixmap map[] = {QStyle::SP_FileIcon, QStyle::SP_FileLinkIcon,
                                                     QStyle::SP_DirClosedIcon,
                                                     QStyle::SP_DirOpenIcon};
        return QApplication::style()->standardIcon(map[int(which)]);
    });
}
