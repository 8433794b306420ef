/*
 * Drives a directory tree view over real folders with clicks, keys and direct calls, and checks
 * its rows, its selection and the moves it hands on. The usual order matters: Example makes the
 * folders and sets the process's current directory, a tree built after that starts there,
 * FollowTree ties a file list to it, and refreshCount is read before the action so that the
 * difference counts the hand-overs. The current directory is shared by the whole process, so
 * cleanup returns it to / after each test. The drawing tests read pixels grabbed from the
 * viewport.
 */
#include "desktop/icon_theme.h"
#include "desktop/small_icon_list.h"
#include "model_watch.h"
#include "platform/file_system.h"
#include "support/follow_tree.h"
#include "support/temp_folder.h"
#include "ui/directory_tree_view.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/icon_row_delegate.h"
#include "ui/main_window.h"
#include "ui/standard_icons.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Takes away the right to pass permission checks (root's CAP_DAC_*) from this thread and gives
// it back afterwards, so a mode-0000 folder really denies entry even to root.
class NoPermissionOverride
{
public:
    NoPermissionOverride()
    {
        // Pid 0 in the header means the calling thread. If the sets cannot be read, m_ok stays
        // false and nothing is changed, then or in the destructor.
        m_ok = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_ok)
            return;
        // Only the effective set is reduced; the permitted set is passed back unchanged, which is
        // what lets the destructor raise the same rights again.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Both capabilities have numbers below 32, so their bits are in the first of the two
        // 32-bit halves: 1 and 2 give the mask 0b110.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~NoPermissionOverride()
    {
        // m_ok is true only if the reduction itself succeeded, so a failed constructor leaves
        // nothing to restore.
        if (m_ok)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would restore the saved rights at its own end, while the first object is still meant
    // to hold them back.
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};

// The example folder: <root>/a/b with Zeta, alpha and Beta, plus what must not be listed.
struct Example
{
    Example()
    {
        // Parents come before their children, so each folder can be made inside one that exists.
        for (const char* name : {"a", "a/b", "a/b/Zeta", "a/b/alpha", "a/b/Beta", "a/b/.dot",
                                 "a/b/secret", "a/b/Beta/inner", "a/c"})
            folder.makeDir(name);
        // The .hidden file names "secret", and the expected listings leave that folder out
        // although its own name has no leading dot.
        folder.makeFile("a/b/.hidden", "secret\n");
        folder.makeFile("a/b/file.txt");
        folder.makeFifo("a/b/pipe");
        folder.makeSymlink("a/b/dangling", "nowhere");
        // A tree takes its starting directory from the process, so this has to happen before any
        // tree is built.
        FileSystem::SetCurrentDirectory(b());
    }
    QByteArray path(const QByteArray& relative) const { return folder.pathOf(relative); }
    QByteArray b() const { return path("a/b"); }

    TempFolder folder;
};

QList<QByteArray> paths(const DirectoryTreeView& tree)
{
    QList<QByteArray> result;
    for (int i = 0; i < tree.items().count(); ++i)
        result << tree.items().at(i).path;
    return result;
}

// The path entries down to dir: "/", then each ancestor, then dir itself.
QList<QByteArray> pathEntriesOf(const QByteArray& dir)
{
    QList<QByteArray> result{"/"};
    // The search starts at 1 to pass over the leading slash. For "/tmp/x/a" it finds slashes at 4
    // and 6 and adds "/tmp" and "/tmp/x"; the full path follows below.
    for (qsizetype slash = dir.indexOf('/', 1); slash >= 0; slash = dir.indexOf('/', slash + 1))
        result << dir.left(slash);
    // For "/" the loop finds nothing, and without this test the root would be in the list twice.
    if (dir != "/")
        result << dir;
    return result;
}

int rowOf(const DirectoryTreeView& tree, const QByteArray& path)
{
    // Gives -1 for a path that is not listed.
    return int(paths(tree).indexOf(path));
}

QPoint centreOf(const DirectoryTreeView& tree, int row)
{
    // The point is in viewport coordinates, so mouse events must be sent to the viewport or mapped
    // first.
    return tree.visualRect(tree.model()->index(row, 0)).center();
}

void show(QWidget& widget)
{
    widget.resize(500, 420); // wide enough for the temporary folder's name
    widget.show();
    // A failing QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test runs on.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

} // namespace

class DirectoryTreeViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listsPathThenSortedSubfolders();
    void foldersDifferingInCaseAreBothListed();
    void rootAsCurrentDirectory();
    void firstShowRebuildsAndSelectsWithoutOpening();
    void userMovesHandOverOnce_data();
    void userMovesHandOverOnce();
    void openingTheCurrentEntryDoesNothing();
    void downWithoutSubfoldersDoesNothing();
    void typeAheadJoinsKeysWithin500ms();
    void folderThatCannotBeEnteredStays();
    void vanishedFolderStays();
    void handOverFailureReachesTheErrorBox();
    void setDirectory_data();
    void setDirectory();
    void rowsFormAStaircase();
    void selectedRowIsHighlighted();
    void longNamesGetAHorizontalScrollBar();
};

void DirectoryTreeViewTest::initTestCase()
{
    EnsureIconTheme();
    InstallStandardIcons();
}

void DirectoryTreeViewTest::cleanup()
{
    // A hook may refer to a local of the test that has just ended, as the one in
    // handOverFailureReachesTheErrorBox does, so it must not outlive that test.
    ErrorBox::setTestHook({});
    FileSystem::SetCurrentDirectory("/");
}

void DirectoryTreeViewTest::listsPathThenSortedSubfolders()
{
    Example example;
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);

    QList<QByteArray> expected = pathEntriesOf(example.b());
    // The last path entry is the current directory; the rows after it are its subfolders.
    const int current = int(expected.size()) - 1;
    // The order ignores case: sorting by bytes would put Beta and Zeta before alpha. The dot
    // folder, "secret", the file, the pipe and the dangling link must all be missing.
    for (const char* name : {"alpha", "Beta", "Zeta"})
        expected << example.path(QByteArray("a/b/") + name);
    QCOMPARE(paths(tree), expected);
    QCOMPARE(tree.itemIndex(), current);
    QCOMPARE(tree.directory(), example.b());

    SmallIconList& icons = SmallIconList::instance();
    for (int i = 0; i < tree.items().count(); ++i) {
        const DirectoryEntry& entry = tree.items().at(i);
        // Rows down to the current directory have the opened folder icon, and the subfolders after
        // them the other one.
        QCOMPARE(entry.icon, icons.folderIconIndex(i <= current));
        // The root needs its own case, because the part after the last slash of "/" is empty.
        QCOMPARE(entry.text,
                 i == 0 ? QStringLiteral("/")
                        : QString::fromUtf8(entry.path.mid(entry.path.lastIndexOf('/') + 1)));
    }
}

void DirectoryTreeViewTest::foldersDifferingInCaseAreBothListed()
{
    Example example;
    example.folder.makeDir("a/b/beta");
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    const QList<QByteArray> listed = paths(tree);
    const qsizetype upper = listed.indexOf(example.path("a/b/Beta"));
    const qsizetype lower = listed.indexOf(example.path("a/b/beta"));
    // indexOf gives -1 for a missing entry and row 0 is the root, so a listed subfolder must be
    // above 0. Without these checks, two missing entries would not be told apart from a wrong
    // order.
    QVERIFY(upper > 0);
    QVERIFY(lower > 0);
    // The names are equal when case is ignored, so they must be neighbours; which of them comes
    // first is left open.
    QCOMPARE(qAbs(upper - lower), 1);
}

void DirectoryTreeViewTest::rootAsCurrentDirectory()
{
    FileSystem::SetCurrentDirectory("/");
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    const QList<QByteArray> listed = paths(tree);
    QCOMPARE(listed.first(), QByteArray("/"));
    QCOMPARE(tree.itemIndex(), 0);
    QCOMPARE(tree.items().at(0).indent, 2);
    QVERIFY(listed.contains("/tmp"));
    for (qsizetype i = 1; i < listed.size(); ++i)
        QCOMPARE(listed[i].count('/'), 1); // subfolders of the root only
    // The first show reads the folders again, and the selection must still be on the root
    // afterwards.
    show(tree);
    QCOMPARE(tree.itemIndex(), 0);
}

void DirectoryTreeViewTest::firstShowRebuildsAndSelectsWithoutOpening()
{
    Example example;
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    FileListView list;
    const ModelWatch listWatch(list);
    FollowTree(tree, list);
    const int refreshes = list.refreshCount();
    // Made after the tree was filled, so it can appear only if showing the tree reads the folder
    // again.
    example.folder.makeDir("a/b/later");
    // With no selection left, the row checked below must have been selected by the show itself.
    tree.selectionModel()->clear();

    show(tree);
    QVERIFY(paths(tree).contains(example.path("a/b/later")));
    QCOMPARE(tree.itemIndex(), rowOf(tree, example.b()));
    QCOMPARE(tree.directory(), example.b());
    // Selecting the current directory's row while showing is not a move, so the list must not be
    // refreshed.
    QCOMPARE(list.refreshCount(), refreshes);
}

enum class Action
{
    Click,
    DoubleClick, // through the window, as the system delivers it
    Key,
    Type
};

void DirectoryTreeViewTest::userMovesHandOverOnce_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("entry"); // clicked entry, relative to the example's root
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expectedText"); // relative to the example's root, or absolute

    QTest::newRow("click ancestor") << Action::Click << "a" << 0 << "a";
    QTest::newRow("click subfolder") << Action::Click << "a/b/Beta" << 0 << "a/b/Beta";
    // The second click lands on the entry the move put under the mouse: Beta's subfolder.
    QTest::newRow("double click") << Action::DoubleClick << "a/b/Beta" << 0 << "a/b/Beta";
    QTest::newRow("up opens the parent") << Action::Key << "" << int(Qt::Key_Up) << "a";
    QTest::newRow("down opens the first subfolder")
        << Action::Key << "" << int(Qt::Key_Down) << "a/b/alpha";
    QTest::newRow("left as up") << Action::Key << "" << int(Qt::Key_Left) << "a";
    QTest::newRow("right as down") << Action::Key << "" << int(Qt::Key_Right) << "a/b/alpha";
    QTest::newRow("home opens the root") << Action::Key << "" << int(Qt::Key_Home) << "/";
    QTest::newRow("end opens the last subfolder")
        << Action::Key << "" << int(Qt::Key_End) << "a/b/Zeta";
    // The window is tall enough for the example's rows, so one page down from b reaches the last
    // row, as End does.
    QTest::newRow("page down") << Action::Key << "" << int(Qt::Key_PageDown) << "a/b/Zeta";
    // The keys are "be". The first alone finds "b", the current directory, and opens nothing; both
    // together find Beta, so there is one hand-over and not two.
    QTest::newRow("type-ahead on display text") << Action::Type << "" << 0 << "a/b/Beta";
}

void DirectoryTreeViewTest::userMovesHandOverOnce()
{
    QFETCH(Action, action);
    QFETCH(QString, entry);
    QFETCH(int, key);
    QFETCH(QString, expectedText);
    Example example;
    const QByteArray expected =
        expectedText.startsWith(u'/') ? expectedText.toUtf8() : example.path(expectedText.toUtf8());

    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    FileListView list;
    const ModelWatch listWatch(list);
    FollowTree(tree, list);
    show(tree);
    // Read after the first show, so that only the action's own refreshes are counted.
    const int refreshes = list.refreshCount();
    switch (action) {
    case Action::Click:
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          centreOf(tree, rowOf(tree, example.path(entry.toUtf8()))));
        break;
    case Action::DoubleClick:
        // The event goes to the window and not to the viewport, so the row's centre is mapped from
        // viewport to window coordinates.
        QTest::mouseDClick(tree.windowHandle(), Qt::LeftButton, {},
                           tree.viewport()->mapTo(
                               &tree, centreOf(tree, rowOf(tree, example.path(entry.toUtf8())))));
        break;
    case Action::Key:
        QTest::keyClick(&tree, Qt::Key(key));
        break;
    case Action::Type:
        // A clock that stands still puts no time between the two keys, so they always join into
        // one search, however slow the machine is.
        tree.setTypeAheadClock([] { return qint64(1000); });
        QTest::keyClicks(&tree, QStringLiteral("be"));
        break;
    }
    QCOMPARE(tree.directory(), expected);
    // Exactly one: a move that selects a row, rebuilds the rows and selects again must not be
    // handed over for each of those steps.
    QCOMPARE(list.refreshCount() - refreshes, 1);
    QCOMPARE(list.directory(), expected);
    QCOMPARE(FileSystem::CurrentDirectory(), expected);
    QCOMPARE(tree.itemIndex(), rowOf(tree, expected));
    // The rows up to the selection must be the new directory's own path, which shows that the tree
    // was rebuilt around it.
    QCOMPARE(paths(tree).mid(0, tree.itemIndex() + 1), pathEntriesOf(expected));
}

void DirectoryTreeViewTest::openingTheCurrentEntryDoesNothing()
{
    Example example;
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    FileListView list;
    const ModelWatch listWatch(list);
    FollowTree(tree, list);
    show(tree);
    const int refreshes = list.refreshCount();
    const QList<QByteArray> before = paths(tree);
    example.folder.makeDir("a/b/later"); // a rebuild would list it

    const int current = rowOf(tree, example.b());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centreOf(tree, current));
    QTest::keyClick(&tree, Qt::Key_Return);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centreOf(tree, current));
    // A control-click usually takes a selected row out of the selection; here the current entry
    // has to stay selected.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      centreOf(tree, current));

    QCOMPARE(paths(tree), before);
    QCOMPARE(list.refreshCount(), refreshes);
    QCOMPARE(tree.itemIndex(), current);
}

void DirectoryTreeViewTest::downWithoutSubfoldersDoesNothing()
{
    Example example;
    FileSystem::SetCurrentDirectory(example.path("a/b/alpha"));
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    FileListView list;
    const ModelWatch listWatch(list);
    FollowTree(tree, list);
    show(tree);
    const int refreshes = list.refreshCount();
    // alpha has no subfolders, so its row is the last one and neither key has a row to go to.
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_End);
    QCOMPARE(tree.directory(), example.path("a/b/alpha"));
    QCOMPARE(list.refreshCount(), refreshes);
}

void DirectoryTreeViewTest::typeAheadJoinsKeysWithin500ms()
{
    Example example;
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    FileListView list;
    const ModelWatch listWatch(list);
    FollowTree(tree, list);
    show(tree);
    const int refreshes = list.refreshCount();
    qint64 now = 10000;
    // The clock is read through a reference, so raising now moves the time between keys without
    // any waiting.
    tree.setTypeAheadClock([&now] { return now; });

    QTest::keyClick(&tree, 'b'); // finds "b", the current directory: nothing opens
    now += 501;
    QTest::keyClick(&tree, 'e'); // a new search: no entry begins with "e"
    // Exactly 500 ms still joins: "e" came at 10501 and "z" comes at 11001. If the limit were
    // exclusive, "z" would start a new search and open Zeta.
    now += 500;
    QTest::keyClick(&tree, 'z'); // "ez": nothing
    QCOMPARE(tree.directory(), example.b());
    QCOMPARE(list.refreshCount(), refreshes);

    // At 11502 the gap is 501 ms, so "ez" is dropped and the key starts a new search.
    now += 501;
    QTest::keyClick(&tree, 'Z');
    QCOMPARE(tree.directory(), example.path("a/b/Zeta"));
    QCOMPARE(list.refreshCount(), refreshes + 1);
}

void DirectoryTreeViewTest::folderThatCannotBeEnteredStays()
{
    Example example;
    example.folder.makeDir("a/b/locked", 0);
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    FileListView list;
    const ModelWatch listWatch(list);
    FollowTree(tree, list);
    show(tree);
    const int refreshes = list.refreshCount();
    const QByteArray locked = example.path("a/b/locked");

    // Declared after Example, so it is destroyed first and the rights are back before the
    // temporary folder is destroyed.
    NoPermissionOverride denied;
    // Tries whether entry is really denied. If it succeeds, the process has moved into the folder,
    // so the current directory is put back before the test is skipped.
    if (FileSystem::SetCurrentDirectory(locked) == 0) {
        FileSystem::SetCurrentDirectory(example.b());
        QSKIP("this process keeps the right to enter a mode-0000 folder (capabilities "
              "cannot be dropped here), so entry cannot be denied");
    }
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centreOf(tree, rowOf(tree, locked)));

    QCOMPARE(tree.directory(), example.b());
    QCOMPARE(FileSystem::CurrentDirectory(), example.b());
    QCOMPARE(list.refreshCount(), refreshes + 1); // handed over again: the same directory
    QCOMPARE(list.directory(), example.b());
    QCOMPARE(tree.itemIndex(), rowOf(tree, example.b()));
    // The failed move must not drop the folder from the tree: it exists, it just cannot be
    // entered.
    QVERIFY(paths(tree).contains(locked));
}

void DirectoryTreeViewTest::vanishedFolderStays()
{
    Example example;
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    FileListView list;
    const ModelWatch listWatch(list);
    FollowTree(tree, list);
    show(tree);
    const int refreshes = list.refreshCount();
    const QByteArray zeta = example.path("a/b/Zeta");
    // The row is looked up before the folder is removed and clicked afterwards, while the tree
    // still shows the old entry.
    const int row = rowOf(tree, zeta);
    QVERIFY(::rmdir(zeta.constData()) == 0);

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centreOf(tree, row));
    QCOMPARE(tree.directory(), example.b());
    // The failed move still causes one hand-over, of the unchanged directory, and the rebuild
    // drops the vanished entry.
    QCOMPARE(list.refreshCount(), refreshes + 1);
    QVERIFY(!paths(tree).contains(zeta));
    QCOMPARE(tree.itemIndex(), rowOf(tree, example.b()));
}

void DirectoryTreeViewTest::handOverFailureReachesTheErrorBox()
{
    // The window hands each move of the tree on to the file list and tells its failure.
    Example example;
    // The file lies in the target and not in the starting folder, so the faulty mask is harmless
    // until the tree moves. note.bin does not match *.txt, the element before the empty one.
    example.folder.makeFile("a/c/note.bin");
    FileSystem::SetCurrentDirectory(example.path("a"));
    MainWindow window;
    auto* tree = window.findChild<DirectoryTreeView*>(QStringLiteral("DLBox"));
    auto* list = window.findChild<FileListView*>(QStringLiteral("FLBox"));
    auto* mask = window.findChild<QLineEdit*>(QStringLiteral("edMask"));
    QVERIFY(tree && list && mask);
    show(window);
    QStringList shown;
    ErrorBox::setTestHook([&shown](const QString&, const QString& text) { shown << text; });
    // An empty element fails once a file meets it; the current folder has only folders.
    mask->setText(QStringLiteral("*.txt;;*.doc"));
    QCOMPARE(shown, QStringList());

    const QByteArray target = example.path("a/c");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centreOf(*tree, rowOf(*tree, target)));
    // The full list is compared, so a second box for the same move would fail here too.
    QCOMPARE(shown, QStringList{QStringLiteral("Search string cannot be blank.")});
    // The failure concerns the listing only: tree, list and process have all moved, and the list
    // is left empty.
    QCOMPARE(tree->directory(), target);
    QCOMPARE(list->directory(), target);
    QCOMPARE(list->items().count(), 0);
    QCOMPARE(FileSystem::CurrentDirectory(), target);
    QCOMPARE(tree->itemIndex(), rowOf(*tree, target));
}

void DirectoryTreeViewTest::setDirectory_data()
{
    QTest::addColumn<QString>("target"); // "@" stands for the example's root
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("handOvers");

    QTest::newRow("empty") << ""
                           << "@/a/b" << 0;
    QTest::newRow("relative") << "a"
                              << "@/a/b" << 0;
    // The path has no leading slash, so it is not absolute on this platform and is ignored just
    // like "a" in the row above.
    QTest::newRow("stored path") << "C:\\Documents and Settings\\Quorvel\\Desktop\\MyProgs"
                                 << "@/a/b" << 0;
    QTest::newRow("same with trailing slash") << "@/a/b/"
                                              << "@/a/b" << 0;
    QTest::newRow("existing") << "@/a/c"
                              << "@/a/c" << 1;
    QTest::newRow("with dot dot") << "@/a/b/../c"
                                  << "@/a/c" << 1;
    // Unlike the ignored targets above, an absolute path that cannot be entered is attempted, so
    // the current directory is handed over once.
    QTest::newRow("missing falls back to current") << "@/a/none"
                                                   << "@/a/b" << 1;
    QTest::newRow("a file falls back to current") << "@/a/b/file.txt"
                                                  << "@/a/b" << 1;
}

void DirectoryTreeViewTest::setDirectory()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    QFETCH(int, handOvers);
    Example example;
    const QByteArray targetPath = target.toUtf8().replace('@', example.folder.nativePath());
    const QByteArray expectedPath = expected.toUtf8().replace('@', example.folder.nativePath());
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    FileListView list;
    const ModelWatch listWatch(list);
    FollowTree(tree, list);
    // The tree is not shown here, so the counts cover only what setDirectory does by itself.
    const int refreshes = list.refreshCount();

    tree.setDirectory(targetPath);
    QCOMPARE(tree.directory(), expectedPath);
    QCOMPARE(FileSystem::CurrentDirectory(), expectedPath);
    QCOMPARE(list.refreshCount() - refreshes, handOvers);
}

void DirectoryTreeViewTest::rowsFormAStaircase()
{
    Example example;
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    show(tree);
    const int current = rowOf(tree, example.b());
    const QImage image = tree.viewport()->grab().toImage();

    // Where the first drawn pixel of a row is: every path entry has the same opened icon,
    // so their first pixels step exactly as their indents do.
    auto inkStart = [&](int row) {
        const QRect rect = tree.visualRect(tree.model()->index(row, 0));
        // The right end of the row is taken as its background; this only holds for rows without
        // text or highlight reaching that far.
        const QRgb background = image.pixel(image.width() - 1, rect.center().y());
        // Columns are scanned from the left, and the first with a pixel unlike the background
        // gives the result; -1 means the row is blank.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (image.pixel(x, y) != background)
                    return x;
            }
        }
        return -1;
    };
    for (int row = 0; row < tree.items().count(); ++row) {
        QCOMPARE(tree.visualRect(tree.model()->index(row, 0)).height(), 17);
        const QByteArray path = tree.items().at(row).path;
        // The root is at 2, and each slash adds 4 to a base of 6: "/tmp" is at 10 and "/tmp/x" at
        // 14. Subfolders follow the same rule, so they share one indent, a step beyond their
        // parent.
        QCOMPARE(tree.items().at(row).indent, row == 0 ? 2 : 6 + 4 * int(path.count('/')));
    }
    const int rootInk = inkStart(0);
    // The icon may have a clear margin, so its first pixel may be anywhere in the 16 pixels from
    // the indent.
    QVERIFY(rootInk >= 2 && rootInk < 2 + 16);
    for (int row = 1; row < current; ++row) {
        // Taking the root's first pixel away cancels that margin: a row with indent 10 must start
        // 8 pixels further right than the root.
        if (row != current) // the selected row is filled with the highlight
            QCOMPARE(inkStart(row) - rootInk, tree.items().at(row).indent - 2);
    }
    // Subfolders have a different icon with a margin of its own, so they are compared with each
    // other and not with the path rows.
    const int firstSub = inkStart(current + 1);
    QCOMPARE(inkStart(current + 2), firstSub);
    QVERIFY(firstSub >= tree.items().at(current + 1).indent);
}

void DirectoryTreeViewTest::selectedRowIsHighlighted()
{
    Example example;
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    show(tree);
    // The selected row must keep the highlight colour even when the tree does not have the focus.
    tree.clearFocus();
    const QImage image = tree.viewport()->grab().toImage();
    const int x = image.width() - 20; // right of the texts, inside the focus frame
    for (int row = 0; row < tree.items().count(); ++row) {
        const QRect rect = tree.visualRect(tree.model()->index(row, 0));
        const QColor expected =
            tree.palette().color(row == tree.itemIndex() ? QPalette::Highlight : QPalette::Base);
        QCOMPARE(image.pixelColor(x, rect.center().y()), expected);
    }
}

void DirectoryTreeViewTest::longNamesGetAHorizontalScrollBar()
{
    Example example;
    DirectoryTreeView tree;
    const ModelWatch treeWatch(tree);
    // The low height, about seven rows of 17 pixels, brings the vertical bar, while the width
    // still holds the names without a horizontal one.
    tree.resize(500, 120);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QVERIFY(!tree.horizontalScrollBar()->isVisible());
    QVERIFY(tree.verticalScrollBar()->isVisible());

    example.folder.makeDir(QByteArray(100, 'w').prepend("a/b/"));
    // Setting the directory the tree is already in does nothing, so it goes to the parent and back
    // to make it read the new folder.
    tree.setDirectory(example.path("a"));
    tree.setDirectory(example.b());
    // Scroll bars may be updated later by the event loop, so this is retried.
    QTRY_VERIFY(tree.horizontalScrollBar()->isVisible());
    QVERIFY(tree.horizontalScrollBar()->maximum() > 0);
}

QTEST_MAIN(DirectoryTreeViewTest)
#include "directory_tree_view_test.moc"
