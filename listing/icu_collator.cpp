/*
 * Wraps an ICU collator that compares texts directly or turns them into byte keys. Construction
 * and clone() leave m_collator null on failure; compare() and appendSortKey() hand it to ICU
 * unchecked, so valid() must be tested first.
 */
#include "listing/icu_collator.h"

#include <unicode/ucol.h>

namespace {

const UChar* units(QStringView text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

} // namespace

IcuCollator::IcuCollator(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale.name().toLatin1().constData(), &status);
    if (U_FAILURE(status))
        return;
    // Owned from here on, so the reset below also closes it.
    m_collator.reset(collator, ucol_close);
    // Secondary strength: accents count, case does not.
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    // One check covers both settings: ICU calls do nothing once status holds a failure.
    if (U_FAILURE(status))
        m_collator.reset();
}

IcuCollator IcuCollator::clone() const
{
    IcuCollator copy;
    UErrorCode status = U_ZERO_ERROR;
    if (UCollator* collator = ucol_clone(m_collator.get(), &status); U_SUCCESS(status))
        copy.m_collator.reset(collator, ucol_close);
    return copy;
}

int IcuCollator::compare(QStringView a, QStringView b) const
{
    return ucol_strcoll(m_collator.get(), units(a), int32_t(a.size()), units(b), int32_t(b.size()));
}

size_t IcuCollator::appendSortKey(QStringView text, std::pmr::vector<quint8>& keys) const
{
    // A usual key fits here; a longer one is asked for again at its full length.
    quint8 room[512];
    const auto key = [&](quint8* into, size_t size) {
        return size_t(ucol_getSortKey(m_collator.get(), units(text), int32_t(text.size()), into,
                                      int32_t(size)));
    };
    // ICU returns the full length needed, closing zero included, even when the key does not fit in
    // room.
    size_t length = key(room, sizeof room);
    if (length == 0) // not expected of ICU: an empty key sorts first
        return 0;
    if (length <= sizeof room) {
        // Leaves out the closing zero: a length of 512 still fits and appends 511 bytes.
        keys.insert(keys.end(), room, room + length - 1);
        return length - 1;
    }
    std::vector<quint8> longer(length);
    length = key(longer.data(), longer.size());
    keys.insert(keys.end(), longer.begin(), longer.begin() + qsizetype(length) - 1);
    return length - 1;
}
