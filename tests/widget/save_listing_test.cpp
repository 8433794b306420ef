/*
 * Drives a save dialog from a real main window and compares the bytes that reach the disk with
 * what is expected. Around each test, a fresh listed folder, output folder and window are built
 * and torn down, and the window lists the current directory, so that is switched before the window
 * is made. A test hands a callback to the helper that presses the save button; the callback works
 * the dialog while it is open, and the test then checks the output folder and the collected error
 * texts. Checks inside a callback leave only the callback, so results needed later are carried out
 * in local variables.
 */
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/save_text_file_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <functional>
#include <memory>

// Qt Test runs init() and cleanup() around each test slot and around each row of a data-driven
// one, so tests share no folder or window. The "_data" slot is paired with its test by name and is
// not run as a test itself.
class SaveListingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedNameWithoutExtensionIsSavedAsTxt();
    void cancelWritesNothing();
    void secondOpeningShowsTheFirstChoice();
    void replacingAsksFirst();
    void readOnlyTargetReachesTheErrorBox();
    void fileTypeChoosesTheFormat_data();
    void fileTypeChoosesTheFormat();
    void subfoldersAndDetailsAreKeptForTheRun();
    void orderExcludeAndFoldersOnly();

private:
    using Answer = std::function<void(SaveTextFileDialog*)>;
    // Presses "Save As File"; answer runs while the dialog is open, which is closed after it.
    void saveAs(const Answer& answer);
    // Gives "<missing>" when the file can't be opened, so a missing file can't pass for an empty
    // one in a comparison.
    QByteArray savedFile(const QString& name) const;
    QStringList outputEntries() const;

    // The folder whose contents are listed. It is also the process's current directory during a
    // test, unlike m_out, so saved files never turn up in the listing.
    std::unique_ptr<TempFolder> m_listed;
    std::unique_ptr<TempFolder> m_out;
    std::unique_ptr<MainWindow> m_form;
    QString m_previousDirectory;
    // Filled by the ErrorBox hook and cleared in init(), so a test sees only its own errors. An
    // empty list means that no error was reported.
    QStringList m_errors;
    // The listing of the two starting files as plain text with CRLF line ends and no byte order
    // mark. Tests put a mark in front or add lines behind to get their own expected bytes.
    QByteArray m_listingBytes;
};

namespace {

// Looked up by object name, as in the helpers below, so renaming a widget in the dialog means
// changing the string here too.
QLineEdit* nameBox(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QComboBox* fileTypeBox(QFileDialog* dialog)
{
    return dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

QComboBox* encodingBox(QFileDialog* dialog)
{
    return dialog->findChild<QComboBox*>(QStringLiteral("encodingCombo"));
}

QPushButton* dialogButton(QFileDialog* dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

// Types a name into the name box and presses Save.
void typeAndSave(QFileDialog* dialog, const QString& name)
{
    nameBox(dialog)->setText(name);
    dialogButton(dialog, QDialogButtonBox::Save)->click();
}

// Answers the next message box with the given button and reports its text.
void answerNextMessageBox(QMessageBox::StandardButton button, QString* text)
{
    // The zero timer has to be set before the click that opens the box: the box runs its own event
    // loop, so the click doesn't return until this has answered. If no message box is up when it
    // fires, the text stays as it was, which lets a caller notice that no question came. The
    // string must still exist at that moment.
    QTimer::singleShot(0, [button, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->text();
        box->button(button)->click();
    });
}

} // namespace

void SaveListingTest::initTestCase()
{
    // Qt's file dialog keeps its own history; keep it out of the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    // As the program does: "ANSI" is the locale's character set.
    std::setlocale(LC_ALL, "");
    // The hook is set once for the whole run, but it writes to a member that init() empties for
    // each test.
    ErrorBox::setTestHook([this](const QString&, const QString& text) { m_errors.append(text); });
}

void SaveListingTest::init()
{
    m_errors.clear();
    m_listed = std::make_unique<TempFolder>();
    m_listed->makeFile("b.txt");
    // A name outside ASCII, so that a wrong encoding shows in the saved bytes.
    m_listed->makeFile(QStringLiteral("ä.doc").toUtf8());
    m_out = std::make_unique<TempFolder>();
    m_previousDirectory = QDir::currentPath();
    // Must come before the window is made, as the check of its items below expects this folder's
    // two files.
    QVERIFY(QDir::setCurrent(m_listed->path()));
    m_form = std::make_unique<MainWindow>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const FileListing& items = m_form->findChild<FileListView*>(QStringLiteral("FLBox"))->items();
    QCOMPARE(items.texts(), QStringList({QStringLiteral("b.txt"), QStringLiteral("ä.doc")}));
    // "ä" is C3 A4 in UTF-8. The "ANSI" test expects these same bytes, so the locale taken over in
    // initTestCase() has to be a UTF-8 one.
    m_listingBytes = "b.txt\r\n\xC3\xA4.doc\r\n";
}

void SaveListingTest::cleanup()
{
    // The window goes before the folder it shows, and the current directory is moved back before
    // that folder's object is destroyed.
    m_form.reset();
    QDir::setCurrent(m_previousDirectory);
    m_listed.reset();
    m_out.reset();
}

void SaveListingTest::saveAs(const Answer& answer)
{
    // Queued before the click below, because the click stays in the dialog's event loop until the
    // dialog closes. The timer fires inside that loop, and the callback may therefore use the
    // test's locals by reference.
    QTimer::singleShot(0, [this, answer] {
        auto* dialog = m_form->findChild<SaveTextFileDialog*>();
        if (!dialog || !dialog->isVisible()) {
            // Returns from this lambda only: the failure is recorded, and the test function
            // carries on after saveAs().
            QFAIL("the save dialog is not open");
        }
        answer(dialog);
        // A callback that stopped at a failed check, or never closed the dialog, would otherwise
        // leave the click above waiting for ever.
        if (dialog->isVisible())
            dialog->reject();
    });
    m_form->findChild<QPushButton*>(QStringLiteral("BtnSave"))->click();
}

QByteArray SaveListingTest::savedFile(const QString& name) const
{
    QFile file(m_out->path() + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList SaveListingTest::outputEntries() const
{
    // Hidden and system entries are included so that a leftover temporary file would show up as
    // well as the expected result.
    return QDir(m_out->path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void SaveListingTest::typedNameWithoutExtensionIsSavedAsTxt()
{
    QRect placed;
    QRect area;
    saveAs([&](SaveTextFileDialog* dialog) {
        // Read while the dialog is open, since the geometry is checked only after it has closed.
        placed = dialog->frameGeometry();
        area = dialog->screen()->availableGeometry();
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), m_form.get());
        QCOMPARE(fileTypeBox(dialog)->currentText(), QStringLiteral("Text File (*.txt)"));
        QCOMPARE(encodingBox(dialog)->currentText(), QStringLiteral("ANSI"));
        dialog->setDirectory(m_out->path());
        typeAndSave(dialog, QStringLiteral("list"));
    });
    QCOMPARE(outputEntries(), QStringList{QStringLiteral("list.txt")});
    QCOMPARE(savedFile(QStringLiteral("list.txt")), m_listingBytes);
    QCOMPARE(m_errors, QStringList());
    // Centred horizontally, its top one third down the height it leaves free.
    QVERIFY(qAbs(placed.center().x() - area.center().x()) <= 1);
    // With an area 900 high and a dialog 600 high, 300 are left free and the top sits 100 below
    // the area's top. The horizontal check allows one pixel for rounding in the centres.
    QCOMPARE(placed.top() - area.top(), (area.height() - placed.height()) / 3);
}

void SaveListingTest::cancelWritesNothing()
{
    saveAs([&](SaveTextFileDialog* dialog) {
        dialog->setDirectory(m_out->path());
        nameBox(dialog)->setText(QStringLiteral("cancelled"));
        dialogButton(dialog, QDialogButtonBox::Cancel)->click();
    });
    // Nothing was confirmed yet, so nothing of the cancelled name comes back.
    saveAs([&](SaveTextFileDialog* dialog) {
        QCOMPARE(nameBox(dialog)->text(), QString());
        dialogButton(dialog, QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(outputEntries(), QStringList());
    QCOMPARE(m_errors, QStringList());
}

void SaveListingTest::secondOpeningShowsTheFirstChoice()
{
    saveAs([&](SaveTextFileDialog* dialog) {
        dialog->setDirectory(m_out->path());
        QTest::keyClick(fileTypeBox(dialog), Qt::Key_Down);
        QCOMPARE(fileTypeBox(dialog)->currentText(), QStringLiteral("doc (*.doc)"));
        // End goes to the last encoding and Up to the one before it, which must be UTF-8.
        QTest::keyClick(encodingBox(dialog), Qt::Key_End);
        QTest::keyClick(encodingBox(dialog), Qt::Key_Up);
        QCOMPARE(encodingBox(dialog)->currentText(), QStringLiteral("UTF-8"));
        typeAndSave(dialog, QStringLiteral("first"));
    });
    QCOMPARE(outputEntries(), QStringList{QStringLiteral("first.doc")});
    // UTF-8 puts the byte order mark EF BB BF in front; the rest equals the "ANSI" bytes.
    QCOMPARE(savedFile(QStringLiteral("first.doc")), "\xEF\xBB\xBF" + m_listingBytes);

    // A cancel keeps the encoding chosen but not the name or the file type.
    saveAs([&](SaveTextFileDialog* dialog) {
        QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(m_out->path()).absolutePath());
        QCOMPARE(nameBox(dialog)->text(), QStringLiteral("first.doc"));
        QCOMPARE(dialog->selectedFiles(),
                 QStringList{m_out->path() + QStringLiteral("/first.doc")});
        QCOMPARE(fileTypeBox(dialog)->currentText(), QStringLiteral("doc (*.doc)"));
        QCOMPARE(encodingBox(dialog)->currentText(), QStringLiteral("UTF-8"));
        // Type, encoding and name are all changed before cancelling, so that the next opening
        // shows which of them survive.
        QTest::keyClick(fileTypeBox(dialog), Qt::Key_Up);
        encodingBox(dialog)->setCurrentIndex(2);
        nameBox(dialog)->setText(QStringLiteral("other"));
        dialogButton(dialog, QDialogButtonBox::Cancel)->click();
    });
    saveAs([&](SaveTextFileDialog* dialog) {
        QCOMPARE(nameBox(dialog)->text(), QStringLiteral("first.doc"));
        QCOMPARE(fileTypeBox(dialog)->currentText(), QStringLiteral("doc (*.doc)"));
        QCOMPARE(encodingBox(dialog)->currentText(), QStringLiteral("Unicode"));
        dialogButton(dialog, QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(outputEntries(), QStringList{QStringLiteral("first.doc")});
    QCOMPARE(savedFile(QStringLiteral("first.doc")), "\xEF\xBB\xBF" + m_listingBytes);
}

void SaveListingTest::replacingAsksFirst()
{
    m_out->makeFile("old.txt", "old\r\n");
    QString question;
    bool stayedOpen = false;
    saveAs([&](SaveTextFileDialog* dialog) {
        dialog->setDirectory(m_out->path());
        answerNextMessageBox(QMessageBox::No, &question);
        typeAndSave(dialog, QStringLiteral("old.txt"));
        // Taken right after "No" was answered: refusing to replace must leave the dialog open for
        // another name, and the old file untouched.
        stayedOpen = dialog->isVisible();
        QCOMPARE(savedFile(QStringLiteral("old.txt")), QByteArray("old\r\n"));
        // Without this, the text of the first question would satisfy the check below even if the
        // second attempt asked nothing.
        question.clear();
        answerNextMessageBox(QMessageBox::Yes, &question);
        typeAndSave(dialog, QStringLiteral("old.txt"));
    });
    QVERIFY(stayedOpen);
    QVERIFY2(question.contains(QStringLiteral("old.txt")), qPrintable(question));
    QCOMPARE(savedFile(QStringLiteral("old.txt")), m_listingBytes);
    QCOMPARE(outputEntries(), QStringList{QStringLiteral("old.txt")});
}

void SaveListingTest::readOnlyTargetReachesTheErrorBox()
{
    // Mode 0444 makes the write fail after the replacement has been confirmed. The test needs a
    // user bound by file permissions; root could write regardless.
    m_out->makeFile("ro.txt", "old\r\n", 0444);
    QString question;
    saveAs([&](SaveTextFileDialog* dialog) {
        dialog->setDirectory(m_out->path());
        answerNextMessageBox(QMessageBox::Yes, &question);
        typeAndSave(dialog, QStringLiteral("ro.txt"));
    });
    QCOMPARE(m_errors,
             QStringList{QStringLiteral("Cannot create file \"%1/ro.txt\". Permission denied.")
                             .arg(m_out->path())});
    QCOMPARE(savedFile(QStringLiteral("ro.txt")), QByteArray("old\r\n"));
    // The failed save must leave neither changed content nor an extra file behind.
    QCOMPARE(outputEntries(), QStringList{QStringLiteral("ro.txt")});
    QVERIFY(m_form->isVisible());
}

void SaveListingTest::fileTypeChoosesTheFormat_data()
{
    // The number serves twice: as the count of Down presses from the first entry, and to pick the
    // branch that checks the format.
    QTest::addColumn<int>("type"); // in the file type list, from 0
    QTest::addColumn<QString>("name");

    QTest::newRow("CSV") << 2 << QStringLiteral("list.csv");
    QTest::newRow("Web page") << 3 << QStringLiteral("list.html");
    QTest::newRow("JSON") << 4 << QStringLiteral("list.json");
    QTest::newRow("PDF") << 5 << QStringLiteral("list.pdf");
}

// Without subfolders the files of the listed folder, each format in its own form.
void SaveListingTest::fileTypeChoosesTheFormat()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    m_listed->makeDir("sub");
    m_listed->makeFile("sub/inner.txt");
    saveAs([&](SaveTextFileDialog* dialog) {
        dialog->setDirectory(m_out->path());
        for (int i = 0; i < type; ++i)
            QTest::keyClick(fileTypeBox(dialog), Qt::Key_Down);
        typeAndSave(dialog, QStringLiteral("list"));
    });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(outputEntries(), QStringList{name});
    const QByteArray saved = savedFile(name);
    // Text in a PDF need not appear as plain bytes, so there the count of four lines below is what
    // rules out the subfolder's file.
    QVERIFY(!saved.contains("inner.txt"));
    if (type == 5) {
        // The printed report with header and page numbers, its text as poppler reads it.
        QVERIFY(saved.startsWith("%PDF-"));
        QProcess text;
        // Needs poppler's pdftotext on the path; if it can't start, the wait below fails. The
        // final "-" sends the text to standard output.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), m_out->path() + u'/' + name, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        // One header line, two files and the page number; blank lines were dropped above.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith(m_listed->path()), qPrintable(lines[0]));
        QVERIFY(lines[0].contains(QStringLiteral("*.*")));
        QCOMPARE(lines.mid(1), QStringList({QStringLiteral("b.txt"), QStringLiteral("\u00E4.doc"),
                                            QStringLiteral("Page 1 of 1")}));
    } else if (type == 2) {
        const QList<QByteArray> lines = saved.split('\n');
        QCOMPARE(lines.value(0),
                 QByteArray("path,folder,name,extension,size,modified,offset,attributes\r"));
        QCOMPARE(lines.value(1), QByteArray("b.txt,,b.txt,txt,,,,\r"));
        QCOMPARE(lines.value(2), QByteArray("\xC3\xA4.doc,,\xC3\xA4.doc,doc,,,,\r"));
        // A heading and two rows, plus the empty piece after the last line end. Splitting at "\n"
        // leaves the "\r" on each row.
        QCOMPARE(lines.size(), 4);
    } else if (type == 3) {
        QVERIFY(saved.startsWith("<!DOCTYPE html>"));
        QVERIFY(saved.contains("b.txt") && saved.contains("\xC3\xA4.doc"));
    } else {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(saved, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray folders = document.object().value(QStringLiteral("folders")).toArray();
        QCOMPARE(folders.size(), 1);
        QStringList names;
        for (const QJsonValue& file :
             folders[0].toObject().value(QStringLiteral("files")).toArray())
            names << file.toObject().value(QStringLiteral("name")).toString();
        QCOMPARE(names, QStringList({QStringLiteral("b.txt"), QStringLiteral("ä.doc")}));
    }
}

void SaveListingTest::subfoldersAndDetailsAreKeptForTheRun()
{
    m_listed->makeDir("sub");
    m_listed->makeFile("sub/inner.txt", "12345");
    bool offeredOff = false;
    saveAs([&](SaveTextFileDialog* dialog) {
        auto* subfolders = dialog->findChild<QCheckBox*>(QStringLiteral("subfoldersCheck"));
        auto* details = dialog->findChild<QCheckBox*>(QStringLiteral("detailsCheck"));
        offeredOff = !subfolders->isChecked() && !details->isChecked();
        subfolders->setChecked(true);
        dialog->setDirectory(m_out->path());
        typeAndSave(dialog, QStringLiteral("tree"));
    });
    // Checked out here because a failed check in the callback would only have ended the callback.
    QVERIFY(offeredOff);
    QCOMPARE(m_errors, QStringList());
    // The subfolder's file follows those of the listed folder, with its relative path; in this
    // plain form the folder has no line of its own.
    QCOMPARE(savedFile(QStringLiteral("tree.txt")), m_listingBytes + "sub/inner.txt\r\n");

    // Both boxes as confirmed last; with details each file's line has a date, a size and its
    // path, and each folder's line its totals, after its subfolders'.
    bool offeredOn = false;
    saveAs([&](SaveTextFileDialog* dialog) {
        offeredOn = dialog->findChild<QCheckBox*>(QStringLiteral("subfoldersCheck"))->isChecked();
        dialog->findChild<QCheckBox*>(QStringLiteral("detailsCheck"))->setChecked(true);
        dialog->setDirectory(m_out->path());
        typeAndSave(dialog, QStringLiteral("details"));
    });
    QVERIFY(offeredOn);
    const QList<QByteArray> lines = savedFile(QStringLiteral("details.txt")).split('\n');
    // Three files, two folder totals and the empty piece after the last line end, so the file in
    // the subfolder is at index 2.
    QCOMPARE(lines.size(), 6);
    const QRegularExpression line(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d +(\\d+ B) +(.+)\r$"));
    const QRegularExpressionMatch inner = line.match(QString::fromUtf8(lines[2]));
    QVERIFY2(inner.hasMatch(), lines[2].constData());
    QCOMPARE(inner.captured(1), QStringLiteral("5 B"));
    QCOMPARE(inner.captured(2), QStringLiteral("sub/inner.txt"));
    const QByteArray blank(33, ' ');
    QCOMPARE(lines[3], blank + "sub/  [1 file, 5 B; with subfolders 1 file, 5 B]\r");
    // The listed folder's own two files are empty, hence 0 B; adding the subfolder's one file of 5
    // bytes gives 3 files and 5 B.
    QCOMPARE(lines[4], blank + "./  [2 files, 0 B; with subfolders 3 files, 5 B]\r");
}

// Beneath the boxes: the files' order, names left out, and folders alone with their totals.
void SaveListingTest::orderExcludeAndFoldersOnly()
{
    m_listed->makeDir("sub");
    m_listed->makeFile("sub/inner.txt", "12345");
    m_listed->makeFile("big.txt", QByteArray(3000, 'x'));
    saveAs([&](SaveTextFileDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("subfoldersCheck"))->setChecked(true);
        dialog->findChild<QComboBox*>(QStringLiteral("sortCombo"))->setCurrentIndex(1); // Size
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("excludeEdit")),
                         QStringLiteral("*.doc"));
        dialog->setDirectory(m_out->path());
        typeAndSave(dialog, QStringLiteral("sorted"));
    });
    QCOMPARE(m_errors, QStringList());
    // Largest first, but within each folder: sorted across the whole tree, the 5 bytes of
    // sub/inner.txt would come before the empty b.txt.
    QCOMPARE(savedFile(QStringLiteral("sorted.txt")),
             QByteArray("big.txt\r\nb.txt\r\nsub/inner.txt\r\n"));

    saveAs([&](SaveTextFileDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("foldersOnlyCheck"))->setChecked(true);
        dialog->setDirectory(m_out->path());
        // Two presses reach CSV only because the type starts at the first entry, the one the
        // previous save was confirmed with.
        QTest::keyClick(fileTypeBox(dialog), Qt::Key_Down);
        QTest::keyClick(fileTypeBox(dialog), Qt::Key_Down); // CSV
        typeAndSave(dialog, QStringLiteral("folders"));
    });
    QCOMPARE(m_errors, QStringList());
    const QList<QByteArray> rows = savedFile(QStringLiteral("folders.csv")).split('\n');
    QCOMPARE(rows.value(0),
             QByteArray("path,name,depth,files,bytes,allFiles,allBytes,allFolders,problem\r"));
    // Own files are b.txt and big.txt, 2 with 3000 bytes; with the subfolder's 5 bytes that makes
    // 3 files and 3005. The .doc file isn't counted, so the exclusion and the subfolders box from
    // the first save still apply, though this callback sets neither.
    QCOMPARE(rows.value(1), QByteArray(",,0,2,3000,3,3005,1,\r"));
    QCOMPARE(rows.value(2), QByteArray("sub,sub,1,1,5,1,5,0,\r"));
}

QTEST_MAIN(SaveListingTest)
#include "save_listing_test.moc"
