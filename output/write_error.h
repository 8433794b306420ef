#pragma once

#include "listing/lumbra_error.h"

/// Not every byte of the listing reached the file (disk full, device error).
class EWriteError : public LumbraError
{
public:
    EWriteError() : LumbraError(QStringLiteral("Stream write error")) {}
};
