#pragma once

/// Restarts the program once, first thing in main(), with the C library's allocator asking for
/// transparent huge pages, unless the environment already has a say on it or a preloaded tool
/// watches the process. The first listing of a very large folder touches hundreds of megabytes
/// of fresh memory, and handing it out in 4 KiB pages was a third of that wait; the allocator
/// reads the setting only when a program starts, hence the restart. Returns when the program
/// was not restarted, which it then runs without the setting.
void RestartWithHugePageAllocator(char** argv);
