#pragma once

#include "listing/two_halves.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <span>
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

// Packs the units from `depth` on into the key's head, `Bits` bits each; false when one of
// them does not fit.
template <int Bits, typename Unit, typename Fold>
bool loadHead(SortKey& key, qsizetype depth, Fold fold)
{
    constexpr qsizetype PerHead = 64 / Bits;
    const auto* units = static_cast<const Unit*>(key.units);
    quint64 head = 0;
    for (qsizetype i = 0; i < PerHead; ++i) {
        const qsizetype at = depth + i;
        // Keys hold no zero, so padding with it keeps the order of the full comparison.
        const quint64 unit = at < qsizetype(key.length) ? quint64(fold(units[at])) : 0;
        if (unit >> Bits)
            return false;
        head = head << Bits | unit;
    }
    key.head = head;
    return true;
}

template <typename Unit>
void prefetch(std::span<SortKey> keys, size_t i, size_t end, qsizetype depth)
{
    // In sorted order the keys lie scattered in memory.
    if (i + 16 < end)
        __builtin_prefetch(static_cast<const Unit*>(keys[i + 16].units) + depth);
}

// Loads the heads of keys [begin, end) at `depth` with 16 bits for each unit.
template <typename Unit, typename Fold>
void loadWideHeads(std::span<SortKey> keys, size_t begin, size_t end, qsizetype depth, Fold fold)
{
    for (size_t i = begin; i < end; ++i) {
        prefetch<Unit>(keys, i, end, depth);
        loadHead<16, Unit>(keys[i], depth, fold);
    }
}

// Loads the heads of keys [begin, end) at `depth` and returns the bits they give each unit:
// 8 where every unit there fits in a byte, so a head holds twice as many UTF-16 units and the
// keys are read at half as many depths; else the units' own width. Only the keys of one range
// are ever compared by their heads, so each range may choose on its own.
template <typename Unit, typename Fold>
int loadHeads(std::span<SortKey> keys, size_t begin, size_t end, qsizetype depth, Fold fold)
{
    bool narrow = true;
    for (size_t i = begin; i < end && narrow; ++i) {
        prefetch<Unit>(keys, i, end, depth);
        narrow = loadHead<8, Unit>(keys[i], depth, fold);
    }
    if (narrow)
        return 8;
    loadWideHeads<Unit>(keys, begin, end, depth, fold);
    return 16;
}

inline bool headLess(const SortKey& a, const SortKey& b)
{
    return a.head < b.head;
}

} // namespace KeySortDetail

/// Sorts by the folded keys, 8 bytes of them at a time (8 units where they fit in a byte), each
/// run of keys that agree so far again on the next 8 bytes: no comparison walks a shared prefix,
/// which names in large folders often have, and each key is read once per depth instead of once per
/// comparison. Keys that are equal throughout are ordered by `tieLess`. `loadedBits` says that
/// the heads at depth 0 are loaded already, with that many bits a unit (0: they are not).
template <typename Unit, typename Fold, typename TieLess>
void SortByKeys(std::span<SortKey> keys, Fold fold, TieLess tieLess, int loadedBits = 0)
{
    using namespace KeySortDetail;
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
        const int bits = run.depth == 0 && loadedBits != 0
                             ? loadedBits
                             : loadHeads<Unit>(keys, run.begin, run.end, run.depth, fold);
        const qsizetype perHead = 64 / bits;
        const quint64 lastUnit = (quint64(1) << bits) - 1;
        const auto first = keys.begin() + qsizetype(run.begin);
        std::sort(first, keys.begin() + qsizetype(run.end), headLess);
        for (size_t i = run.begin, j = i; i < run.end; i = j) {
            for (j = i + 1; j < run.end && keys[i].head == keys[j].head;)
                ++j;
            if (j - i < 2)
                continue;
            if ((keys[i].head & lastUnit) != 0)
                runs.push_back({i, j, run.depth + perHead});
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
    // The heads at depth 0, in two halves at once; when only one half fits in bytes, the other
    // is loaded again in the wide form, so that all heads compare alike.
    const size_t half = keys.size() / 2;
    const auto [firstBits, secondBits] =
        InTwoHalves(keys.size(), parallelFrom, [&](size_t begin, size_t end) {
            return loadHeads<Unit>(keys, begin, end, 0, fold);
        });
    if (firstBits < secondBits)
        loadWideHeads<Unit>(keys, 0, half, 0, fold);
    else if (secondBits < firstBits)
        loadWideHeads<Unit>(keys, half, keys.size(), 0, fold);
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
    const int loadedBits = std::max(firstBits, secondBits);
    const auto sort = [&](std::span<SortKey> part) {
        SortByKeys<Unit>(part, fold, tieLess, loadedBits);
        return true;
    };
    AtOnce([&] { return sort(first); }, [&] { return sort(second); });
}
