#pragma once

#include <QByteArrayView>
#include <QString>

/// Bytes decoded as UTF-8 (bytes that are not UTF-8 become U+FFFD), every character kept: a
/// leading U+FEFF too, which Qt's own decoding drops.
QString DecodedUtf8(QByteArrayView bytes);

/// The text the user sees for a name on disk: decoded as UTF-8 (bytes that are not UTF-8 become
/// U+FFFD) and every control character replaced by U+FFFD, so each name stays one line.
QString DisplayName(QByteArrayView nameOnDisk);

/// The name on disk as text, for mask matching: decoded as UTF-8, control characters kept.
QString NameText(QByteArrayView nameOnDisk);
