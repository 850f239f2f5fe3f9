#pragma once

// How the standard controls behave in every window of the program, installed once on the
// application:
// - a focused push button acts on Enter as on Space (Qt alone does that only for the
//   auto-default buttons of dialogs);
// - a drop-down whose list is closed, and a spin box without focus, pass the mouse wheel to the
//   page under them, so scrolling a form changes none of its choices;
// - a label shows its text as plain text unless it asks for Qt::RichText: stored and typed
//   texts that look like markup are shown as typed;
// - a drop-down is named to screen readers by its accessible name (its label), its current
//   entry being its value; Qt on Linux names it by the current entry.
void installAppControls();
