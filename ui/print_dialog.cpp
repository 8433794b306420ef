#include "ui/print_dialog.h"

#include "ui/dialog_placement.h"

#include <QCheckBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
PrintDialog::Hook& testHook()
{
    static PrintDialog::Hook hook;
    return hook;
}

// The "Listing" page: the options of the printed listing and the way to the preview.
QWidget* makeListingPage(const PrintOptions& options, const PrintDialog::Preview& preview,
                         QCheckBox*& header)
{
    auto* page = new QWidget;
    page->setWindowTitle(QObject::tr("Listing"));
    auto* layout = new QVBoxLayout(page);
    header = new QCheckBox(QObject::tr("Header and page numbers"), page);
    header->setObjectName(QStringLiteral("printHeader"));
    header->setChecked(options.headerAndPageNumbers);
    layout->addWidget(header);
    if (preview) {
        auto* button = new QPushButton(QObject::tr("Print Preview..."), page);
        button->setObjectName(QStringLiteral("printPreview"));
        QObject::connect(button, &QPushButton::clicked, page, [preview, header] {
            PrintOptions shown;
            shown.headerAndPageNumbers = header->isChecked();
            preview(shown);
        });
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    layout->addStretch();
    return page;
}

} // namespace

bool PrintDialog::execute(QPrinter& printer, const Preview& preview)
{
    QPrintDialog dialog(&printer, m_owner);
    // No print to file, no page range or selection: the listing is printed whole.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    QCheckBox* header = nullptr;
    dialog.setOptionTabs({makeListingPage(m_options, preview, header)});
    // What the user confirms is kept for the run, like the printer and the copies.
    QObject::connect(&dialog, &QDialog::accepted, &dialog,
                     [this, header] { m_options.headerAndPageNumbers = header->isChecked(); });
    dialog.adjustSize();
    DialogPlacement::Place(dialog);
    if (testHook()) {
        dialog.open();
        testHook()(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result() == QDialog::Accepted;
    }
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialog::setTestHook(Hook hook)
{
    testHook() = std::move(hook);
}
