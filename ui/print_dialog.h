#pragma once

#include <functional>

class QPrintDialog;
class QPrinter;
class QWidget;

/// The print dialog. It opens afresh on the printer at each Execute, so it offers the printer,
/// settings and copies confirmed last; the printer takes over what the user confirms.
class PrintDialog
{
public:
    /// owner: the window the dialog is modal to.
    explicit PrintDialog(QWidget* owner) : m_owner(owner) {}

    /// Shows the dialog modally; true when the user confirmed it.
    bool execute(QPrinter& printer);

    /// Tests answer the dialog here instead of a person: the hook gets the open dialog and
    /// confirms it with accept() or cancels it; a dialog still open afterwards is cancelled.
    /// Pass an empty function to restore the modal dialog.
    using Hook = std::function<void(QPrintDialog& dialog)>;
    static void setTestHook(Hook hook);

private:
    QWidget* m_owner;
};
