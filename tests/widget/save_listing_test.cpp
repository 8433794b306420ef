#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/save_text_file_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <functional>
#include <memory>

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

private:
    using Answer = std::function<void(SaveTextFileDialog*)>;
    // Presses "Save As File"; answer runs while the dialog is open, which is closed after it.
    void saveAs(const Answer& answer);
    QByteArray savedFile(const QString& name) const;
    QStringList outputEntries() const;

    std::unique_ptr<TempFolder> m_listed;
    std::unique_ptr<TempFolder> m_out;
    std::unique_ptr<MainWindow> m_form;
    QString m_previousDirectory;
    QStringList m_errors;
    QByteArray m_listingBytes;
};

namespace {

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
    ErrorBox::setTestHook([this](const QString&, const QString& text) { m_errors.append(text); });
}

void SaveListingTest::init()
{
    m_errors.clear();
    m_listed = std::make_unique<TempFolder>();
    m_listed->makeFile("b.txt");
    m_listed->makeFile(QStringLiteral("ä.doc").toUtf8());
    m_out = std::make_unique<TempFolder>();
    m_previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_listed->path()));
    m_form = std::make_unique<MainWindow>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const FileListing& items = m_form->findChild<FileListView*>(QStringLiteral("FLBox"))->items();
    QCOMPARE(items.texts(), QStringList({QStringLiteral("b.txt"), QStringLiteral("ä.doc")}));
    m_listingBytes = "b.txt\r\n\xC3\xA4.doc\r\n";
}

void SaveListingTest::cleanup()
{
    m_form.reset();
    QDir::setCurrent(m_previousDirectory);
    m_listed.reset();
    m_out.reset();
}

void SaveListingTest::saveAs(const Answer& answer)
{
    QTimer::singleShot(0, [this, answer] {
        auto* dialog = m_form->findChild<SaveTextFileDialog*>();
        if (!dialog || !dialog->isVisible()) {
            QFAIL("the save dialog is not open");
        }
        answer(dialog);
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
    return QDir(m_out->path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void SaveListingTest::typedNameWithoutExtensionIsSavedAsTxt()
{
    QRect placed;
    QRect area;
    saveAs([&](SaveTextFileDialog* dialog) {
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
        QTest::keyClick(encodingBox(dialog), Qt::Key_End);
        QTest::keyClick(encodingBox(dialog), Qt::Key_Up);
        QCOMPARE(encodingBox(dialog)->currentText(), QStringLiteral("UTF-8"));
        typeAndSave(dialog, QStringLiteral("first"));
    });
    QCOMPARE(outputEntries(), QStringList{QStringLiteral("first.doc")});
    QCOMPARE(savedFile(QStringLiteral("first.doc")), "\xEF\xBB\xBF" + m_listingBytes);

    // A cancel keeps the encoding chosen but not the name or the file type.
    saveAs([&](SaveTextFileDialog* dialog) {
        QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(m_out->path()).absolutePath());
        QCOMPARE(nameBox(dialog)->text(), QStringLiteral("first.doc"));
        QCOMPARE(dialog->selectedFiles(),
                 QStringList{m_out->path() + QStringLiteral("/first.doc")});
        QCOMPARE(fileTypeBox(dialog)->currentText(), QStringLiteral("doc (*.doc)"));
        QCOMPARE(encodingBox(dialog)->currentText(), QStringLiteral("UTF-8"));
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
        stayedOpen = dialog->isVisible();
        QCOMPARE(savedFile(QStringLiteral("old.txt")), QByteArray("old\r\n"));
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
    QCOMPARE(outputEntries(), QStringList{QStringLiteral("ro.txt")});
    QVERIFY(m_form->isVisible());
}

QTEST_MAIN(SaveListingTest)
#include "save_listing_test.moc"
