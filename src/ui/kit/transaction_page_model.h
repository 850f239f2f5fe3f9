#pragma once

#include "data/models/transaction_page.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QList>
#include <functional>
#include <optional>

// A list of transactions, newest first, read a page at a time as it scrolls (canFetchMore /
// fetchMore) from a repository page read that runs on the database thread. It holds a window of
// at most windowSize() rows: reading on past it drops the rows at the far end, which come back
// (fetchNewer) when the list is scrolled back to them, so memory stays flat however far the list
// is scrolled. A row's card is the transaction with its lines.
class TransactionPageModel : public QAbstractListModel {
    Q_OBJECT
public:
    // One read of the list: `limit` rows on `side` of `from` (none: from the newest). `first`
    // marks the read that replaces the rows (a load or a refresh), which may also bring a total.
    struct Request {
        std::optional<TransactionPageKey> from;
        PageSide side = PageSide::olderThan;
        int limit = 0;
        bool first = false;
    };
    using Fetch = std::function<QFuture<TransactionPage>(const Request&)>;

    enum class Status { Loading, Loaded, Failed };

    explicit TransactionPageModel(Fetch fetch, QObject* parent = nullptr);

    void setPageSize(int rows) { pageSize_ = rows; }
    int pageSize() const { return pageSize_; }
    void setWindowSize(int rows) { windowSize_ = rows; }
    int windowSize() const { return windowSize_; }

    // Reads the first page from the newest; the rows held stay until it arrives.
    void reload();
    // Reads the rows held again after a write: from the first row held (the newest when the
    // window starts there), as many as are held and at least a page, replacing them at once.
    void refresh();

    Status status() const { return status_; }
    QString error() const { return error_; }
    // The total the last first read brought (0 when none).
    Money total() const { return total_; }
    // The records the last first read with a total left out, unreadable (0 when none).
    int leftOut() const { return leftOut_; }
    const AppTransaction& transactionAt(int row) const { return rows_.at(row); }
    // The row of the transaction with this id in the window, or -1.
    int rowOf(const QString& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The document number as the row's text; lists override it with their own.
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Rows newer than the window's first were dropped and can be read back.
    bool hasNewer() const { return newerDropped_; }
    void fetchNewer();
    bool isFetching() const { return fetching_; }

signals:
    // A load or a refresh has arrived (status Loaded) or failed (status Failed).
    void settled();
    // Around a change at the window's top: rows read back before it or dropped from it, or
    // (replaced) all rows read again, so that a view can keep what it shows in place.
    void windowAboutToMove(bool replaced);
    void windowMoved(bool replaced);

private:
    void read(Request request, std::function<void(TransactionPage)> apply);
    void readFirst(Request request);
    void append(TransactionPage page);
    void prepend(TransactionPage page);

    Fetch fetch_;
    int pageSize_ = 100;
    int windowSize_ = 1000;
    QList<AppTransaction> rows_;
    QList<TransactionPageKey> keys_;
    bool olderMore_ = false;
    bool newerDropped_ = false;
    bool fetching_ = false;
    quint64 generation_ = 0;
    Status status_ = Status::Loading;
    QString error_;
    Money total_;
    int leftOut_ = 0;
};
