#pragma once

#include "output/print_options.h"

#include <functional>

class QPrintDialog;
class QPrinter;
class QWidget;

/// The print dialog. It opens afresh on the printer at each Execute, so it offers the printer,
/// settings and copies confirmed last; the printer takes over what the user confirms. Its
/// "Listing" page holds the options of the printed listing, kept for the run as well, and a
/// way to the print preview.
class PrintDialog
{
public:
    /// owner: the window the dialog is modal to.
    explicit PrintDialog(QWidget* owner) : m_owner(owner) {}

    /// Opens the print preview for the options as they stand on the page.
    using Preview = std::function<void(const PrintOptions& options)>;

    /// Shows the dialog modally; true when the user confirmed it.
    bool execute(QPrinter& printer, const Preview& preview = {});

    /// The options confirmed last; all off at first.
    const PrintOptions& options() const { return m_options; }

    /// Tests answer the dialog here instead of a person: the hook gets the open dialog and
    /// confirms it with accept() or cancels it; a dialog still open afterwards is cancelled.
    /// Pass an empty function to restore the modal dialog.
    using Hook = std::function<void(QPrintDialog& dialog)>;
    static void setTestHook(Hook hook);

private:
    QWidget* m_owner;
    PrintOptions m_options;
};
