// StripFileExt against a plain reading of its rule, on any UTF-16 text.
#include "fuzz_input.h"
#include "listing/strip_file_ext.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The last full stop, backslash or colon decides: only a full stop cuts.
std::u16string reference(const std::u16string& text)
{
    const size_t stop = text.find_last_of(u".\\:");
    if (stop == std::u16string::npos || text[stop] != u'.')
        return text;
    return text.substr(0, stop);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [first, second] = FuzzTexts(data, size);
    for (const QString& text : {first, second}) {
        const std::u16string expected = reference(text.toStdU16String());
        const QString actual = StripFileExt(text);
        if (actual.toStdU16String() != expected) {
            std::fprintf(stderr, "StripFileExt mismatch on \"%s\": got \"%s\"\n", qPrintable(text),
                         qPrintable(actual));
            std::abort();
        }
    }
    return 0;
}
