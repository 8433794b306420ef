/*
 * Gathers run times from the steady clock, which a change of the system time cannot disturb, and
 * reduces them to a median or a maximum. Both are 0 for an empty set.
 */
#include "sample_set.h"

#include <algorithm>
#include <chrono>

SampleSet SampleSet::measure(int repetitions, const std::function<void()>& step)
{
    SampleSet set;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        set.add(took.count());
    }
    return set;
}

double SampleSet::median() const
{
    if (m_samples.empty())
        return 0;
    std::vector<double> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    // Four samples 1, 2, 3, 4 give mid 2 and the median (2 + 3) / 2 = 2.5.
    const size_t mid = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

double SampleSet::max() const
{
    return m_samples.empty() ? 0 : *std::max_element(m_samples.begin(), m_samples.end());
}
