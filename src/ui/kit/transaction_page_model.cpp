/*
 * Keeps a sliding window of transactions read page by page through the fetch function, with keys_
 * running in parallel with rows_ to give each row's page key. Every read goes through read, which
 * tags it with the current generation so that a reply for a superseded load is dropped. readFirst
 * bumps the generation and replaces all rows in a model reset, fetchMore appends older pages and
 * fetchNewer prepends newer ones. After an append or a prepend the window is trimmed to
 * windowSize_ from the far end, and olderMore_ and newerDropped_ record which side can be read
 * back. windowAboutToMove and windowMoved bracket these changes so that a view can hold its place.
 */
#include "ui/kit/transaction_page_model.h"

#include "core/state/when_ready.h"

#include <algorithm>

TransactionPageModel::TransactionPageModel(Fetch fetch, QObject* parent)
    : QAbstractListModel(parent)
    , fetch_(std::move(fetch))
{
}

int TransactionPageModel::rowOf(const QString& id) const
{
    // A linear search over the rows held.
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_[row].id == id)
            return row;
    }
    return -1;
}

int TransactionPageModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant TransactionPageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole)
        return {};
    return rows_[index.row()].invoiceNumber;
}

void TransactionPageModel::read(Request request, std::function<void(TransactionPage)> apply)
{
    // fetching_ is set before the call, so canFetchMore and fetchNewer refuse a second read while
    // this one runs.
    fetching_ = true;
    const quint64 generation = generation_;
    QFuture<TransactionPage> future;
    // A fetch that throws becomes a failed future, so the error handler below deals with it like
    // any failed read.
    try {
        future = fetch_(request);
    } catch (...) {
        future = failedFuture<TransactionPage>(std::current_exception());
    }
    whenReady(
        this, future,
        [this, generation, apply = std::move(apply)](TransactionPage page) {
            if (generation != generation_)
                return; // a newer load or refresh replaced what this read was for
            fetching_ = false;
            apply(std::move(page));
        },
        [this, generation, first = request.first](const QString& message) {
            if (generation != generation_)
                return;
            fetching_ = false;
            // A failed read of a further page keeps status Loaded; only a first read moves the
            // status to Failed and emits settled.
            if (!first)
                return; // the rows held stay; the view asks for the page again when it needs it
            status_ = Status::Failed;
            error_ = message;
            emit settled();
        });
}

void TransactionPageModel::readFirst(Request request)
{
    // Bumping the generation makes the replies of every read still under way stale, a pending
    // fetchMore among them. Those replies then return early, and fetching_ is cleared by this
    // read's reply.
    ++generation_;
    request.first = true;
    // A read with no key starts from the newest, so no rows above the window are dropped any
    // longer; a refresh from the first key held leaves newerDropped_ as it was.
    const bool fromTop = !request.from;
    read(request, [this, fromTop](TransactionPage page) {
        emit windowAboutToMove(true);
        beginResetModel();
        rows_ = std::move(page.rows);
        keys_ = std::move(page.keys);
        olderMore_ = page.more;
        if (fromTop)
            newerDropped_ = false;
        // A page without a total keeps the last total and leftOut.
        if (page.total) {
            total_ = *page.total;
            leftOut_ = page.leftOut;
        }
        status_ = Status::Loaded;
        error_.clear();
        endResetModel();
        emit windowMoved(true);
        emit settled();
    });
}

void TransactionPageModel::reload()
{
    // The fields in order are from, side, limit and first.
    readFirst({std::nullopt, PageSide::olderThan, pageSize_, true});
}

void TransactionPageModel::refresh()
{
    // Reads back as many rows as are held, at least a page: with 250 rows held and a page of 100,
    // the limit is 250, so the list keeps its length.
    const int limit = std::max(pageSize_, int(rows_.size()));
    // With newer rows dropped, the read starts at the first key held, inclusive (atOrOlderThan),
    // so the window keeps its top row; otherwise it starts from the newest.
    if (newerDropped_ && !keys_.isEmpty())
        readFirst({keys_.first(), PageSide::atOrOlderThan, limit, true});
    else
        readFirst({std::nullopt, PageSide::olderThan, limit, true});
}

bool TransactionPageModel::canFetchMore(const QModelIndex& parent) const
{
    // fetchMore uses keys_.last() as its cursor, so an empty window cannot fetch more.
    return !parent.isValid() && status_ == Status::Loaded && olderMore_ && !fetching_ && !keys_.isEmpty();
}

void TransactionPageModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    read({keys_.last(), PageSide::olderThan, pageSize_, false}, [this](TransactionPage page) { append(std::move(page)); });
}

void TransactionPageModel::fetchNewer()
{
    if (!newerDropped_ || fetching_ || keys_.isEmpty() || status_ != Status::Loaded)
        return;
    read({keys_.first(), PageSide::newerThan, pageSize_, false}, [this](TransactionPage page) { prepend(std::move(page)); });
}

void TransactionPageModel::append(TransactionPage page)
{
    olderMore_ = page.more;
    if (!page.rows.isEmpty()) {
        // The page goes at the end: with 900 rows held and a page of 100, it fills rows 900 to
        // 999.
        const int first = int(rows_.size());
        beginInsertRows({}, first, first + int(page.rows.size()) - 1);
        rows_.append(std::move(page.rows));
        keys_.append(std::move(page.keys));
        endInsertRows();
    }
    // Trims from the top. With a window of 1000 and 1100 rows, rows 0 to 99 go and newerDropped_
    // becomes true, so fetchNewer can read them back.
    const int excess = int(rows_.size()) - windowSize_;
    if (excess > 0) {
        emit windowAboutToMove(false);
        beginRemoveRows({}, 0, excess - 1);
        rows_.remove(0, excess);
        keys_.remove(0, excess);
        newerDropped_ = true;
        endRemoveRows();
        emit windowMoved(false);
    }
}

void TransactionPageModel::prepend(TransactionPage page)
{
    // The page's more flag tells whether rows newer than those just read remain.
    newerDropped_ = page.more;
    if (page.rows.isEmpty())
        return;
    emit windowAboutToMove(false);
    beginInsertRows({}, 0, int(page.rows.size()) - 1);
    // The held rows go after the new page, and the result moves back in, so the new rows come
    // first.
    page.rows.append(std::move(rows_));
    page.keys.append(std::move(keys_));
    rows_ = std::move(page.rows);
    keys_ = std::move(page.keys);
    endInsertRows();
    const int excess = int(rows_.size()) - windowSize_;
    if (excess > 0) {
        // Trims from the bottom: 1100 rows after a prepend lose rows 1000 to 1099, and olderMore_
        // becomes true because fetchMore can read them again.
        const int first = int(rows_.size()) - excess;
        beginRemoveRows({}, first, int(rows_.size()) - 1);
        rows_.resize(first);
        keys_.resize(first);
        olderMore_ = true;
        endRemoveRows();
    }
    // A single windowMoved follows both the insert and any trim.
    emit windowMoved(false);
}
