#include "listing/mask.h"

namespace {

bool isHigh(QChar c)
{
    return c.isHighSurrogate();
}
bool isLow(QChar c)
{
    return c.isLowSurrogate();
}

// Reads a name that is already upper-cased.
struct AsIs
{
    QChar operator()(QChar c) const { return c; }
};
// Reads an ASCII name as QString::toUpper() would have written it.
struct AsciiUpper
{
    QChar operator()(QChar c) const
    {
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    }
};

// Matches segment against name starting at pos; returns the end position or -1.
// "?" takes one character, a surrogate pair counting as one.
template <typename Fold>
qsizetype matchForward(QStringView segment, QStringView name, qsizetype pos, Fold fold)
{
    for (QChar p : segment) {
        if (pos >= name.size())
            return -1;
        if (p == u'?') {
            pos += (isHigh(name[pos]) && pos + 1 < name.size() && isLow(name[pos + 1])) ? 2 : 1;
        } else if (fold(name[pos]) == p) {
            ++pos;
        } else {
            return -1;
        }
    }
    return pos;
}

// Matches segment so that it ends exactly at end; returns its start position or -1.
template <typename Fold>
qsizetype matchBackward(QStringView segment, QStringView name, qsizetype end, Fold fold)
{
    for (qsizetype i = segment.size() - 1; i >= 0; --i) {
        if (end <= 0)
            return -1;
        QChar p = segment[i];
        if (p == u'?') {
            end -= (isLow(name[end - 1]) && end >= 2 && isHigh(name[end - 2])) ? 2 : 1;
        } else if (fold(name[end - 1]) == p) {
            --end;
        } else {
            return -1;
        }
    }
    return end;
}

} // namespace

QStringList SplitMask(const QString& mask)
{
    QStringList elements = mask.split(u';');
    if (elements.last().isEmpty())
        elements.removeLast();
    return elements;
}

bool MaskMatches(QStringView element, QStringView name)
{
    return MaskPattern(element).matchesUpper(name.toString().toUpper());
}

MaskPattern::MaskPattern(QStringView element) : m_empty(element.isEmpty())
{
    const QString upper = element.toString().toUpper();
    m_hasStar = upper.contains(u'*');
    for (QStringView part : QStringView(upper).split(u'*'))
        m_segments.push_back(part.toString());
}

bool MaskPattern::matchesUpper(QStringView upperName) const
{
    return matches(upperName, AsIs());
}

bool MaskPattern::matchesAscii(QStringView asciiName) const
{
    return matches(asciiName, AsciiUpper());
}

template <typename Fold> bool MaskPattern::matches(QStringView name, Fold fold) const
{
    if (!m_hasStar)
        return matchForward(m_segments.front(), name, 0, fold) == name.size();

    // The first segment is anchored at the start, the last at the end; the ones between are
    // taken at their leftmost place, which never loses a match.
    const qsizetype head = matchForward(m_segments.front(), name, 0, fold);
    if (head < 0)
        return false;
    const qsizetype tail = matchBackward(m_segments.back(), name, name.size(), fold);
    if (tail < head)
        return false;
    qsizetype pos = head;
    for (size_t i = 1; i + 1 < m_segments.size(); ++i) {
        const QString& segment = m_segments[i];
        const QChar first = segment.isEmpty() ? QChar(u'?') : segment.front();
        qsizetype found = -1;
        for (qsizetype start = pos; start <= tail; ++start) {
            // Most places fail on their first character: no full comparison for those.
            if (first != u'?' && start < tail && fold(name[start]) != first)
                continue;
            const qsizetype end = matchForward(segment, name.first(tail), start, fold);
            if (end >= 0) {
                found = end;
                break;
            }
        }
        if (found < 0)
            return false;
        pos = found;
    }
    return true;
}
