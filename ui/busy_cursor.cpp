/*
 * Pushes one wait cursor onto Qt's override stack and pops it on destruction.
 */
#include "ui/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::~BusyCursor()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

void BusyCursor::activate()
{
    // Override cursors stack, so a second push would outlast the single restore.
    if (m_active)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_active = true;
}
