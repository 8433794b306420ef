/*
 * Asks the kernel about the descriptor itself.
 */
#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace Terminal {

bool IsTerminal(int fd)
{
    return ::isatty(fd) == 1;
}

int Columns(int fd)
{
    winsize size{};
    // The call can succeed and still report zero columns.
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return 80;
    return size.ws_col;
}

} // namespace Terminal
