#pragma once

#include "listing/tree_walker.h"

#include <QElapsedTimer>
#include <chrono>
#include <cstdio>

/// The line on standard error that shows how far a long walk has come: entries so far and the
/// current folder, rewritten in place. It appears only on a terminal and only once the walk
/// has taken a second, so short runs and redirected runs stay silent.
class ProgressLine
{
public:
    /// `shown` false: the line never appears (standard error is not a terminal). It appears
    /// on `stream` once `quiet` has passed since construction.
    explicit ProgressLine(bool shown, std::FILE* stream = stderr,
                          std::chrono::milliseconds quiet = std::chrono::seconds(1));
    ~ProgressLine();

    void update(const TreeWalkProgress& progress);
    /// Takes the line away, so that a message or the shell's prompt starts on a clean line.
    void clear();

private:
    bool m_shown;
    std::FILE* m_stream;
    qint64 m_quietMs;
    bool m_visible = false;
    QElapsedTimer m_clock;
    qint64 m_lastDrawn = 0;
};
