#pragma once

/// Lets the C library's heap keep large blocks for reuse. By default each block of 128 KiB or
/// more is mapped afresh and unmapped when freed, and the top of the heap is given back early:
/// the list view lays out a large listing in blocks of megabytes, several times over, and each
/// time the kernel hands out and clears fresh pages, which cost more than the layout itself on
/// virtual machines. Call once, at the start of the window's process, before any thread starts.
/// False when the C library refused a setting.
bool KeepLargeBlocksForReuse();
