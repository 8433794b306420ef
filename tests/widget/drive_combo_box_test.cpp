/*
 * Checks the drive combo box against the system's real mounts and against tmpfs mounts made by the
 * tests. initTestCase first gives the process a private mount namespace; when that fails, the
 * tests that mount something skip themselves with the stored reason. They then make a folder,
 * mount on it through TmpfsMount and compare the mount points kept in the combo's rows. The last
 * test uses the whole main window to follow a picked drive to the tree, the file list and the
 * current directory.
 */
#include "desktop/icon_theme.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"
#include "ui/directory_tree_view.h"
#include "ui/drive_combo_box.h"
#include "ui/file_list_view.h"
#include "ui/icon_row_delegate.h"
#include "ui/main_window.h"
#include "ui/standard_icons.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <sched.h>
#include <sys/mount.h>

namespace {

// A tmpfs mounted for the test's lifetime, in the test's own mount namespace.
class TmpfsMount
{
public:
    explicit TmpfsMount(const QString& point) : m_point(QFile::encodeName(point))
    {
        // A failed mount is only remembered, so callers must ask mounted() before they rely on the
        // volume.
        m_mounted = ::mount("lumbra-test", m_point.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TmpfsMount() { unmount(); }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    void unmount()
    {
        // MNT_DETACH takes the mount out of sight even while it is in use. The flag stays true
        // only if the call fails, so after a success the destructor does not unmount a second
        // time.
        if (m_mounted)
            m_mounted = ::umount2(m_point.constData(), MNT_DETACH) != 0;
    }

private:
    QByteArray m_point;
    bool m_mounted = false;
};

QStringList mountPoints(const DriveComboBox& combo)
{
    QStringList points;
    for (int i = 0; i < combo.count(); ++i)
        points << combo.itemData(i, DriveComboBox::MountPointRole).toString();
    return points;
}

} // namespace

class DriveComboBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listsTheRootAndSelectsTheFirst();
    void listsOnlyTheChosenKinds();
    void noKindsMeansEmptyAndNothingSelected();
    void rowsAreSixteenPixelsWithTheIconAtOffset();
    void rereadsWhenMountedAndUnmounted();
    void opensWithAtMostEightRows();
    void pickingAVolumeMovesTheTree();

private:
    bool m_ownNamespace = false;
    QByteArray m_noMounting; // why the test cannot mount, when it cannot
};

void DriveComboBoxTest::initTestCase()
{
    EnsureIconTheme();
    InstallStandardIcons();
    // Our own mount namespace: the test's mounts stay out of everyone else's sight.
    m_ownNamespace = ::unshare(CLONE_NEWNS) == 0 &&
                     ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // The && stops at the first call that fails, so errno tells why that one failed.
    if (!m_ownNamespace)
        m_noMounting = "mounting a tmpfs is not permitted here (no private mount namespace: " +
                       FileSystem::ErrorText(errno).toUtf8() + ")";
}

void DriveComboBoxTest::cleanup()
{
    FileSystem::SetCurrentDirectory("/");
}

void DriveComboBoxTest::listsTheRootAndSelectsTheFirst()
{
    DriveComboBox combo;
    QVERIFY(combo.count() >= 1);
    // "/" is the beginning of every absolute path, so in sorted order the root is always first.
    QCOMPARE(combo.itemData(0, DriveComboBox::MountPointRole).toString(), QStringLiteral("/"));
    // The text is the bare mount point, or a label followed by the mount point in brackets.
    QVERIFY(combo.itemText(0) == u"/" || combo.itemText(0).endsWith(u" (/)"));
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.drive(), QByteArray("/"));
    QVERIFY(!combo.isEditable());
    const QStringList points = mountPoints(combo);
    QStringList sorted = points;
    sorted.sort();
    QCOMPARE(points, sorted);
    // A set drops repeats, so equal sizes mean that no mount point is listed twice.
    QCOMPARE(QSet<QString>(points.begin(), points.end()).size(), points.size());
    for (int i = 0; i < combo.count(); ++i)
        QCOMPARE(combo.itemText(i), combo.itemText(i).trimmed());
}

void DriveComboBoxTest::listsOnlyTheChosenKinds()
{
    if (!m_ownNamespace)
        QSKIP(m_noMounting.constData());
    TempFolder folder;
    folder.makeDir("ram");
    const QString point = folder.path() + QStringLiteral("/ram");
    TmpfsMount mount(point);
    if (!mount.mounted())
        QSKIP("mounting a tmpfs is not permitted here");

    DriveComboBox combo; // fixed, network and optical: no RAM disk
    QCOMPARE(mountPoints(combo).value(0), QStringLiteral("/"));
    QVERIFY(!mountPoints(combo).contains(point));
    // Changing the kinds reads the drives again at once: the combo was built with the tmpfs
    // already mounted but did not list it.
    combo.setDriveTypes({dtRamDisk});
    QVERIFY(mountPoints(combo).contains(point));
    QVERIFY(!mountPoints(combo).contains(QStringLiteral("/"))); // the root is fixed
    combo.setDriveTypes({dtFixed, dtRamDisk});
    QCOMPARE(mountPoints(combo).value(0), QStringLiteral("/"));
    QVERIFY(mountPoints(combo).contains(point));
}

void DriveComboBoxTest::noKindsMeansEmptyAndNothingSelected()
{
    DriveComboBox combo;
    combo.setDriveTypes({});
    // An empty set of kinds means no drives, not all of them.
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.drive(), QByteArray());
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QCOMPARE(combo.count(), 0); // the re-read on first show finds none either
}

void DriveComboBoxTest::rowsAreSixteenPixelsWithTheIconAtOffset()
{
    DriveComboBox combo;
    combo.resize(240, 22);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QCOMPARE(combo.maxVisibleItems(), 8);
    QCOMPARE(combo.view()->sizeHintForRow(0), 16);

    // The icon moves with Offset: the first drawn column of the closed field shifts with it.
    combo.clearFocus();
    auto inkStart = [&combo] {
        const QImage image = combo.grab().toImage();
        QStyleOptionComboBox box;
        box.initFrom(&combo);
        // The style tells where the field lies inside the frame, so the frame's own pixels are not
        // taken for the icon.
        const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &box,
                                                          QStyle::SC_ComboBoxEditField, &combo);
        // Sampled near the right end of the field, which must be clear of text for the comparison
        // to work.
        const QRgb background = image.pixel(field.right() - 2, field.center().y());
        for (int x = field.left(); x < field.right(); ++x) {
            for (int y = field.top() + 1; y < field.bottom(); ++y) {
                if (image.pixel(x, y) != background)
                    return x - field.left();
            }
        }
        return -1;
    };
    const int at4 = inkStart();
    // The starting offset is 4, and the icon's first pixel may be anywhere in the 16 pixels from
    // there.
    QVERIFY(at4 >= 4 && at4 < 4 + 16);
    combo.setOffset(10);
    QCOMPARE(combo.itemData(0, IconRowDelegate::IndentRole).toInt(), 10);
    // Going from offset 4 to 10 must shift the same icon by exactly 6; the difference cancels any
    // clear margin it has.
    QCOMPARE(inkStart() - at4, 6);
}

void DriveComboBoxTest::rereadsWhenMountedAndUnmounted()
{
    if (!m_ownNamespace)
        QSKIP(m_noMounting.constData());
    TempFolder folder;
    folder.makeDir("vol");
    const QString point = folder.path() + QStringLiteral("/vol");
    DriveComboBox combo;
    // The RAM disk kind is added because the tmpfs counts as one and would otherwise stay out of
    // the list.
    combo.setDriveTypes({dtFixed, dtRemote, dtCDROM, dtRamDisk});
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QVERIFY(!mountPoints(combo).contains(point));
    QCOMPARE(combo.drive(), QByteArray("/"));

    // Mounted only after the combo is built and shown, so neither of its own readings can have
    // found it.
    TmpfsMount mount(point);
    if (!mount.mounted())
        QSKIP("mounting a tmpfs is not permitted here");
    // No timer and no call: only the kernel's POLLPRI on mountinfo can bring it in.
    QTRY_VERIFY(mountPoints(combo).contains(point));
    QCOMPARE(combo.itemText(int(mountPoints(combo).indexOf(point))),
             QStringLiteral("vol (%1)").arg(point));
    QCOMPARE(combo.drive(), QByteArray("/")); // the selection stays

    // The volume is selected before it is unmounted, to see what becomes of a selection whose
    // drive disappears.
    combo.setCurrentIndex(int(mountPoints(combo).indexOf(point)));
    mount.unmount();
    QVERIFY(!mount.mounted());
    QTRY_VERIFY(!mountPoints(combo).contains(point));
    QCOMPARE(combo.currentIndex(), 0); // its drive went: back to the first
}

void DriveComboBoxTest::opensWithAtMostEightRows()
{
    if (!m_ownNamespace)
        QSKIP(m_noMounting.constData());
    TempFolder folder;
    // Held by pointer because a TmpfsMount cannot be copied. Declared after the folder, so the
    // volumes are unmounted before the folder is destroyed.
    std::vector<std::unique_ptr<TmpfsMount>> mounts;
    for (int i = 0; i < 10; ++i) {
        const QByteArray name = "v" + QByteArray::number(i);
        folder.makeDir(name);
        mounts.push_back(
            std::make_unique<TmpfsMount>(folder.path() + u'/' + QString::fromLatin1(name)));
        if (!mounts.back()->mounted())
            QSKIP("mounting a tmpfs is not permitted here");
    }
    DriveComboBox combo;
    combo.setDriveTypes({dtRamDisk});
    // The system may have RAM disks of its own, so ten is only the lower limit.
    QVERIFY(combo.count() >= 10);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    QTRY_VERIFY(view->isVisible());
    // Rows are 16 pixels high, so a viewport of 128 to 143 pixels gives 8; the other rows are
    // reached by scrolling.
    QCOMPARE(view->viewport()->height() / 16, 8);
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    combo.hidePopup();
}

void DriveComboBoxTest::pickingAVolumeMovesTheTree()
{
    TempFolder folder;
    // Set before the window is built, because its tree starts in the process's current directory.
    FileSystem::SetCurrentDirectory(folder.nativePath());
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* tree = form.findChild<DirectoryTreeView*>(QStringLiteral("DLBox"));
    auto* list = form.findChild<FileListView*>(QStringLiteral("FLBox"));
    auto* combo = form.findChild<DriveComboBox*>(QStringLiteral("JvDriveCombo1"));
    QVERIFY(tree && list && combo);
    QCOMPARE(tree->directory(), folder.nativePath());
    const int refreshes = list->refreshCount();

    // A re-read alone moves nothing.
    combo->readDrives();
    QCOMPARE(tree->directory(), folder.nativePath());

    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // Row 0 is the root, which differs from the temporary folder, so the pick must cause a real
    // move.
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_VERIFY(!view->isVisible());

    QCOMPARE(combo->drive(), QByteArray("/"));
    QCOMPARE(tree->directory(), QByteArray("/"));
    QCOMPARE(FileSystem::CurrentDirectory(), QByteArray("/"));
    QCOMPARE(list->directory(), QByteArray("/"));
    // One pick gives one refresh, and the re-read above must not have added another.
    QCOMPARE(list->refreshCount(), refreshes + 1);
}

QTEST_MAIN(DriveComboBoxTest)
#include "drive_combo_box_test.moc"
