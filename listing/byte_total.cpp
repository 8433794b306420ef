/*
 * Writes a 128-bit total in decimal, lowest digit first and then reversed; 39 digits at most.
 */
#include "listing/byte_total.h"

#include <algorithm>

QString ByteTotal::toString() const
{
    char digits[40];
    int count = 0;
    Value rest = m_value;
    do {
        digits[count++] = char('0' + int(rest % 10));
        rest /= 10;
    } while (rest != 0);
    std::reverse(digits, digits + count);
    return QString::fromLatin1(digits, count);
}
