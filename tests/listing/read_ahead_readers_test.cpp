// How many folders the readers ahead of a walk read at once: as many as there are readers on a
// quick file system, more once a reading had to wait for it, as on a share across a network; and
// the walk reading queued folders itself while it waits for one a reader has.
#include "listing/read_ahead.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Folders without entries. Each reading after the first holds on until `target` readings are in
// flight at once, all `total` have begun, or a while has passed, so the largest number in
// flight shows how many ran together.
class CountingReader : public FolderPathReader
{
public:
    CountingReader(bool waits, int target, int total)
        : m_waits(waits), m_target(target), m_total(total)
    {
    }

    QString read(const QByteArray&, bool, const FolderTreeSource::Needs&,
                 const FolderTreeSource::Visitor&, FolderStamp&, bool& waited) const override
    {
        std::unique_lock lock(m_mutex);
        m_mostAtOnce = std::max(m_mostAtOnce, ++m_inFlight);
        m_changed.notify_all();
        if (m_reads++ > 0)
            m_changed.wait_for(lock, 2s,
                               [this] { return m_inFlight >= m_target || m_reads == m_total; });
        --m_inFlight;
        waited = m_waits;
        return {};
    }

    bool unchanged(const QByteArray&, bool, const FolderStamp&) const override { return true; }

    int mostAtOnce() const
    {
        const std::lock_guard lock(m_mutex);
        return m_mostAtOnce;
    }

private:
    const bool m_waits;
    const int m_target;
    const int m_total;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable int m_inFlight = 0;
    mutable int m_mostAtOnce = 0;
    mutable int m_reads = 0;
};

struct ReadersCase
{
    const char* label;
    bool waits;
    int readers;
    int slowReaders;
    int mostAtOnce;
};

void PrintTo(const ReadersCase& c, std::ostream* out)
{
    *out << c.label;
}

class ReadAheadReadersTest : public testing::TestWithParam<ReadersCase>
{
};

TEST_P(ReadAheadReadersTest, ReadAsManyAtOnceAsTheFileSystemWants)
{
    const ReadersCase& c = GetParam();
    constexpr int Folders = 24;
    const CountingReader reader(c.waits, c.mostAtOnce, Folders);
    const TreeWalkOptions options;
    const EntryOrder order;
    ReadAhead ahead(reader, options, order, c.readers, c.slowReaders, Folders);
    std::vector<std::shared_ptr<ReadAhead::Folder>> folders;
    for (int i = 0; i < Folders; ++i) {
        folders.push_back(ahead.request(QByteArray::number(i), false, false, false));
        ASSERT_NE(folders.back(), nullptr);
    }
    EXPECT_EQ(ahead.request("one too many", false, false, false), nullptr);
    ahead.start();
    // Taken once all are read: a folder taken before any reader came to it is not read ahead.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    const auto allRead = [&] {
        return std::all_of(folders.begin(), folders.end(),
                           [&](const auto& folder) { return ahead.peek(*folder) != nullptr; });
    };
    while (!allRead() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    int read = 0;
    for (const auto& folder : folders) {
        read += ahead.take(*folder, [] {}) != nullptr;
        ahead.release(folder);
    }
    EXPECT_EQ(read, Folders);
    EXPECT_EQ(reader.mostAtOnce(), c.mostAtOnce);
    EXPECT_EQ(ahead.room(), Folders);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, ReadAheadReadersTest,
                         testing::Values(ReadersCase{"quick_one_reader", false, 1, 6, 1},
                                         ReadersCase{"quick_two_readers", false, 2, 6, 2},
                                         ReadersCase{"waiting", true, 1, 6, 6}),
                         [](const auto& info) { return std::string(info.param.label); });

// Holds the reading of folder "0" until every other folder was read, or a while has passed, and
// notes which thread read each folder.
class HoldingReader : public FolderPathReader
{
public:
    explicit HoldingReader(int total) : m_total(total) {}

    QString read(const QByteArray& path, bool, const FolderTreeSource::Needs&,
                 const FolderTreeSource::Visitor&, FolderStamp&, bool& waited) const override
    {
        std::unique_lock lock(m_mutex);
        m_readBy[path] = std::this_thread::get_id();
        if (path == "0") {
            m_holding = true;
            m_changed.notify_all();
            m_timedOut =
                !m_changed.wait_for(lock, 5s, [this] { return int(m_readBy.size()) == m_total; });
        } else {
            m_changed.notify_all();
        }
        waited = false;
        return {};
    }

    bool unchanged(const QByteArray&, bool, const FolderStamp&) const override { return true; }

    void awaitHolding() const
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 20s, [this] { return m_holding; });
    }

    std::map<QByteArray, std::thread::id> readBy() const
    {
        const std::lock_guard lock(m_mutex);
        return m_readBy;
    }

    bool timedOut() const
    {
        const std::lock_guard lock(m_mutex);
        return m_timedOut;
    }

private:
    const int m_total;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable std::map<QByteArray, std::thread::id> m_readBy;
    mutable bool m_holding = false;
    mutable bool m_timedOut = false;
};

TEST(ReadAheadTakeTest, ReadsTheFoldersAfterTheOneItWaitsFor)
{
    constexpr int Folders = 8;
    const HoldingReader reader(Folders);
    const TreeWalkOptions options;
    const EntryOrder order;
    ReadAhead ahead(reader, options, order, 1, 1, Folders);
    std::vector<std::shared_ptr<ReadAhead::Folder>> folders;
    for (int i = 0; i < Folders; ++i)
        folders.push_back(ahead.request(QByteArray::number(i), false, false, false));
    ahead.start();
    reader.awaitHolding();
    EXPECT_NE(ahead.take(*folders[0], [] {}), nullptr);
    EXPECT_FALSE(reader.timedOut());
    const auto readBy = reader.readBy();
    ASSERT_EQ(readBy.size(), size_t(Folders));
    EXPECT_NE(readBy.at("0"), std::this_thread::get_id());
    for (int i = 1; i < Folders; ++i) {
        EXPECT_EQ(readBy.at(QByteArray::number(i)), std::this_thread::get_id()) << i;
        EXPECT_NE(ahead.take(*folders[size_t(i)], [] {}), nullptr) << i;
    }
    for (const auto& folder : folders)
        ahead.release(folder);
    EXPECT_EQ(ahead.room(), Folders);
}

} // namespace
