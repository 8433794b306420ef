#pragma once

#include <functional>
#include <vector>

/// Wall-clock times of repeated runs of one step, in milliseconds.
class SampleSet
{
public:
    /// Runs `step` `repetitions` times, timing each run on its own.
    static SampleSet measure(int repetitions, const std::function<void()>& step);

    void add(double milliseconds) { m_samples.push_back(milliseconds); }
    double median() const;
    double max() const;
    bool empty() const { return m_samples.empty(); }

private:
    std::vector<double> m_samples;
};
