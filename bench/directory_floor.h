#pragma once

#include <QString>

/// The floor every refresh is measured against: reads every entry of a folder once and does
/// nothing else (what `ls -f` does). Returns the number of entries, -1 when unreadable.
long ReadDirectoryFloor(const QString& folder);
