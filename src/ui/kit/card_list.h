#pragma once

#include <QColor>
#include <QRectF>
#include <functional>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class QModelIndex;
class QObject;
class QPainter;
class QString;
class QStyleOptionViewItem;
class QWidget;

// Lists of cards painted by a delegate (transactions, quotations): the view, choosing a row by
// click, Enter or double click, and the card behind each row.
namespace CardList {

// A frameless view on the page's background, scrolled by pixels; it takes the delegate and the
// model (the delegate becomes its child).
QListView* make(const QString& objectName, const QString& accessibleName, QAbstractItemModel* model,
                QAbstractItemDelegate* delegate, QWidget* parent);

// Runs `chosen` for a row activated by keyboard or a single click (whatever the style's
// activation rule).
void onRowChosen(QListView* list, QObject* context, std::function<void(const QModelIndex&)> chosen);

// Runs `reset` (which resets the list's model) and puts the scroll position back.
void keepScrollAcross(QListView* list, const std::function<void()>& reset);

// Paints the row's card (its rect less `spacing` at the bottom), with a focus ring of the hue of
// `accent`, made to read on the card and the page; returns the card's rect.
QRectF paintCard(QPainter* painter, const QStyleOptionViewItem& option, int spacing, const QColor& accent);

} // namespace CardList
