// SplitMask, MaskMatches, MaskPattern and FileFilter (also their ASCII paths) against references
// built here: the mask element as an anchored regular expression over upper-cased text (a
// dynamic-programming matcher where the expression could backtrack for too long), and a plain split
// at ";".
#include "fuzz_input.h"
#include "listing/file_attributes.h"
#include "listing/file_filter.h"
#include "listing/mask.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Lone surrogates are stood in for by code points of plane 16, one each, so that they stay one
// character (as "?" sees them) in text the expression engine accepts.
constexpr char32_t LoneBase = 0x100000;
constexpr char32_t LoneEnd = LoneBase + 0x800;

std::optional<std::u32string> characters(QStringView text)
{
    std::u32string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t cp = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[++i]);
        } else if (c.isSurrogate()) {
            out.push_back(LoneBase + (cp - 0xD800));
            continue;
        }
        if (cp >= LoneBase && cp < LoneEnd)
            return std::nullopt; // a real plane-16 character would clash with a stand-in
        out.push_back(cp);
    }
    return out;
}

QString toQString(const std::u32string& cps)
{
    return QString::fromUcs4(cps.data(), qsizetype(cps.size()));
}

bool regexMatches(const std::u32string& element, const std::u32string& name)
{
    QString pattern;
    for (char32_t c : element) {
        if (c == U'*')
            pattern += QStringLiteral(".*");
        else if (c == U'?')
            pattern += u'.';
        else
            pattern += QStringLiteral("\\x{%1}").arg(uint(c), 0, 16);
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::DotMatchesEverythingOption);
    if (!re.isValid()) {
        std::fprintf(stderr, "reference pattern invalid: %s\n", qPrintable(re.errorString()));
        std::abort();
    }
    return re.match(toQString(name)).hasMatch();
}

// Classic table: prefix i of the element against prefix j of the name.
bool tableMatches(const std::u32string& element, const std::u32string& name)
{
    std::vector<bool> row(name.size() + 1, false);
    row[0] = true;
    for (char32_t p : element) {
        std::vector<bool> next(name.size() + 1, false);
        for (size_t j = 0; j <= name.size(); ++j) {
            if (p == U'*')
                next[j] = row[j] || (j > 0 && next[j - 1]);
            else if (j > 0)
                next[j] = row[j - 1] && (p == U'?' || p == name[j - 1]);
        }
        row = std::move(next);
    }
    return row[name.size()];
}

// Whether the element matches the whole name, or nothing when the texts hold plane-16 code
// points that the stand-ins would clash with.
std::optional<bool> reference(const QString& element, const QString& name)
{
    const auto e = characters(element.toUpper());
    const auto n = characters(name.toUpper());
    if (!e || !n)
        return std::nullopt;
    std::u32string collapsed; // "**" is "*"; fewer stars, less backtracking
    for (char32_t c : *e) {
        if (!(c == U'*' && !collapsed.empty() && collapsed.back() == U'*'))
            collapsed.push_back(c);
    }
    const double stars = double(std::count(collapsed.begin(), collapsed.end(), U'*'));
    if (std::pow(double(n->size() + 1), stars) <= 1e6)
        return regexMatches(collapsed, *n);
    return tableMatches(collapsed, *n);
}

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

QStringList referenceSplit(const QString& mask)
{
    QStringList pieces{QString()};
    for (QChar c : mask) {
        if (c == u';')
            pieces.append(QString());
        else
            pieces.last().append(c);
    }
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

[[noreturn]] void mismatch(const char* what, const QString& mask, const QString& name)
{
    std::fprintf(stderr, "%s mismatch: mask \"%s\" name \"%s\"\n", what, qPrintable(mask),
                 qPrintable(name));
    std::abort();
}

// The listing's rule: elements in order, the first match lists, an empty element fails.
std::optional<bool> referenceAccepts(const QStringList& elements, const QString& name)
{
    if (elements.isEmpty())
        return true;
    for (const QString& element : elements) {
        if (element.isEmpty())
            return std::nullopt;
        if (reference(element, name).value_or(false))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Each input compiles fresh expressions that run once: interpreting is faster than JIT.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [mask, name] = FuzzTexts(data, size);
    const QStringList elements = SplitMask(mask);
    if (elements != referenceSplit(mask))
        mismatch("SplitMask", mask, name);

    // A lone surrogate in the mask is compared as a code unit; the program's masks and names
    // never hold one, so such inputs are run for crashes only.
    const bool comparable = !hasLoneSurrogate(mask);
    bool anyUncomparable = false;
    const QString upperName = name.toUpper();
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    for (const QString& element : elements) {
        const bool actual = MaskMatches(element, name);
        const MaskPattern pattern(element);
        if (pattern.matchesUpper(upperName) != actual)
            mismatch("MaskPattern", element, name);
        if (ascii && pattern.matchesAscii(name) != actual)
            mismatch("MaskPattern ASCII", element, name);
        const std::optional<bool> expected = reference(element, name);
        anyUncomparable = anyUncomparable || !expected;
        if (comparable && expected && *expected != actual)
            mismatch("MaskMatches", element, name);
    }

    if (!comparable || anyUncomparable)
        return 0;
    const FileFilter filter(mask, 0xA1);
    const std::optional<bool> expected = referenceAccepts(elements, name);
    // No value: the name reached an empty element.
    const auto asOptional = [](const Result<bool>& result) {
        return result ? std::optional<bool>(result.value()) : std::nullopt;
    };
    std::optional<bool> accepted = asOptional(filter.accepts(name, FileAttr::Normal));
    if (accepted != expected)
        mismatch("FileFilter", mask, name);
    if (ascii) {
        accepted = filter.matchesAscii(name);
        if (!*accepted && filter.reachesBlank())
            accepted.reset();
        if (accepted != expected)
            mismatch("FileFilter ASCII", mask, name);
    }
    return 0;
}
