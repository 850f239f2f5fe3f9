#pragma once

#include "core/utils/clock.h"
#include "data/models/app_transaction.h"
#include "data/models/customer_stats.h"
#include "data/models/home_stats.h"
#include "data/models/period_filter.h"
#include "data/models/report_rows.h"
#include "data/models/report_stats.h"
#include "data/models/transaction_page.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class DatabaseHelper;

// Owns the `transactions` and `transaction_items` tables: storing documents with their lines,
// document numbers, the targeted updates of payments, returns and conversions, and the money
// figures of the dashboard, the reports and the party pages.
//
// Every operation has a synchronous core (...On) that runs on the database thread, so that one
// action writing several tables (a sale and its stock) can run the cores inside one
// DatabaseHelper::transaction. Amounts are stored rounded to paise.
class TransactionRepository {
public:
    explicit TransactionRepository(DatabaseHelper& database, Clock clock = systemClock());

    // Assigns id (when empty), number (when empty) and both times, and stores the row with its
    // lines atomically; the number is counted inside the same database transaction, so two saves
    // never draw the same one. The returned record keeps the caller's lines as given.
    QFuture<AppTransaction> insertTransaction(AppTransaction transaction);
    AppTransaction insertTransactionOn(QSqlDatabase& db, AppTransaction transaction) const;

    // The number the next non-quotation document would receive now; writes nothing.
    QFuture<QString> getNextInvoiceNumberPreview();
    QString getNextInvoiceNumberPreviewOn(QSqlDatabase& db) const;

    // Newest first, each with its lines in stored order; filters combine with AND. A value that
    // cannot be read is read as empty and marked on its record (unreadableColumns).
    QFuture<QList<AppTransaction>> getAllTransactions(std::optional<TransactionType> type = std::nullopt,
                                                      std::optional<QString> partyId = std::nullopt);
    QList<AppTransaction> getAllTransactionsOn(QSqlDatabase& db, std::optional<TransactionType> type = std::nullopt,
                                               const std::optional<QString>& partyId = std::nullopt) const;

    // One document with its lines, read as the lists read it: what cannot be read is marked, so
    // a page shows it and the writes against it refuse it (rules/unreadable_document.h).
    QFuture<std::optional<AppTransaction>> getTransaction(QString id);
    std::optional<AppTransaction> getTransactionOn(QSqlDatabase& db, const QString& id) const;

    QFuture<void> updateTransactionStatus(QString id, TransactionStatus status);
    void updateTransactionStatusOn(QSqlDatabase& db, const QString& id, TransactionStatus status) const;

    // Replaces the paid amount (not an increment); the status is left as it is.
    QFuture<void> updatePaidAmount(QString id, Money amount);
    void updatePaidAmountOn(QSqlDatabase& db, const QString& id, Money amount) const;

    // Adds the text as a new line of the notes (no leading line feed on empty notes).
    QFuture<void> appendNotes(QString id, QString text);
    void appendNotesOn(QSqlDatabase& db, const QString& id, const QString& text) const;

    // Total := max(0, total - refund); paid := paid clamped to 0 .. the new total. Status untouched.
    // The core gives back how far the paid amount fell (the cash that goes back), 0 for an unknown id.
    QFuture<void> applyRefundToTransaction(QString id, Money refund);
    Money applyRefundToTransactionOn(QSqlDatabase& db, const QString& id, Money refund) const;

    // Dashboard: received within the period, to collect and to pay over all time.
    QFuture<HomeStats> getHomeStats(PeriodFilter period);
    HomeStats getHomeStatsOn(QSqlDatabase& db, PeriodFilter period) const;

    // The overview of the reports. For custom, the picked days (see wholeDays()); with none
    // picked, all time. To collect and to pay are always over all time.
    QFuture<ReportStats> getReportStats(PeriodFilter period, std::optional<DateRange> customDays = std::nullopt);
    ReportStats getReportStatsOn(QSqlDatabase& db, PeriodFilter period,
                                 const std::optional<DateRange>& customDays = std::nullopt) const;

    QFuture<CustomerStats> getCustomerStats(QString customerId);
    CustomerStats getCustomerStatsOn(QSqlDatabase& db, const QString& customerId) const;

    QFuture<CustomerStats> getVendorStats(QString vendorId);
    CustomerStats getVendorStatsOn(QSqlDatabase& db, const QString& vendorId) const;

    // --- per-product reports, top products and the revenue chart (transaction_reports.cpp) ---
    // The lines of not-cancelled sales within the period (custom: the picked days, none picked:
    // all time), grouped by product id and line name. An empty or absent category id or party id
    // puts no condition; a category keeps only lines whose product still exists in it.

    // Highest profit (revenue - cogs) first.
    QFuture<QList<PLReportItem>> getPLReport(PeriodFilter period, std::optional<QString> categoryId = std::nullopt,
                                             std::optional<DateRange> customDays = std::nullopt);
    QList<PLReportItem> getPLReportOn(QSqlDatabase& db, PeriodFilter period,
                                      const std::optional<QString>& categoryId = std::nullopt,
                                      const std::optional<DateRange>& customDays = std::nullopt) const;

    // Highest revenue first; partyId keeps the sales of one customer.
    QFuture<QList<SalesReportItem>> getSalesReport(PeriodFilter period,
                                                   std::optional<QString> categoryId = std::nullopt,
                                                   std::optional<DateRange> customDays = std::nullopt,
                                                   std::optional<QString> partyId = std::nullopt);
    QList<SalesReportItem> getSalesReportOn(QSqlDatabase& db, PeriodFilter period,
                                            const std::optional<QString>& categoryId = std::nullopt,
                                            const std::optional<DateRange>& customDays = std::nullopt,
                                            const std::optional<QString>& partyId = std::nullopt) const;

    // Every product, disabled ones too, by name.
    QFuture<QList<InventoryReportItem>> getInventoryReport(std::optional<QString> categoryId = std::nullopt);
    QList<InventoryReportItem> getInventoryReportOn(QSqlDatabase& db,
                                                    const std::optional<QString>& categoryId = std::nullopt) const;

    // The ten products with the highest revenue in the period, ranked from 1.
    QFuture<QList<TopProduct>> getTopProducts(PeriodFilter period, std::optional<DateRange> customDays = std::nullopt);
    QList<TopProduct> getTopProductsOn(QSqlDatabase& db, PeriodFilter period,
                                       const std::optional<DateRange>& customDays = std::nullopt) const;

    // Paid amounts of not-cancelled sales per bucket of the period at the clock's "now": the last
    // six hours of today, the days of this week, the seven-day blocks of this month begun so far,
    // the months of this year so far (also for custom), or all twelve months of this year.
    QFuture<QList<RevenueChartPoint>> getRevenueChartData(PeriodFilter period);
    QList<RevenueChartPoint> getRevenueChartDataOn(QSqlDatabase& db, PeriodFilter period) const;

    // --- paged lists (transaction_pages.cpp) ---
    // A page of the list the query selects, newest first (created_at, then the later stored),
    // each row with its lines: up to `limit` rows on the given side of `from`, or from the
    // newest without a key. Only a screenful is read, through the indexes, whatever the history.
    // With `withTotal` and a figure, the page carries the figure's total (getFigureTotal) read in
    // the same step, so that the rows and their sum are shown together.
    QFuture<TransactionPage> getTransactionPage(TransactionListQuery query, std::optional<TransactionPageKey> from,
                                                PageSide side, int limit, bool withTotal = false);
    TransactionPage getTransactionPageOn(QSqlDatabase& db, const TransactionListQuery& query,
                                         const std::optional<TransactionPageKey>& from, PageSide side, int limit,
                                         bool withTotal = false) const;

    // The sum of the row amounts of a figure's list (kpiRowAmount over every listed transaction).
    QFuture<Money> getFigureTotal(KpiType figure);
    Money getFigureTotalOn(QSqlDatabase& db, KpiType figure) const;

    // The number of stored transactions (of the type, when given).
    QFuture<qint64> countTransactions(std::optional<TransactionType> type = std::nullopt);
    qint64 countTransactionsOn(QSqlDatabase& db, std::optional<TransactionType> type = std::nullopt) const;

    // The newest `limit` transactions of every type, with their lines.
    QFuture<QList<AppTransaction>> getRecentTransactions(int limit);

private:
    int nextSequence(QSqlDatabase& db, TransactionType type) const;
    QString documentNumber(TransactionType type, int sequence) const;
    QList<AppTransaction> readTransactions(QSqlDatabase& db, const QString& where, const QVariantList& values,
                                           Unreadable unreadable) const;
    // Reads the lines of the listed transactions that the filter (" WHERE ...", or none: the whole
    // table) lets through, and hands each its own in stored order; a list marks what it cannot read.
    void attachLines(QSqlDatabase& db, QList<AppTransaction>& transactions, const QString& lineFilter,
                     const QVariantList& values, Unreadable unreadable) const;

    DatabaseHelper& database;
    Clock clock;
};
