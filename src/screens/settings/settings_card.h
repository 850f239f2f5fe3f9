#pragma once

#include <QString>
#include <Qt>

class Card;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// A card of the settings form: a bold title above whatever the caller adds to its layout.
Card* makeSettingsCard(const QString& title, const QString& objectName, QWidget* parent);

// A small grey line under a title or beside a value. Its colour comes from the palette, so it
// follows a change of theme.
QLabel* makeSecondaryLine(const QString& text, QWidget* parent);

// A one-line field of the settings forms.
QLineEdit* makeFormLineEdit(const char* objectName, Qt::InputMethodHints hints);

// A scrolling page whose content is one column at most maxWidth wide, centred; column receives
// the column's layout.
QScrollArea* makeCentredScroll(const QString& objectName, int maxWidth, QVBoxLayout** column);
