/*
 * Drives the copy, open, refresh and save commands of a real main window over a temporary folder,
 * and checks what arrives on the clipboard, in caught URLs or in the list. For each test, init
 * makes a new folder, enters it and only then builds the window, which lists the current
 * directory; cleanup takes both down again. Requests to open files and error boxes are diverted
 * for the whole run, into m_catcher and m_errors, which init empties. The tests find actions and
 * controls by object name and choose entries by the text the list shows.
 */
#include "platform/file_system.h"
#include "support/temp_folder.h"
#include "ui/directory_tree_view.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/save_text_file_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <memory>

// Receives the URLs the actions ask the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // In order of arrival, which the test of the open actions compares too.
    QList<QUrl> urls;

public slots:
    // QDesktopServices finds this by its name through the meta-object system, so it has to remain
    // a slot that takes a QUrl.
    void open(const QUrl& url) { urls << url; }
};

class ListingActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void copiesTheEntryAndItsPath_data();
    void copiesTheEntryAndItsPath();
    void copyListCopiesEveryLineAsShown();
    void opensTheFileAndTheFolders();
    void entryActionsNeedASelection();
    void keysDoWhatTheButtonsDo();
    void aDragCarriesTheFileAsAUrl();

private:
    QAction* action(QWidget* view, const char* name) const;
    void select(const QString& text);

    // Declared before the window and so destroyed after it, the same order cleanup follows.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    // Both views belong to m_window: the pointers hold from init until cleanup resets the window.
    FileListView* m_list = nullptr;
    DirectoryTreeView* m_tree = nullptr;
    UrlCatcher m_catcher;
    QStringList m_errors;
};

void ListingActionsTest::initTestCase()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "open");
    // The hook keeps a pointer to this object, so cleanupTestCase has to clear it before the
    // object goes.
    ErrorBox::setTestHook([this](const QString&, const QString& text) { m_errors << text; });
}

void ListingActionsTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ErrorBox::setTestHook({});
}

void ListingActionsTest::init()
{
    m_folder = std::make_unique<TempFolder>();
    m_folder->makeFile("b.txt");
    m_folder->makeFile("\xc3\xa9t\xc3\xa9.doc"); // "été.doc"
    m_folder->makeFile("\xe9t\xe9.txt");         // Latin-1: not UTF-8
    // Must come before the window is made, since the window takes its first folder from the
    // current directory.
    QVERIFY(FileSystem::SetCurrentDirectory(m_folder->nativePath()) == 0);
    m_window = std::make_unique<MainWindow>();
    m_list = m_window->findChild<FileListView*>(QStringLiteral("FLBox"));
    m_tree = m_window->findChild<DirectoryTreeView*>(QStringLiteral("DLBox"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Emptied last, so that nothing raised while the window started counts as a result of the
    // test.
    m_catcher.urls.clear();
    m_errors.clear();
}

// The window goes while its folder still exists; then the process steps out of the folder before
// that is removed.
void ListingActionsTest::cleanup()
{
    m_window.reset();
    FileSystem::SetCurrentDirectory("/");
    m_folder.reset();
}

// Looks only at actions attached to the view itself, not at those of its children. Returns null
// when no name matches, and the callers use the result at once, so the names given must exist.
QAction* ListingActionsTest::action(QWidget* view, const char* name) const
{
    for (QAction* action : view->actions()) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

// Takes the text as shown, so with extensions stripped "b.txt" has to be asked for as "b". A
// missing text fails the test but returns only from here, with the selection left as it was.
void ListingActionsTest::select(const QString& text)
{
    const int row = m_list->items().texts().indexOf(text);
    QVERIFY2(row >= 0, qPrintable(text));
    m_list->setItemIndex(row);
}

void ListingActionsTest::copiesTheEntryAndItsPath_data()
{
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("name"); // on disk

    QTest::newRow("plain") << false << QStringLiteral("b.txt") << QByteArray("b.txt");
    QTest::newRow("stripped") << true << QStringLiteral("b") << QByteArray("b.txt");
    QTest::newRow("UTF-8") << false << QStringLiteral("été.doc")
                           << QByteArray("\xc3\xa9t\xc3\xa9.doc");
    // A lone E9 byte is not valid UTF-8, so each one is shown as U+FFFD, while the name on disk
    // keeps its bytes.
    QTest::newRow("not UTF-8") << false << QStringLiteral("\ufffdt\ufffd.txt")
                               << QByteArray("\xe9t\xe9.txt");
}

void ListingActionsTest::copiesTheEntryAndItsPath()
{
    QFETCH(bool, strip);
    QFETCH(QString, shown);
    QFETCH(QByteArray, name);
    // Set before selecting, because the text to look for depends on it.
    m_window->findChild<QCheckBox*>(QStringLiteral("cbExt"))->setChecked(strip);
    select(shown);

    QVERIFY(action(m_list, "actionCopy")->isEnabled());
    action(m_list, "actionCopy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    action(m_list, "actionCopyFullPath")->trigger();
    // The path is built from the name on disk: in the stripped row the entry copies as "b", but
    // its path still ends in "b.txt".
    QCOMPARE(QGuiApplication::clipboard()->text(),
             FileSystem::DisplayPath(m_folder->nativePath() + '/' + name));

    // Ctrl+C copies the entry while the list has the focus.
    QGuiApplication::clipboard()->clear();
    // The clipboard was just emptied, so the text compared below can only come from the key press.
    m_list->setFocus();
    QTest::keyClick(m_list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
}

void ListingActionsTest::copyListCopiesEveryLineAsShown()
{
    m_window->findChild<QCheckBox*>(QStringLiteral("cbExt"))->setChecked(true);
    action(m_list, "actionCopyList")->trigger();
    // Each line ends in a newline, the last one included.
    QCOMPARE(QGuiApplication::clipboard()->text(), m_list->items().texts().join('\n') + '\n');
    // Keeps the comparison above from passing on an empty list.
    QCOMPARE(m_list->items().count(), 3);
    QVERIFY(!QGuiApplication::clipboard()->text().contains(QStringLiteral(".txt")));
}

void ListingActionsTest::opensTheFileAndTheFolders()
{
    select(QStringLiteral("été.doc"));
    action(m_list, "actionOpen")->trigger();
    action(m_list, "actionOpenFolder")->trigger();
    // The tree's action opens the same folder as the list's, hence the folder twice in the
    // expected URLs.
    action(m_tree, "actionTreeOpenFolder")->trigger();
    const QString folder = QString::fromUtf8(m_folder->nativePath());
    QCOMPARE(m_catcher.urls,
             (QList<QUrl>{QUrl::fromLocalFile(folder + QStringLiteral("/été.doc")),
                          QUrl::fromLocalFile(folder), QUrl::fromLocalFile(folder)}));
    action(m_tree, "actionCopyPath")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), folder);
    QCOMPARE(m_errors, QStringList());
    // With this policy Qt builds the context menu from the view's own actions, the ones triggered
    // above.
    QCOMPARE(m_list->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(m_tree->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void ListingActionsTest::entryActionsNeedASelection()
{
    QCOMPARE(m_list->itemIndex(), -1);
    for (const char* name : {"actionCopy", "actionCopyFullPath", "actionOpen"})
        QVERIFY2(!action(m_list, name)->isEnabled(), name);
    // Copying the whole list needs no selected entry.
    QVERIFY(action(m_list, "actionCopyList")->isEnabled());
    select(QStringLiteral("b.txt"));
    QVERIFY(action(m_list, "actionOpen")->isEnabled());
    // A refresh clears the selection, and with it the entry's actions.
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QCOMPARE(m_list->itemIndex(), -1);
    QVERIFY(!action(m_list, "actionOpen")->isEnabled());
}

void ListingActionsTest::keysDoWhatTheButtonsDo()
{
    // F5 reads the folder again.
    m_folder->makeFile("new.txt");
    // The new file is not in the list until something reads the folder again, so its appearance
    // below is due to F5.
    QVERIFY(!m_list->items().texts().contains(QStringLiteral("new.txt")));
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QVERIFY(m_list->items().texts().contains(QStringLiteral("new.txt")));

    // Ctrl+S opens the save dialog, as "Save As File" does.
    bool dialogOpened = false;
    // Queued before the key press, because the result is read as soon as keyClick returns: the
    // timer has to fire while the press is still being handled, inside the event loop of the open
    // dialog.
    QTimer::singleShot(0, this, [this, &dialogOpened] {
        auto* dialog = m_window->findChild<SaveTextFileDialog*>();
        dialogOpened = dialog && dialog->isVisible();
        // Closing the dialog ends its loop and lets the key press return.
        if (dialog)
            dialog->reject();
    });
    QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(dialogOpened);
}

void ListingActionsTest::aDragCarriesTheFileAsAUrl()
{
    // With nothing selected there is nothing to drag, and the result is null.
    QVERIFY(!m_list->selectedFileData());
    m_window->findChild<QCheckBox*>(QStringLiteral("cbExt"))->setChecked(true);
    select(QStringLiteral("été"));
    // The caller owns the returned data.
    const std::unique_ptr<QMimeData> data(m_list->selectedFileData());
    QVERIFY(data);
    // The list shows "été", yet the URL names the file with its extension.
    QCOMPARE(data->urls(), QList<QUrl>{QUrl::fromLocalFile(QString::fromUtf8(
                               m_folder->nativePath() + "/\xc3\xa9t\xc3\xa9.doc"))});
}

QTEST_MAIN(ListingActionsTest)
#include "listing_actions_test.moc"
