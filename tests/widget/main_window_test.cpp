/*
 * Tests the main window as a whole: its listing at start, the stored places of its controls and
 * their scaling, the focus order, the filters, the splitter, and how failures reach the user. Most
 * tests build a Started, which fills a temporary folder, enters it, diverts error boxes and then
 * makes the window. They click or type into controls found by object name and compare the list's
 * texts, the count label or geometry. The error tests at the end work without a window and call
 * ErrorBox, RunHandler and RunSlot directly.
 */
#include "listing/lumbra_error.h"
#include "model_watch.h"
#include "support/temp_folder.h"
#include "ui/directory_tree_view.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/splitter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>
#include <memory>
#include <unistd.h>

namespace {

// One error box as the test hook received it.
struct BoxSeen
{
    QString caption;
    QString text;
};

// A window started in a fixture folder, as the program starts in its current directory.
class Started
{
public:
    // The order matters: the window lists the current directory while it is being made, so the
    // folder must be filled and entered first, and the hook must be in place to catch a failure
    // during construction.
    explicit Started(const std::function<void(TempFolder&)>& fill)
    {
        fill(folder);
        QVERIFY(::chdir(folder.nativePath().constData()) == 0);
        // The hook holds this object's address, which is why the destructor clears it.
        ErrorBox::setTestHook([this](const QString& c, const QString& t) {
            boxes.push_back({c, t});
        });
        window = std::make_unique<MainWindow>();
        // Attached once the window's models exist, so the watchers see what the test does and not
        // the start-up itself.
        listWatch = std::make_unique<ModelWatch>(*list());
        treeWatch = std::make_unique<ModelWatch>(*child<DirectoryTreeView>("DLBox"));
    }
    // Runs before the members are destroyed, so no box can reach the vector after it is gone.
    ~Started() { ErrorBox::setTestHook({}); }

    // Needs both name and type to match and returns null otherwise; the callers use the result
    // without a check.
    template <typename T> T* child(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    FileListView* list() const { return child<FileListView>("FLBox"); }
    QString count() const { return child<QLabel>("LblCount")->text(); }
    QStringList texts() const { return list()->items().texts(); }

    // First member and so last to go: the window is destroyed while its folder still exists.
    TempFolder folder;
    std::vector<BoxSeen> boxes;
    std::unique_ptr<MainWindow> window;
    // After the window: they stop watching before its models go.
    std::unique_ptr<ModelWatch> listWatch;
    std::unique_ptr<ModelWatch> treeWatch;
};

// With the first mask "*.*" only a.txt and b.txt are listed: README has no dot and .profile is
// hidden. Tests that start from these four files therefore expect two items.
void someFiles(TempFolder& f)
{
    for (const char* name : {"b.txt", "a.txt", "README", ".profile"})
        f.makeFile(name);
}

// The controls of the bottom panel, whose places are stored, not laid out.
void panelControls(bool withBevel)
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"cbExt", "cbIcons", "cbHidden", "cbReadOnly", "cbSystem", "BtnPrint",
                             "BtnSave", "LblCount"})
        QTest::newRow(name) << QString::fromLatin1(name);
    // The bevel has no caption, so only the test of distances asks for it.
    if (withBevel)
        QTest::newRow("Bevel1") << QStringLiteral("Bevel1");
}

// Gives the style what it needs to measure a button. initFrom fills in size, state and font but
// knows nothing of captions, so the text is added by hand.
QStyleOptionButton buttonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return option;
}

// What a check box shows: its indicator and its whole caption, cut or not.
QRect shownRect(const QCheckBox* box)
{
    const QStyleOptionButton option = buttonOption(box);
    const QStyle* style = box->style();
    // The space the style leaves for the caption beside the indicator.
    const QRect contents = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    // Measured from the text itself, so the result may reach beyond the contents when the box is
    // too narrow.
    const QRect caption = style->itemTextRect(
        box->fontMetrics(), contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, true,
        box->text());
    // Moved from the box's own coordinates to its parent's, where siblings can be compared.
    return (style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box) | caption)
        .translated(box->pos());
}

// Text for a failure message, such as "cbExt at 8,6 64x17".
QByteArray describe(const QWidget* control, const QRect& rect)
{
    return control->objectName().toUtf8() + " at " + QByteArray::number(rect.x()) + ',' +
           QByteArray::number(rect.y()) + ' ' + QByteArray::number(rect.width()) + 'x' +
           QByteArray::number(rect.height());
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void listingAndCountAreCompleteBeforeShow();
    void layoutAtStoredSize_data();
    void layoutAtStoredSize();
    void scalesToTheScreen();
    void captionsAreWhole_data() { panelControls(false); }
    void captionsAreWhole();
    void controlsKeepApart_data() { panelControls(true); }
    void controlsKeepApart();
    void wideningStretchesOnlyListAndSelector();
    void tabOrder();
    void treeHasTheFocusWhenShown();
    void checkBoxesRefilter();
    void iconsToggleKeepsIconReferences();
    void blankMaskElementShowsTheBoxAndZeroItems();
    void extensionStrippingOncePerRefresh();
    void strippingKeepsIndexesAndIcons();
    void countHasNoSingular();
    void splitterCollapsesClampsAndCancels();
    void errorBoxCaptionAndText_data();
    void errorBoxCaptionAndText();
    void nestedFailureShowsInnermostMessage();
    void noFailureCrossesASignal();
};

// The window is not shown at all here: list, count, title and mask must be ready when the
// constructor returns.
void MainWindowTest::listingAndCountAreCompleteBeforeShow()
{
    Started s(someFiles);
    QVERIFY(!s.window->isVisible());
    // The link's hand-over (window creation + hand-over) and completeStartUp's refresh.
    QCOMPARE(s.list()->refreshCount(), 3);
    QCOMPARE(s.texts(), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(s.count(), QStringLiteral("2 Items"));
    QCOMPARE(s.window->windowTitle(), QStringLiteral("Lumbra"));
    QCOMPARE(s.child<QLineEdit>("edMask")->text(), QStringLiteral("*.*"));
    QCOMPARE(s.list()->directory(), s.folder.nativePath());
    QVERIFY(s.boxes.empty());
}

void MainWindowTest::layoutAtStoredSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Places are relative to the parent. BtnSave is at 46 in Panel1, which starts at 280, so it
    // sits at 326 in the window. Tree, splitter and list fill the width without a gap: 99 + 3 +
    // 190 = 292.
    QTest::newRow("DLBox") << "DLBox" << QRect(0, 25, 99, 255);
    QTest::newRow("Splitter1") << "Splitter1" << QRect(99, 25, 3, 255);
    QTest::newRow("FLBox") << "FLBox" << QRect(102, 25, 190, 255);
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 280, 292, 73);
    // Starts two pixels above the panel, so its upper edge is cut off.
    QTest::newRow("Bevel1") << "Bevel1" << QRect(220, -2, 64, 25);
    QTest::newRow("BtnSave") << "BtnSave" << QRect(209, 46, 75, 25);
    QTest::newRow("BtnPrint") << "BtnPrint" << QRect(128, 46, 75, 25);
    QTest::newRow("cbExt") << "cbExt" << QRect(8, 6, 64, 17);
    QTest::newRow("cbIcons") << "cbIcons" << QRect(70, 6, 54, 17);
    QTest::newRow("cbHidden") << "cbHidden" << QRect(8, 36, 97, 17);
    QTest::newRow("cbReadOnly") << "cbReadOnly" << QRect(8, 51, 97, 17);
    QTest::newRow("cbSystem") << "cbSystem" << QRect(8, 21, 108, 17);
    QTest::newRow("JvDriveCombo1") << "JvDriveCombo1" << QRect(1, 1, 238, 22);
    QTest::newRow("edMask") << "edMask" << QRect(239, 1, 52, 23);
}

void MainWindowTest::layoutAtStoredSize()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Started s(someFiles);
    QCOMPARE(s.window->scaleRatio(), 1.0); // 96 PPI, text height 13: nothing scales
    QCOMPARE(s.window->size(), QSize(292, 353));
    auto* control = s.window->findChild<QWidget*>(name);
    QVERIFY(control);
    if (name == "cbHidden" || name == "cbReadOnly" || name == "cbSystem") {
        // May grow to show its caption; the two beside "Print" up to the buttons' column.
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        QVERIFY(control->width() >= geometry.width());
        // "Print" starts at 128 in the panel, with its top at 46. The rows of cbHidden and
        // cbReadOnly reach that height and must end before it; cbSystem covers rows 21 to 37 and
        // has no such limit.
        if (name != "cbSystem")
            QVERIFY(control->geometry().right() < 128);
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
}

void MainWindowTest::scalesToTheScreen()
{
    // ctest runs this test once more at 120 PPI, where the layout must grow with the font.
    Started s(someFiles);
    const double ppi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // At 120 PPI this is 11 * 120 / 96 = 13.75, rounded to 14 pixels.
    QCOMPARE(s.window->font().pixelSize(), int(std::lround(11 * ppi / 96)));
    // The ratio comes from the real height of the font against the 13 pixels it has at 96 PPI, not
    // from the PPI, so the layout follows the text.
    const double r = QFontMetrics(s.window->font()).height() / 13.0;
    QCOMPARE(s.window->scaleRatio(), r);
    auto scaled = [r](int v) { return int(std::lround(v * r)); };
    QCOMPARE(s.window->size(), QSize(scaled(292), scaled(353)));
    // Edges are scaled, not widths: 284 is 209 + 75 and 71 is 46 + 25. With a text height of 16
    // the sides land on 257 and 350, which makes the button 93 wide, where 75 scaled alone would
    // give 92. The -1 is there because a QRect made from two points includes the second.
    QCOMPARE(s.child<QWidget>("BtnSave")->geometry(),
             QRect(QPoint(scaled(209), scaled(46)), QPoint(scaled(284) - 1, scaled(71) - 1)));
    QCOMPARE(s.child<QWidget>("Panel1")->height(), scaled(73));
    QCOMPARE(s.child<QWidget>("DLBox")->width(), scaled(99));
    QCOMPARE(s.child<QLineEdit>("edMask")->font().pixelSize(), scaled(13));
    QCOMPARE(s.list()->itemHeight(), scaled(16));
    // The sizes above are compared with this same ratio and would also agree if nothing grew, so
    // the growth is checked by itself.
    if (ppi == 96)
        QCOMPARE(r, 1.0);
    else
        QVERIFY(r > 1.0);
}

void MainWindowTest::captionsAreWhole()
{
    // ctest runs this test and the next once more at 120 and at 144 PPI.
    QFETCH(QString, name);
    Started s(someFiles);
    const auto* control = s.window->findChild<QWidget*>(name);
    QVERIFY(control);
    // For check boxes and the label the size hint covers the caption and whatever is drawn with
    // it, so the full width is the room.
    int needed = control->sizeHint().width();
    int room = control->width();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // The style asks 80 pixels of any button with a caption; the stored buttons are 75 wide,
        // which is enough as long as the caption fits inside the frame.
        const QStyleOptionButton option = buttonOption(button);
        // Replaces both numbers: the width of the text, without the ampersand that marks its
        // shortcut, against the space inside the frame.
        needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    QVERIFY2(needed <= room, describe(control, control->geometry()) + " needs " +
                                 QByteArray::number(needed) + " for its caption, has " +
                                 QByteArray::number(room));
}

void MainWindowTest::controlsKeepApart()
{
    // Check boxes count by what they show: their stored rows, and "File Ext" with "Icons",
    // overlap by a pixel or two of empty margin. Against any other control a box counts whole,
    // since it takes the clicks on all of it.
    QFETCH(QString, name);
    Started s(someFiles);
    const auto* control = s.window->findChild<QWidget*>(name);
    QVERIFY(control);
    const QWidget* panel = control->parentWidget();
    for (const QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The window is not shown in this test, so isVisible would be false for every control and
        // nothing would be compared; isVisibleTo tells what would be seen once the panel is shown.
        if (other == control || !other->isVisibleTo(panel))
            continue;
        // Compared as sets, so the pair is passed over whichever of the two is the row's control.
        if (QSet<QString>{control->objectName(), other->objectName()} ==
            QSet<QString>{"Bevel1", "LblCount"})
            continue; // the bevel frames the count
        const auto* box = qobject_cast<const QCheckBox*>(control);
        const auto* otherBox = qobject_cast<const QCheckBox*>(other);
        const bool boxes = box && otherBox;
        // Two check boxes are compared by what they draw; in any other pair both controls count
        // with their full geometry.
        const QRect a = boxes ? shownRect(box) : control->geometry();
        const QRect b = boxes ? shownRect(otherBox) : other->geometry();
        // Grown by a pixel: touching counts as well.
        QVERIFY2(!a.adjusted(-1, -1, 1, 1).intersects(b),
                 describe(control, a) + " meets " + describe(other, b));
    }
}

void MainWindowTest::wideningStretchesOnlyListAndSelector()
{
    Started s(someFiles);
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    // 200 wider and 100 taller than stored. The list goes from 190 to 390 and the selector from
    // 238 to 438, while the mask only moves right. The tree gains height alone, and the panel
    // moves down and widens but keeps its height of 73 and its buttons' places.
    s.window->resize(492, 453);
    QCOMPARE(s.child<QWidget>("DLBox")->geometry(), QRect(0, 25, 99, 355));
    QCOMPARE(s.list()->geometry(), QRect(102, 25, 390, 355));
    QCOMPARE(s.child<QWidget>("edMask")->geometry(), QRect(439, 1, 52, 23));
    QCOMPARE(s.child<QWidget>("JvDriveCombo1")->geometry(), QRect(1, 1, 438, 22));
    QCOMPARE(s.child<QWidget>("Panel1")->geometry(), QRect(0, 380, 492, 73));
    QCOMPARE(s.child<QWidget>("BtnSave")->geometry(), QRect(209, 46, 75, 25));
}

void MainWindowTest::tabOrder()
{
    Started s(someFiles);
    // Eleven stops, then the tree once more, which shows that the chain closes.
    const QStringList expected{"DLBox",   "BtnSave",       "BtnPrint",   "cbExt",
                               "cbIcons", "cbHidden",      "cbReadOnly", "cbSystem",
                               "FLBox",   "JvDriveCombo1", "edMask",     "DLBox"};
    QStringList seen;
    QWidget* w = s.child<QWidget>("DLBox");
    seen << w->objectName();
    while (seen.size() < expected.size()) {
        // The chain runs through every widget of the window, also those Tab does not stop at and
        // unnamed inner parts of controls; both are stepped over.
        do {
            w = w->nextInFocusChain();
        } while (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty());
        seen << w->objectName();
    }
    QCOMPARE(seen, expected);
}

void MainWindowTest::treeHasTheFocusWhenShown()
{
    Started s(someFiles);
    s.window->show();
    // Waits for the window to be active and not merely exposed, as there is no focus widget before
    // that.
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    QCOMPARE(QApplication::focusWidget(), s.child<QWidget>("DLBox"));
}

void MainWindowTest::checkBoxesRefilter()
{
    Started s([](TempFolder& f) {
        someFiles(f);
        // A named pipe is what the "System" box brings into the list here.
        f.makeFifo("pipe.p");
        f.makeFile("locked.txt", {}, 0444);
    });
    // a.txt, b.txt and locked.txt: a file without write permission is listed from the start, and
    // the click on cbReadOnly further down does not take it away.
    QCOMPARE(s.count(), QStringLiteral("3 Items"));
    s.child<QCheckBox>("cbHidden")->click();
    QCOMPARE(s.texts(), (QStringList{".profile", "a.txt", "b.txt", "locked.txt"}));
    s.child<QCheckBox>("cbSystem")->click();
    // The three files, .profile and pipe.p.
    QCOMPARE(s.count(), QStringLiteral("5 Items"));
    s.child<QCheckBox>("cbHidden")->click();
    QCOMPARE(s.texts(), (QStringList{"a.txt", "b.txt", "locked.txt", "pipe.p"}));
    const int before = s.list()->refreshCount();
    s.child<QCheckBox>("cbReadOnly")->click();
    QCOMPARE(s.texts(), (QStringList{"a.txt", "b.txt", "locked.txt", "pipe.p"}));
    QCOMPARE(s.list()->refreshCount(), before + 2); // the set changed, then the handler's own
    // Setting the text is enough to list again. "*" also matches README, which has no dot, so four
    // items become five.
    s.child<QLineEdit>("edMask")->setText(QStringLiteral("*"));
    QCOMPARE(s.count(), QStringLiteral("5 Items"));
}

void MainWindowTest::iconsToggleKeepsIconReferences()
{
    Started s(someFiles);
    // Recorded before the switch: it may change whether icons are drawn, not which icon a row
    // refers to.
    QList<quint32> before;
    for (int i = 0; i < s.list()->items().count(); ++i)
        before << s.list()->items().iconRef(i);
    const int refreshes = s.list()->refreshCount();
    s.child<QCheckBox>("cbIcons")->click();
    QVERIFY(s.list()->showGlyphs());
    // One reading of the folder, where the read-only box above caused two.
    QCOMPARE(s.list()->refreshCount(), refreshes + 1);
    for (int i = 0; i < s.list()->items().count(); ++i)
        QCOMPARE(s.list()->items().iconRef(i), before[i]);
}

void MainWindowTest::blankMaskElementShowsTheBoxAndZeroItems()
{
    Started s(someFiles);
    auto* mask = s.child<QLineEdit>("edMask");
    // The semicolon separates masks, so the element in front of it is empty.
    mask->setText(QStringLiteral(";*.txt"));
    QCOMPARE(s.boxes.size(), size_t(1));
    // The caption is taken from the running program, here the test itself.
    QCOMPARE(s.boxes[0].caption, QStringLiteral("main_window_test"));
    QCOMPARE(s.boxes[0].text, QStringLiteral("Search string cannot be blank."));
    // The failed reading leaves an empty list, and the count follows it instead of keeping the old
    // number.
    QCOMPARE(s.list()->items().count(), 0);
    QCOMPARE(s.count(), QStringLiteral("0 Items"));
    // The program goes on: the next keystroke that mends the mask lists again.
    mask->setText(QStringLiteral("*.txt"));
    QCOMPARE(s.count(), QStringLiteral("2 Items"));
    // Still the one box from before: the mended mask raised no other.
    QCOMPARE(s.boxes.size(), size_t(1));
}

void MainWindowTest::extensionStrippingOncePerRefresh()
{
    Started s([](TempFolder& f) {
        for (const char* name : {"a.b.c", "archive.tar.gz", "name.", ".profile", "zz.txt"})
            f.makeFile(name);
    });
    // Lets .profile into the list, the case where stripping leaves nothing.
    s.child<QCheckBox>("cbHidden")->click();
    auto* ext = s.child<QCheckBox>("cbExt");
    ext->click();
    // The name is cut at its last dot: "archive.tar.gz" becomes "archive.tar", "name." loses just
    // the dot, and ".profile" becomes empty but keeps its row and is counted.
    QCOMPARE(s.texts(), (QStringList{"", "a.b", "archive.tar", "name", "zz"}));
    QCOMPARE(s.count(), QStringLiteral("5 Items"));

    // Moving the selection raises changed again but shortens nothing further.
    auto* list = s.list();
    // Shown, so that the row clicked below has a real place in the viewport.
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    QSignalSpy changes(list, &FileListView::changed);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->items().index(1)).center());
    QTest::keyClick(list, Qt::Key_Down);
    // One for the click and one for the key.
    QCOMPARE(changes.count(), 2);
    // If stripping ran on each change, "a.b" would be "a" by now.
    QCOMPARE(s.texts(), (QStringList{"", "a.b", "archive.tar", "name", "zz"}));
    QCOMPARE(list->itemIndex(), 2);

    // The complete names come back, so stripping must not lose them.
    ext->click();
    QCOMPARE(s.texts(), (QStringList{".profile", "a.b.c", "archive.tar.gz", "name.", "zz.txt"}));
}

void MainWindowTest::strippingKeepsIndexesAndIcons()
{
    // "a-b" sorts before "a.z"; stripped, "a" would sort first, yet both keep their places.
    Started s([](TempFolder& f) {
        f.makeFile("a-b");
        f.makeFile("a.z");
        f.makeSymlink("l.b.c", "a.z");
    });
    // "a-b" has no dot and would not pass the first mask.
    s.child<QLineEdit>("edMask")->setText(QStringLiteral("*"));
    QCOMPARE(s.texts(), (QStringList{"a-b", "a.z", "l.b.c"}));
    const quint32 linkIcon = s.list()->items().iconRef(2);
    s.list()->setItemIndex(1);
    s.child<QCheckBox>("cbExt")->click();
    // Only the texts change: "a.z" becomes "a" in its old row, below "a-b".
    QCOMPARE(s.texts(), (QStringList{"a-b", "a", "l.b"}));
    QCOMPARE(s.list()->items().iconRef(2), linkIcon);
    // Overlay 1 marks a link, and the row still has it although its text was shortened.
    QCOMPARE(OverlayOf(linkIcon), 1u);
}

void MainWindowTest::countHasNoSingular()
{
    Started s([](TempFolder& f) { f.makeFile("only.txt"); });
    // The word stays "Items" for a single file.
    QCOMPARE(s.count(), QStringLiteral("1 Items"));
    s.child<QLineEdit>("edMask")->setText(QStringLiteral("*.none"));
    QCOMPARE(s.count(), QStringLiteral("0 Items"));
}

void MainWindowTest::splitterCollapsesClampsAndCancels()
{
    Started s(someFiles);
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    auto* splitter = s.child<Splitter>("Splitter1");
    auto* tree = s.child<QWidget>("DLBox");
    // Presses in the middle of the splitter, moves by dx and releases there, with Escape in
    // between if the drag is to be cancelled. The start is measured for each drag, in the
    // splitter's own coordinates, so one drag goes on from where the last ended.
    auto drag = [&](int dx, bool cancel = false) {
        const QPoint start = splitter->rect().center();
        QTest::mousePress(splitter, Qt::LeftButton, {}, start);
        QTest::mouseMove(splitter, start + QPoint(dx, 0));
        QVERIFY(splitter->dragging());
        if (cancel)
            QTest::keyClick(splitter, Qt::Key_Escape);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, start + QPoint(dx, 0));
    };
    // 99 - 30 = 69.
    drag(-30); // the line moves; the tree keeps its width until release
    QCOMPARE(tree->width(), 69);
    // Would give 69 + 40 = 109, but Escape comes before the release, so the width stays.
    drag(40, true);
    QCOMPARE(tree->width(), 69);
    // 69 - 39 = 30, which is just within the range that closes the tree.
    drag(-39); // 30 or less snaps shut
    QCOMPARE(tree->width(), 0);
    QCOMPARE(splitter->x(), 0);
    // In a window 292 wide the tree can take at most 292 - 3 - 30 = 259, so the drag ends there.
    drag(500); // stops where the file list keeps 30 pixels
    QCOMPARE(s.list()->width(), 30);
}

void MainWindowTest::errorBoxCaptionAndText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // A period is added when the last character comes after "." in the character table; the rows
    // take both sides of that border.
    QTest::newRow("period added") << "Stream write error"
                                  << "Stream write error.";
    QTest::newRow("period kept") << "Done."
                                 << "Done.";
    // Without a last character to look at, the text stays empty.
    QTest::newRow("empty") << ""
                           << "";
    // "!" and the bracket below come before "." and get no period.
    QTest::newRow("below full stop") << "Really!"
                                     << "Really!";
    QTest::newRow("closing bracket") << "(x)"
                                     << "(x)";
    // "/" is the very next character after "." and so the first to get a period.
    QTest::newRow("slash is above") << "a/"
                                    << "a/.";
    QTest::newRow("letter") << "Cannot create file \"/x/y\". Permission denied"
                            << "Cannot create file \"/x/y\". Permission denied.";
}

void MainWindowTest::errorBoxCaptionAndText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBox::Text(LumbraError(message)), text);
    // The first character stays as it is; the rest goes to lower case.
    QCOMPARE(ErrorBox::ApplicationTitle(QStringLiteral("/usr/bin/lumbra")),
             QStringLiteral("lumbra"));
    // The folder is dropped and the name ends at its first dot, which leaves "MY"; then all but
    // the first letter is lowered.
    QCOMPARE(ErrorBox::ApplicationTitle(QStringLiteral("/opt/MY.Tool.bin")), QStringLiteral("My"));
    QCOMPARE(ErrorBox::ApplicationTitle(QStringLiteral("LUMBRA")), QStringLiteral("Lumbra"));
}

void MainWindowTest::nestedFailureShowsInnermostMessage()
{
    // Runs fail and returns the text the box would show for what it throws, or an empty text if it
    // throws nothing.
    auto textOf = [](const std::function<void()>& fail) {
        try {
            fail();
        } catch (const std::exception& e) {
            return ErrorBox::Text(e);
        }
        return QString();
    };
    auto nested = [](const QString& outer, const QString& inner) {
        // Captures by value, because the function returned here is called after nested has ended.
        return [=] {
            try {
                throw LumbraError(inner);
            } catch (...) {
                // Has to be called inside the catch block: it attaches the exception being handled
                // there to the new one.
                std::throw_with_nested(LumbraError(outer));
            }
        };
    };
    QCOMPARE(textOf(nested("outer", "inner")), QStringLiteral("inner."));
    // An inner failure without a message gives way to the one around it.
    QCOMPARE(textOf(nested("outer", "")), QStringLiteral("outer."));

    // A failure in a handler shows the box once and the program goes on.
    std::vector<QString> seen;
    ErrorBox::setTestHook([&](const QString&, const QString& t) { seen.push_back(t); });
    // The inner call handles the failure and lets nothing out, so the outer one has nothing to
    // report and the box comes once. The next line checks that a handler without a failure shows
    // none.
    RunHandler([] { RunHandler([] { throw LumbraError(QStringLiteral("deep")); }); });
    RunHandler([] {});
    // Cleared before the comparison, which may return at once, as the hook refers to the local
    // vector.
    ErrorBox::setTestHook({});
    QCOMPARE(seen, (std::vector<QString>{QStringLiteral("deep.")}));
}

void MainWindowTest::noFailureCrossesASignal()
{
    // A handler emits a signal whose handler fails: the box shows the failure, nothing is
    // thrown through the emission, and the emitting handler runs to its end.
    std::vector<QString> seen;
    ErrorBox::setTestHook([&](const QString&, const QString& t) { seen.push_back(t); });
    QObject sender;
    // objectNameChanged serves as a ready-made signal. Sender and receiver live in one thread, so
    // the slot runs inside setObjectName, in the middle of the handler below.
    QObject::connect(&sender, &QObject::objectNameChanged, &sender,
                     [] { RunSlot([] { throw LumbraError(QStringLiteral("in the slot")); }); });
    bool emitterFinished = false;
    bool escaped = false;
    try {
        RunHandler([&] {
            sender.setObjectName(QStringLiteral("changed"));
            // Reached only if the emission returned normally.
            emitterFinished = true;
        });
    } catch (...) {
        // Would be set if RunHandler itself let a failure through.
        escaped = true;
    }
    ErrorBox::setTestHook({});
    QVERIFY(!escaped);
    QVERIFY(emitterFinished);
    QCOMPARE(seen, (std::vector<QString>{QStringLiteral("in the slot.")}));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
