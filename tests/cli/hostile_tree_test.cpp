// lumbra-list over trees made to break a walk: each case once lost, invented or cut short data.
#include "command_run.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// `depth` nested folders "d" below `top`, with one file at the bottom. Made and removed by
// relative calls: the whole path is far longer than any path the system takes.
void makeChain(const QByteArray& top, int depth)
{
    int at = ::open(top.constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth && at >= 0; ++i) {
        ::mkdirat(at, "d", 0755);
        const int next = ::openat(at, "d", O_RDONLY | O_DIRECTORY);
        ::close(at);
        at = next;
    }
    if (at >= 0) {
        ::close(::openat(at, "bottom.txt", O_WRONLY | O_CREAT, 0644));
        ::close(at);
    }
}

// rm walks a deep tree without whole paths; QDir's removal would give up and leave it behind.
void removeChain(const QByteArray& top)
{
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QFile::decodeName(top)});
}

QJsonObject jsonOf(const CommandRun& run)
{
    return QJsonDocument::fromJson(run.out).object();
}

} // namespace

class HostileTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void leadingByteOrderMarkIsKept_data();
    void leadingByteOrderMarkIsKept();
    void unsearchableFolderInventsNothing();
    void deepTreeCompletesInBoundedMemory();
    void lowDescriptorLimitChangesNothing_data();
    void lowDescriptorLimitChangesNothing();
    void writeFailureNamesFileAndCause();
    void loopIsShownAndIsNoFailure();
};

void HostileTreeTest::leadingByteOrderMarkIsKept_data()
{
    QTest::addColumn<QString>("format");
    for (const char* format : {"plain", "tree", "csv", "html", "json"})
        QTest::newRow(format) << QString::fromLatin1(format);
}

void HostileTreeTest::leadingByteOrderMarkIsKept()
{
    QFETCH(QString, format);
    TempFolder folder;
    folder.makeFile("\xEF\xBB\xBF"
                    "bom.txt");
    folder.makeFile("bom.txt");
    const CommandRun run =
        CommandRun::of({"--format", format, "--encoding", "utf-8", "--details", folder.path()});
    QCOMPARE(run.status, 0);
    // Both names, each as it is on disk: none dropped, none merged into the other.
    const QByteArray out = run.out.mid(run.out.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    QCOMPARE(out.count("\xEF\xBB\xBF"
                       "bom.txt"),
             format == "plain" || format == "tree" ? 1 : 2); // CSV and JSON: its name and
                                                             // its path; HTML: its row and
                                                             // its data
    QVERIFY(out.count("bom.txt") == 2 * out.count("\xEF\xBB\xBF"
                                                  "bom.txt"));
}

// A folder that can be read but not searched: its entries' types come from the reading, and no
// size or date is made up for what could not be examined.
void HostileTreeTest::unsearchableFolderInventsNothing()
{
    TempFolder folder;
    ::chmod(folder.nativePath().constData(), 0755);
    folder.makeDir("locked");
    folder.makeDir("locked/sub");
    folder.makeFile("locked/f.txt", "12345");
    ::chmod(folder.pathOf("locked").constData(), 0744);

    CommandRun::Setup setup;
    setup.withoutRoot = true;
    const CommandRun run =
        CommandRun::of({"-r", "--details", "--format", "json", folder.path()}, setup);
    QCOMPARE(run.status, 1);
    const QJsonArray folders = jsonOf(run)["folders"].toArray();
    QCOMPARE(folders.size(), 3);
    const QJsonObject locked = folders[1].toObject();
    QCOMPARE(locked["path"].toString(), QStringLiteral("locked"));
    QVERIFY2(locked["problem"].toString().contains("could not be examined: Permission denied"),
             run.out.constData());
    const QJsonArray files = locked["files"].toArray();
    QCOMPARE(files.size(), 1); // the subfolder is no file
    QCOMPARE(files[0]["name"].toString(), QStringLiteral("f.txt"));
    QVERIFY(files[0]["size"].isNull());
    QVERIFY(files[0]["modified"].isNull());
    QCOMPARE(locked["bytes"].toInteger(), 0);
    const QJsonObject sub = folders[2].toObject();
    QCOMPARE(sub["path"].toString(), QStringLiteral("locked/sub"));
    QCOMPARE(sub["problem"].toString(), QStringLiteral("Permission denied"));
    QVERIFY2(run.err.contains("cannot read " + folder.pathOf("locked") + ": 2 entries could not"),
             run.err.constData());
    QVERIFY2(run.err.contains("cannot read " + folder.pathOf("locked/sub") + ": Permission"),
             run.err.constData());
    QVERIFY(!run.out.contains("1969") && !run.out.contains("1970") &&
            !run.out.contains("\"size\": -1"));
}

// 30,000 levels once took memory by the path of every open level: gigabytes.
void HostileTreeTest::deepTreeCompletesInBoundedMemory()
{
    TempFolder folder;
#ifdef __SANITIZE_THREAD__
    // Instrumented, 30,000 levels take minutes; 2,000 still reach past the depth read ahead.
    constexpr int Depth = 2000;
#else
    constexpr int Depth = 30000;
#endif
    makeChain(folder.nativePath(), Depth);
    // The peak as the system counts it; a limit on address space would stop a sanitizer build.
    QProcess process;
    process.start(QStringLiteral("/usr/bin/time"),
                  {"-f", "peak %M", qEnvironmentVariable("LUMBRA_LIST"), "-r", folder.path()});
    const bool finished = process.waitForFinished(120000);
    removeChain(folder.nativePath() + "/d");
    QVERIFY(finished);
    QCOMPARE(process.exitCode(), 0);
    const QByteArray err = process.readAllStandardError().trimmed();
    QVERIFY2(err.startsWith("peak "), err.constData());
    const qint64 peakKiB = err.mid(5).toLongLong();
    QVERIFY2(peakKiB > 0, err.constData());
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A sanitizer's shadow memory and quarantine are not the program's own.
    QVERIFY2(peakKiB < 256 * 1024, err.constData());
#endif
    QByteArray expected;
    for (int i = 0; i < Depth; ++i)
        expected += "d/";
    QCOMPARE(process.readAllStandardOutput(), expected + "bottom.txt\r\n");
}

void HostileTreeTest::lowDescriptorLimitChangesNothing_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("64") << 64;
    QTest::newRow("16") << 16;
}

void HostileTreeTest::lowDescriptorLimitChangesNothing()
{
    QFETCH(int, limit);
    TempFolder folder;
    makeChain(folder.nativePath(), 300);
    folder.makeDir("side");
    folder.makeFile("side/s.txt");
    const QStringList arguments{"-r", "--details", "--format", "csv", folder.path()};
    const CommandRun unlimited = CommandRun::of(arguments);
    CommandRun::Setup setup;
    setup.inChild = [limit] {
        const rlimit descriptors{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_NOFILE, &descriptors);
    };
    const CommandRun limited = CommandRun::of(arguments, setup);
    removeChain(folder.nativePath() + "/d");
    QCOMPARE(limited.err, QByteArray());
    QCOMPARE(limited.status, 0);
    QCOMPARE(unlimited.status, 0);
    QVERIFY(limited.out.contains("bottom.txt"));
    QCOMPARE(limited.out, unlimited.out);
}

void HostileTreeTest::writeFailureNamesFileAndCause()
{
    TempFolder folder;
    for (int i = 0; i < 2000; ++i)
        folder.makeFile("a fairly long file name to fill the file " + QByteArray::number(i));
    folder.makeFile("list.txt", "old\r\n");
    const QString target = folder.path() + "/list.txt";
    CommandRun::Setup setup;
    setup.inChild = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &size);
    };
    const CommandRun run = CommandRun::of({"-o", target, folder.path()}, setup);
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err),
             "lumbra-list: Cannot create file \"" + target + "\". File too large\n");
    QCOMPARE(contentOf(target), QByteArray("old\r\n"));
}

// A link back to a folder being walked is where the tree ends, not an unreadable folder.
void HostileTreeTest::loopIsShownAndIsNoFailure()
{
    TempFolder folder;
    folder.makeDir("a");
    folder.makeFile("a/f.txt");
    folder.makeSymlink("a/up", "..");
    const CommandRun json =
        CommandRun::of({"-r", "--follow-links", "--format", "json", folder.path()});
    QCOMPARE(json.err, QByteArray());
    QCOMPARE(json.status, 0);
    const QJsonArray folders = jsonOf(json)["folders"].toArray();
    QCOMPARE(folders.size(), 3);
    QCOMPARE(folders[2]["path"].toString(), QStringLiteral("a/up"));
    QVERIFY(folders[2]["loop"].toBool());
    QVERIFY(jsonOf(json)["problems"].toArray().isEmpty());
    const CommandRun tree = CommandRun::of(
        {"-r", "--follow-links", "--format", "tree", "--encoding", "utf-8", folder.path()});
    QCOMPARE(tree.status, 0);
    QVERIFY2(tree.out.contains("up [File system loop detected]"), tree.out.constData());
}

QTEST_GUILESS_MAIN(HostileTreeTest)
#include "hostile_tree_test.moc"
