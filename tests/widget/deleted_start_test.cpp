// Started in a folder that was deleted: the tree moves to the nearest folder still there and
// says why.
#include "desktop/icon_theme.h"
#include "support/temp_folder.h"
#include "ui/directory_tree_view.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/standard_icons.h"

#include <QLabel>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {

QByteArray currentDirectory()
{
    char buffer[8192];
    // getcwd returns null when the current directory has been removed, so an empty result marks
    // that state, as well as a path longer than the buffer.
    return ::getcwd(buffer, sizeof buffer) ? QByteArray(buffer) : QByteArray();
}

} // namespace

class DeletedStartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void movesToTheNearestFolderAndSaysSo_data();
    void movesToTheNearestFolderAndSaysSo();

private:
    QStringList m_messages;
};

void DeletedStartTest::initTestCase()
{
    EnsureIconTheme();
    InstallStandardIcons();
    ErrorBox::setTestHook([this](const QString&, const QString& text) { m_messages << text; });
}

void DeletedStartTest::cleanup()
{
    // A row ends with the process inside its temporary folder; starting the next one from / keeps
    // the rows independent of each other.
    QVERIFY(::chdir("/") == 0);
}

void DeletedStartTest::movesToTheNearestFolderAndSaysSo_data()
{
    QTest::addColumn<QByteArray>("removed"); // from the deepest up, relative to the folder
    QTest::addColumn<QByteArray>("shown");

    // Here \xe9 is a Latin-1 byte and not valid UTF-8, so the row also checks that paths travel as
    // raw bytes, while the message and the row text show whatever fromUtf8 makes of them.
    QTest::newRow("the folder") << QByteArray("x/\xe9t\xe9") << QByteArray("x");
    QTest::newRow("it and its parent") << QByteArray("x/\xe9t\xe9;x/in-x.txt;x") << QByteArray();
}

void DeletedStartTest::movesToTheNearestFolderAndSaysSo()
{
    QFETCH(QByteArray, removed);
    QFETCH(QByteArray, shown);
    TempFolder folder;
    folder.makeDir("x");
    folder.makeDir("x/\xe9t\xe9");
    folder.makeFile("x/in-x.txt");
    folder.makeFile("top.txt");
    const QByteArray gone = folder.pathOf("x/\xe9t\xe9");
    QVERIFY(::chdir(gone.constData()) == 0);
    // remove deletes files and empty directories alike, so the list has to run from the deepest
    // entry up: x can go only after its subfolder and in-x.txt.
    for (const QByteArray& relative : removed.split(';'))
        QVERIFY(::remove(folder.pathOf(relative).constData()) == 0);
    QCOMPARE(currentDirectory(), QByteArray()); // getcwd fails: the folder is gone

    m_messages.clear();
    MainWindow form;
    auto* tree = form.findChild<DirectoryTreeView*>(QStringLiteral("DLBox"));
    auto* list = form.findChild<FileListView*>(QStringLiteral("FLBox"));
    QCOMPARE(m_messages, QStringList()); // not before the window is shown
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QByteArray expected = shown.isEmpty() ? folder.nativePath() : folder.pathOf(shown);
    // The message may arrive after the window is exposed, so the comparison is retried until it
    // holds or times out.
    QTRY_COMPARE(m_messages,
                 QStringList{QStringLiteral("The folder %1 no longer exists; showing %2.")
                                 .arg(QString::fromUtf8(gone), QString::fromUtf8(expected))});
    QCOMPARE(currentDirectory(), expected);
    QVERIFY(tree->items().count() > 1);
    QCOMPARE(tree->items().at(tree->itemIndex()).text,
             QString::fromUtf8(expected.mid(expected.lastIndexOf('/') + 1)));
    // The listing proves which folder was reached: the only file in x is in-x.txt, and the only
    // one directly in the temporary folder is top.txt.
    QCOMPARE(list->items().texts(),
             QStringList{shown.isEmpty() ? QStringLiteral("top.txt") : QStringLiteral("in-x.txt")});
    QTest::qWait(50);
    QCOMPARE(m_messages.size(), 1); // once
}

QTEST_MAIN(DeletedStartTest)
#include "deleted_start_test.moc"
