#include "listing/file_filter.h"
#include "listing/name_cache.h"
#include "platform/huge_page_resource.h"
#include "support/counting_resource.h"
#include "support/name_cache_refresh.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>

namespace {

constexpr size_t Page = 4096;
constexpr size_t Huge = HugePageResource::HugePageSize;

bool isMapped(const void* address)
{
    const auto page = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(Page - 1);
    return ::msync(reinterpret_cast<void*>(page), Page, MS_ASYNC) == 0 || errno != ENOMEM;
}

// The VmFlags of the mapping that holds `address`, from /proc/self/smaps.
QByteArray mappingFlags(const void* address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (QByteArray line = smaps.readLine(); !line.isEmpty(); line = smaps.readLine()) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash > 0 && space > dash && line.at(0) != 'V') {
            bool ok = false;
            const auto from = line.left(dash).toULongLong(&ok, 16);
            const auto to = line.mid(dash + 1, space - dash - 1).toULongLong(&ok, 16);
            inside = ok && at >= from && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line.mid(8).trimmed();
        }
    }
    return {};
}

qint64 mappedKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct BlockCase
{
    size_t bytes;
    size_t alignment;
};

void PrintTo(const BlockCase& block, std::ostream* out)
{
    *out << block.bytes << " bytes aligned to " << block.alignment;
}

class HugePageBlocks : public testing::TestWithParam<BlockCase>
{
};

} // namespace

// Every block is aligned as asked and writable throughout; one of 2 MiB or more starts on a
// 2 MiB boundary, is marked for huge pages and is unmapped when given back.
TEST_P(HugePageBlocks, AlignedUsableAndFreed)
{
    const auto [bytes, alignment] = GetParam();
    std::pmr::memory_resource* memory = HugePageResource::instance();
    auto* block = static_cast<unsigned char*>(memory->allocate(bytes, alignment));
    ASSERT_NE(block, nullptr);
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    EXPECT_EQ(address % alignment, 0u);
    // A byte in every half page, and the last one.
    for (size_t i = 0; i + 1 < bytes; i += Page / 2)
        block[i] = static_cast<unsigned char>(i / (Page / 2));
    block[bytes - 1] = 0xA5;
    for (size_t i = 0; i + 1 < bytes; i += Page / 2)
        ASSERT_EQ(block[i], static_cast<unsigned char>(i / (Page / 2))) << i;
    EXPECT_EQ(block[bytes - 1], 0xA5);

    const bool large = bytes >= Huge;
    if (large) {
        EXPECT_EQ(address % Huge, 0u);
        // madvise marks the mapping wherever the kernel has transparent huge pages at all.
        if (QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage"))) {
            const QByteArray flags = mappingFlags(block);
            EXPECT_TRUE(flags.split(' ').contains("hg")) << flags.constData();
        }
    }
    memory->deallocate(block, bytes, alignment);
    if (large) {
        EXPECT_FALSE(isMapped(block));
        EXPECT_FALSE(isMapped(block + bytes - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugePageBlocks,
                         testing::Values(BlockCase{1, 1}, BlockCase{4096, 64},
                                         BlockCase{Huge - 1, 8}, BlockCase{Huge, 8},
                                         BlockCase{Huge + 1, 16}, BlockCase{3 * Huge + 123, 8},
                                         BlockCase{5 * Huge, 4096}));

// Given back, a block leaves nothing mapped behind, the ends cut off for alignment included.
TEST(HugePageResource, GivesMappingsBackWhole)
{
    std::pmr::memory_resource* memory = HugePageResource::instance();
    memory->deallocate(memory->allocate(Huge + Page, 8), Huge + Page, 8);
    const qint64 before = mappedKiB();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 100; ++i)
        memory->deallocate(memory->allocate(Huge + Page, 8), Huge + Page, 8);
    // A leak of the ends alone would be 100 * 2 MiB.
    EXPECT_LT(mappedKiB() - before, 20 * 1024);
}

class HugePageListing : public testing::TestWithParam<QLocale::Language>
{
};

// The name cache lists the same with huge-page blocks as with the default memory, takes its
// large tables from the memory it is given and gives every block back.
TEST_P(HugePageListing, SameListingAndEveryBlockBack)
{
    std::vector<QByteArray> names;
    for (int i = 0; i < 120000; ++i)
        names.push_back("IMG_" + QByteArray::number(i * 7919 % 120000) +
                        (i % 5 ? ".jpg" : "_Äpfel.JPG"));
    CountingResource memory(HugePageResource::instance());
    const QLocale locale(GetParam());
    QStringList withHugePages;
    {
        NameCache cache(EntryOrder(locale), {}, &memory);
        withHugePages = RefreshNameCache(cache, names);
        EXPECT_EQ(RefreshNameCache(cache, names),
                  withHugePages); // the second refresh reuses it all
    }
    NameCache plain{EntryOrder(locale)};
    EXPECT_EQ(withHugePages, RefreshNameCache(plain, names));
    EXPECT_EQ(withHugePages.size(), qsizetype(names.size()));
    EXPECT_GE(memory.largest(), Huge);
    EXPECT_EQ(memory.blocksOut(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Locales, HugePageListing, testing::Values(QLocale::C, QLocale::English));
