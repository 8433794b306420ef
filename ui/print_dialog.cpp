/*
 * Builds a fresh print dialog for each run, adds a page of listing options to it and reports
 * whether it was confirmed. Pointers to the check boxes are gathered in a small struct while the
 * page is built, then copied into the handlers that read the boxes on preview and on acceptance.
 * Only acceptance writes the options back, so after a cancel the next run starts from the same
 * ticks.
 */
#include "ui/print_dialog.h"

#include "ui/dialog_placement.h"

#include <QCheckBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Kept inside a function so that the hook is constructed on first use, whichever caller comes
// first.
PrintDialog::Hook& testHook()
{
    static PrintDialog::Hook hook;
    return hook;
}

// The boxes of the "Listing" page.
struct ListingBoxes
{
    QCheckBox* subfolders = nullptr;
    QCheckBox* details = nullptr;
    QCheckBox* header = nullptr;
    QCheckBox* foldersOnly = nullptr;

    PrintOptions options() const
    {
        PrintOptions chosen;
        chosen.subfolders = subfolders->isChecked();
        chosen.details = details->isChecked();
        chosen.headerAndPageNumbers = header->isChecked();
        chosen.foldersOnly = foldersOnly->isChecked();
        return chosen;
    }
};

QCheckBox* addBox(QWidget* page, const char* name, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, page);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    // The page must have its layout by now; makeListingPage sets it before adding the first box.
    page->layout()->addWidget(box);
    return box;
}

// The "Listing" page: the options of the printed listing and the way to the preview.
QWidget* makeListingPage(const PrintOptions& options, const PrintDialog::Preview& preview,
                         ListingBoxes& boxes)
{
    auto* page = new QWidget;
    page->setWindowTitle(QObject::tr("Listing"));
    auto* layout = new QVBoxLayout(page);
    boxes.subfolders =
        addBox(page, "printSubfolders", QObject::tr("Include subfolders"), options.subfolders);
    boxes.details = addBox(page, "printDetails", QObject::tr("Details"), options.details);
    boxes.header = addBox(page, "printHeader", QObject::tr("Header and page numbers"),
                          options.headerAndPageNumbers);
    boxes.foldersOnly =
        addBox(page, "printFoldersOnly", QObject::tr("Folders only"), options.foldersOnly);
    if (preview) {
        auto* button = new QPushButton(QObject::tr("Print Preview..."), page);
        button->setObjectName(QStringLiteral("printPreview"));
        // The struct is copied here, after its four pointers are set. The boxes are read at the
        // click, so the preview gets ticks not yet confirmed.
        QObject::connect(button, &QPushButton::clicked, page,
                         [preview, boxes] { preview(boxes.options()); });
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
    ListingBoxes boxes;
    dialog.setOptionTabs({makeListingPage(m_options, preview, boxes)});
    // What the user confirms is kept for the run, like the printer and the copies.
    QObject::connect(&dialog, &QDialog::accepted, &dialog,
                     [this, boxes] { m_options = boxes.options(); });
    // Done once the page is in, so the dialog is placed with the page counted in its size.
    dialog.adjustSize();
    DialogPlacement::Place(dialog);
    if (testHook()) {
        // open() does not block: the hook gets a dialog already showing, and result() holds the
        // answer afterwards.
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
