#pragma once

#include "listing/lumbra_error.h"

/// Not every byte of the listing reached the file (disk full, device error).
class WriteError : public LumbraError
{
public:
    WriteError() : LumbraError(QStringLiteral("Stream write error")) {}
};
