#pragma once

#include "support/wait_until.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

// Scrolls list to its end and tells whether its last row (a model's last row, or the lowest
// widget inside a scroll area) is wholly in view and clear of the floating button.
inline testing::AssertionResult lastRowClearOf(QAbstractScrollArea* list, QWidget* button)
{
    if (!list->isVisible() || !button->isVisible())
        return testing::AssertionFailure() << "list or button not shown";
    QScrollBar* bar = list->verticalScrollBar();
    // A view lays its rows out late: keep scrolling until the end holds still.
    int end = -1;
    waitUntil([&] {
        if (auto* view = qobject_cast<QAbstractItemView*>(list))
            view->doItemsLayout();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const bool still = bar->maximum() == end && bar->value() == end;
        end = bar->maximum();
        return still;
    }, 2000);
    if (bar->maximum() == 0)
        return testing::AssertionFailure() << "the list does not scroll: too few rows to tell";

    QRect row;
    if (auto* view = qobject_cast<QAbstractItemView*>(list)) {
        const int count = view->model()->rowCount();
        row = view->visualRect(view->model()->index(count - 1, 0));
    } else if (auto* area = qobject_cast<QScrollArea*>(list)) {
        for (QWidget* child : area->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->geometry().bottom() > row.bottom())
                row = child->geometry();
        row.moveTopLeft(area->widget()->mapTo(list->viewport(), row.topLeft()));
    }
    if (!list->viewport()->rect().contains(row))
        return testing::AssertionFailure() << "the last row (top " << row.top() << ") is not wholly in view";
    const QWidget* page = button->parentWidget();
    const QRect onPage(list->viewport()->mapTo(page, row.topLeft()), row.size());
    if (onPage.intersects(button->geometry()))
        return testing::AssertionFailure() << "the button (top " << button->geometry().top()
                                           << ") covers the last row (bottom " << onPage.bottom() << ")";
    return testing::AssertionSuccess();
}
