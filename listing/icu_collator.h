#pragma once

#include <QLocale>
#include <QStringView>
#include <memory>
#include <memory_resource>
#include <vector>

struct UCollator;

/// Collation of one locale without regard to case, through ICU: comparisons, and sort keys
/// that compare as byte strings in the same order, so a large sort compares plain bytes.
class IcuCollator
{
public:
    /// No collation: not valid().
    IcuCollator() = default;
    explicit IcuCollator(const QLocale& locale);

    /// A collator of its own with the same settings, for another thread; not valid() when
    /// ICU could not copy it.
    IcuCollator clone() const;

    /// False when ICU has no collation at all; nothing else may then be called.
    bool valid() const { return m_collator != nullptr; }
    /// Negative, zero or positive as a sorts before, with or after b.
    int compare(QStringView a, QStringView b) const;
    /// Appends the text's sort key without its closing zero byte (a key holds no other zero
    /// byte) and answers its length.
    size_t appendSortKey(QStringView text, std::pmr::vector<quint8>& keys) const;

private:
    std::shared_ptr<UCollator> m_collator; // only read once set up, so copies may share it
};
