#pragma once

#include "listing/result.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class PrinterLookup;

/// Makes sure the print system answers before Qt's print support asks it anything on the
/// user-interface thread, where a silent server would freeze the window for minutes. While it
/// waits the window repaints and honours a close request, and takes no other input, as under a
/// modal dialog.
class PrintSystemWait : public QObject
{
public:
    /// True when the print system answered; false when the window was closed or the program
    /// quit during the wait. Fails with "There is no default printer currently selected" when
    /// the print system stays silent for a few seconds.
    static Result<bool> untilAnswered(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PrintSystemWait(QWidget* window) : m_window(window) {}
    /// Runs the event loop until the lookup ends or the window goes; true when it ended.
    bool waitFor(const PrinterLookup& lookup);

    QPointer<QWidget> m_window;
};
