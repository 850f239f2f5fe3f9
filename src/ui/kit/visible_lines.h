#pragma once

class QPlainTextEdit;

// Keeps a multi-line field exactly as high as `lines` lines of its text, whatever padding and
// border the style sheet gives it: the height is set from what the frame actually takes.
void keepVisibleLines(QPlainTextEdit* field, int lines);
