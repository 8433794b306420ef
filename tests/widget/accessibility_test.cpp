/*
 * Opens the main window on a small temporary folder and checks what Qt's accessibility tree
 * reports for it. The tests look up widgets by object name, query their interfaces, and walk the
 * tree with read(), which turns it into comparable text lines. The menu test sends context menu
 * requests through requestMenu(), which captures the menu while it is open, and then presses an
 * item and looks at the clipboard. init() builds folder and window anew for each data row, and
 * cleanup() takes them down.
 */
#include "platform/file_system.h"
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

// The window as a screen reader reads it, through Qt's accessibility interfaces: what the
// accessibility bridge hands on to AT-SPI.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void readingTwiceReadsTheSame();
    void contextMenuOffersItsItemsEveryTime_data();
    void contextMenuOffersItsItemsEveryTime();

private:
    struct SeenMenu
    {
        // Turns null if the menu is deleted, so a menu that does not outlive its request shows up
        // as missing.
        QPointer<QMenu> menu;
        // Taken while the menu is open, since it may be closed again by the time the caller looks.
        bool visible = false;
        QStringList items;
    };
    SeenMenu requestMenu(QAbstractItemView* view, QContextMenuEvent::Reason reason);

    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
};

namespace {

// Every interface below `node`, depth first, as "role name" lines; `seen` collects the widgets.
void read(QAccessibleInterface* node, QStringList& lines, QList<QObject*>* seen = nullptr,
          int depth = 0)
{
    // The null check lets callers pass a failed query or a missing child straight in; the depth
    // limit ends the recursion should the tree loop back on itself.
    if (!node || depth > 20)
        return;
    // Two spaces per level, the role as a number, a space, then the name. Comparing two walks
    // therefore also compares nesting and roles.
    lines << QString(depth * 2, u' ') + QString::number(int(node->role())) + u' ' +
                 node->text(QAccessible::Name);
    // Interfaces without a QObject of their own still get a line but are left out of `seen`.
    if (seen && node->object())
        seen->append(node->object());
    for (int i = 0; i < node->childCount(); ++i)
        read(node->child(i), lines, seen, depth + 1);
}

QStringList menuItems(QMenu* menu)
{
    QStringList names;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
    if (!node)
        return {QStringLiteral("<no interface>")};
    for (int i = 0; i < node->childCount(); ++i)
        names << node->child(i)->text(QAccessible::Name);
    return names;
}

} // namespace

void AccessibilityTest::init()
{
    // An unexpected error box counts as a test failure. QFAIL returns from the lambda only, so the
    // code that raised the box carries on.
    ErrorBox::setTestHook([](const QString& c, const QString& t) { QFAIL(qPrintable(c + t)); });
    m_folder = std::make_unique<TempFolder>();
    // The expected values rest on these entries: two files make "2 Items" and the copied list
    // "a.txt\nb.txt\n", and the folder appears in neither.
    m_folder->makeFile("a.txt");
    m_folder->makeFile("b.txt");
    m_folder->makeDir("sub");
    // Comes before the window is built, as the window is handed no folder and is expected to list
    // this one.
    QVERIFY(FileSystem::SetCurrentDirectory(m_folder->nativePath()) == 0);
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void AccessibilityTest::cleanup()
{
    // The window goes first, while its folder still exists, and the hook last, so an error box
    // raised during teardown is still caught.
    m_window.reset();
    m_folder.reset();
    ErrorBox::setTestHook({});
}

void AccessibilityTest::everyControlHasAName_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("tree") << "DLBox"
                          << "Folders";
    QTest::newRow("list") << "FLBox"
                          << "Files";
    QTest::newRow("drives") << "JvDriveCombo1"
                            << "Drive";
    QTest::newRow("mask") << "edMask"
                          << "Mask";
    QTest::newRow("splitter") << "Splitter1"
                              << "Folder tree width";
    QTest::newRow("count") << "LblCount"
                           << "2 Items";
    QTest::newRow("save") << "BtnSave"
                          << "Save As File";
    QTest::newRow("print") << "BtnPrint"
                           << "Print";
    QTest::newRow("ext") << "cbExt"
                         << "File Ext";
    QTest::newRow("icons") << "cbIcons"
                           << "Icons";
    QTest::newRow("hidden") << "cbHidden"
                            << "Show Hidden Files";
    QTest::newRow("read-only") << "cbReadOnly"
                               << "Show Read Only";
    QTest::newRow("system") << "cbSystem"
                            << "Show System Files";
}

void AccessibilityTest::everyControlHasAName()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto* widget = m_window->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(node);
    // For a combo box the name in the data row is dropped and the current choice is expected
    // instead.
    if (const auto* combo = qobject_cast<QComboBox*>(widget))
        name = combo->currentText();
    // Two empty names would compare equal, so an unnamed combo box has to be caught here.
    QVERIFY(!name.isEmpty());
    QCOMPARE(node->text(QAccessible::Name), name);
    // Reachable from the window, as a screen reader walks it.
    QStringList lines;
    QList<QObject*> seen;
    read(QAccessible::queryAccessibleInterface(m_window.get()), lines, &seen);
    QVERIFY2(seen.contains(widget), qPrintable(lines.join(u'\n')));
}

void AccessibilityTest::readingTwiceReadsTheSame()
{
    QStringList first;
    QStringList second;
    read(QAccessible::queryAccessibleInterface(m_window.get()), first);
    read(QAccessible::queryAccessibleInterface(m_window.get()), second);
    QCOMPARE(second, first);
    // The listed files are there to read, by name.
    QVERIFY2(first.filter(QRegularExpression(QStringLiteral(" a\\.txt$"))).size() == 1,
             qPrintable(first.join(u'\n')));
    // The space before the name is the one read() puts after the role, so "ab.txt" would not
    // match. Exactly one hit also rules out a file listed twice.
    QVERIFY(first.filter(QRegularExpression(QStringLiteral(" b\\.txt$"))).size() == 1);
}

AccessibilityTest::SeenMenu AccessibilityTest::requestMenu(QAbstractItemView* view,
                                                           QContextMenuEvent::Reason reason)
{
    // Reads the menu while it is open, and closes it: right after the request, or from inside
    // the menu's own event loop should it run one (sendEvent would not return before it closed).
    SeenMenu seen;
    bool looked = false;
    const auto look = [&seen, &looked] {
        // Only the first call counts. If the timer has already read and closed the menu, the call
        // after sendEvent would otherwise overwrite the result with null.
        if (std::exchange(looked, true))
            return;
        // Null when no popup is open or the popup is not a menu; `visible` and `items` then keep
        // their defaults and the caller reports the missing menu.
        seen.menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (seen.menu) {
            seen.visible = seen.menu->isVisible();
            seen.items = menuItems(seen.menu);
        }
    };
    // Declared after the locals its callback refers to, so it is destroyed before them and no tick
    // can reach them afterwards.
    QTimer watch; // ends with this function
    QObject::connect(&watch, &QTimer::timeout, [&look] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            look();
            popup->close();
        }
    });
    // Repeats, because the popup may not be up at the first tick. Ticks need a running event loop:
    // a menu that runs none is still open on return, and the caller hides it.
    watch.start(10);
    // The mouse's request reaches the viewport, the keyboard's the view.
    QWidget* target = reason == QContextMenuEvent::Mouse ? view->viewport() : view;
    const QPoint pos(5, 5);
    QContextMenuEvent event(reason, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
    look();
    return seen;
}

void AccessibilityTest::contextMenuOffersItsItemsEveryTime_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("copied");
    // `pressed` is an index into `items`: 2 is "Copy List" here, and 0 is "Copy Path" for the
    // tree.
    QTest::newRow("list") << "FLBox" << QStringList{"Copy", "Copy Full Path", "Copy List",
                                                    "Open", "Open Folder",    "Print Preview"}
                          << 2 << "a.txt\nb.txt\n";
    QTest::newRow("tree") << "DLBox" << QStringList{"Copy Path", "Open Folder"} << 0 << "<folder>";
}

void AccessibilityTest::contextMenuOffersItsItemsEveryTime()
{
    QFETCH(QString, view);
    QFETCH(QStringList, items);
    QFETCH(int, pressed);
    QFETCH(QString, copied);
    // The data function runs before init() has made the folder, so the row holds a marker that is
    // replaced here with the real path.
    if (copied == u"<folder>")
        copied = QString::fromUtf8(m_folder->nativePath());
    // Text left over from an earlier row must not pass for this row's copy.
    QApplication::clipboard()->clear();
    auto* widget = m_window->findChild<QAbstractItemView*>(view);
    QVERIFY(widget);
    QPointer<QMenu> first;
    for (int round = 0; round < 3; ++round) {
        // Mouse, keyboard, mouse: both ways of asking must lead to the same menu.
        const auto reason = round == 1 ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse;
        const SeenMenu seen = requestMenu(widget, reason);
        QVERIFY2(seen.menu && seen.visible,
                 qPrintable(QStringLiteral("no menu at request %1").arg(round + 1)));
        if (round == 0)
            first = seen.menu;
        // The very menu of the first request, still there: the one the bridge already knows.
        QVERIFY2(first && seen.menu == first,
                 qPrintable(QStringLiteral("a new menu at request %1").arg(round + 1)));
        QCOMPARE(seen.items, items);
        // Hidden after the first two rounds, so that the next request cannot pick up the old
        // popup; after the third it is left as it is for the press below.
        if (round < 2) {
            first->hide();
            QVERIFY(!QApplication::activePopupWidget());
        }
    }
    // The third time's items work: pressed as a screen reader presses them.
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(first)->child(pressed);
    QVERIFY(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Keeps the event loop running until the text matches or the time is up, so a copy that is
    // made after doAction() returns still counts.
    QTRY_COMPARE(QApplication::clipboard()->text(), copied);
    first->hide();
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
