/*
 * Ties a list view to a paged model's window signals, so the rows in view stay put when the window
 * moves. Before a move, a shared Anchor records the scroll value, the transaction at the view's
 * top and that row's y. After a move the view is laid out again and scrolled by how far the
 * anchored row shifted, or, for a replaced window, set back to the recorded value. A third
 * connection reads newer rows back when the bar reaches its minimum, and each handler acts only
 * while the view shows this model.
 */
#include "ui/kit/transaction_page_scroll.h"

#include "ui/kit/transaction_page_model.h"

#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <memory>

namespace {

// What the view showed before the window moved: the transaction at its top and where it stood.
struct Anchor {
    QString id;
    int top = 0;
    int scrolled = 0;
};

} // namespace

void followTransactionPages(QListView* list, TransactionPageModel* model)
{
    // Shared by the two lambdas, so the state taken before a move is still there after it.
    auto anchor = std::make_shared<Anchor>();
    QObject::connect(model, &TransactionPageModel::windowAboutToMove, list, [list, model, anchor](bool) {
        if (list->model() != model)
            return;
        anchor->scrolled = list->verticalScrollBar()->value();
        // Probes the middle of the viewport's top edge for the row shown there.
        const QModelIndex top = list->indexAt(QPoint(list->viewport()->width() / 2, 0));
        anchor->id = top.isValid() ? model->transactionAt(top.row()).id : QString();
        anchor->top = top.isValid() ? list->visualRect(top).top() : 0;
    });
    QObject::connect(model, &TransactionPageModel::windowMoved, list, [list, model, anchor](bool replaced) {
        if (list->model() != model)
            return;
        QScrollBar* bar = list->verticalScrollBar();
        if (replaced) {
            // Rows read again after a write keep the scroll position, as a reset list would.
            if (anchor->scrolled > 0) {
                // doItemsLayout lays out the new rows now, so the bar's range can take the old
                // value.
                list->doItemsLayout();
                bar->setValue(anchor->scrolled);
            }
            return;
        }
        // An empty id, or a row dropped by the move, gives -1, and the position is left to the
        // layout.
        const int row = anchor->id.isEmpty() ? -1 : model->rowOf(anchor->id);
        list->doItemsLayout();
        if (row >= 0)
            bar->setValue(bar->value() + list->visualRect(model->index(row)).top() - anchor->top);
    });
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, model, [list, model](int value) {
        // fetchNewer ignores the call while a read is under way or nothing was dropped.
        if (list->model() == model && value == list->verticalScrollBar()->minimum() && model->hasNewer())
            model->fetchNewer();
    });
}
