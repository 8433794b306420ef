#include "ui/save_text_file_dialog.h"

#include "platform/file_system.h"
#include "ui/dialog_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <cerrno>
#include <climits>

namespace {

const QString DefaultExt = QStringLiteral("txt");

// The extension of a filter's first pattern, "*.doc" giving "doc".
QString extensionOf(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;*?)]+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : DefaultExt;
}

} // namespace

SaveTextFileDialog::SaveTextFileDialog(QWidget* owner) : QFileDialog(owner)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Told apart by their place in the list, so their captions may be translated.
    setNameFilters({tr("Text File (*.txt)"), tr("doc (*.doc)"), tr("CSV (*.csv)"),
                    tr("Web page (*.html)"), tr("JSON (*.json)"), tr("PDF (*.pdf)")});
    setDefaultSuffix(DefaultExt);
    setSizeGripEnabled(true);
    setWindowModality(Qt::ApplicationModal);
    addEncodingRow();
    addNameProblemRow();
    // Qt adds the default suffix whatever the file type; follow the type the user picks.
    connect(this, &QFileDialog::filterSelected, this, &SaveTextFileDialog::followFilter);
}

QStringList SaveTextFileDialog::encodings()
{
    return {tr("ANSI"),  tr("ASCII"), tr("Unicode"), tr("Big Endian Unicode"),
            tr("UTF-8"), tr("UTF-7")};
}

void SaveTextFileDialog::addEncodingRow()
{
    auto* label = new QLabel(tr("Encoding:"), this);
    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(QStringLiteral("encodingCombo"));
    m_encoding->addItems(encodings());
    m_encoding->setCurrentIndex(0);
    label->setBuddy(m_encoding);
    // The non-native dialog is one grid; a new last row sits right beneath the file types.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_encoding, row, 1);
        // Beside the encoding: what a listing of the folder's subfolders would hold.
        auto* options = new QHBoxLayout;
        m_subfolders = new QCheckBox(tr("Include subfolders"), this);
        m_subfolders->setObjectName(QStringLiteral("subfoldersCheck"));
        m_details = new QCheckBox(tr("Details (size, date, attributes)"), this);
        m_details->setObjectName(QStringLiteral("detailsCheck"));
        options->addWidget(m_subfolders);
        options->addWidget(m_details);
        grid->addLayout(options, row, 2, 1, -1);
        addOrderRow(*grid);
    }
}

// Beneath: folders alone, the files' order and names left out, for listings of the tree.
void SaveTextFileDialog::addOrderRow(QGridLayout& grid)
{
    const int row = grid.rowCount();
    auto* label = new QLabel(tr("Sort by:"), this);
    m_sort = new QComboBox(this);
    m_sort->setObjectName(QStringLiteral("sortCombo"));
    m_sort->addItems({tr("Name"), tr("Size"), tr("Date"), tr("Extension")});
    label->setBuddy(m_sort);
    grid.addWidget(label, row, 0);
    grid.addWidget(m_sort, row, 1);
    auto* options = new QHBoxLayout;
    m_reverse = new QCheckBox(tr("Reverse"), this);
    m_reverse->setObjectName(QStringLiteral("reverseCheck"));
    m_foldersOnly = new QCheckBox(tr("Folders only"), this);
    m_foldersOnly->setObjectName(QStringLiteral("foldersOnlyCheck"));
    auto* excludeLabel = new QLabel(tr("Exclude:"), this);
    m_exclude = new QLineEdit(this);
    m_exclude->setObjectName(QStringLiteral("excludeEdit"));
    m_exclude->setAccessibleName(tr("Exclude"));
    excludeLabel->setBuddy(m_exclude);
    options->addWidget(m_reverse);
    options->addWidget(m_foldersOnly);
    options->addWidget(excludeLabel);
    options->addWidget(m_exclude, 1);
    grid.addLayout(options, row, 2, 1, -1);
}

TreeFormat SaveTextFileDialog::format() const
{
    switch (m_filterIndex) {
    case 3:
        return TreeFormat::Csv;
    case 4:
        return TreeFormat::Html;
    case 5:
        return TreeFormat::Json;
    case 6:
        return TreeFormat::Pdf;
    default:
        return TreeFormat::Plain; // "Text File" and "doc"
    }
}

bool SaveTextFileDialog::includeSubfolders() const
{
    return m_subfolders && m_subfolders->isChecked();
}

bool SaveTextFileDialog::details() const
{
    return m_details && m_details->isChecked();
}

bool SaveTextFileDialog::foldersOnly() const
{
    return m_foldersOnly && m_foldersOnly->isChecked();
}

void SaveTextFileDialog::applyOrder(TreeWalkOptions& options) const
{
    if (!m_sort)
        return;
    // The list is in the order of TreeSort.
    options.sort = static_cast<TreeSort>(std::max(0, m_sort->currentIndex()));
    options.reverse = m_reverse->isChecked();
    options.exclude = m_exclude->text();
    options.setFoldersOnly(m_foldersOnly->isChecked());
}

bool SaveTextFileDialog::asListed() const
{
    return !includeSubfolders() && !details() && !foldersOnly() &&
           (!m_sort || (m_sort->currentIndex() == 0 && !m_reverse->isChecked() &&
                        m_exclude->text().isEmpty()));
}

// Qt greys Save out for a name too long for the folder and says nothing; the row says why.
void SaveTextFileDialog::addNameProblemRow()
{
    m_nameProblem = new QLabel(this);
    m_nameProblem->setObjectName(QStringLiteral("nameProblemLabel"));
    m_nameProblem->hide();
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(m_nameProblem, grid->rowCount(), 1, 1, -1);
    if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(nameBox, &QLineEdit::textChanged, this, &SaveTextFileDialog::showNameProblem);
}

void SaveTextFileDialog::showNameProblem()
{
    // The name as it would be saved, default suffix included, in bytes as the limit counts.
    const QStringList files = selectedFiles();
    const QString file = files.isEmpty() ? QString() : files.first();
    const QByteArray name = QFile::encodeName(file.mid(file.lastIndexOf(u'/') + 1));
    const bool tooLong = name.size() > NAME_MAX;
    m_nameProblem->setText(tooLong ? FileSystem::ErrorText(ENAMETOOLONG) : QString());
    m_nameProblem->setVisible(tooLong);
}

void SaveTextFileDialog::setFolder(const QByteArray& folder)
{
    m_folder = folder;
    setDirectory(FileSystem::DisplayPath(folder));
}

// Where the confirmed file lies, as bytes: a file in the folder the dialog was opened in is
// saved through that folder's bytes, also where Qt could not show the folder and gives a path
// relative to it; any other folder the dialog could show is valid text.
void SaveTextFileDialog::takeConfirmedFile(const QString& file)
{
    const qsizetype slash = file.lastIndexOf(u'/');
    const QString shownFolder =
        slash < 0 ? QStringLiteral(".") : file.left(std::max<qsizetype>(slash, 1));
    QByteArray folder;
    if (QDir::isRelativePath(shownFolder))
        folder = FileSystem::CleanPath(m_folder + '/' + QFile::encodeName(shownFolder));
    else if (!m_folder.isEmpty() && shownFolder == FileSystem::DisplayPath(m_folder))
        folder = m_folder;
    else
        folder = QFile::encodeName(shownFolder);
    m_folder = folder;
    m_nameOnDisk = QFile::encodeName(file.mid(slash + 1));
    m_fileName = FileSystem::DisplayPath(folder == "/" ? folder + m_nameOnDisk
                                                       : folder + '/' + m_nameOnDisk);
}

int SaveTextFileDialog::encodingIndex() const
{
    return m_encoding->currentIndex();
}

TextEncoding SaveTextFileDialog::encoding() const
{
    // The list is in the order of TextEncoding.
    return static_cast<TextEncoding>(std::max(0, encodingIndex()));
}

void SaveTextFileDialog::followFilter(const QString& filter)
{
    setDefaultSuffix(extensionOf(filter));
}

bool SaveTextFileDialog::execute()
{
    // A cancel leaves the name and the file type as confirmed last; the encoding stays.
    const QString filter = nameFilters().value(m_filterIndex - 1);
    selectNameFilter(filter);
    followFilter(filter);
    if (m_fileName.isEmpty()) {
        // selectFile() ignores an empty name; clear what a cancelled opening left typed.
        if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameBox->clear();
    } else {
        selectFile(m_fileName);
    }
    if (exec() != QDialog::Accepted)
        return false;
    const QStringList files = selectedFiles();
    if (files.size() != 1 || files.first().isEmpty())
        return false;
    takeConfirmedFile(files.first());
    m_filterIndex = int(nameFilters().indexOf(selectedNameFilter())) + 1;
    return true;
}

void SaveTextFileDialog::setVisible(bool visible)
{
    if (visible && !isVisible())
        DialogPlacement::Place(*this);
    QFileDialog::setVisible(visible);
}
