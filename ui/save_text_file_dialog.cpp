#include "ui/save_text_file_dialog.h"

#include "ui/dialog_placement.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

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

TSaveTextFileDialog::TSaveTextFileDialog(QWidget* owner) : QFileDialog(owner)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({QStringLiteral("Text File (*.txt)"), QStringLiteral("doc (*.doc)")});
    setDefaultSuffix(DefaultExt);
    setSizeGripEnabled(true);
    setWindowModality(Qt::ApplicationModal);
    addEncodingRow();
    // Qt adds the default suffix whatever the file type; follow the type the user picks.
    connect(this, &QFileDialog::filterSelected, this, &TSaveTextFileDialog::followFilter);
}

QStringList TSaveTextFileDialog::Encodings()
{
    return {QStringLiteral("ANSI"),    QStringLiteral("ASCII"),
            QStringLiteral("Unicode"), QStringLiteral("Big Endian Unicode"),
            QStringLiteral("UTF-8"),   QStringLiteral("UTF-7")};
}

void TSaveTextFileDialog::addEncodingRow()
{
    auto* label = new QLabel(QStringLiteral("Encoding:"), this);
    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(QStringLiteral("encodingCombo"));
    m_encoding->addItems(Encodings());
    m_encoding->setCurrentIndex(0);
    label->setBuddy(m_encoding);
    // The non-native dialog is one grid; a new last row sits right beneath the file types.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_encoding, row, 1);
    }
}

int TSaveTextFileDialog::EncodingIndex() const
{
    return m_encoding->currentIndex();
}

TextEncoding TSaveTextFileDialog::Encoding() const
{
    // The list is in the order of TextEncoding.
    return static_cast<TextEncoding>(std::max(0, EncodingIndex()));
}

void TSaveTextFileDialog::followFilter(const QString& filter)
{
    setDefaultSuffix(extensionOf(filter));
}

bool TSaveTextFileDialog::Execute()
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
    m_fileName = files.first();
    m_filterIndex = int(nameFilters().indexOf(selectedNameFilter())) + 1;
    return true;
}

void TSaveTextFileDialog::setVisible(bool visible)
{
    if (visible && !isVisible())
        DialogPlacement::Place(*this);
    QFileDialog::setVisible(visible);
}
