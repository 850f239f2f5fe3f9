/*
 * Walks a widget tree in layout order to list the widgets that Tab stops at, then links them with
 * QWidget::setTabOrder. placedItems sorts a layout's items by grid or form position and reverses
 * right-to-left and bottom-to-top boxes. widgetsOfLayout flattens nested layouts. collectStops
 * recurses into each widget and adds children outside any layout after those in one. firstField
 * instead follows the existing focus chain and picks the first usable control.
 */
#include "ui/kit/tab_order.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {

bool isTabStop(const QWidget* widget)
{
    // A widget with a focus proxy hands its focus on, so it is no stop of its own.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

// The layout's items as they are placed: grids and forms by row, then column.
QList<QLayoutItem*> placedItems(QLayout* layout)
{
    struct Placed {
        int row;
        int column;
        QLayoutItem* item;
    };
    QList<Placed> placed;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        int row = 0;
        // For box and plain layouts the index is the order; row 0 and column i keep it through the
        // sort.
        int column = i;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(i, &row, &role);
            // The label role is column 0; every other role, field or spanning, counts as column 1.
            column = role == QFormLayout::LabelRole ? 0 : 1;
        }
        placed.append({row, column, item});
    }
    // stable_sort keeps items that share a row and column in their layout order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // A right-to-left or bottom-to-top box holds its items in reverse of how they appear, so the
    // list is flipped to put the leftmost or topmost first.
    if (auto* box = qobject_cast<QBoxLayout*>(layout);
        box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
        std::reverse(placed.begin(), placed.end());
    QList<QLayoutItem*> items;
    for (const Placed& p : placed)
        items.append(p.item);
    return items;
}

void widgetsOfLayout(QLayout* layout, QList<QWidget*>& widgets)
{
    for (QLayoutItem* item : placedItems(layout)) {
        if (QWidget* widget = item->widget())
            widgets.append(widget);
        else if (QLayout* inner = item->layout())
            widgetsOfLayout(inner, widgets);
    }
}

void collectStops(QWidget* widget, QList<QWidget*>& stops)
{
    if (isTabStop(widget))
        stops.append(widget);
    // A view's cells are its own business.
    if (qobject_cast<QAbstractItemView*>(widget))
        return;
    QList<QWidget*> children;
    if (widget->layout())
        widgetsOfLayout(widget->layout(), children);
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Separate windows are skipped, and children already found through the layout are not
        // added twice.
        if (child && !child->isWindow() && !children.contains(child))
            children.append(child);
    }
    // Only direct children are entered; a widget reached through the layout but parented elsewhere
    // is left to its own parent's walk.
    for (QWidget* child : std::as_const(children))
        if (child->parentWidget() == widget)
            collectStops(child, stops);
}

} // namespace

QList<QWidget*> TabOrder::inLayout(QWidget* root)
{
    QList<QWidget*> stops;
    collectStops(root, stops);
    // The root is walked for its children but is never a stop itself, even when it takes Tab.
    stops.removeAll(root);
    return stops;
}

QList<QWidget*> TabOrder::inLayout(QLayout* layout)
{
    QList<QWidget*> widgets;
    widgetsOfLayout(layout, widgets);
    QList<QWidget*> stops;
    for (QWidget* widget : std::as_const(widgets))
        collectStops(widget, stops);
    return stops;
}

void TabOrder::chain(const QList<QWidget*>& stops)
{
    QWidget* previous = nullptr;
    for (QWidget* stop : stops) {
        // Nulls do not break the chain: [a, null, b] links a straight to b.
        if (!stop)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

void TabOrder::followLayout(QWidget* root)
{
    chain(inLayout(root));
}

bool TabOrder::inTopBar(const QWidget* widget, const QWidget* root)
{
    // The walk stops before root, so a top bar that is root or above it does not count.
    for (const QWidget* w = widget; w && w != root; w = w->parentWidget())
        if (w->property("role").toString() == QLatin1String("topBar"))
            return true;
    return false;
}

QWidget* TabOrder::firstField(QWidget* root)
{
    // The focus chain runs through the whole window, so the walk ends back at root or at the first
    // widget outside it.
    for (QWidget* w = root->nextInFocusChain(); w != root && root->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (isTabStop(w) && w->isVisible() && w->isEnabled() && !qobject_cast<QScrollArea*>(w) && !inTopBar(w, root))
            return w;
    }
    return nullptr;
}
