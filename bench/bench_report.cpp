/*
 * Prints a benchmark table to standard output: the constructor writes the heading and the floor's
 * own row, then later rows are set against the floor median it stored.
 */
#include "bench_report.h"

#include <cstdio>

BenchReport::BenchReport(const QString& title, const SampleSet& floor) : m_floor(floor.median())
{
    std::printf("\n== %s ==\n", qPrintable(title));
    std::printf("%-52s %11s %9s %11s\n", "step", "median ms", "x floor", "max ms");
    std::printf("%-52s %11.2f %9.2f %11.2f\n", "floor: readdir loop, nothing else", m_floor, 1.0,
                floor.max());
}

void BenchReport::row(const QString& step, const SampleSet& samples) const
{
    // With a floor of 2 ms a median of 5 ms prints 2.50; a floor of 0 prints 0.00, avoiding a
    // division by zero.
    const double median = samples.median();
    std::printf("%-52s %11.2f %9.2f %11.2f\n", qPrintable(step), median,
                m_floor > 0 ? median / m_floor : 0.0, samples.max());
    std::fflush(stdout);
}

void BenchReport::row(const QString& step, double milliseconds) const
{
    SampleSet one;
    one.add(milliseconds);
    row(step, one);
}

void BenchReport::note(const QString& text) const
{
    std::printf("   %s\n", qPrintable(text));
    std::fflush(stdout);
}
