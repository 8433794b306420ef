#pragma once

#include <QWidget>
#include <functional>

/// A vertical splitter bar that resizes the control to its left. While dragging only a hatched
/// line follows the mouse; the control takes its width on release, Esc cancels. A width of
/// MinSize or less collapses the control to 0.
class Splitter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinSize = 30;

    /// resize(width) applies a new width to the control on the left and re-aligns the window.
    Splitter(QWidget* parent, QWidget* controlOnLeft, std::function<void(int)> resize);

    /// The width the control would take for a drag that ended at this splitter left edge.
    int widthForDrag(int proposedWidth) const;
    bool dragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endDrag();

    QWidget* m_control;
    std::function<void(int)> m_resize;
    QWidget* m_line = nullptr;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_startWidth = 0;
    int m_newWidth = 0;
};
