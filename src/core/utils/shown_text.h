#pragma once

#include <QString>

// The most of a stored text that any view can show. A file from outside can hold a name or an
// address of megabytes; shaping, elision, wrapping, tooltips and accessible names cost in
// proportion to what they are handed, so a view hands them at most this much. A longer text is
// cut at a character's boundary and ends in "…"; a text within the limit is returned unchanged.

// One line: about three times what fits across a 4K screen in the narrowest glyphs.
inline constexpr qsizetype shownLineLength = 1000;
// Wrapped text (an address, a note, a PDF paragraph): some pages of it.
inline constexpr qsizetype shownBlockLength = 10000;

QString shownText(const QString& text, qsizetype limit);

inline QString shownLine(const QString& text)
{
    return shownText(text, shownLineLength);
}

inline QString shownBlock(const QString& text)
{
    return shownText(text, shownBlockLength);
}

// What an editor handed shownBlock(stored) saves: while it still holds the cut text unchanged,
// the stored text whole; else what it holds.
QString storedUnlessEdited(const QString& stored, const QString& edited);
