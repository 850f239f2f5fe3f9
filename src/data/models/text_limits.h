#pragma once

#include <QtGlobal>

namespace TextLimits {

// The longest text the program keeps in one field. A single-line field takes at most 32,767
// characters (QLineEdit's own limit, which no field of ours lowers); the multi-line notes,
// addresses and descriptions have no limit in their editors, and ten printed pages of text stay
// below it. A longer text comes only from outside (a hand-made or damaged file), and every page
// that shows it would crawl: a restore refuses it.
constexpr qsizetype longestStoredText = 32767;

} // namespace TextLimits
