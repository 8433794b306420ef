/*
 * Builds the one-line heading of a printed page.
 */
#include "output/print_options.h"

#include <QLocale>

QString PrintHeading::text() const
{
    // One arg() call fills all three places, so a "%2" in a folder's name stays text.
    return QStringLiteral("%1    %2    %3")
        .arg(folder, mask, QLocale().toString(printed, QLocale::ShortFormat));
}
