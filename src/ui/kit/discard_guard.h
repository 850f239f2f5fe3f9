#pragma once

#include <QString>
#include <functional>

class QWidget;

// Leaving a form that holds entered lines: with nothing to lose, leave() runs at once; else a
// question "Discard <what>?" with "Discard" (red) and "Cancel", and leave() runs only on
// "Discard" and only while screen still exists.
void leaveAfterAsking(QWidget* screen, bool anythingToLose, const QString& what, std::function<void()> leave);
