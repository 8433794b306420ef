#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class FileListing;

/// Gives the listing these texts, in this order, with icon reference 0.
void FillListing(FileListing& listing, const QStringList& texts);

/// The whole content of a file, or "<missing>" when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
