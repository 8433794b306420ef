#pragma once

#include <QDateTime>
#include <QString>

/// What the print dialog's "Listing" page adds to a printed listing. All off: today's print.
struct PrintOptions
{
    bool subfolders = false;           ///< the folder's subfolders too, each under a heading
    bool details = false;              ///< size and date beside each file
    bool headerAndPageNumbers = false; ///< folder, mask and date on top, "Page N of M" below
    bool foldersOnly = false;          ///< each folder's heading and counts, no files
};

/// The heading printed on top of each page when asked.
struct PrintHeading
{
    QString folder;
    QString mask;
    QDateTime printed;

    /// One line: the folder, the mask and the date and time printed.
    QString text() const;
};
