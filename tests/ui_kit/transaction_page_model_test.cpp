// A paged list of transactions: the first page, reading on to the end of a list longer than the
// window it holds, scrolling back, and a write read into the open list.
#include "ui/kit/transaction_page_model.h"

#include "data/repositories/transaction_repository.h"
#include "ui/kit/transaction_page_scroll.h"
#include "support/temp_database.h"

#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows of two heights, so that a window that moves shows whether the rows in view stay put.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Rows whose transaction has items are 50 pixels tall and the rest 30. The static_cast relies
    // on the view's model being the TransactionPageModel.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const auto* model = static_cast<const TransactionPageModel*>(index.model());
        return {200, model->transactionAt(index.row()).items.isEmpty() ? 30 : 50};
    }
};

class TransactionPageModelTest : public TempDatabaseTest {
protected:
    // i / 3 gives 15 whole minutes, so rows 0 to 2 share one time, 3 to 5 the next, and so on.
    // Rows 0, 3, 6 and onwards get an item, and amounts run from 1 to 45 rupees.
    TransactionPageModelTest()
    {
        // 45 sales, three to a moment, every third with a line.
        db().runSync([&](QSqlDatabase& d) {
            for (int i = 0; i < 45; ++i) {
                now = QDateTime(QDate(2024, 2, 1), QTime(9, 0)).addSecs(60 * (i / 3));
                AppTransaction t;
                t.type = TransactionType::sale;
                t.totalAmount = Money::fromRupees(i + 1);
                if (i % 3 == 0) {
                    TransactionItem item;
                    item.productName = "Tea";
                    t.items = {item};
                }
                repo.insertTransactionOn(d, t);
            }
        });
        // The repository's full list is the reference order that every page is checked against.
        order = ids(repo.getAllTransactions().result());
        // Pages of 10 rows in a window of at most 25: after a reload 10 rows show, and once the 45
        // rows outgrow 25, rows must leave the window.
        model.setPageSize(10);
        model.setWindowSize(25);
    }

    static QStringList ids(const QList<AppTransaction>& list)
    {
        QStringList result;
        for (const AppTransaction& t : list)
            result.append(t.id);
        return result;
    }

    QStringList shown() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.append(model.transactionAt(row).id);
        return result;
    }

    bool settle()
    {
        // Waits, processing events, until no fetch is running and the status has left Loading. It
        // returns false on timeout.
        return QTest::qWaitFor([&] { return !model.isFetching() && model.status() != TransactionPageModel::Status::Loading; });
    }

    QDateTime now;
    // The repository's clock reads now, so a test sets a transaction's time by assigning it before
    // the insert.
    TransactionRepository repo{db(), [this] { return now; }};
    TransactionPageModel model{[this](const TransactionPageModel::Request& request) {
        // Each model request goes to the page query with an empty filter, passing its from, side
        // and limit through.
        return repo.getTransactionPage({}, request.from, request.side, request.limit);
    }};
    QStringList order;
};

TEST_F(TransactionPageModelTest, ReadsPagesToTheEndInsideItsWindowAndBack)
{
    QSignalSpy settled(&model, &TransactionPageModel::settled);
    model.reload();
    ASSERT_TRUE(settle());
    EXPECT_EQ(settled.count(), 1);
    EXPECT_EQ(shown(), order.mid(0, 10)) << "the newest page first";
    EXPECT_FALSE(model.hasNewer());

    QStringList seen = shown();
    while (model.canFetchMore({})) {
        const QString lastShown = shown().last();
        model.fetchMore({});
        ASSERT_TRUE(settle());
        const QStringList now = shown();
        // Rows dropped at the top are not lost to the check, because only rows after the last one
        // shown before the fetch count as new. For example, if order[0..19] showed and the fetch
        // leaves order[5..29], order[19] sits at index 14 and order[20..29] are appended.
        seen.append(now.mid(now.indexOf(lastShown) + 1));
        EXPECT_LE(model.rowCount(), 25);
    }
    // There are 45 rows over 15 times, three to a time, so a page edge inside a tie would show
    // here as a repeat or a gap.
    EXPECT_EQ(seen, order) << "every row once, in list order, equal times included";
    // order.mid(20) is rows 20 to 44, which is 25 rows, the full window.
    EXPECT_EQ(shown(), order.mid(20)) << "the window holds the last rows";
    ASSERT_TRUE(model.hasNewer());

    while (model.hasNewer()) {
        model.fetchNewer();
        ASSERT_TRUE(settle());
    }
    // Rows 0 to 24: paging back drops the 20 oldest to keep the window at 25, so older rows can be
    // fetched again.
    EXPECT_EQ(shown(), order.mid(0, 25)) << "read back to the newest, the oldest dropped";
    EXPECT_TRUE(model.canFetchMore({}));
}

TEST_F(TransactionPageModelTest, AWriteIsReadIntoTheRowsHeld)
{
    model.reload();
    ASSERT_TRUE(settle());
    model.fetchMore({});
    ASSERT_TRUE(settle());
    ASSERT_EQ(model.rowCount(), 20);

    // This time is later than every seeded time, so the new sale sorts first.
    now = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
    AppTransaction newest;
    newest.type = TransactionType::sale;
    newest.totalAmount = Money::fromRupees(999);
    const AppTransaction stored = repo.insertTransaction(newest).result();
    model.refresh();
    ASSERT_TRUE(settle());
    // Refresh keeps 20 rows: the new sale at row 0, then order[0..18], so order[19] leaves.
    EXPECT_EQ(model.rowCount(), 20) << "as many rows as were held";
    EXPECT_EQ(model.transactionAt(0).id, stored.id);
    EXPECT_EQ(shown().mid(1), order.mid(0, 19));
}

// A view over the model scrolls from the newest to the oldest row and back by screenfuls, the
// rows in view staying in place while the window moves beneath them.
TEST_F(TransactionPageModelTest, AViewScrollsThroughTheWholeListByScreenfuls)
{
    QListView view;
    view.setItemDelegate(new RowDelegate(&view));
    // Per-pixel scrolling makes the bar's value a pixel offset, and the two row heights would
    // reveal any rows shifting when the window moves.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setModel(&model);
    followTransactionPages(&view, &model);
    view.resize(240, 200);
    view.show();
    model.reload();
    ASSERT_TRUE(settle());

    QScrollBar* bar = view.verticalScrollBar();
    // Returns the row under the viewport's top edge, or an empty string when none is there.
    const auto topId = [&] {
        const QModelIndex top = view.indexAt(QPoint(10, 1));
        return top.isValid() ? model.transactionAt(top.row()).id : QString();
    };
    QStringList tops;
    // Scrolls at most 200 screenfuls, stopping once the top row is the last transaction, or once
    // the bar is at its end with nothing more to fetch.
    for (int step = 0; step < 200 && (tops.isEmpty() || tops.last() != order.last()); ++step) {
        bar->setValue(bar->value() + bar->pageStep());
        ASSERT_TRUE(settle());
        QCoreApplication::processEvents();
        const QString top = topId();
        // The top row's place in the list may only grow. An empty topId has index -1, so it fails
        // this check.
        ASSERT_GE(order.indexOf(top), tops.isEmpty() ? 0 : order.indexOf(tops.last())) << "never back up at step " << step;
        tops.append(top);
        if (bar->value() == bar->maximum() && !model.canFetchMore({}))
            break;
    }
    // The window dropped the newest rows on the way down.
    EXPECT_TRUE(model.hasNewer());
    EXPECT_EQ(shown().last(), order.last()) << "the end is reached";

    // Scrolls up until the bar is at 0 and no newer page remains, and the top row must never move
    // later in the list.
    for (int step = 0; step < 200 && (bar->value() > 0 || model.hasNewer()); ++step) {
        const QString before = topId();
        bar->setValue(bar->value() - bar->pageStep());
        ASSERT_TRUE(settle());
        QCoreApplication::processEvents();
        ASSERT_LE(order.indexOf(topId()), order.indexOf(before)) << "never back down at step " << step;
    }
    EXPECT_EQ(topId(), order.first()) << "back at the newest";
}

} // namespace
