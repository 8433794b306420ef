#pragma once

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <future>
#include <span>
#include <system_error>
#include <vector>

/// One text to sort by a key of code units (UTF-16 units or the bytes of a collation key) that
/// hold no zero, compared unit by unit as unsigned numbers, a shorter key first.
struct SortKey
{
    const void* units;
    quint32 length; ///< in units
    quint32 id;
    quint64 head = 0; ///< the units at the depth being sorted, packed
};

namespace KeySortDetail {

template <typename Unit, typename Fold> void loadHead(SortKey& key, qsizetype depth, Fold fold)
{
    constexpr qsizetype PerHead = qsizetype(sizeof(quint64) / sizeof(Unit));
    const auto* units = static_cast<const Unit*>(key.units);
    quint64 head = 0;
    for (qsizetype i = 0; i < PerHead; ++i) {
        const qsizetype at = depth + i;
        // Keys hold no zero, so padding with it keeps the order of the full comparison.
        const quint64 unit = at < qsizetype(key.length) ? quint64(fold(units[at])) : 0;
        head = head << (8 * sizeof(Unit)) | unit;
    }
    key.head = head;
}

inline bool headLess(const SortKey& a, const SortKey& b)
{
    return a.head < b.head;
}

} // namespace KeySortDetail

/// Sorts by the folded keys, 8 bytes of them at a time, each run of keys that agree so far
/// again on the next 8: no comparison walks a shared prefix, which names in large folders
/// often have, and each key is read once per depth instead of once per comparison. Keys that
/// are equal throughout are ordered by `tieLess`.
template <typename Unit, typename Fold, typename TieLess>
void SortByKeys(std::span<SortKey> keys, Fold fold, TieLess tieLess)
{
    using namespace KeySortDetail;
    constexpr qsizetype PerHead = qsizetype(sizeof(quint64) / sizeof(Unit));
    constexpr quint64 LastUnit = sizeof(Unit) == 1 ? 0xFF : 0xFFFF;
    struct Run
    {
        size_t begin;
        size_t end;
        qsizetype depth;
    };
    std::vector<Run> runs{{0, keys.size(), 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        for (size_t i = run.begin; i < run.end; ++i) {
            // In sorted order the keys lie scattered in memory.
            if (i + 16 < run.end)
                __builtin_prefetch(static_cast<const Unit*>(keys[i + 16].units) + run.depth);
            loadHead<Unit>(keys[i], run.depth, fold);
        }
        const auto first = keys.begin() + qsizetype(run.begin);
        std::sort(first, keys.begin() + qsizetype(run.end), headLess);
        for (size_t i = run.begin, j = i; i < run.end; i = j) {
            for (j = i + 1; j < run.end && keys[i].head == keys[j].head;)
                ++j;
            if (j - i < 2)
                continue;
            if ((keys[i].head & LastUnit) != 0)
                runs.push_back({i, j, run.depth + PerHead});
            else // the keys end here and are equal
                std::sort(keys.begin() + qsizetype(i), keys.begin() + qsizetype(j), tieLess);
        }
    }
}

/// As SortByKeys, from `parallelFrom` keys on two threads: the keys are split around the
/// median of a sample of their first 8 units into two parts that need no merging, and one part
/// is sorted on a thread of its own.
template <typename Unit, typename Fold, typename TieLess>
void SortByKeysOnTwoThreads(std::span<SortKey> keys, Fold fold, TieLess tieLess,
                            size_t parallelFrom)
{
    using namespace KeySortDetail;
    if (keys.size() < parallelFrom) {
        SortByKeys<Unit>(keys, fold, tieLess);
        return;
    }
    for (SortKey& key : keys)
        loadHead<Unit>(key, 0, fold);
    std::array<quint64, 255> sample;
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = keys[i * keys.size() / sample.size()].head;
    const auto median = sample.begin() + qsizetype(sample.size() / 2);
    std::nth_element(sample.begin(), median, sample.end());
    const quint64 pivot = *median;
    // Keys of equal heads must stay together: they go to the side that keeps the parts closer
    // in size.
    const auto below = std::partition(keys.begin(), keys.end(),
                                      [pivot](const SortKey& key) { return key.head < pivot; });
    const auto above = std::partition(below, keys.end(),
                                      [pivot](const SortKey& key) { return key.head == pivot; });
    const auto middle = keys.begin() + qsizetype(keys.size() / 2);
    const auto split = middle - below < above - middle ? below : above;
    const std::span<SortKey> first(keys.begin(), split);
    const std::span<SortKey> second(split, keys.end());
    std::future<void> helper;
    try {
        helper = std::async(std::launch::async, [&] { SortByKeys<Unit>(second, fold, tieLess); });
    } catch (const std::system_error&) {
        SortByKeys<Unit>(second, fold, tieLess); // no thread to be had
    }
    SortByKeys<Unit>(first, fold, tieLess);
    if (helper.valid())
        helper.get();
}
