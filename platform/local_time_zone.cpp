#include "platform/local_time_zone.h"

#include <cstdlib>
#include <ctime>
#include <unistd.h>

void ReadLocalTimeZoneOnce()
{
    // ":" names a zone file; the same file glibc reads when TZ is unset.
    if (!std::getenv("TZ") && ::access("/etc/localtime", R_OK) == 0)
        ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}
