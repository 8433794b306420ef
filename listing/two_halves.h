#pragma once

#include <cstddef>
#include <future>
#include <system_error>
#include <utility>

/// Runs `first()` here and `second()` on a thread of its own at the same time, or one after
/// the other when no thread can be had. Returns both results (neither may be void); rethrows
/// what either threw.
template <typename First, typename Second> auto AtOnce(First first, Second second)
{
    using Pair = std::pair<decltype(first()), decltype(second())>;
    std::future<decltype(second())> helper;
    try {
        helper = std::async(std::launch::async, second);
    } catch (const std::system_error&) {
        auto firstResult = first();
        return Pair{std::move(firstResult), second()};
    }
    // Left by an exception in `first`, the future still waits for `second`.
    auto firstResult = first();
    return Pair{std::move(firstResult), helper.get()};
}

/// Runs `work(begin, end)` over [0, count): from `parallelFrom` items on, the second half on a
/// thread of its own while this one does the first (AtOnce). Returns what each half returned
/// (the second default-made when not split); rethrows what either threw.
template <typename Work> auto InTwoHalves(size_t count, size_t parallelFrom, Work work)
{
    using Result = decltype(work(size_t(0), size_t(0)));
    if (count < parallelFrom)
        return std::pair<Result, Result>{work(size_t(0), count), Result{}};
    const size_t half = count / 2;
    return AtOnce([&] { return work(size_t(0), half); }, [&] { return work(half, count); });
}
