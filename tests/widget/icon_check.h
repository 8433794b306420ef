#pragma once

#include "desktop/small_icon_list.h"

#include <QIcon>
#include <QImage>
#include <QString>

/// True when the icon draws nothing at this size: null, or every pixel transparent.
inline bool IsBlank(const QIcon& icon, int size = 16)
{
    const QImage image =
        icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

/// The small icon for a file name, or for "<folder>", "<open folder>" and "<link>" (overlay).
inline QIcon SmallIconFor(const QString& what)
{
    SmallIconList& list = SmallIconList::instance();
    if (what == QLatin1String("<folder>"))
        return list.icon(list.folderIconIndex(false));
    if (what == QLatin1String("<open folder>"))
        return list.icon(list.folderIconIndex(true));
    if (what == QLatin1String("<link>"))
        return list.overlay(1);
    return list.icon(list.fileIconIndex(what));
}
