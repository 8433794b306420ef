#include "platform/charset_coverage.h"

#include "platform/unique_iconv.h"

#include <QString>

bool CharsetHolds(const QByteArray& charset, QStringView text)
{
    const UniqueIconv cd(charset.constData(), "UTF-8");
    if (!cd.valid())
        return false;
    QByteArray utf8 = text.toUtf8();
    // Four bytes out for every byte in is room enough for any set, a shift sequence included.
    QByteArray converted(utf8.size() * 4 + 16, Qt::Uninitialized);
    char* in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char* out = converted.data();
    size_t outLeft = size_t(converted.size());
    return ::iconv(cd.get(), &in, &inLeft, &out, &outLeft) != size_t(-1) &&
           ::iconv(cd.get(), nullptr, nullptr, &out, &outLeft) != size_t(-1);
}
