#include "listing/text_pool.h"
#include "support/counting_resource.h"

#include <QString>
#include <QStringView>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString textNumber(int i)
{
    return QStringLiteral("name-%1-").arg(i).repeated(1 + i % 7);
}

} // namespace

// Texts stored across many chunks still read as stored, however the pool grew after them.
TEST(TextPool, TextsStayWhereTheyWereStoredAcrossChunks)
{
    CountingResource memory;
    std::vector<QStringView> views;
    {
        TextPool pool(&memory);
        const int count = 150000; // several megabytes: many chunks, the largest ones too
        for (int i = 0; i < count; ++i)
            views.push_back(pool.append(textNumber(i)));
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(views[size_t(i)], textNumber(i)) << i;
        EXPECT_GT(memory.sizes().size(), size_t(5));
    }
    EXPECT_EQ(memory.blocksOut(), 0u);
    EXPECT_EQ(memory.bytesOut(), 0u);
}

// Chunks start small, so a small folder takes little, and double up to 2 MiB, a size a
// resource can back with one huge page.
TEST(TextPool, ChunksDoubleUpToTwoMebibytes)
{
    CountingResource memory;
    TextPool pool(&memory);
    for (int i = 0; i < 4'000'000; ++i)
        pool.allocate(3);
    const std::vector<size_t> expected{128 << 10, 256 << 10, 512 << 10, 1 << 20,
                                       2 << 20,   2 << 20,   2 << 20};
    const std::vector<size_t> sizes = memory.sizes();
    ASSERT_GE(sizes.size(), expected.size());
    EXPECT_EQ(std::vector<size_t>(sizes.begin(), sizes.begin() + qsizetype(expected.size())),
              expected);
    for (size_t size : sizes)
        EXPECT_LE(size, size_t(2) << 20);
}

// Told how much is coming, the pool takes chunks of that size at once, never above 2 MiB,
// and grows from there as before.
TEST(TextPool, ExpectedUnitsTakeLargerChunksAtOnce)
{
    struct Case
    {
        qsizetype expected;
        std::vector<size_t> firstChunks;
    };
    const std::vector<Case> cases{
        {0, {128 << 10, 256 << 10, 512 << 10}},
        {50'000, {128 << 10, 256 << 10, 512 << 10}},
        {200'000, {400'000, 800'000, 1'600'000}},
        {16'000'000, {2 << 20, 2 << 20, 2 << 20}},
    };
    for (const Case& c : cases) {
        CountingResource memory;
        TextPool pool(&memory);
        pool.expect(c.expected);
        for (int i = 0; i < 1'200'000; ++i)
            pool.allocate(3);
        const std::vector<size_t> sizes = memory.sizes();
        ASSERT_GE(sizes.size(), c.firstChunks.size()) << c.expected;
        EXPECT_EQ(
            std::vector<size_t>(sizes.begin(), sizes.begin() + qsizetype(c.firstChunks.size())),
            c.firstChunks)
            << c.expected;
    }
}

// A text longer than a chunk gets a chunk of its own size; the texts before it stay.
TEST(TextPool, TextLongerThanAChunk)
{
    CountingResource memory;
    TextPool pool(&memory);
    const QStringView before = pool.append(u"before");
    const QString longText(200000, QChar(u'x'));
    const QStringView stored = pool.append(longText);
    const QStringView after = pool.append(u"after");
    EXPECT_EQ(before, u"before");
    EXPECT_EQ(stored, longText);
    EXPECT_EQ(after, u"after");
    ASSERT_GE(memory.sizes().size(), 2u);
    EXPECT_EQ(memory.sizes()[1], size_t(200000) * sizeof(QChar));
}

// The empty pool takes no memory at all.
TEST(TextPool, EmptyPoolTakesNothing)
{
    CountingResource memory;
    {
        TextPool pool(&memory);
    }
    EXPECT_TRUE(memory.sizes().empty());
}
