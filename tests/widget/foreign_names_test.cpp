// Folders whose names are not valid UTF-8: the tree, the file list, the drive selector and
// saving reach them through their bytes.
#include "desktop/icon_theme.h"
#include "listing/display_name.h"
#include "support/follow_tree.h"
#include "support/temp_folder.h"
#include "ui/directory_tree_view.h"
#include "ui/drive_combo_box.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/save_text_file_dialog.h"
#include "ui/standard_icons.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Asks the system for the bytes themselves; a round trip through QString would lose a byte such as
// 0xe9 that is not valid UTF-8. Empty when getcwd fails.
QByteArray currentDirectory()
{
    char buffer[8192];
    return ::getcwd(buffer, sizeof buffer) ? QByteArray(buffer) : QByteArray();
}

// Opens by bytes for the same reason. A file that cannot be opened gives a text that no expected
// content equals, so the comparison fails visibly. Content beyond 4096 bytes is not read.
QByteArray fileContents(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<missing>";
    QByteArray content(4096, Qt::Uninitialized);
    const ssize_t size = ::read(fd, content.data(), size_t(content.size()));
    ::close(fd);
    content.truncate(qMax<ssize_t>(size, 0));
    return content;
}

// Callers start below the current row, so that a folder of the same name higher up is not taken.
// Gives -1 when nothing matches.
int rowWithText(const DirectoryTreeView& tree, const QString& text, int from)
{
    for (int row = from; row < tree.items().count(); ++row) {
        if (tree.items().at(row).text == text)
            return row;
    }
    return -1;
}

void show(QWidget& widget)
{
    widget.resize(500, 420);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

} // namespace

// Each data row gets a new m_folder and an empty m_errors from init. The tests move the process
// itself into that folder or one below it, since the tree and the main window start in the current
// directory.
class ForeignNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void treeEntersTheFolderAndTheListListsIt_data();
    void treeEntersTheFolderAndTheListListsIt();
    void startsInTheFolder_data();
    void startsInTheFolder();
    void driveSelectorMovesToTheMountPoint_data();
    void driveSelectorMovesToTheMountPoint();
    void savesIntoTheFolder_data();
    void savesIntoTheFolder();

private:
    // Not a slot, so QtTest does not run it as a test.
    void names();

    std::unique_ptr<TempFolder> m_folder;
    QStringList m_errors;
};

void ForeignNamesTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    EnsureIconTheme();
    InstallStandardIcons();
    // Error texts land in m_errors, so a test can check at its end that none came up.
    ErrorBox::setTestHook([this](const QString&, const QString& text) { m_errors << text; });
}

void ForeignNamesTest::init()
{
    m_errors.clear();
    m_folder = std::make_unique<TempFolder>();
}

void ForeignNamesTest::cleanup()
{
    // Leaves the folder before it is removed; otherwise the next test would start in a directory
    // that no longer exists.
    QVERIFY(::chdir("/") == 0);
    m_folder.reset();
}

// The first two are not valid UTF-8: 0xe9 opens a sequence that "t" cannot continue, and 0xff
// never occurs in UTF-8. The third is the valid counterpart.
void ForeignNamesTest::names()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Latin-1 été") << QByteArray("\xe9t\xe9");
    QTest::newRow("byte ff") << QByteArray("\xff");
    QTest::newRow("UTF-8 été") << QByteArray("\xc3\xa9t\xc3\xa9");
}

void ForeignNamesTest::treeEntersTheFolderAndTheListListsIt_data()
{
    names();
}

void ForeignNamesTest::treeEntersTheFolderAndTheListListsIt()
{
    QFETCH(QByteArray, name);
    m_folder->makeDir(name);
    m_folder->makeFile(name + "/inside.txt");
    // Has to come before the tree is built, as it opens at the current directory.
    QVERIFY(::chdir(m_folder->nativePath().constData()) == 0);
    DirectoryTreeView tree;
    FileListView list;
    FollowTree(tree, list);
    show(tree);
    // The temporary folder holds only the subfolder, so nothing is listed until the click moves
    // the tree.
    QCOMPARE(list.items().count(), 0);

    const int row = rowWithText(tree, DisplayName(name), tree.itemIndex() + 1);
    QVERIFY(row > 0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      tree.visualRect(tree.model()->index(row, 0)).center());

    // Compared as bytes: text with replacement characters in it could not lead back to the folder.
    QCOMPARE(currentDirectory(), m_folder->pathOf(name));
    QCOMPARE(list.items().texts(), QStringList{QStringLiteral("inside.txt")});
    QCOMPARE(tree.items().at(tree.itemIndex()).text, DisplayName(name));
    QCOMPARE(m_errors, QStringList());
}

void ForeignNamesTest::startsInTheFolder_data()
{
    names();
}

void ForeignNamesTest::startsInTheFolder()
{
    QFETCH(QByteArray, name);
    m_folder->makeDir(name);
    m_folder->makeDir(name + "/sub");
    m_folder->makeFile(name + "/inside.txt");
    QVERIFY(::chdir(m_folder->pathOf(name).constData()) == 0);
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* tree = form.findChild<DirectoryTreeView*>(QStringLiteral("DLBox"));
    auto* list = form.findChild<FileListView*>(QStringLiteral("FLBox"));
    auto* count = form.findChild<QLabel*>(QStringLiteral("LblCount"));

    QCOMPARE(list->items().texts(), QStringList{QStringLiteral("inside.txt")});
    QCOMPARE(count->text(), QStringLiteral("1 Items"));
    QCOMPARE(tree->items().at(tree->itemIndex()).text, DisplayName(name));
    QVERIFY(rowWithText(*tree, QStringLiteral("sub"), tree->itemIndex() + 1) > 0);
    QCOMPARE(currentDirectory(), m_folder->pathOf(name));
    QCOMPARE(m_errors, QStringList());
}

void ForeignNamesTest::driveSelectorMovesToTheMountPoint_data()
{
    names();
}

void ForeignNamesTest::driveSelectorMovesToTheMountPoint()
{
    QFETCH(QByteArray, name);
    m_folder->makeDir(name);
    m_folder->makeFile(name + "/on-the-volume.txt");
    QVERIFY(::chdir(m_folder->nativePath().constData()) == 0);
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* list = form.findChild<FileListView*>(QStringLiteral("FLBox"));
    auto* combo = form.findChild<DriveComboBox*>(QStringLiteral("JvDriveCombo1"));
    const QByteArray point = m_folder->pathOf(name);
    // Replaces the volumes by two known ones. The second keeps the raw path beside its display
    // name, and the path is what the selector must move to.
    combo->setVolumeSource([point] {
        return std::vector<Volume>{{"/", QStringLiteral("/"), DriveKind::Fixed, 0},
                                   {point, VolumeDisplayName(point, {}), DriveKind::Fixed, 0}};
    });
    QCOMPARE(combo->count(), 2);

    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The popup opens and closes through the event loop, so both states are waited for.
    QTRY_VERIFY(view->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 0)).center());
    QTRY_VERIFY(!view->isVisible());

    QCOMPARE(combo->drive(), point);
    QCOMPARE(currentDirectory(), point);
    QCOMPARE(list->items().texts(), QStringList{QStringLiteral("on-the-volume.txt")});
    QCOMPARE(m_errors, QStringList());
}

void ForeignNamesTest::savesIntoTheFolder_data()
{
    names();
}

void ForeignNamesTest::savesIntoTheFolder()
{
    QFETCH(QByteArray, name);
    m_folder->makeDir(name);
    m_folder->makeFile(name + "/inside.txt");
    QVERIFY(::chdir(m_folder->pathOf(name).constData()) == 0);
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The dialog opens in the tree's folder; a name typed there is saved there.
    bool answered = false;
    // Queued before the click, because click() returns only when the dialog has closed; the timer
    // fires while the dialog runs its event loop.
    QTimer::singleShot(0, [&form, &answered] {
        auto* dialog = form.findChild<SaveTextFileDialog*>();
        // answered stays false here, so the test fails instead of passing without a save.
        if (!dialog || !dialog->isVisible())
            return;
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("list");
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Save)
            ->click();
        answered = true;
        // A dialog still open after Save would keep click() from returning, so it is closed.
        if (dialog->isVisible())
            dialog->reject();
    });
    form.findChild<QPushButton*>(QStringLiteral("BtnSave"))->click();

    QVERIFY(answered);
    QCOMPARE(m_errors, QStringList());
    // "list" was typed without an extension and is saved as list.txt, holding only the one file
    // that was listed before the save.
    QCOMPARE(fileContents(m_folder->pathOf(name + "/list.txt")), QByteArray("inside.txt\r\n"));
}

QTEST_MAIN(ForeignNamesTest)
#include "foreign_names_test.moc"
