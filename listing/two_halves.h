#pragma once

#include <cstddef>
#include <future>
#include <system_error>
#include <utility>

/// Runs `work(begin, end)` over [0, count): from `parallelFrom` items on, the second half on a
/// thread of its own while this one does the first. Returns what each half returned (the
/// second default-made when not split); rethrows what either threw.
template <typename Work> auto InTwoHalves(size_t count, size_t parallelFrom, Work work)
{
    using Result = decltype(work(size_t(0), size_t(0)));
    if (count < parallelFrom)
        return std::pair<Result, Result>{work(size_t(0), count), Result{}};
    const size_t half = count / 2;
    std::future<Result> second;
    try {
        second = std::async(std::launch::async, [&] { return work(half, count); });
    } catch (const std::system_error&) { // no thread to be had: one after the other
        Result first = work(size_t(0), half);
        return std::pair<Result, Result>{std::move(first), work(half, count)};
    }
    // Left by an exception in the first half, the future still waits for the second.
    Result first = work(size_t(0), half);
    return std::pair<Result, Result>{std::move(first), second.get()};
}
