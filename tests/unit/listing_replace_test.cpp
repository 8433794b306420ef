/*
 * Saves listings over whatever already stands at a path and checks what is left behind: contents,
 * permission bits, links, folder entries and the error text. The tests go through save, which
 * fills a FileListing and passes it to ListingWriter::Write, and then look at the temporary folder
 * from outside. Refused targets form a table that one parameterised test runs. The write failure
 * is provoked in a child process, because the resource limit it needs would otherwise stay on the
 * test program.
 */
#include "listing/file_listing.h"
#include "output/create_file_error.h"
#include "output/listing_writer.h"
#include "output/write_error.h"
#include "support/listing_files.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat, not stat, so a symbolic link reports its own type instead of its target's.
mode_t modeOf(const QByteArray& path)
{
    // Zeroed so that a failed lstat gives mode 0, which matches none of the modes the tests
    // expect.
    struct stat st
    {
    };
    ::lstat(path.constData(), &st);
    return st.st_mode;
}

// Hidden and System are included so that a leftover dot file or a FIFO also shows up when entries
// are compared.
QStringList entriesOf(const TempFolder& folder)
{
    return QDir(folder.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The ANSI character set is fixed here, so the results do not depend on the locale of the machine.
Result<void> save(const QStringList& items, const QByteArray& path)
{
    FileListing listing;
    FillListing(listing, items);
    return ListingWriter::Write(listing, QFile::decodeName(path), TextEncoding::Ansi, "ISO-8859-1");
}

TEST(ListingReplace, LongerFileKeepsExactlyTheNewBytesAndItsMode)
{
    TempFolder folder;
    // The old 1000 bytes are far longer than the new 3, so any old tail would show. Mode 0640
    // differs from the 0644 of a new file, so it can only have been carried over.
    folder.makeFile("list.txt", QByteArray(1000, 'x'), 0640);
    save({"a"}, folder.pathOf("list.txt"));
    EXPECT_EQ(ReadFileBytes(QFile::decodeName(folder.pathOf("list.txt"))), QByteArray("a\r\n"));
    EXPECT_EQ(modeOf(folder.pathOf("list.txt")) & 07777, mode_t(0640));
    EXPECT_EQ(entriesOf(folder), QStringList{"list.txt"});
}

TEST(ListingReplace, EmptyListingEmptiesTheFile)
{
    TempFolder folder;
    folder.makeFile("list.txt", "old\r\n");
    save({}, folder.pathOf("list.txt"));
    EXPECT_EQ(ReadFileBytes(QFile::decodeName(folder.pathOf("list.txt"))), QByteArray());
}

TEST(ListingReplace, NewFileGetsTheUsualMode)
{
    TempFolder folder;
    // The mask belongs to the whole process, so it is put back before the check. With 022, the
    // usual 0666 becomes 0644.
    const mode_t mask = ::umask(022);
    save({"a"}, folder.pathOf("new.txt"));
    ::umask(mask);
    EXPECT_EQ(modeOf(folder.pathOf("new.txt")) & 07777, mode_t(0644));
}

TEST(ListingReplace, LinkStaysALinkToTheNewContents)
{
    TempFolder folder;
    folder.makeFile("real.txt", "old\r\n");
    folder.makeSymlink("link.txt", "real.txt");
    save({"a"}, folder.pathOf("link.txt"));
    EXPECT_TRUE(S_ISLNK(modeOf(folder.pathOf("link.txt"))));
    EXPECT_EQ(ReadFileBytes(QFile::decodeName(folder.pathOf("real.txt"))), QByteArray("a\r\n"));
}

struct CreateCase
{
    const char* name;
    // Runs before the folder's entries are recorded, so what it creates belongs to the expected
    // state.
    std::function<void(TempFolder&)> setup;
    QByteArray fileName; // relative to the current directory, which is the folder
    QString systemText;
};

void PrintTo(const CreateCase& c, std::ostream* os)
{
    *os << c.name;
}

class CreateFailure : public testing::TestWithParam<CreateCase>
{
};

// Every refusal names the full path, leaves the folder as it was and writes nothing.
TEST_P(CreateFailure, NamesTheFullPathAndChangesNothing)
{
    const CreateCase& c = GetParam();
    TempFolder folder;
    // This is the target in ReadOnlyTarget and a bystander in the other cases.
    folder.makeFile("other.txt", "keep\r\n", 0444);
    c.setup(folder);
    const QStringList before = entriesOf(folder);
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // Asks for the current path again because it can differ from folder.path() when the temporary
    // path runs through a link.
    const QString fullPath = QDir::currentPath() + u'/' + QFile::decodeName(c.fileName);

    EXPECT_EQ(save({"a"}, c.fileName).error(),
              QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath, c.systemText));
    QDir::setCurrent(previous);
    EXPECT_EQ(entriesOf(folder), before);
    EXPECT_EQ(ReadFileBytes(QFile::decodeName(folder.pathOf("other.txt"))), QByteArray("keep\r\n"));
    EXPECT_EQ(modeOf(folder.pathOf("other.txt")) & 07777, mode_t(0444));
}

// The 300 letters and ".txt" make a 304-byte name, over the usual limit of 255. The FIFO has no
// reader, so a plain blocking open for writing would hang instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Writer, CreateFailure,
    testing::Values(
        CreateCase{"ReadOnlyTarget", [](TempFolder&) {}, "other.txt", "Permission denied"},
        CreateCase{"MissingFolder", [](TempFolder&) {}, "missing/list.txt",
                   "No such file or directory"},
        CreateCase{"FolderOfThatName", [](TempFolder& f) { f.makeDir("list.txt"); }, "list.txt",
                   "Is a directory"},
        CreateCase{"SystemFileOfThatName", [](TempFolder& f) { f.makeFifo("list.txt"); },
                   "list.txt", "Permission denied"},
        CreateCase{"NameTooLong", [](TempFolder&) {}, QByteArray(300, 'n') + ".txt",
                   "File name too long"}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

// The whole trailing run goes, whatever its order: "v1.2 failed..\t" loses the tab and both
// periods but keeps the period inside "v1.2". A text made only of such characters becomes empty.
TEST(ListingReplace, SystemTextLosesTrailingBlanksControlsAndPeriods)
{
    EXPECT_EQ(CreateFileError::SystemText("Access is denied. \r\n"), QString("Access is denied"));
    EXPECT_EQ(CreateFileError::SystemText("No such file or directory"),
              QString("No such file or directory"));
    EXPECT_EQ(CreateFileError::SystemText("v1.2 failed..\t"), QString("v1.2 failed"));
    EXPECT_EQ(CreateFileError::SystemText(" . "), QString());
}

// Runs in a child: a file-size limit makes the disk "full" after limit bytes.
[[noreturn]] void saveUnderFileSizeLimit(const QByteArray& path, rlim_t limit)
{
    // By default this signal kills the process. When it is ignored, the write past the limit fails
    // with an error the writer can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) {
        std::fputs("setrlimit refused\n", stderr);
        ::_exit(2);
    }
    // Each line is 28 characters plus CR LF, so 20000 lines make 600000 bytes, well past a limit
    // of 65536.
    const Result<void> saved =
        save(QStringList(20000, QStringLiteral("a fairly long entry name.txt")), path);
    if (saved) {
        std::fputs("no failure\n", stderr);
        ::_exit(1);
    }
    // stderr is unbuffered, so the text gets out although _exit flushes nothing.
    std::fputs(saved.error().toUtf8().constData(), stderr);
    ::_exit(0);
}

TEST(ListingReplaceDeathTest, FullDiskGivesWriteErrorAndKeepsTheOldFile)
{
    // This style starts the test program anew for the child instead of only forking, so threads
    // already running do not disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    folder.makeFile("list.txt", "old\r\n", 0600);
    EXPECT_EXIT(saveUnderFileSizeLimit(folder.pathOf("list.txt"), 64 * 1024),
                testing::ExitedWithCode(0), "^Stream write error$");
    EXPECT_EQ(ReadFileBytes(QFile::decodeName(folder.pathOf("list.txt"))), QByteArray("old\r\n"));
    EXPECT_EQ(entriesOf(folder), QStringList{"list.txt"});
}

} // namespace
