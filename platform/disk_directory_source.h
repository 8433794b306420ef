#pragma once

#include "listing/directory_source.h"

/// Folders read from the file system, with the attributes VisitDirectory gives.
class DiskDirectorySource : public DirectorySource
{
public:
    bool read(const QByteArray& folder, bool needReadOnly, const Visitor& visit) override;
};
