/*
 * Drives a FileListView over real files in temporary folders and checks which names it lists, in
 * what order, and when it refreshes, signals or fails. The tests share no state: each builds the
 * folder and the list it needs. The usual path is to fill a folder, hand it over with
 * setDirectory, which also creates the list's window, and then change the mask, the file type or
 * the selection. Signal spies are mostly created after that set-up, so that its own refreshes are
 * not counted.
 */
#include "listing/lumbra_error.h"
#include "model_watch.h"
#include "support/temp_folder.h"
#include "ui/file_list_delegate.h"
#include "ui/file_list_view.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <unistd.h>

namespace {

// Texts in row order, so comparing them checks the sorting as well as the filter.
QStringList listed(const FileListView& list)
{
    return list.items().texts();
}

// Files of every kind the filter tells apart.
void fillMixed(TempFolder& folder)
{
    // README has no dot and so tells "*" from "*.*"; the three .txt spellings show that case is
    // ignored in matching and sorting.
    for (const char* name : {"a.txt", "B.txt", "c.TXT", "README", ".profile", "secret.txt"})
        folder.makeFile(name);
    // secret.txt has no leading dot but is named in the .hidden file, so it counts as hidden and
    // needs ftHidden to be listed.
    folder.makeFile(".hidden", "secret.txt\n");
    folder.makeFile("locked.txt", {}, 0444);
    // A pipe and a socket count as system files and appear only when ftSystem is set.
    folder.makeFifo("pipe.fifo");
    folder.makeSocket("sock.s");
    folder.makeFifo(".both.fifo"); // hidden and system: never listed
    // Folders stay out of the listing, and so does linkdir.d below, which leads to one.
    folder.makeDir("sub.d");
    folder.makeSymlink("link.txt", "a.txt");
    folder.makeSymlink("linkdir.d", "sub.d");
    folder.makeSymlink("dangling.lnk", "nowhere");
}

} // namespace

class FileListViewTest : public QObject
{
    Q_OBJECT

private slots:
    void listsByMaskAndAttributes_data();
    void listsByMaskAndAttributes();
    void emptyElementFailsAndEmptiesTheListing();
    void refreshWithoutWindowDoesNothing();
    void handOverToListWithoutWindowFills();
    void handOverToMissingDirectoryFailsAndKeepsTheListing();
    void folderIsAValueTheProcessStaysPut();
    void settersRefreshOnlyOnChange();
    void onChangeOnUserSelectionOnly();
    void rewriteInPlaceKeepsIndexIconAndSelection();
    void vanishedDirectoryListsEmpty();
    void hostileNamesAreOneEntryEach();
    void linksCarryTheOverlay();
    void glyphsMoveTheTextAndRaiseTheRowHeight();
    void busyCursorIsRestoredAfterAFailure();
    void drawnTextIsTrimmed_data();
    void drawnTextIsTrimmed();
};

void FileListViewTest::listsByMaskAndAttributes_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("system");
    QTest::addColumn<QStringList>("expected");

    // README is absent because "*.*" wants a dot. The order ignores case: B.txt stands between
    // a.txt and c.TXT, where a byte order would put it first.
    const QStringList dotted{"a.txt", "B.txt", "c.TXT", "dangling.lnk", "link.txt", "locked.txt"};
    QTest::newRow("start mask") << "*.*" << false << false << dotted;
    QTest::newRow("star lists README")
        << "*" << false << false << QStringList{"a.txt",    "B.txt",      "c.TXT", "dangling.lnk",
                                                "link.txt", "locked.txt", "README"};
    QTest::newRow("empty mask as star")
        << "" << false << false << QStringList{"a.txt",    "B.txt",      "c.TXT", "dangling.lnk",
                                               "link.txt", "locked.txt", "README"};
    QTest::newRow("case ignored") << "*.TXT" << false << false
                                  << QStringList{"a.txt", "B.txt", "c.TXT", "link.txt",
                                                 "locked.txt"};
    QTest::newRow("each file once")
        << "*.txt;*.TXT" << false << false
        << QStringList{"a.txt", "B.txt", "c.TXT", "link.txt", "locked.txt"};
    // A single semicolon at the end is not an empty element: README and the other names that miss
    // "*.txt" cause no failure.
    QTest::newRow("trailing semicolon")
        << "*.txt;" << false << false
        << QStringList{"a.txt", "B.txt", "c.TXT", "link.txt", "locked.txt"};
    QTest::newRow("question mark")
        << "?.txt" << false << false << QStringList{"a.txt", "B.txt", "c.TXT"};
    QTest::newRow("drive path matches nothing") << "C:\\*.txt" << false << false << QStringList{};
    // Blanks in a mask are not trimmed: this one asks for a name that starts with a blank.
    QTest::newRow("leading blank") << " *.txt" << false << false << QStringList{};
    QTest::newRow("hidden") << "*.*" << true << false
                            << QStringList{".hidden",  ".profile",   "a.txt",
                                           "B.txt",    "c.TXT",      "dangling.lnk",
                                           "link.txt", "locked.txt", "secret.txt"};
    QTest::newRow("system") << "*.*" << false << true
                            << QStringList{"a.txt",    "B.txt",      "c.TXT",     "dangling.lnk",
                                           "link.txt", "locked.txt", "pipe.fifo", "sock.s"};
    // With both flags on, .both.fifo matches the mask and still is not listed, so no setting
    // brings it in.
    QTest::newRow("both, never hidden and system")
        << "*.*" << true << true
        << QStringList{".hidden",  ".profile",   "a.txt",     "B.txt",      "c.TXT", "dangling.lnk",
                       "link.txt", "locked.txt", "pipe.fifo", "secret.txt", "sock.s"};
}

void FileListViewTest::listsByMaskAndAttributes()
{
    QFETCH(QString, mask);
    QFETCH(bool, hidden);
    QFETCH(bool, system);
    QFETCH(QStringList, expected);

    TempFolder folder;
    fillMixed(folder);
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder.nativePath());
    list.setMask(mask);
    AttributeFilter type{ftNormal};
    if (hidden)
        type |= ftHidden;
    if (system)
        type |= ftSystem;
    list.setFileType(type);
    QCOMPARE(listed(list), expected);

    // Read-only files are listed either way; the box changes nothing.
    list.setFileType(type | ftReadOnly);
    QCOMPARE(listed(list), expected);
}

void FileListViewTest::emptyElementFailsAndEmptiesTheListing()
{
    TempFolder folder;
    folder.makeFile("a.txt");
    folder.makeFile("b.doc");
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder.nativePath());
    QCOMPARE(list.items().count(), 2);
    QSignalSpy changes(&list, &FileListView::changed);
    QSignalSpy failures(&list, &FileListView::errorMessage);

    // "a.txt" is listed before the empty element; "b.doc" reaches it.
    const QString blank = QStringLiteral("Search string cannot be blank");
    QCOMPARE(list.setMask(QStringLiteral("*.txt;;*.doc")).error(), blank);
    // The failure also drops a.txt, which had already matched, so the list is empty rather than
    // partial. No changed signal goes out, only one errorMessage with the text that setMask
    // returns.
    QCOMPARE(list.items().count(), 0);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.at(0).at(0).toString(), blank);
    // The failed mask is kept, so a later refresh fails again until another mask is set.
    QCOMPARE(list.mask(), QStringLiteral("*.txt;;*.doc"));
    QCOMPARE(list.refresh().error(), blank);

    // No file reaches the empty element: the refresh completes.
    list.setMask(QStringLiteral("*;;"));
    QCOMPARE(listed(list), (QStringList{"a.txt", "b.doc"}));
}

// Without a window these calls count no refresh and send no signal. hasWindow is checked after
// them, so they must not create the window either.
void FileListViewTest::refreshWithoutWindowDoesNothing()
{
    FileListView list;
    const ModelWatch listWatch(list);
    QSignalSpy changes(&list, &FileListView::changed);
    list.refresh();
    list.setMask(QStringLiteral("*"));
    QVERIFY(!list.hasWindow());
    QCOMPARE(list.refreshCount(), 0);
    QCOMPARE(changes.count(), 0);
}

void FileListViewTest::handOverToListWithoutWindowFills()
{
    TempFolder folder;
    folder.makeFile("a.txt");
    FileListView list;
    const ModelWatch listWatch(list);
    QSignalSpy changes(&list, &FileListView::changed);
    list.setDirectory(folder.nativePath());
    // Creating the window fills the list, then the hand-over refreshes it.
    QVERIFY(list.hasWindow());
    QCOMPARE(list.refreshCount(), 2);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(list.directory(), folder.nativePath());
    QCOMPARE(listed(list), QStringList{"a.txt"});

    // A hand-over always refreshes, also to the same directory with an entry selected.
    list.setItemIndex(0);
    list.setDirectory(folder.nativePath());
    QCOMPARE(list.refreshCount(), 3);
    // The refresh drops the selection even though the entry is still there.
    QCOMPARE(list.itemIndex(), -1);
}

// A refused folder changes neither the directory nor the listing, unlike a failing mask, which
// empties the list.
void FileListViewTest::handOverToMissingDirectoryFailsAndKeepsTheListing()
{
    TempFolder folder;
    folder.makeFile("a.txt");
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder.nativePath());
    const QByteArray missing = folder.pathOf("absent");
    QCOMPARE(list.setDirectory(missing).error(), QStringLiteral("No such file or directory"));
    QCOMPARE(list.directory(), folder.nativePath());
    QCOMPARE(listed(list), QStringList{"a.txt"});
    list.setDirectory(QByteArray()); // ignored
    QCOMPARE(list.directory(), folder.nativePath());
}

// The list takes its folder as given, resolved as entering it would, and leaves the current
// directory alone; a folder it could not enter is refused as before.
void FileListViewTest::folderIsAValueTheProcessStaysPut()
{
    TempFolder folder;
    folder.makeDir("real");
    folder.makeFile("real/a.txt");
    folder.makeSymlink("link", "real");
    // Mode 0600 lacks the search bit, so the owner can read the folder but not enter it.
    folder.makeDir("closed", 0600);
    const QByteArray before = QDir::currentPath().toUtf8();
    FileListView list;
    // link leads to real, so its ".." is the temporary folder and the path ends at real; the
    // closing slash is dropped.
    QCOMPARE(list.setDirectory(folder.pathOf("link/../real/")).error(), QString());
    QCOMPARE(list.directory(), folder.pathOf("real"));
    QCOMPARE(listed(list), QStringList{"a.txt"});
    QCOMPARE(list.setDirectory(folder.pathOf("link")).error(), QString());
    QCOMPARE(list.directory(), folder.pathOf("real"));
    if (::geteuid() != 0) // root may search any folder
        QCOMPARE(list.setDirectory(folder.pathOf("closed")).error(),
                 QStringLiteral("Permission denied"));
    QCOMPARE(list.setDirectory(folder.pathOf("real/a.txt")).error(),
             QStringLiteral("Not a directory"));
    QCOMPARE(list.directory(), folder.pathOf("real"));
    QCOMPARE(QDir::currentPath().toUtf8(), before);
}

void FileListViewTest::settersRefreshOnlyOnChange()
{
    TempFolder folder;
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder.nativePath());
    // Baseline after the hand-over. The mask, file type and extension setting below repeat the
    // current values, so none of them may refresh.
    const int before = list.refreshCount();
    list.setMask(QStringLiteral("*.*"));
    list.setFileType(AttributeFilter{ftNormal});
    list.setForceFileExtensions(false);
    list.setShowGlyphs(true); // repaints only
    QCOMPARE(list.refreshCount(), before);
    // The added semicolon matches the same files, but the text differs, so this call refreshes.
    list.setMask(QStringLiteral("*.*;"));
    list.setMask(QStringLiteral("*.*;").toUpper()); // same text
    QCOMPARE(list.refreshCount(), before + 1);
    // Four changes, four refreshes: 1 + 4 = 5 over the baseline. Masks are compared as text, so
    // going from "*.TXT" to "*.txt" counts although both list the same files.
    list.setMask(QStringLiteral("*.TXT"));
    list.setMask(QStringLiteral("*.txt")); // case counts
    list.setFileType(AttributeFilter{ftNormal, ftHidden});
    list.setForceFileExtensions(true);
    QCOMPARE(list.refreshCount(), before + 5);
}

// Selections made by mouse or key send changed; those made from code do not. A refresh sends it as
// well, so a handler cannot take the signal as proof of a user's choice.
void FileListViewTest::onChangeOnUserSelectionOnly()
{
    TempFolder folder;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        folder.makeFile(name);
    FileListView list;
    const ModelWatch listWatch(list);
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setDirectory(folder.nativePath());
    QCOMPARE(list.itemIndex(), -1);
    QSignalSpy changes(&list, &FileListView::changed);

    // Clicks the middle of a row's rectangle, which is why the window has to be shown and laid out
    // first.
    auto click = [&](int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.items().index(row)).center());
    };
    click(1);
    QCOMPARE(list.itemIndex(), 1);
    QCOMPARE(changes.count(), 1);
    click(1); // the entry already selected
    QCOMPARE(changes.count(), 1);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.itemIndex(), 2);
    QCOMPARE(changes.count(), 2);
    QTest::keyClick(&list, Qt::Key_Down); // already on the last entry
    QCOMPARE(changes.count(), 2);
    list.setItemIndex(0); // from code
    QCOMPARE(changes.count(), 2);
    list.refresh();
    QCOMPARE(changes.count(), 3);
    QCOMPARE(list.itemIndex(), -1);
}

// setText replaces only the text of a row. The list is not sorted again, so row numbers and the
// selection stay valid, and the icon stays although the name has lost its .zz extension.
void FileListViewTest::rewriteInPlaceKeepsIndexIconAndSelection()
{
    TempFolder folder;
    for (const char* name : {"a.zz", "b.txt"})
        folder.makeFile(name);
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder.nativePath());
    list.setItemIndex(1);
    QSignalSpy changes(&list, &FileListView::changed);
    const quint32 icon = list.items().iconRef(0);
    list.items().setText(0, QStringLiteral("zzz")); // would sort last
    QCOMPARE(listed(list), (QStringList{"zzz", "b.txt"}));
    QCOMPARE(list.items().iconRef(0), icon);
    QCOMPARE(list.itemIndex(), 1);
    QCOMPARE(changes.count(), 0);
}

void FileListViewTest::vanishedDirectoryListsEmpty()
{
    auto folder = std::make_unique<TempFolder>();
    folder->makeFile("a.txt");
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder->nativePath());
    QCOMPARE(list.items().count(), 1);
    folder.reset();
    QSignalSpy changes(&list, &FileListView::changed);
    list.refresh();
    // Refreshing a folder that is gone is no failure: the list becomes empty and changed is sent,
    // whereas setDirectory refuses a missing folder.
    QCOMPARE(list.items().count(), 0);
    QCOMPARE(changes.count(), 1);
}

void FileListViewTest::hostileNamesAreOneEntryEach()
{
    TempFolder folder;
    // Raw bytes, since Linux file names need not be valid UTF-8. The long one has 251 + 4 = 255
    // bytes, the most a name may have on common file systems. Case.txt and case.txt must both
    // survive a sort that ignores case.
    const QList<QByteArray> names{
        "bad\xff\xfe.txt", "new\nline.txt", "cr\rname.txt", "esc\x1b[31m.txt",
        "tab\there.txt",   " lead.txt",     "trail.txt ",   QByteArray(251, 'x') + ".txt",
        "dot.txt.",        "Case.txt",      "case.txt"};
    for (const QByteArray& n : names)
        folder.makeFile(n);
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder.nativePath());
    list.setMask(QStringLiteral("*"));
    QCOMPARE(list.items().count(), names.size());
    for (const QString& text : listed(list)) {
        QVERIFY2(!text.contains(u'\n') && !text.contains(u'\r') && !text.contains(u'\x1b'),
                 qPrintable(text));
    }
    // Each undecodable byte becomes one U+FFFD, so two bad bytes give two marks.
    QVERIFY(listed(list).contains(QString::fromUtf8("bad\uFFFD\uFFFD.txt")));
    // The closing blank stays in the stored text; the delegate trims it for drawing only.
    QVERIFY(listed(list).contains(QStringLiteral("trail.txt ")));
}

// An icon reference holds an icon index and an overlay together. The link differs from its target
// in the overlay alone: 1 against 0, over the same icon.
void FileListViewTest::linksCarryTheOverlay()
{
    TempFolder folder;
    folder.makeFile("a.txt");
    folder.makeSymlink("l.txt", "a.txt");
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder.nativePath());
    QCOMPARE(listed(list), (QStringList{"a.txt", "l.txt"}));
    QCOMPARE(OverlayOf(list.items().iconRef(0)), 0u);
    QCOMPARE(OverlayOf(list.items().iconRef(1)), 1u);
    QCOMPARE(IconIndexOf(list.items().iconRef(0)), IconIndexOf(list.items().iconRef(1)));
}

void FileListViewTest::glyphsMoveTheTextAndRaiseTheRowHeight()
{
    FileListView list;
    const ModelWatch listWatch(list);
    auto* delegate = qobject_cast<FileListDelegate*>(list.itemDelegate());
    QVERIFY(delegate);
    const int without = delegate->textLeft();
    // Starts below 16 so that switching the glyphs on has something to raise.
    list.setItemHeight(10);
    list.setShowGlyphs(true);
    QCOMPARE(delegate->textLeft() - without, 16 + 4);
    // The taller of 16 and the font height decides: a font height of 13 gives 16, one of 19 gives
    // 19.
    QCOMPARE(list.itemHeight(), std::max(16, QFontMetrics(list.font()).height()));
    list.setShowGlyphs(false);
    QCOMPARE(delegate->textLeft(), without);
    QVERIFY(list.itemHeight() >= 16); // switching off does not lower it
}

void FileListViewTest::busyCursorIsRestoredAfterAFailure()
{
    TempFolder folder;
    for (int i = 0; i < 150; ++i)
        folder.makeFile("x" + QByteArray::number(i) + ".a");
    folder.makeFile("z.b");
    FileListView list;
    const ModelWatch listWatch(list);
    list.setDirectory(folder.nativePath());
    QVERIFY(!QGuiApplication::overrideCursor());
    // 150 files pass the first element (the hourglass comes on), then "z.b" fails.
    QVERIFY(!list.setMask(QStringLiteral("*.a;;")).ok());
    // Override cursors in Qt form a stack, so each one set needs its own restore, also on the way
    // out through an error. A null pointer means that none is left.
    QVERIFY(!QGuiApplication::overrideCursor());
    list.setMask(QStringLiteral("*.a"));
    QCOMPARE(list.items().count(), 150);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void FileListViewTest::drawnTextIsTrimmed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("plain") << "a.txt"
                           << "a.txt";
    QTest::newRow("blanks") << "  a b  "
                            << "a b";
    // Control characters at the ends go the same way as blanks: tab, 0x01 and 0x1f disappear
    // around the x.
    QTest::newRow("controls") << QString::fromUtf8("\t\x01x\x1f") << "x";
    QTest::newRow("only blanks") << "   "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void FileListViewTest::drawnTextIsTrimmed()
{
    QFETCH(QString, text);
    QFETCH(QString, drawn);
    QCOMPARE(FileListDelegate::trimmedText(text), drawn);
}

QTEST_MAIN(FileListViewTest)
#include "file_list_view_test.moc"
