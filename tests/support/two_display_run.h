#pragma once

#include <QString>

// Runs one test of this program again in a child process whose offscreen platform has two
// large displays side by side (1920 x 1080 at the origin, 2560 x 1440 to its right), with
// childMarker set in its environment, and expects that test to pass there.
void expectPassesOnTwoDisplays(const QString& childMarker, const QString& testFilter);

// Runs the tests that testFilter names again in a child process whose offscreen platform has
// one display of 1024 x 600, the smallest the program supports, with childMarker set in its
// environment, and expects them all to pass there (at least one must run).
void expectPassesOnSmallDisplay(const QString& childMarker, const QString& testFilter);
