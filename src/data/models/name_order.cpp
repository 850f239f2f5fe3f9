#include "data/models/name_order.h"

#include <algorithm>

namespace {

// UTF-16 units in code point order: surrogates (U+D800..U+DFFF, standing for code points past
// U+FFFF) sort after U+E000..U+FFFF.
char32_t orderKey(char16_t unit)
{
    if (unit >= 0xE000)
        return unit - 0x800;
    if (unit >= 0xD800)
        return unit + 0x2000;
    return unit;
}

} // namespace

bool nameOrderLess(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return orderKey(x) < orderKey(y);
    }
    return a.size() < b.size();
}

