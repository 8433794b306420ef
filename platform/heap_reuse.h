#pragma once

/// Lets the C library's heap keep large blocks for reuse, in huge pages. By default each block
/// of 128 KiB or more is mapped afresh and unmapped when freed, and the top of the heap is given
/// back early: the list view lays out a large listing in blocks of megabytes, several times
/// over, and each time the kernel hands out and clears fresh 4 KiB pages, which on virtual
/// machines cost more than the layout itself. Here blocks below 32 MiB come from the heap, which
/// keeps up to 64 MiB free at its top and is grown once at start by 30 MiB marked for huge
/// pages (not touched, so not resident, until used). Call once, at the start of the window's
/// process, before any thread starts. False when the C library refused a setting.
bool KeepLargeBlocksForReuse();
