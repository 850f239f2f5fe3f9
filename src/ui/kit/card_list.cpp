#include "ui/kit/card_list.h"

#include "ui/theme/app_theme.h"

#include <QAbstractItemDelegate>
#include <QFocusEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionViewItem>

namespace {

// A list that holds the focus shows it on a row, and Return opens that row: with no row chosen yet
// (the list took the focus while it was still loading, or its rows were read again) the top row
// in sight becomes the current one. Qt does this only for a list that never had a current row.
class CurrentRowOnFocus : public QObject {
public:
    explicit CurrentRowOnFocus(QListView* list)
        : QObject(list)
        , list(list)
    {
        list->installEventFilter(this);
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::modelReset, this, &CurrentRowOnFocus::ensureCurrent);
        connect(model, &QAbstractItemModel::rowsInserted, this, &CurrentRowOnFocus::ensureCurrent);
        connect(model, &QAbstractItemModel::layoutChanged, this, &CurrentRowOnFocus::ensureCurrent);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Not for a click: the clicked row becomes the current one.
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            ensureCurrent();
        return false;
    }

private:
    void ensureCurrent()
    {
        if (!list->hasFocus() || list->currentIndex().isValid() || !list->model() || list->model()->rowCount() == 0)
            return;
        QModelIndex top = list->indexAt(QPoint(1, 1));
        if (!top.isValid())
            top = list->model()->index(0, 0);
        // The row is in sight already: the list must not scroll to it.
        const bool autoScroll = list->hasAutoScroll();
        list->setAutoScroll(false);
        list->selectionModel()->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
        list->setAutoScroll(autoScroll);
    }

    QListView* list;
};

} // namespace

namespace CardList {

QListView* make(const QString& objectName, const QString& accessibleName, QAbstractItemModel* model,
                QAbstractItemDelegate* delegate, QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMouseTracking(true);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListView#%1 { background: transparent; }").arg(objectName));
    delegate->setParent(list);
    list->setItemDelegate(delegate);
    list->setModel(model);
    new CurrentRowOnFocus(list);
    return list;
}

void onRowChosen(QListView* list, QObject* context, std::function<void(const QModelIndex&)> chosen)
{
    QObject::connect(list, &QListView::activated, context, chosen);
    QObject::connect(list, &QListView::clicked, context, [list, chosen](const QModelIndex& index) {
        if (!list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list))
            chosen(index);
    });
}

void keepScrollAcross(QListView* list, const std::function<void()>& reset)
{
    const int scrolled = list->verticalScrollBar()->value();
    reset();
    if (scrolled > 0) {
        // The reset drops the layout; lay the rows out now so the old position exists again.
        list->doItemsLayout();
        list->verticalScrollBar()->setValue(scrolled);
    }
}

QRectF paintCard(QPainter* painter, const QStyleOptionViewItem& option, int spacing, const QColor& accent)
{
    const ThemeData& theme = AppTheme::active();
    const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -spacing - 0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    painter->fillPath(shape, theme.cardFill);
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool hovered = option.state & QStyle::State_MouseOver;
    if (focused) {
        // A ring of the accent's hue that reads at 3:1 on the card and on the page around it (the
        // brand blue does not on the dark ones), whole pixels wide.
        const QColor ring =
            AppTheme::readableOn(AppTheme::readableOn(accent, theme.cardFill, 3.0), theme.pageBackground, 3.0);
        QPainterPath edge;
        edge.addRoundedRect(QRectF(option.rect).adjusted(1, 1, -1, -spacing - 1), 11, 11);
        painter->setPen(QPen(ring, 2));
        painter->drawPath(edge);
        return card;
    }
    painter->setPen(QPen(hovered ? theme.colors.outlineVariant : theme.cardBorder, 1));
    painter->drawPath(shape);
    return card;
}

} // namespace CardList
