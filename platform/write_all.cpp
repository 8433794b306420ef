/*
 * Moves the pointer on and shrinks the remaining size by what each call took, so a retry never
 * repeats bytes; size zero succeeds without a call.
 */
#include "platform/write_all.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <unistd.h>

int WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, std::min<size_t>(size, SSIZE_MAX));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        data += written;
        size -= size_t(written);
    }
    return 0;
}
