#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

/// Cuts a mask text at every ";". A piece followed by ";" is an element even when empty; the
/// last piece only when it is not empty. Elements keep their blanks.
QStringList SplitMask(const QString& mask);

/// True when the mask element matches the whole file name, case ignored: "*" any run, "?" one
/// character, everything else itself.
bool MaskMatches(QStringView element, QStringView name);

/// A mask element prepared once for matching many names.
///
/// Matching is greedy per star-separated segment (leftmost occurrence), which is exact for
/// "*"/"?" globs and never backtracks, so its cost stays polynomial in the two lengths.
class MaskPattern
{
public:
    explicit MaskPattern(QStringView element);

    bool isEmpty() const { return m_empty; }
    /// Matches a name that was upper-cased with QString::toUpper().
    bool matchesUpper(QStringView upperName) const;
    /// Matches a name made of ASCII characters only, in any case, without upper-casing it
    /// first; the answer is the one matchesUpper gives for its upper-cased form.
    bool matchesAscii(QStringView asciiName) const;

private:
    template <typename Fold> bool matches(QStringView name, Fold fold) const;

    bool m_empty = true;
    bool m_hasStar = false;
    std::vector<QString> m_segments; // upper-cased text between stars
};
