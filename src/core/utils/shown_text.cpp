#include "core/utils/shown_text.h"

#include <algorithm>

QString shownText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype end = std::max<qsizetype>(limit, 0);
    // Neither half of a surrogate pair nor a letter without its accents is left at the cut.
    while (end > 0 && (text.at(end - 1).isHighSurrogate() || text.at(end).isMark()))
        --end;
    return text.left(end) + QChar(0x2026);
}

QString storedUnlessEdited(const QString& stored, const QString& edited)
{
    return edited != stored && shownBlock(stored) == edited ? stored : edited;
}
