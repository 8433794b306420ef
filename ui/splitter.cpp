/*
 * Turns a mouse drag on the bar into a new width for the control. A press records the start, moves
 * only shift an overlay line and update the pending width, and the release hands that width to the
 * callback. Release and Esc both go through endDrag, but Esc never reaches the callback.
 */
#include "ui/splitter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The hatched line that follows the mouse during a drag.
class DragLine : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(palette().windowText().color(), Qt::Dense4Pattern));
    }
};

} // namespace

Splitter::Splitter(QWidget* parent, QWidget* controlOnLeft, std::function<void(int)> resize)
    : QWidget(parent), m_control(controlOnLeft), m_resize(std::move(resize))
{
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
}

int Splitter::widthForDrag(int proposedWidth) const
{
    if (proposedWidth <= MinSize)
        return 0;
    // Leave the control on the right at least MinSize.
    const int room = parentWidget()->width() - width() - MinSize;
    // With a parent 400 wide and a bar of 5, room is 365, so 390 gives 365. In a very narrow
    // parent room is negative and the result is 0.
    return std::max(0, std::min(proposedWidth, room));
}

void Splitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}

void Splitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressX = event->globalPosition().toPoint().x();
    m_startWidth = m_control->width();
    m_newWidth = m_startWidth;
    if (!m_line)
        m_line = new DragLine(parentWidget());
    m_line->setGeometry(geometry());
    m_line->show();
    m_line->raise();
    // Esc must reach us wherever the focus is while the button is held.
    qApp->installEventFilter(this);
}

void Splitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const int dx = event->globalPosition().toPoint().x() - m_pressX;
    // From a start of 200, a move of -150 gives 50; one of -175 gives 25, which collapses to 0.
    m_newWidth = widthForDrag(m_startWidth + dx);
    m_line->move(m_control->x() + m_newWidth, y());
}

void Splitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    // Drag state and event filter are cleared before the callback runs; endDrag leaves m_newWidth
    // alone.
    endDrag();
    m_resize(m_newWidth);
}

bool Splitter::eventFilter(QObject* watched, QEvent* event)
{
    if (m_dragging && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // This clears m_dragging, so the button release that follows is ignored and the width
        // stays.
        endDrag();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Splitter::endDrag()
{
    m_dragging = false;
    qApp->removeEventFilter(this);
    if (m_line)
        m_line->hide();
}
