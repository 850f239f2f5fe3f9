#pragma once

#include "data/models/app_transaction.h"
#include "data/models/kpi_type.h"

#include <QList>
#include <QString>
#include <optional>

// Where a row stands in the newest-first order of every transaction list: its stored
// created_at text, then its rowid (later stored first among equal times).
struct TransactionPageKey {
    QString createdAt;
    qint64 rowid = 0;

    bool operator==(const TransactionPageKey&) const = default;
};

// Which transactions a paged list holds. Filters combine with AND; a figure selects the
// transactions behind that dashboard card (see selectKpiTransactions for the rule).
struct TransactionListQuery {
    std::optional<TransactionType> type;
    std::optional<QString> partyId;
    std::optional<KpiType> figure;
};

// The side of the key a page is read from.
enum class PageSide {
    olderThan,     // the rows after the key in list order
    atOrOlderThan, // the same, the key's own row included
    newerThan,     // the rows before the key, still given newest first
};

// One page of a list, newest first, each row with its lines and its key.
struct TransactionPage {
    QList<AppTransaction> rows;
    QList<TransactionPageKey> keys;
    // More rows lie beyond the page on the side it was read from.
    bool more = false;
    // When asked for with a figure's page: the sum of the row amounts of the figure's whole list.
    std::optional<Money> total;
    // With the total: the figure's documents that could not be read, which no page lists.
    int leftOut = 0;
};
