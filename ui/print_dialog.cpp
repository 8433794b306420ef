#include "ui/print_dialog.h"

#include "ui/dialog_placement.h"

#include <QPrintDialog>

namespace {
PrintDialog::Hook& testHook()
{
    static PrintDialog::Hook hook;
    return hook;
}
} // namespace

bool PrintDialog::execute(QPrinter& printer)
{
    QPrintDialog dialog(&printer, m_owner);
    // No print to file, no page range or selection: the listing is printed whole.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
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
