#pragma once

#include <QStringList>
#include <gtest/gtest.h>

class QWidget;

// The texts and icons of root, as window draws them now (those that item delegates and paintEvents
// draw included), whose ink does not reach 4.5:1 (texts)
// or 3:1 (icons) against the colour behind them, each as "Class objectName "text": #ink on #back
// at 1.24:1". A text's ink is the colour its palette gives it (its style sheet's included); an
// icon's is the colour of its glyph; the background is the colour that covers most of the control
// in the window's picture. Disabled controls and pictures that are no one-colour glyph are left out.
// measured (when given) counts what was measured, so that a check over an empty screen cannot pass.
QStringList unreadableInks(QWidget* root, QWidget* window, int* measured = nullptr);

// unreadableInks of root in the theme in force, then in the other theme switched to while it stays
// open, each led by its face ("dark: ", "light (switched to): "); the first theme is put back.
// measured (when given) counts what both readings measured.
QStringList unreadableAcrossASwitch(QWidget* root, QWidget* window, int* measured = nullptr);

// Succeeds when unreadableAcrossASwitch finds nothing and measured something; else says what.
::testing::AssertionResult readsAcrossASwitch(QWidget* root, QWidget* window);
