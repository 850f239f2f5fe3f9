/*
 * Copies the text and uppercases letters at word starts in one pass.
 */
#include "core/utils/word_case.h"

QString capitalizeWords(const QString& typed)
{
    QString text = typed;
    bool wordStart = true;
    for (QChar& c : text) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        // Any non-space ends the word start, so "(tea" keeps its lowercase t.
        wordStart = c.isSpace();
    }
    return text;
}
