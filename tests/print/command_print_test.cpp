/*
 * Runs the command that LUMBRA_LIST names as a child process and checks both sides of the result:
 * exit status and standard error on one hand, job count, page log and PDF text on the other. The
 * queues q (the default) and r are made once, before the test functions, and jobs pile up in them,
 * so a test compares a job count taken before its run with one taken after it and does not expect
 * a fixed number. The expected texts are written with "@" where the test's folder, known only at
 * run time, belongs.
 */
#include "pdf_text.h"
#include "private_cups.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    // Stays -1 when the command did not start, crashed or ran out of time, so such a run matches
    // neither 0 nor the 2 of a reported failure.
    int status = -1;
    QByteArray err;
};

// lumbra-list as the build made it; it prints through the window's program beside it.
Run runCommand(const QStringList& arguments,
               const QString& program = qEnvironmentVariable("LUMBRA_LIST"))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Hides the display and platform choice of the test session, so that the command has to print
    // without either.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // The printing program is a GUI application: it warns on standard error without one.
    QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished() is false both for a program that never started and after 120 seconds; a
    // crash shows only in exitStatus(). All three end as a Run with status -1 and empty text.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardError()};
}

// Joins the lines of all pages in page order; where one page ends and the next begins is lost.
QStringList printedLines(const QString& pdf)
{
    QStringList lines;
    for (const PdfPage& page : ReadPdfText(pdf))
        for (const PdfLine& line : page.lines)
            lines << line.text;
    return lines;
}

} // namespace

/// `lumbra-list --print` prints through the print system as the window's Print button does,
/// though the command links no print support of its own.
class CommandPrintTest : public QObject
{
    Q_OBJECT

public:
    explicit CommandPrintTest(PrivateCups& cups) : m_cups(cups) {}

private slots:
    void initTestCase();
    void printsThePlainListing_data();
    void printsThePlainListing();
    void failurePrintsNothing_data();
    void failurePrintsNothing();
    void withoutTheWindowsProgram();

private:
    PrivateCups& m_cups;
};

void CommandPrintTest::initTestCase()
{
    // An empty variable would give runCommand() an empty program name; failing here names the
    // cause and keeps the test functions from running.
    QVERIFY2(!qEnvironmentVariableIsEmpty("LUMBRA_LIST"), "LUMBRA_LIST names the command");
    const QString problem = m_cups.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    m_cups.addQueue(QStringLiteral("q"));
    m_cups.addQueue(QStringLiteral("r"));
    m_cups.setDefault(QStringLiteral("q"));
}

void CommandPrintTest::printsThePlainListing_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the default printer") << QStringList{} << "q" << QStringList{"b.txt"};
    // Names r while q is the default, so a command that ignored --printer would fail. With -r the
    // file below comes out by its path from the folder, "sub/c.txt".
    QTest::newRow("a named printer, subfolders")
        << QStringList{"--printer", "r", "-r"} << "r" << QStringList{"b.txt", "sub/c.txt"};
}

void CommandPrintTest::printsThePlainListing()
{
    QFETCH(QStringList, options);
    QFETCH(QString, queue);
    QFETCH(QStringList, expected);
    TempFolder folder;
    folder.makeFile("b.txt");
    folder.makeDir("sub");
    folder.makeFile("sub/c.txt");

    // Counted on the expected queue alone: a job sent to the other one leaves this number as it
    // was.
    const int jobsBefore = m_cups.jobCount(queue);
    const Run run = runCommand(QStringList{"--print"} + options + QStringList{folder.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QVERIFY(m_cups.waitUntilIdle());
    QCOMPARE(m_cups.jobCount(queue), jobsBefore + 1);
    // The fields are queue, id, name and copies. Exactly one job was added and has finished, so
    // the last entry is this run's.
    const QStringList job = m_cups.pageLog().value(m_cups.pageLog().size() - 1).split(u'|');
    QCOMPARE(job.value(0), queue);
    QCOMPARE(job.value(2), QString()); // no job name, as from the window
    QCOMPARE(printedLines(m_cups.outputOf(queue)), expected);
}

void CommandPrintTest::failurePrintsNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("err");

    // The printing program holds the printer first; then the walk fails, mid-way for it.
    QTest::newRow("folder missing")
        << QStringList{"--print", "@/missing"}
        << QByteArray("lumbra-list: Cannot read folder @/missing: No such file");
    QTest::newRow("no such printer") << QStringList{"--print", "--printer", "nowhere", "@"}
                                     << QByteArray("lumbra-list: Printer selected is not valid\n");
}

void CommandPrintTest::failurePrintsNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, err);
    TempFolder folder;
    folder.makeFile("b.txt");
    // Both the arguments and the expected text get the real path: "@/missing" becomes the folder's
    // path followed by "/missing". Elements without "@" stay as they are.
    arguments.replaceInStrings(QStringLiteral("@"), folder.path());
    err.replace('@', folder.path().toUtf8());

    const int jobsBefore = m_cups.jobCount();
    const Run run = runCommand(arguments);
    // Only the beginning is compared, so the wording after it, such as the rest of the system's
    // error text, may vary.
    QVERIFY2(run.err.startsWith(err), run.err.constData());
    QCOMPARE(run.status, 2);
    QVERIFY(m_cups.waitUntilIdle());
    QCOMPARE(m_cups.jobCount(), jobsBefore);
}

// A command installed without the window's program says what is missing and prints nothing.
void CommandPrintTest::withoutTheWindowsProgram()
{
    TempFolder folder;
    folder.makeFile("b.txt");
    folder.makeDir("alone");
    // The copy sits in a folder of its own with no lumbra beside it, and the message expected
    // below names exactly that place.
    const QString alone = folder.path() + QStringLiteral("/alone/lumbra-list");
    QVERIFY(QFile::copy(qEnvironmentVariable("LUMBRA_LIST"), alone));
    QVERIFY(QFile::setPermissions(alone, QFile::ReadOwner | QFile::ExeOwner));

    const int jobsBefore = m_cups.jobCount();
    const Run run = runCommand({"--print", folder.path()}, alone);
    const QByteArray expected =
        "lumbra-list: cannot start " + folder.path().toUtf8() + "/alone/lumbra to print: ";
    QVERIFY2(run.err.startsWith(expected), run.err.constData());
    QCOMPARE(run.status, 2);
    QCOMPARE(m_cups.jobCount(), jobsBefore);
}

int main(int argc, char** argv)
{
    // Before anything asks the print system a question.
    PrivateCups cups;
    QCoreApplication app(argc, argv);
    // Declared last and so destroyed first: the test holds a reference to cups, which has to
    // outlive it.
    CommandPrintTest test(cups);
    return QTest::qExec(&test, argc, argv);
}

#include "command_print_test.moc"
