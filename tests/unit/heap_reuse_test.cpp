#include "platform/heap_reuse.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>

namespace {

// A block of a few megabytes, as the list view's layout takes, comes from the heap and, once
// freed, serves the next one: no mapping of its own, and the heap keeps its pages.
TEST(HeapReuse, LargeBlocksComeFromTheHeapAndAreKept)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer has a heap of its own";
#endif
    ASSERT_TRUE(KeepLargeBlocksForReuse());
    // The heap was grown at once, and what it took stays free at its top for later blocks.
    EXPECT_GE(mallinfo2().keepcost, size_t(16) << 20);
    constexpr size_t Size = 8 << 20;
    const size_t mappedBefore = mallinfo2().hblks;
    void* first = std::malloc(Size);
    ASSERT_NE(first, nullptr);
    std::memset(first, 1, Size);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore);
    const size_t heapWithBlock = mallinfo2().arena;
    std::free(first);
    EXPECT_EQ(mallinfo2().arena, heapWithBlock); // not given back to the kernel
    void* second = std::malloc(Size);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mallinfo2().arena, heapWithBlock); // no growth: the freed block served it
    std::free(second);
}

} // namespace
