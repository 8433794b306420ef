/*
 * Tests reading a folder against real files, pipes, sockets and links made in a temporary folder.
 * Small folders are read whole into a map by name, to look up attributes; large ones are visited
 * entry by entry, to check order, early stopping and the ".hidden" list. Special ".hidden" files
 * are read on a second thread with a time limit, so that a reader that blocks fails the test
 * instead of hanging it. A table of cases checks how raw name bytes become one line of text.
 */
#include "listing/display_name.h"
#include "listing/file_attributes.h"
#include "platform/directory_reader.h"
#include "support/temp_folder.h"

#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace FileAttr;

// Indexes the entries by their raw name. The map sorts them and keeps the first of two equal
// names, so order and duplicates must be checked elsewhere, as LargeFolderTest does. A failed read
// is reported here and gives an empty map.
std::map<QByteArray, DirEntry> read(const TempFolder& folder, bool needReadOnly)
{
    const auto entries = ReadDirectory(folder.nativePath(), needReadOnly);
    EXPECT_TRUE(entries.has_value());
    std::map<QByteArray, DirEntry> byName;
    for (const DirEntry& e : entries.value_or(std::vector<DirEntry>{}))
        byName.emplace(e.name, e);
    return byName;
}

// Makes the same folder anew for each test: one entry of each kind the attributes tell apart.
class DirectoryReaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeFile("plain.txt");
        folder.makeFile(".profile");
        folder.makeFile("listed-hidden");
        // Lists one name that is there and one that is not; the latter must not turn up as an
        // entry.
        folder.makeFile(".hidden", "listed-hidden\nno-such-file\n");
        folder.makeFile("locked.txt", {}, 0444);
        folder.makeFifo("pipe");
        folder.makeSocket("sock");
        folder.makeDir("sub");
        folder.makeDir(".git");
        // Link targets are relative, so they are resolved from the folder the link is in.
        folder.makeSymlink("link-to-dir", "sub");
        folder.makeSymlink("link-to-file", "plain.txt");
        folder.makeSymlink("dangling", "nowhere");
        folder.makeSymlink("link-to-pipe", "pipe");
    }
    TempFolder folder;
};

TEST_F(DirectoryReaderTest, AttributesFromTypeAndName)
{
    auto entries = read(folder, false);
    EXPECT_EQ(entries.size(), 15u); // 13 made, plus "." and ".."
    EXPECT_EQ(entries.at("plain.txt").attributes, Normal);
    EXPECT_EQ(entries.at(".profile").attributes, Hidden);
    EXPECT_EQ(entries.at("listed-hidden").attributes, Hidden);
    EXPECT_EQ(entries.at("pipe").attributes, System);
    EXPECT_EQ(entries.at("sock").attributes, System);
    // Directories are tested by bit, not by equality, as they may carry others too: .git is both a
    // directory and hidden.
    EXPECT_TRUE(entries.at("sub").attributes & Directory);
    EXPECT_TRUE(entries.at(".git").attributes & Directory);
    EXPECT_TRUE(entries.at(".git").attributes & Hidden);
    EXPECT_TRUE(entries.at(".").attributes & Directory);
    EXPECT_TRUE(entries.at("..").attributes & Directory);
}

TEST_F(DirectoryReaderTest, LinksTakeTheirTargetsKind)
{
    auto entries = read(folder, false);
    EXPECT_TRUE(entries.at("link-to-dir").attributes & Directory);
    EXPECT_EQ(entries.at("link-to-file").attributes, Normal);
    EXPECT_EQ(entries.at("dangling").attributes, Normal); // a dangling link is a file
    EXPECT_EQ(entries.at("link-to-pipe").attributes, System);
    // Being a link is kept apart from the attributes, which describe the target, so it holds for
    // the dangling link too.
    for (const char* name : {"link-to-dir", "link-to-file", "dangling", "link-to-pipe"})
        EXPECT_TRUE(entries.at(name).symlink) << name;
    EXPECT_FALSE(entries.at("plain.txt").symlink);
}

TEST_F(DirectoryReaderTest, ReadOnlyOnlyWhenAsked)
{
    // The same file reads as normal when the caller did not ask, so a caller that needs the
    // read-only attribute has to pass true.
    EXPECT_EQ(read(folder, false).at("locked.txt").attributes, Normal);
    auto entries = read(folder, true);
    EXPECT_EQ(entries.at("locked.txt").attributes, ReadOnly);
    EXPECT_EQ(entries.at("plain.txt").attributes, Normal);
}

TEST(DirectoryReader, MissingOrNotADirectoryReadsAsNothing)
{
    TempFolder folder;
    folder.makeFile("file");
    // No value means that the folder could not be read. A folder that is merely empty still gives
    // "." and "..".
    EXPECT_FALSE(ReadDirectory(folder.pathOf("absent"), false).has_value());
    EXPECT_FALSE(ReadDirectory(folder.pathOf("file"), false).has_value());
}

TEST(DirectoryReader, HostileNamesComeBackByteForByte)
{
    TempFolder folder;
    // Bytes that are not UTF-8, control characters, spaces at either end, and a name of 255 bytes,
    // the longest that Linux file systems commonly take.
    const QList<QByteArray> names{"bad\xff\xfe.txt", "new\nline", "tab\there",
                                  " lead",           "trail ",    QByteArray(255, 'x')};
    for (const QByteArray& n : names)
        folder.makeFile(n);
    auto entries = read(folder, false);
    for (const QByteArray& n : names)
        EXPECT_EQ(entries.count(n), 1u) << n.toHex().constData();
}

// A ".hidden" that is not a regular file is ignored, and reading never blocks on it.
class SpecialHiddenFileTest : public testing::TestWithParam<const char*>
{
};

TEST_P(SpecialHiddenFileTest, IsIgnoredWithoutBlocking)
{
    TempFolder folder;
    folder.makeFile("visible.txt");
    const QByteArray kind = GetParam();
    // The last branch is "unreadable": a regular file with mode 0 that would hide visible.txt if
    // it could be read. The link's target does not exist.
    if (kind == "fifo")
        folder.makeFifo(".hidden");
    else if (kind == "socket")
        folder.makeSocket(".hidden");
    else if (kind == "folder")
        folder.makeDir(".hidden");
    else if (kind == "link")
        folder.makeSymlink(".hidden", "elsewhere");
    else
        folder.makeFile(".hidden", "visible.txt\n", 0);

    // Runs on its own thread so that waiting can be given up after ten seconds. The future from
    // std::async waits for its thread when destroyed, so a stuck reader must be freed before the
    // test returns.
    auto reading = std::async(std::launch::async, [&folder] { return read(folder, false); });
    const bool done = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!done) {
        // A reader stuck opening the FIFO is let go by a writer, so the test can end.
        const int fd = ::open(folder.pathOf(".hidden").constData(), O_WRONLY | O_NONBLOCK);
        // Opening a FIFO for writing without blocking fails when nobody is reading, so this step
        // cannot hang itself and may give no descriptor.
        if (fd >= 0)
            ::close(fd);
    }
    ASSERT_TRUE(done) << "reading a folder whose .hidden is a " << kind.constData() << " blocked";
    const auto entries = reading.get();
    ASSERT_EQ(entries.count("visible.txt"), 1u);
    // Root reads an unreadable file all the same, and then the name it lists is hidden.
    const bool readAnyway = kind == "unreadable" && ::geteuid() == 0;
    EXPECT_EQ(entries.at("visible.txt").attributes, readAnyway ? Hidden : Normal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialHiddenFileTest,
                         testing::Values("fifo", "socket", "folder", "link", "unreadable"));

// The bytes of a name as the folder stores them and the text that is to be shown.
struct NameCase
{
    QByteArray onDisk;
    QString display;
};

class DisplayNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(DisplayNameTest, OneLineOfValidText)
{
    EXPECT_EQ(DisplayName(GetParam().onDisk), GetParam().display);
}

// Valid UTF-8 and spaces stay as they are. Each control character and each invalid byte becomes
// one U+FFFD, so a newline cannot break the line and an escape sequence loses the byte that starts
// it.
INSTANTIATE_TEST_SUITE_P(
    Names, DisplayNameTest,
    testing::Values(NameCase{"plain.txt", u"plain.txt"_qs}, NameCase{"caf\xc3\xa9", u"café"_qs},
                    NameCase{"a\nb", u"a\uFFFDb"_qs}, NameCase{"a\rb\tc", u"a\uFFFDb\uFFFDc"_qs},
                    NameCase{"\x1b[31m", u"\uFFFD[31m"_qs}, NameCase{"del\x7f", u"del\uFFFD"_qs},
                    NameCase{"bad\xff", u"bad\uFFFD"_qs}, NameCase{" x ", u" x "_qs}));

// A large folder is read ahead on a second thread: the entries come in readdir's own order,
// each once, whether the blocks in flight are few or cycled through many times.
class LargeFolderTest : public testing::TestWithParam<int>
{
};

// The reference order, read with plain readdir. A folder that cannot be opened gives an empty
// list, which then fails the comparison.
QList<QByteArray> readdirOrder(const QByteArray& path)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(path.constData());
    while (const dirent* d = dir ? ::readdir(dir) : nullptr)
        names.append(d->d_name);
    if (dir)
        ::closedir(dir);
    return names;
}

TEST_P(LargeFolderTest, ReadAheadKeepsTheOrderOfReaddir)
{
    TempFolder folder;
    for (int i = 0; i < GetParam(); ++i)
        folder.makeFile(QByteArray("a-rather-long-name-so-that-few-fit-in-a-block-") +
                        QByteArray::number(i) + ".txt");
    QList<QByteArray> visited;
    ASSERT_TRUE(VisitDirectory(folder.nativePath(), false, [&](QByteArrayView name, quint32, bool) {
        // A slow start lets the reading thread fill every block it may before one is done.
        if (visited.isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The name comes as a view that owns nothing, so it is copied to outlast the call.
        visited.append(name.toByteArray());
        return true;
    }));
    // The files made, plus "." and "..".
    EXPECT_EQ(visited.size(), GetParam() + 2);
    EXPECT_EQ(visited, readdirOrder(folder.nativePath()));

    // Stopped early, the reading thread is let go.
    int seen = 0;
    // Returning false stops the visit, and that still counts as success. The tenth call is the one
    // that returns false.
    EXPECT_TRUE(VisitDirectory(folder.nativePath(), false,
                               [&](QByteArrayView, quint32, bool) { return ++seen < 10; }));
    // With no files there are only "." and "..", so the visit ends by itself after 2.
    EXPECT_EQ(seen, std::min(10, GetParam() + 2));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeFolderTest, testing::Values(0, 300, 3000, 20000, 60000));

// The ".hidden" list applies however many blocks the folder's listing takes, and a name in it
// is hidden only while the list is there.
class HiddenListTest : public testing::TestWithParam<int>
{
};

TEST_P(HiddenListTest, AppliesInFoldersOfEverySize)
{
    TempFolder folder;
    for (int i = 0; i < GetParam(); ++i)
        folder.makeFile(QByteArray("a-rather-long-name-so-that-few-fit-in-a-block-") +
                        QByteArray::number(i) + ".txt");
    folder.makeFile("listed");
    const auto listedAttributes = [&] {
        // Stays empty if the name is never visited, and an empty optional equals no attribute
        // value, so a lost entry fails the comparisons below.
        std::optional<quint32> attributes;
        int entries = 0;
        EXPECT_TRUE(VisitDirectory(folder.nativePath(), false,
                                   [&](QByteArrayView name, quint32 found, bool) {
                                       ++entries;
                                       if (name == "listed")
                                           attributes = found;
                                       return true;
                                   }));
        // ".", ".." and "listed" come on top of the files. The second visit also meets ".hidden",
        // hence at least and not exactly.
        EXPECT_GE(entries, GetParam() + 3);
        return attributes;
    };
    EXPECT_EQ(listedAttributes(), Normal);
    folder.makeFile(".hidden", "listed\n");
    // The same folder is visited again after the list was added, so the answer must come from a
    // new look at it and not from the first visit.
    EXPECT_EQ(listedAttributes(), Hidden);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HiddenListTest, testing::Values(0, 300, 3000, 20000));

} // namespace
