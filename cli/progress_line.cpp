/*
 * Draws one status line and redraws it in place, timed by a clock that starts at construction.
 * m_visible tells whether a line is on the screen, so clear() may be called at any time and writes
 * nothing when there is none.
 */
#include "cli/progress_line.h"

#include "platform/terminal.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Redrawing more often only costs time on slow terminals.
constexpr qint64 RedrawMs = 100;
constexpr const char* EraseLine = "\r\033[K";

} // namespace

ProgressLine::ProgressLine(bool shown, std::FILE* stream, std::chrono::milliseconds quiet)
    : m_shown(shown), m_stream(stream), m_quietMs(quiet.count())
{
    m_clock.start();
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::update(const TreeWalkProgress& progress)
{
    if (!m_shown)
        return;
    const qint64 now = m_clock.elapsed();
    // With a quiet time of 1000 ms, a line drawn at 1000 is left alone at 1050 and redrawn at
    // 1100.
    if (now < m_quietMs || (m_visible && now - m_lastDrawn < RedrawMs))
        return;
    m_lastDrawn = now;
    QString line = QCoreApplication::translate("ProgressLine", "%1 entries").arg(progress.entries) +
                   QStringLiteral("  ");
    // The folder's end tells most; keep the line within the terminal so \r rewrites it whole.
    const qsizetype room = Terminal::Columns(fileno(m_stream)) - 1 - line.size();
    // In 80 columns, "120 entries" and two spaces take 13, which leaves room for 66: a longer
    // folder is cut to "..." and its last 63 characters. Below 4, not even one character would fit
    // after the dots.
    QString folder = progress.folder.isEmpty() ? QStringLiteral(".") : progress.folder;
    if (room < 4)
        folder.clear();
    else if (folder.size() > room)
        folder = QStringLiteral("...") + folder.right(room - 3);
    line += folder;
    std::fputs(EraseLine, m_stream);
    std::fputs(line.toUtf8().constData(), m_stream);
    std::fflush(m_stream);
    m_visible = true;
}

void ProgressLine::clear()
{
    if (!m_visible)
        return;
    std::fputs(EraseLine, m_stream);
    std::fflush(m_stream);
    m_visible = false;
}
