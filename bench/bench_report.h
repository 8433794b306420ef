#pragma once

#include "sample_set.h"

#include <QString>

/// Prints one table per folder: each figure in milliseconds with its ratio to the floor
/// measured in the same run.
class BenchReport
{
public:
    BenchReport(const QString& title, const SampleSet& floor);

    void row(const QString& step, const SampleSet& samples) const;
    void row(const QString& step, double milliseconds) const;
    void note(const QString& text) const;

private:
    double m_floor;
};
