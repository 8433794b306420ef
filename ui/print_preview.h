#pragma once

#include <functional>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

/// The print preview: what the printer would print, page by page, drawn by `render`.
namespace PrintPreview {

using Render = std::function<void(QPrinter& device)>;

/// Shows the preview modally, owned by `owner`; it may print from there as well.
void Show(QWidget* owner, QPrinter& printer, const Render& render);

/// Tests look at the open preview here instead of a person; pass an empty function to restore.
using Hook = std::function<void(QPrintPreviewDialog& dialog)>;
void setTestHook(Hook hook);

} // namespace PrintPreview
