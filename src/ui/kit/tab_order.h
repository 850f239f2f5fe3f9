#pragma once

#include <QList>

class QLayout;
class QWidget;

// Tab that follows what the eye reads: Qt's default chain is the order the widgets were made
// in, which differs from the layout once a screen adds or rebuilds parts of itself later.
namespace TabOrder {

// The widgets under root that Tab stops at, in the order of their layouts: a box layout's
// items one after another, a grid's and a form's row by row, each widget before what it
// holds. Children outside any layout follow those of their parent that are in one.
QList<QWidget*> inLayout(QWidget* root);
// The same for the widgets of a layout and what they hold.
QList<QWidget*> inLayout(QLayout* layout);

// Links stops into the Tab chain one after another (nulls are skipped).
void chain(const QList<QWidget*>& stops);

// chain(inLayout(root)).
void followLayout(QWidget* root);

// True when widget lies in a page's title bar (a widget with the "topBar" role) below root.
bool inTopBar(const QWidget* widget, const QWidget* root);

// The first control under root that Tab reaches and that takes typing or a press now: shown,
// enabled, outside the title bar, not a scroll area (only what it holds). Null if none.
QWidget* firstField(QWidget* root);

} // namespace TabOrder
