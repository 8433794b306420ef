// The listed directory goes bad between two refreshes: the list empties quietly and counts 0.
#include "support/temp_folder.h"
#include "support/without_root.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Fault
{
    Deleted,
    ReplacedByFile,
    ReplacedByLinkToFile,
    NoAccess,   // neither read nor search: cannot be entered
    SearchOnly, // can be entered, not read
};

// What a refresh after the fault must leave; 0 when all holds, else the first broken rule.
enum Outcome
{
    Holds = 0,
    NotEmpty = 2,
    NoChangeEvent = 3,
    BoxShown = 4,
    WrongCount = 5,
    CannotDropRoot = 6,
};

const char* describe(int outcome)
{
    switch (outcome) {
    case NotEmpty:
        return "the listing is not empty";
    case NoChangeEvent:
        return "OnChange was not raised exactly once";
    case BoxShown:
        return "an error box was shown";
    case WrongCount:
        return "the count label does not read 0 Items";
    case CannotDropRoot:
        return "could not drop root's rights";
    default:
        return "the check died";
    }
}

// A window started in folder/listed with two files listed.
struct Started
{
    Started()
    {
        ::chmod(folder.nativePath().constData(), 0755); // others may look in, as in a home
        folder.makeDir("listed");
        folder.makeFile("listed/a.txt");
        folder.makeFile("listed/b.txt");
        QVERIFY(::chdir(folder.pathOf("listed").constData()) == 0);
        ErrorBox::setTestHook([this](const QString&, const QString& text) { boxes << text; });
        window = std::make_unique<MainWindow>();
    }
    ~Started() { ErrorBox::setTestHook({}); }

    FileListView* list() const { return window->findChild<FileListView*>("FLBox"); }
    QString count() const { return window->findChild<QLabel*>("LblCount")->text(); }

    void apply(Fault fault)
    {
        const QByteArray listed = folder.pathOf("listed");
        if (fault == Fault::NoAccess || fault == Fault::SearchOnly) {
            QVERIFY(::chmod(listed.constData(), fault == Fault::NoAccess ? 0 : 0311) == 0);
            return;
        }
        for (const char* name : {"listed/a.txt", "listed/b.txt"})
            QVERIFY(::unlink(folder.pathOf(name).constData()) == 0);
        QVERIFY(::rmdir(listed.constData()) == 0);
        if (fault == Fault::ReplacedByFile) {
            folder.makeFile("listed", "not a folder");
        } else if (fault == Fault::ReplacedByLinkToFile) {
            folder.makeFile("target", "not a folder");
            folder.makeSymlink("listed", "target");
        }
    }

    // Refreshes through the "File Ext" box, as a user would, and checks what is left.
    int refreshAndCheck()
    {
        QSignalSpy changes(list(), &FileListView::changed);
        window->findChild<QCheckBox*>("cbExt")->click();
        if (list()->items().count() != 0)
            return NotEmpty;
        if (changes.count() != 1)
            return NoChangeEvent;
        if (!boxes.isEmpty())
            return BoxShown;
        if (count() != QStringLiteral("0 Items"))
            return WrongCount;
        return Holds;
    }

    TempFolder folder;
    QStringList boxes;
    std::unique_ptr<MainWindow> window;
};

// Runs the check in a child process that has given up root's rights; its exit code is the
// outcome.
int checkWithoutRoot(Started& started)
{
    return RunWithoutRoot([&] { return started.refreshAndCheck(); }, CannotDropRoot);
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class DirectoryFaultTest : public QObject
{
    Q_OBJECT

private slots:
    void listsEmptyWithoutMessage_data();
    void listsEmptyWithoutMessage();
    void recoversWhenTheDirectoryComesBack();
};

void DirectoryFaultTest::listsEmptyWithoutMessage_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("deleted") << Fault::Deleted;
    QTest::newRow("replaced by a file") << Fault::ReplacedByFile;
    QTest::newRow("replaced by a link to a file") << Fault::ReplacedByLinkToFile;
    QTest::newRow("no access") << Fault::NoAccess;
    QTest::newRow("search only, not readable") << Fault::SearchOnly;
}

void DirectoryFaultTest::listsEmptyWithoutMessage()
{
    QFETCH(Fault, fault);
    Started started;
    QCOMPARE(started.list()->items().texts(), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(started.count(), QStringLiteral("2 Items"));

    started.apply(fault);
    const bool denial = fault == Fault::NoAccess || fault == Fault::SearchOnly;
    const int outcome = denial ? checkWithoutRoot(started) : started.refreshAndCheck();
    QVERIFY2(outcome == Holds, describe(outcome));
}

void DirectoryFaultTest::recoversWhenTheDirectoryComesBack()
{
    Started started;
    started.apply(Fault::Deleted);
    QCOMPARE(started.refreshAndCheck(), int(Holds));

    started.folder.makeDir("listed");
    started.folder.makeFile("listed/c.txt");
    started.window->findChild<QCheckBox*>("cbExt")->click(); // unchecked again: full names
    QCOMPARE(started.list()->items().texts(), QStringList{"c.txt"});
    QCOMPARE(started.count(), QStringLiteral("1 Items"));
    QVERIFY(started.boxes.isEmpty());
}

QTEST_MAIN(DirectoryFaultTest)
#include "directory_fault_test.moc"
