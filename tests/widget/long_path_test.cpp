// Paths longer than the system's limit on a whole path, and names longer than a file name can be.
#include "desktop/icon_theme.h"
#include "output/listing_writer.h"
#include "support/follow_tree.h"
#include "support/temp_folder.h"
#include "ui/directory_tree_view.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/save_text_file_dialog.h"
#include "ui/standard_icons.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folders of 250-byte names, one in the other, made step by step relative to the last one, so
// the deepest has a path far past PATH_MAX; it holds two files.
QByteArray makeDeepFolder(const TempFolder& folder)
{
    QByteArray path = folder.nativePath();
    int at = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // With PATH_MAX at 4096 this goes on until the path passes 8192 bytes. A level adds 250 or 251
    // bytes, slash included, which makes about 33 levels.
    for (int depth = 0; at >= 0 && path.size() <= 2 * PATH_MAX; ++depth) {
        const QByteArray name = QByteArray::number(depth) + QByteArray(248, 'd');
        // If either call fails, next is -1: the descriptor held so far is still closed below, and
        // the loop ends.
        const int next = ::mkdirat(at, name.constData(), 0755) == 0
                             ? ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : -1;
        ::close(at);
        at = next;
        // The whole path is only put together for the caller; the calls above get one name at a
        // time, as the system refuses a path of this length.
        path += '/' + name;
    }
    // An empty result means failure, and the callers' checks on the path or its contents then
    // fail.
    if (at < 0)
        return {};
    // "b.txt" is made first, so the order a, b that the tests expect is not the order of creation.
    for (const char* file : {"b.txt", "a.txt"})
        ::close(::openat(at, file, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    ::close(at);
    return path;
}

// Does what chdir cannot do with so long a path: opens one folder after the other, each relative
// to the last, and enters the deepest through its descriptor.
bool enterByComponents(const QByteArray& path)
{
    int at = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The leading slash gives an empty first part, which is skipped. After a failed open, at is -1
    // and the remaining parts are passed over.
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || at < 0)
            continue;
        const int next = ::openat(at, part.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = next;
    }
    // The process stays in the folder after the descriptor is closed.
    const bool entered = at >= 0 && ::fchdir(at) == 0;
    if (at >= 0)
        ::close(at);
    return entered;
}

} // namespace

class LongPathTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startedDeepTheListListsTheFiles();
    void treeMovesDeepAndTheListFollows();
    void saveDialogSaysWhenANameIsTooLong_data();
    void saveDialogSaysWhenANameIsTooLong();
};

void LongPathTest::initTestCase()
{
    // Sends the standard locations to test folders, away from the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    EnsureIconTheme();
    InstallStandardIcons();
}

// The current directory belongs to the whole process, so the next test starts from the root again.
void LongPathTest::cleanup()
{
    QVERIFY(::chdir("/") == 0);
}

void LongPathTest::startedDeepTheListListsTheFiles()
{
    TempFolder folder;
    const QByteArray deep = makeDeepFolder(folder);
    // Makes sure that the path is really beyond the limit, and stops here if building the folders
    // failed.
    QVERIFY(deep.size() > PATH_MAX);
    // Comes before the views are made, as the tree is expected to start in the current directory.
    QVERIFY(enterByComponents(deep));
    DirectoryTreeView tree;
    FileListView list;
    // FollowTree ties the list to the tree and returns an empty text when all went well.
    const QString failure = FollowTree(tree, list);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(list.items().texts(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QCOMPARE(tree.items().at(tree.itemIndex()).text, QString::fromLatin1(deep.split('/').last()));
}

void LongPathTest::treeMovesDeepAndTheListFollows()
{
    TempFolder folder;
    const QByteArray deep = makeDeepFolder(folder);
    // The top folder has a short path, so plain chdir will do; the long way down is left to
    // setDirectory.
    QVERIFY(::chdir(folder.nativePath().constData()) == 0);
    DirectoryTreeView tree;
    FileListView list;
    FollowTree(tree, list);

    tree.setDirectory(deep);
    QCOMPARE(tree.directory(), deep);
    QCOMPARE(list.directory(), deep);
    QCOMPARE(list.items().texts(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // A listing saved there goes through the folder's descriptor as well.
    ListingWriter::Write(list.items(), ListingWriter::ListingTarget::inFolder(deep, "list.txt"),
                         TextEncoding::Utf8);
    // The file just written shows up once the folder is read again.
    list.refresh();
    QCOMPARE(list.items().texts(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                                QStringLiteral("list.txt")}));

    // And back up to an ancestor.
    const QByteArray parent = deep.left(deep.lastIndexOf('/'));
    // One level less takes away 251 bytes at most, so the parent's path is still far beyond
    // PATH_MAX.
    tree.setDirectory(parent);
    QCOMPARE(tree.directory(), parent);
    // The parent holds only a folder, and the list shows files.
    QCOMPARE(list.items().count(), 0);
}

void LongPathTest::saveDialogSaysWhenANameIsTooLong_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("tooLong");
    QTest::addColumn<bool>("saveEnabled"); // Qt counts characters, the system bytes

    // 251 letters and the four of ".txt" make 255 bytes, the longest name allowed; the next row
    // has one more.
    QTest::newRow("255 bytes") << QString(251, u'x') + QStringLiteral(".txt") << false << true;
    QTest::newRow("256 bytes") << QString(252, u'x') + QStringLiteral(".txt") << true << false;
    // Typed without a suffix, the name is judged with ".txt" added: 252 + 4 = 256.
    QTest::newRow("256 with the default suffix") << QString(252, u'x') << true << false;
    // Each é takes two bytes in UTF-8, so 132 characters come to 260 bytes. Save stays enabled
    // here, and only the message tells the user.
    QTest::newRow("256 bytes in 132 characters")
        << QString(128, u'é') + QStringLiteral(".txt") << true << true;
    QTest::newRow("short") << QStringLiteral("list.txt") << false << true;
}

void LongPathTest::saveDialogSaysWhenANameIsTooLong()
{
    QFETCH(QString, typed);
    QFETCH(bool, tooLong);
    QFETCH(bool, saveEnabled);
    TempFolder folder;
    QWidget owner;
    SaveTextFileDialog dialog(&owner);
    dialog.setDirectory(folder.path());
    dialog.show();
    // The dialog has to be on screen, because isVisible is false for a label in a hidden window.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
    QPushButton* save = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                            ->button(QDialogButtonBox::Save);
    QCOMPARE(save->isEnabled(), saveEnabled);
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("nameProblemLabel"));
    QVERIFY(problem);
    QCOMPARE(problem->isVisible(), tooLong);
    QCOMPARE(problem->text(), tooLong ? QStringLiteral("File name too long") : QString());

    // Clearing the name clears the message.
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->clear();
    QVERIFY(!problem->isVisible());
}

QTEST_MAIN(LongPathTest)
#include "long_path_test.moc"
