/*
 * Checks that a vertically scrolling item view keeps its rows within its width. It returns a gtest
 * assertion result whose failure message names the bar range or the first row that overflows.
 */
#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

// Tells whether a list that scrolls down fits its width: no horizontal scroll bar, and every
// row in view lies inside the viewport's width.
inline testing::AssertionResult fitsItsWidth(QAbstractItemView* list)
{
    // Lets pending layout and scroll-bar updates land before any range is read.
    QCoreApplication::processEvents();
    // A list that does not scroll would pass without proving anything, so it fails instead.
    if (list->verticalScrollBar()->maximum() == 0)
        return testing::AssertionFailure() << "the list does not scroll down: too few rows to tell";
    if (list->horizontalScrollBar()->isVisible() || list->horizontalScrollBar()->maximum() > 0)
        return testing::AssertionFailure() << "a horizontal scroll bar of range "
                                           << list->horizontalScrollBar()->maximum();
    const QRect viewport = list->viewport()->rect();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QRect shown = list->visualRect(list->model()->index(row, 0));
        // Only rows at least partly in view are checked; rows scrolled away are skipped.
        if (!shown.intersects(viewport))
            continue;
        if (shown.left() < viewport.left() || shown.right() > viewport.right())
            return testing::AssertionFailure() << "row " << row << " spans x " << shown.left() << ".."
                                               << shown.right() << " in a viewport " << viewport.width()
                                               << " wide";
    }
    return testing::AssertionSuccess();
}
