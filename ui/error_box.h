#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

/// The application error box: how a failure that escapes a handler reaches the user.
namespace ErrorBox {

/// The application title: the executable's file name, cut before its first dot, every
/// character after the first in lower case.
QString ApplicationTitle(const QString& executablePath);

/// The box's text for a failure: the innermost nested failure's message unless that is
/// empty, with a "." appended when the text ends in a character above ".".
QString Text(const std::exception& failure);

/// Shows the box (modal, critical icon, OK only) for the failure in flight.
void Show(const std::exception& failure);

/// Tests answer the box here instead of a person; pass an empty function to restore it.
using Hook = std::function<void(const QString& caption, const QString& text)>;
void setTestHook(Hook hook);

} // namespace ErrorBox

/// Runs one handler to its end. A failure that escapes the outermost handler is shown in the
/// error box and the program goes on; inside another handler it travels up to that one.
void RunHandler(const std::function<void()>& handler);

/// Runs a handler that a signal invokes. Like RunHandler, but a failure never leaves it, also
/// inside another handler: Qt does not allow an exception through a signal's emission, so the
/// failure is shown here and the handler that emitted the signal goes on.
void RunSlot(const std::function<void()>& handler);
