#pragma once

#include <cstddef>

/// Writes every byte to the descriptor, again after EINTR and after a short count. Answers 0 or
/// the errno value; ENOSPC when the system accepts no byte at all.
int WriteAll(int fd, const char* data, size_t size);
