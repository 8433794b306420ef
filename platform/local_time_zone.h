#pragma once

/// Makes the C library read the local time zone once for the process instead of at every
/// conversion: without TZ, glibc looks at /etc/localtime again for each time it converts,
/// which costs a listing with dates two path look-ups per file. A TZ already set is kept.
/// For short-lived processes: a zone changed later is not noticed.
void ReadLocalTimeZoneOnce();
