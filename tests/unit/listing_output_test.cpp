/*
 * Checks that a listing reaches its file or descriptor whole, or that the failure is reported and
 * the old file is kept. For files, the bytes gather in a temporary file beside the target until
 * commit() puts them in its place, so the tests look at both the target's contents and the
 * folder's entries. For descriptors, real pipes show how closed ends and interrupted writes come
 * out. Errors stay in the output, to be read from status() or commit().
 */
#include "output/create_file_error.h"
#include "output/descriptor_listing_output.h"
#include "output/file_listing_output.h"
#include "output/plain_tree_writer.h"
#include "output/write_error.h"
#include "support/listing_files.h"
#include "support/temp_folder.h"
#include "support/tree_script.h"
#include "support/without_root.h"

#include <QDir>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

QStringList entriesOf(const TempFolder& folder, const QString& sub = {})
{
    // Hidden and System entries are listed too, so that a temporary file left behind under a
    // dotted name cannot be missed.
    return QDir(folder.path() + u'/' + sub)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString fileIn(const TempFolder& folder, const char* name)
{
    return QFile::decodeName(folder.pathOf(name));
}

ListingWriter::ListingTarget targetIn(const TempFolder& folder, const char* name)
{
    return ListingWriter::ListingTarget::fromPath(fileIn(folder, name));
}

// A tree of about 20 MB in plain text, so writing it spans many buffers.
void writeLargeTree(ListingOutput& output)
{
    ScriptFolder root;
    for (int i = 0; i < 400000; ++i)
        root.files.push_back({QStringLiteral("a file name of some length %1.txt").arg(i)});
    PlainTreeWriter writer(output, TextEncoding::Utf8, "UTF-8");
    PlayTree(root, ScriptHeading({}), writer);
}

TEST(FileListingOutput, CommitReplacesContentsAndKeepsTheMode)
{
    TempFolder folder;
    // Longer than the new text, so leftovers of the old would show, and with a mode that a newly
    // made file would hardly get by chance.
    folder.makeFile("list.txt", QByteArray(5000, 'x'), 0640);
    FileListingOutput output(targetIn(folder, "list.txt"));
    output.write("new");
    output.commit();
    EXPECT_EQ(ReadFileBytes(fileIn(folder, "list.txt")), QByteArray("new"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(folder.pathOf("list.txt").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(entriesOf(folder), QStringList{"list.txt"});
}

// A walk that is cancelled or fails is never committed: the old file stays, nothing is left.
TEST(FileListingOutput, WithoutCommitTheOldFileStays)
{
    TempFolder folder;
    folder.makeFile("list.txt", "old\r\n");
    {
        FileListingOutput output(targetIn(folder, "list.txt"));
        writeLargeTree(output);
        EXPECT_EQ(entriesOf(folder).size(), 2); // the temporary file has the bytes so far
    }
    EXPECT_EQ(ReadFileBytes(fileIn(folder, "list.txt")), QByteArray("old\r\n"));
    EXPECT_EQ(entriesOf(folder), QStringList{"list.txt"});
}

// In a folder the user may not write to, the output cannot be created; the file stays.
TEST(FileListingOutput, ReadOnlyFolderRefusesAndKeepsTheOldFile)
{
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.nativePath().constData(), 0755), 0);
    folder.makeDir("ro", 0755);
    // The file itself is writable for everyone, so a refusal can come only from the folder, which
    // is made read-only once the file is in it.
    folder.makeFile("ro/list.txt", "old\r\n", 0666);
    ASSERT_EQ(::chmod(folder.pathOf("ro").constData(), 0555), 0);
    const QString shown = fileIn(folder, "ro/list.txt");

    // Root may write despite the mode bits, so this runs without root's rights. The lambda returns
    // 1 for a wrong error after opening, 2 for a wrong result of commit and 0 when both are right.
    const int outcome = RunWithoutRoot([&] {
        FileListingOutput output(targetIn(folder, "ro/list.txt"));
        const QString expected =
            QStringLiteral("Cannot create file \"%1\". Permission denied").arg(shown);
        // Failed at once, before anything is written; writing changes nothing.
        if (output.status().error() != expected)
            return 1;
        output.write("new");
        const Result<void> committed = output.commit();
        return !committed && committed.error() == expected ? 0 : 2;
    });
    ASSERT_NE(outcome, WithoutRootUnavailable) << "cannot give up root's rights";
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadFileBytes(shown), QByteArray("old\r\n"));
    EXPECT_EQ(entriesOf(folder, "ro"), QStringList{"list.txt"});
}

// Runs in a child: a file-size limit makes the disk "full" part way through.
[[noreturn]] void writeUnderFileSizeLimit(const ListingWriter::ListingTarget& target)
{
    // Passing the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with EFBIG, the "File too large" that the test expects.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256 * 1024, 256 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ::_exit(2);
    FileListingOutput output(target);
    writeLargeTree(output);
    const Result<void> committed = output.commit();
    if (committed)
        ::_exit(1);
    // The test matches this message on stderr. Exit codes: 0 as expected, 1 commit succeeded, 2
    // the limit could not be set, 3 bytesLost() denied the loss.
    std::fputs(committed.error().toUtf8().constData(), stderr);
    ::_exit(output.bytesLost() ? 0 : 3);
}

TEST(FileListingOutputDeathTest, FullDiskGivesWriteErrorAndKeepsTheOldFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    folder.makeFile("list.txt", "old\r\n", 0600);
    EXPECT_EXIT(writeUnderFileSizeLimit(targetIn(folder, "list.txt")), testing::ExitedWithCode(0),
                "^Cannot create file \".*list.txt\"\\. File too large$");
    EXPECT_EQ(ReadFileBytes(fileIn(folder, "list.txt")), QByteArray("old\r\n"));
    EXPECT_EQ(entriesOf(folder), QStringList{"list.txt"});
}

// Ignores SIGPIPE while it lives, as a program writing to a pipe does.
class IgnoredSigpipe
{
public:
    IgnoredSigpipe() : m_previous(std::signal(SIGPIPE, SIG_IGN)) {}
    ~IgnoredSigpipe() { std::signal(SIGPIPE, m_previous); }
    IgnoredSigpipe(const IgnoredSigpipe&) = delete;
    IgnoredSigpipe& operator=(const IgnoredSigpipe&) = delete;

private:
    void (*m_previous)(int);
};

TEST(DescriptorListingOutput, ClosedPipeOrDescriptorGivesWriteError)
{
    // Without this the write to a pipe with no reader would end the test program instead of
    // failing with EPIPE.
    const IgnoredSigpipe ignored;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    DescriptorListingOutput pipe(ends[1]);
    pipe.write("listing\r\n");
    pipe.flush();
    EXPECT_EQ(pipe.status().error(),
              QStringLiteral("Cannot write to standard output. Broken pipe"));
    ::close(ends[1]);

    // The number just closed is used again, so nothing may open a descriptor in between, or it
    // could be valid once more.
    DescriptorListingOutput closed(ends[1]);
    closed.write("listing\r\n");
    EXPECT_EQ(closed.commit().error(),
              QStringLiteral("Cannot write to standard output. Bad file descriptor"));
}

// Does nothing, yet is needed: an ignored signal would not interrupt a write.
void onAlarm(int) {}

// Signals that interrupt the writes (EINTR, short counts) while a slow reader drains the pipe
// lose no byte and repeat none.
TEST(DescriptorListingOutput, InterruptedWritesDeliverEveryByteOnce)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    struct sigaction action
    {
    };
    action.sa_handler = onAlarm; // no SA_RESTART: writes return early
    struct sigaction previous
    {
    };
    ASSERT_EQ(::sigaction(SIGALRM, &action, &previous), 0);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::pthread_sigmask(SIG_BLOCK, &alarm, nullptr); // the reader inherits the block
    QByteArray received;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t n;
        // Ends at 0, when the write end is closed. Pausing for 2 ms about once in 256 KiB lets the
        // pipe fill up, so that the writer blocks and signals catch it.
        while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) {
            received.append(buffer, n);
            if (received.size() % (256 * 1024) < 4096)
                ::usleep(2000);
        }
    });
    ::pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
    const itimerval every{{0, 500}, {0, 500}};
    ::setitimer(ITIMER_REAL, &every, nullptr);

    QByteArray sent;
    for (int i = 0; sent.size() < (6 << 20); ++i)
        sent += QByteArray::number(i) + ' ';
    {
        DescriptorListingOutput output(ends[1]);
        for (qsizetype at = 0; at < sent.size(); at += 70000)
            output.write(
                QByteArrayView(sent.constData() + at, qMin<qsizetype>(70000, sent.size() - at)));
        EXPECT_TRUE(output.commit().ok()) << "write error";
    }
    // A zero interval stops the timer. This must come before the old action is restored, as
    // SIGALRM by default ends the process.
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &previous, nullptr);
    ::close(ends[1]);
    // The write end has to be closed first, or the reader would wait for ever. After the join,
    // received can be read without a lock.
    reader.join();
    ::close(ends[0]);
    EXPECT_TRUE(received == sent);
    EXPECT_EQ(received.size(), sent.size());
}

} // namespace
