/*
 * Runs lumbra-list as a child process over small trees and checks its exit status, both output
 * streams and the files it leaves. A _data slot fills a table; its partner runs once per row,
 * fetches the columns by name and builds its own folder, so no row sees another's files. Rows that
 * need the fixture's path write "@", since the path is known only once the folder exists. Most
 * cases go through CommandRun; the progress and closed pipe cases start their processes
 * themselves, from the LUMBRA_LIST environment variable, because they need a terminal on standard
 * error or a shell pipeline.
 */
#include "command_run.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives a marker rather than an empty array, so a comparison can tell
// it from a file that was emptied.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden entries count too: a temporary file left behind under a name with a leading dot must not
// go unnoticed.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// "@" in an argument stands for the fixture folder.
QStringList placed(QStringList arguments, const QString& folder)
{
    // Works on the by-value copy, so the caller's list keeps its "@". The sign is replaced
    // wherever it stands: "@/out/list.txt" becomes the fixture's path followed by "/out/list.txt".
    for (QString& argument : arguments)
        argument.replace(QLatin1Char('@'), folder);
    return arguments;
}

// a.txt, README, .profile, sub/b.txt, sub/deeper/c.txt, .cache/d.txt
void makeSmallTree(TempFolder& folder)
{
    // Each entry separates one option from another: README has no dot, so "*.*" misses it;
    // .profile and .cache are hidden; c.txt lies two levels down, so a depth of 1 stops short of
    // it. A change here alters the expected lines of listsWhatIsAsked and formatsAndEncodings.
    folder.makeFile("a.txt", "a");
    folder.makeFile("README");
    folder.makeFile(".profile");
    folder.makeDir("sub");
    folder.makeFile("sub/b.txt");
    folder.makeDir("sub/deeper");
    folder.makeFile("sub/deeper/c.txt");
    folder.makeDir(".cache");
    folder.makeFile(".cache/d.txt");
}

// A tree whose plain listing is megabytes long: more than a pipe and the writer's buffer hold.
void makeLongListing(TempFolder& folder)
{
    const QByteArray padding(120, 'n');
    // 25 folders of 1,000 files, each line about 133 characters long, come to some 3.3 million
    // characters. progressLineOnlyOnTerminal also counts on the product, 25,000 lines.
    for (int f = 0; f < 25; ++f) {
        const QByteArray sub = "folder" + QByteArray::number(f);
        folder.makeDir(sub);
        for (int i = 0; i < 1000; ++i)
            folder.makeFile(sub + '/' + padding + QByteArray::number(i));
    }
}

// QT_QPA_PLATFORM goes as well: a test run may set it to a platform that needs no display, which
// would hide an attempt to reach one.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

// Qt Test runs the private slots as tests and calls the slot with the same name plus "_data"
// first. A renamed test must take its _data slot along, or its QFETCH finds no table.
class ListCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void statusAndMessage_data();
    void statusAndMessage();
    void listsWhatIsAsked_data();
    void listsWhatIsAsked();
    void formatsAndEncodings_data();
    void formatsAndEncodings();
    void failedRunKeepsOldFile_data();
    void failedRunKeepsOldFile();
    void unreadableSubfolderIsNamed_data();
    void unreadableSubfolderIsNamed();
    void needsNoDisplay_data();
    void needsNoDisplay();
    void helpAndVersion_data();
    void helpAndVersion();
    void progressLineOnlyOnTerminal_data();
    void progressLineOnlyOnTerminal();
    void closedPipeEndsQuietly();
};

void ListCommandTest::statusAndMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // 0 stands for a complete listing, 2 for a run that lists nothing. Status 1, a listing with
    // unreadable parts, is covered by unreadableSubfolderIsNamed.
    QTest::addColumn<int>("status");
    // A part of the expected message; an empty one demands that standard error stay silent.
    QTest::addColumn<QString>("message");

    QTest::newRow("listed") << QStringList{"@"} << 0 << QString();
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "@"} << 2 << "lumbra-list: Unknown option 'bogus'.";
    QTest::newRow("unknown format")
        << QStringList{"--format", "xml", "@"} << 2 << "lumbra-list: invalid --format 'xml'";
    QTest::newRow("unknown encoding") << QStringList{"--encoding", "latin9", "@"} << 2
                                      << "lumbra-list: invalid --encoding 'latin9'";
    QTest::newRow("depth not a number")
        << QStringList{"--max-depth", "two", "@"} << 2 << "lumbra-list: invalid --max-depth 'two'";
    QTest::newRow("negative depth")
        << QStringList{"--max-depth", "-1", "@"} << 2 << "lumbra-list: invalid --max-depth '-1'";
    QTest::newRow("unknown sort key")
        << QStringList{"--sort", "weight", "@"} << 2 << "lumbra-list: invalid --sort 'weight'";
    // A blank element after the last semicolon is let through, while the next row shows that a
    // blank one in front is refused before any listing.
    QTest::newRow("blank exclude element")
        << QStringList{"--exclude", "*.o;", "@"} << 0 << QString();
    QTest::newRow("blank exclude")
        << QStringList{"--exclude", " ;*.o", "@"} << 2
        << "lumbra-list: --exclude ' ;*.o': Search string cannot be blank";
    // Both folders exist, so it is their number that is refused and not a missing path.
    QTest::newRow("two folders") << QStringList{"@", "@/sub"} << 2
                                 << "lumbra-list: one FOLDER only";
    QTest::newRow("printer without print")
        << QStringList{"--printer", "p", "@"} << 2 << "lumbra-list: --printer goes with --print";
    QTest::newRow("print to a file") << QStringList{"--print", "-o", "@/x", "@"} << 2
                                     << "lumbra-list: --print prints the plain listing";
    QTest::newRow("missing folder") << QStringList{"@/missing"} << 2 << "No such file or directory";
    QTest::newRow("folder is a file") << QStringList{"@/a.txt"} << 2 << "Not a directory";
    // Neither a.txt nor README is named x, so the first element settles no name and the blank
    // second one comes into play.
    QTest::newRow("blank mask element reached")
        << QStringList{"--mask", "x;;y", "@"} << 2 << "lumbra-list: Search string cannot be blank";
}

void ListCommandTest::statusAndMessage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    TempFolder folder;
    makeSmallTree(folder);

    const CommandRun run = CommandRun::of(placed(arguments, folder.path()));
    QCOMPARE(run.status, status);
    if (message.isEmpty()) {
        QCOMPARE(run.err, QByteArray());
    } else {
        // The rows hold only the telling part of a message, so the program's prefix and the
        // closing newline are checked apart from it.
        QVERIFY2(run.err.startsWith("lumbra-list: "), run.err.constData());
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        QVERIFY(run.err.endsWith('\n'));
    }
    // A refused run must not leave half a listing on standard output, where the next program in a
    // pipe would take it for a whole one.
    if (status == 2)
        QCOMPARE(run.out, QByteArray());
}

void ListCommandTest::listsWhatIsAsked_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Compared as a list, so order counts as well as content. a.txt stands before README although
    // "R" has the lower byte value: names sort without regard to case, and a folder's files come
    // before those of its subfolders.
    QTest::addColumn<QStringList>("lines");

    const QStringList depthOne{"a.txt", "README", "sub/b.txt"};
    QTest::newRow("every file by default") << QStringList() << QStringList{"a.txt", "README"};
    QTest::newRow("the window's mask") << QStringList{"--mask", "*.*"} << QStringList{"a.txt"};
    // "readme" finds README, so masks ignore case; "c.*" takes c.txt two levels down and leaves
    // a.txt and b.txt out.
    QTest::newRow("several masks")
        << QStringList{"-r", "--mask", "readme;c.*"} << QStringList{"README", "sub/deeper/c.txt"};
    // Without -r the hidden folder .cache is not entered, and being a folder it gives no line of
    // its own although its name fits the mask.
    QTest::newRow("hidden files") << QStringList{"--hidden", "--mask", ".*"}
                                  << QStringList{".profile"};
    // Finding nothing is no failure: the run still has to end with status 0 and a silent standard
    // error.
    QTest::newRow("hidden folder left out")
        << QStringList{"-r", "--mask", "d.txt"} << QStringList();
    QTest::newRow("hidden folder entered")
        << QStringList{"-r", "--hidden", "--mask", "d.txt"} << QStringList{".cache/d.txt"};
    QTest::newRow("depth 0") << QStringList{"--max-depth", "0"} << QStringList{"a.txt", "README"};
    // A depth above 0 enters subfolders even without -r; the row after it shows that adding -r
    // does not lift the limit.
    QTest::newRow("depth 1") << QStringList{"--max-depth", "1"} << depthOne;
    QTest::newRow("depth limit with -r") << QStringList{"-r", "--max-depth", "1"} << depthOne;
    QTest::newRow("recursive") << QStringList{"--recursive"}
                               << QStringList{"a.txt", "README", "sub/b.txt", "sub/deeper/c.txt"};
    QTest::newRow("names stripped, folders not")
        << QStringList{"-r", "--strip-ext"} << QStringList{"a", "README", "sub/b", "sub/deeper/c"};
    // The path is taken from the working directory, but the lines are relative to the folder
    // listed: b.txt, not sub/b.txt.
    QTest::newRow("folder given relative") << QStringList{"sub"} << QStringList{"b.txt"};
    // DEEPER matches the folder sub/deeper in spite of its case, and c.txt disappears with it; a.*
    // removes a.txt.
    QTest::newRow("excluded by name, folders too")
        << QStringList{"-r", "--exclude", "DEEPER;a.*"} << QStringList{"README", "sub/b.txt"};
    // Only README and a.txt change places. Files still come before subfolders, and the lower
    // folders have a single file each, so nothing there can swap.
    QTest::newRow("reversed") << QStringList{"-r", "--reverse"}
                              << QStringList{"README", "a.txt", "sub/b.txt", "sub/deeper/c.txt"};
}

void ListCommandTest::listsWhatIsAsked()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    TempFolder folder;
    makeSmallTree(folder);

    CommandRun::Setup setup;
    setup.workingDirectory = folder.path(); // no FOLDER: the current directory
    const CommandRun run = CommandRun::of(arguments, setup);
    // Standard error is compared first, so that a failed run reports its own message rather than
    // just a wrong status.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(PlainLines(run.out), lines);
}

void ListCommandTest::formatsAndEncodings_data()
{
    QTest::addColumn<QStringList>("arguments");
    // "start" must open the output, byte order mark included; "holds" may stand anywhere in it.
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("holds");

    // The literal is split because "a" is a hexadecimal digit: written in one piece, the last
    // escape would swallow it.
    QTest::newRow("utf-8") << QStringList{"--encoding", "utf-8"}
                           << QByteArray("\xEF\xBB\xBF"
                                         "a.txt\r\n")
                           << QByteArray();
    // The length of 6 is given because the text has zero bytes: without it QByteArray would stop
    // at the first one. The six are the two-byte mark, then "a" and "." in two bytes each, low
    // byte first. The next row has the high byte first.
    QTest::newRow("unicode") << QStringList{"--encoding", "unicode"}
                             << QByteArray("\xFF\xFE"
                                           "a\0.\0",
                                           6)
                             << QByteArray();
    QTest::newRow("unicode-be") << QStringList{"--encoding", "unicode-be"}
                                << QByteArray("\xFE\xFF\0a\0.", 6) << QByteArray();
    QTest::newRow("ascii") << QStringList{"--encoding", "ascii"}
                           << QByteArray("a.txt\r\nREADME\r\n") << QByteArray();
    // The expected row stops after the extension, since the modification time that follows the
    // size differs from run to run.
    QTest::newRow("csv") << QStringList{"-r", "--format", "csv"}
                         << QByteArray("path,folder,name,extension,size,modified,offset,"
                                       "attributes\r\n")
                         << QByteArray("sub/deeper/c.txt,sub/deeper,c.txt,txt,");
    QTest::newRow("tree") << QStringList{"-r", "--format", "tree", "--encoding", "utf-8"}
                          << QByteArray("\xEF\xBB\xBF") << QByteArray("\xE2\x94\x94\xE2\x94\x80");
    QTest::newRow("html") << QStringList{"-r", "--format", "html"} << QByteArray("<!DOCTYPE html>")
                          << QByteArray("c.txt");
    QTest::newRow("json") << QStringList{"-r", "--format", "json", "--details"} << QByteArray("{")
                          << QByteArray("\"c.txt\"");
}

void ListCommandTest::formatsAndEncodings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, holds);
    TempFolder folder;
    makeSmallTree(folder);

    const CommandRun run = CommandRun::of(arguments << folder.path());
    QCOMPARE(run.status, 0);
    // Shown in hexadecimal, as a wrong or absent byte order mark could not be seen in the text.
    QVERIFY2(run.out.startsWith(start), run.out.left(200).toHex(' ').constData());
    QVERIFY2(run.out.contains(holds), run.out.left(2000).constData());
    // Finding "c.txt" would not reveal output that is cut short or badly quoted, so the whole text
    // must also parse.
    if (arguments.contains("json")) {
        QJsonParseError error;
        QJsonDocument::fromJson(run.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }
}

void ListCommandTest::failedRunKeepsOldFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The rows wrap their modes in mode_t because Qt Test checks each value against the column's
    // type, and a bare 0444 is an int.
    QTest::addColumn<mode_t>("fileMode");
    QTest::addColumn<mode_t>("folderMode");

    const QString cannotCreate = "lumbra-list: Cannot create file \"@/out/list.txt\".";
    // The folder is writable for all, so the system would allow a new file to be renamed over the
    // old one. The run must fail all the same, out of respect for the file's own mode.
    QTest::newRow("read-only file") << QStringList{"-o", "@/out/list.txt", "@/in"} << cannotCreate
                                    << mode_t(0444) << mode_t(0777);
    // The reverse case: the folder takes no new entry, so no temporary file can be made beside the
    // target.
    QTest::newRow("read-only folder") << QStringList{"-o", "@/out/list.txt", "@/in"} << cannotCreate
                                      << mode_t(0644) << mode_t(0555);
    QTest::newRow("folder of the file missing")
        << QStringList{"-o", "@/none/list.txt", "@/in"}
        << "lumbra-list: Cannot create file \"@/none/list.txt\"." << mode_t(0644) << mode_t(0777);
    // Here the target could be written and the fault lies in the mask, so the old listing must
    // outlast an error unrelated to the file.
    QTest::newRow("blank mask element")
        << QStringList{"--mask", "x;;", "-o", "@/out/list.txt", "@/in"}
        << "lumbra-list: Search string cannot be blank" << mode_t(0644) << mode_t(0777);
    QTest::newRow("unreadable FOLDER") << QStringList{"-o", "@/out/list.txt", "@/missing"}
                                       << "lumbra-list: Cannot read folder @/missing: No such file"
                                       << mode_t(0644) << mode_t(0777);
}

void ListCommandTest::failedRunKeepsOldFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(mode_t, fileMode);
    QFETCH(mode_t, folderMode);
    TempFolder folder;
    ::chmod(folder.nativePath().constData(), 0755); // reachable for "nobody"
    folder.makeDir("in");
    folder.makeFile("in/new.txt");
    folder.makeDir("out");
    // The file is made before its folder gets its final mode: with 0555 in place, a user other
    // than root could not create it.
    folder.makeFile("out/list.txt", "old listing\r\n", fileMode);
    ::chmod(folder.pathOf("out").constData(), folderMode);

    CommandRun::Setup setup;
    // Root is not held back by permission bits, so the read-only rows would succeed and prove
    // nothing.
    setup.withoutRoot = true;
    const CommandRun run = CommandRun::of(placed(arguments, folder.path()), setup);
    QCOMPARE(run.status, 2);
    // Only the beginning is compared; the system's own reason may follow it.
    QVERIFY2(run.err.startsWith(message.replace('@', folder.path()).toUtf8()), run.err.constData());
    QCOMPARE(contentOf(folder.path() + "/out/list.txt"), QByteArray("old listing\r\n"));
    QCOMPARE(entriesOf(folder.path() + "/out"), QStringList{"list.txt"}); // no temporary left
}

void ListCommandTest::unreadableSubfolderIsNamed_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::newRow("standard output") << false;
    QTest::newRow("file") << true;
}

void ListCommandTest::unreadableSubfolderIsNamed()
{
    QFETCH(bool, toFile);
    TempFolder folder;
    ::chmod(folder.nativePath().constData(), 0755);
    folder.makeFile("a.txt");
    folder.makeDir("locked");
    // Made while the folder is still open. The mode 0 set further down would keep a user other
    // than root from adding it.
    folder.makeFile("locked/hidden.txt");
    folder.makeDir("open");
    folder.makeFile("open/b.txt");
    ::chmod(folder.pathOf("locked").constData(), 0);
    // Open to all because the program runs without root and must create its file here.
    folder.makeDir("out", 0777);

    CommandRun::Setup setup;
    setup.withoutRoot = true;
    const QString file = folder.path() + "/out/list.txt";
    QStringList arguments{"-r", folder.path()};
    if (toFile)
        arguments << "-o" << file;
    const CommandRun run = CommandRun::of(arguments, setup);
    // Status 1 and not 2: the rest of the tree was listed. The exact match of the message also
    // means that the folder is named once and nothing else is reported.
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             "lumbra-list: cannot read " + folder.path() + "/locked: Permission denied\n");
    const QByteArray listing = toFile ? contentOf(file) : run.out;
    // Holds for both rows, so the file being written, out/list.txt, must not list itself although
    // it lies inside the tree walked.
    QCOMPARE(PlainLines(listing), (QStringList{"a.txt", "open/b.txt"}));
}

void ListCommandTest::needsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("listing") << QStringList{"-r", "@"} << 0 << QByteArray("b.txt\r\nsub/c.txt\r\n")
                             << QByteArray();
    // No print system to ask: the window's message, not a failure to reach a display.
    QTest::newRow("printing") << QStringList{"--print", "--printer", "nowhere", "@"} << 2
                              << QByteArray()
                              << QByteArray("lumbra-list: Printer selected is not valid\n");
}

void ListCommandTest::needsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    TempFolder folder;
    folder.makeFile("b.txt");
    folder.makeDir("sub");
    folder.makeFile("sub/c.txt");

    CommandRun::Setup setup;
    setup.environment = withoutDisplay();
    // Points at a socket that does not exist, so the outcome does not depend on printers set up on
    // the machine.
    setup.environment.insert("CUPS_SERVER", folder.path() + "/no-print-system.sock");
    const CommandRun run = CommandRun::of(placed(arguments, folder.path()), setup);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, out);
}

void ListCommandTest::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("holds");

    QTest::newRow("help") << "--help"
                          << QStringList{"lumbra-list [options] [FOLDER]",
                                         "--mask <MASK>",
                                         "--max-depth <N>",
                                         "--one-file-system",
                                         "--printer",
                                         "--sort <KEY>",
                                         "--reverse",
                                         "--exclude <MASK>"};
    // The expected version comes from the environment, so a new release needs no change here.
    QTest::newRow("version") << "--version"
                             << QStringList{"lumbra-list " +
                                            qEnvironmentVariable("LUMBRA_VERSION")};
}

void ListCommandTest::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QStringList, holds);
    // No FOLDER is given: either option has to answer by itself with status 0.
    const CommandRun run = CommandRun::of({option});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    for (const QString& text : holds)
        QVERIFY2(run.out.contains(text.toUtf8()), qPrintable(text));
}

void ListCommandTest::progressLineOnlyOnTerminal_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::newRow("standard error a terminal") << true;
    QTest::newRow("standard error a pipe") << false;
}

// The listing stalls on a full pipe that the test reads only after two seconds, so the walk
// lasts long enough for the line; standard error is a terminal or a pipe.
void ListCommandTest::progressLineOnlyOnTerminal()
{
    QFETCH(bool, terminal);
    TempFolder folder;
    makeLongListing(folder);
    int master = -1;
    int slave = -1;
    // A root without /dev/pts mounted (a bare chroot) has no pseudo-terminals to give.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        QSKIP("no pseudo-terminal can be opened here");
    ::fcntl(master, F_SETFL, O_NONBLOCK);

    QProcess process;
    process.setProgram(qEnvironmentVariable("LUMBRA_LIST"));
    process.setArguments({"-r", folder.path()});
    // Runs in the child after QProcess has connected its pipes and before the program starts, so
    // the terminal takes the place of the standard error pipe.
    if (terminal)
        process.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    process.start();
    QVERIFY(process.waitForStarted());
    // While the test sleeps, nobody empties the pipe and the program blocks in mid-listing.
    // waitForFinished then reads the output and lets it go on; without that reading it would never
    // end.
    QThread::sleep(2);
    QVERIFY(process.waitForFinished(60000));
    ::close(slave);
    QByteArray shown;
    char buffer[4096];
    // The master does not block, so the loop ends as soon as nothing is left, also in the pipe
    // row, where nothing was ever written to the terminal.
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, n);
    ::close(master);

    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(PlainLines(process.readAllStandardOutput()).size(), 25000);
    const QByteArray err = process.readAllStandardError();
    if (terminal) {
        QVERIFY2(shown.contains(" entries  folder"), shown.constData());
        // The last bytes go back to the start of the line and erase it, so that no remnant of the
        // progress line stays in front of the shell's prompt.
        QVERIFY2(shown.endsWith("\r\033[K"), shown.right(40).toHex(' ').constData()); // cleared
    } else {
        QCOMPARE(err, QByteArray());
        QCOMPARE(shown, QByteArray());
    }
}

void ListCommandTest::closedPipeEndsQuietly()
{
    TempFolder folder;
    makeLongListing(folder);
    QProcess shell;
    // bash is needed for PIPESTATUS, as the plain status of a pipeline is that of head. Program
    // and folder are passed as $0 and $1, so their paths need no quoting inside the script. head
    // leaves after 10 bytes, and the long listing makes sure that the program still has something
    // to write by then.
    shell.start("bash", {"-c", "\"$0\" -r \"$1\" | head -c 10 >/dev/null; echo ${PIPESTATUS[0]}",
                         qEnvironmentVariable("LUMBRA_LIST"), folder.path()});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    QCOMPARE(shell.readAllStandardOutput(), QByteArray("141\n")); // 128 + SIGPIPE
}

QTEST_GUILESS_MAIN(ListCommandTest)
#include "list_command_test.moc"
