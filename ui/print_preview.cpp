/*
 * Opens a preview dialog whose paint requests go to the caller's render function, blocking unless
 * a hook is set.
 */
#include "ui/print_preview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace PrintPreview {

namespace {
Hook& testHook()
{
    static Hook hook;
    return hook;
}
} // namespace

void Show(QWidget* owner, QPrinter& printer, const Render& render)
{
    QPrintPreviewDialog dialog(&printer, owner);
    // A reference to render is enough, as the dialog ends before Show returns. Qt can request
    // painting repeatedly.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&render](QPrinter* device) { render(*device); });
    if (testHook()) {
        dialog.open();
        testHook()(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return;
    }
    dialog.exec();
}

void setTestHook(Hook hook)
{
    testHook() = std::move(hook);
}

} // namespace PrintPreview
