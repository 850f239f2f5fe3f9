/*
 * Picks the transactions behind each dashboard figure and the amount each row shows.
 * selectKpiTransactions first sums payments per party id for the figure's party type, then walks
 * the list once, keeping the index of each row that enters figures and passes the figure's test.
 * The indexes point into the list passed in, so that list must stay unchanged while they are used.
 */
#include "rules/kpi_selection.h"

#include "core/utils/money.h"

#include <QHash>

namespace {

// Keyed by party id, so all payments of one party add up into a single sum; rows that enter no
// figure add nothing.
QHash<QString, Money> paymentSums(const QList<AppTransaction>& transactions, const QString& partyType)
{
    QHash<QString, Money> sums;
    for (const AppTransaction& t : transactions) {
        if (t.type == TransactionType::payment && t.partyType == partyType && t.entersFigures())
            sums[t.partyId] += t.paidAmount;
    }
    return sums;
}

// A party with no payments gets a zero sum from value(). Example: a balance due of 500 with 300 in
// that party's payments leaves 200 and is listed; 600 in payments leaves nothing and is not.
bool owesAfterPayments(const AppTransaction& t, const QHash<QString, Money>& sums)
{
    return t.balanceDue() - sums.value(t.partyId) > Money();
}

} // namespace

QString title(KpiType type)
{
    switch (type) {
    case KpiType::received: return QStringLiteral("Received");
    case KpiType::toCollect: return QStringLiteral("To Collect");
    case KpiType::toPay: return QStringLiteral("To Pay");
    }
    return {};
}

QColor color(KpiType type)
{
    switch (type) {
    case KpiType::received: return QColor(0x2E, 0x7D, 0x32);
    // Deep orange 900: the lighter oranges fall below 4.5:1 on the card's pale orange.
    case KpiType::toCollect: return QColor(0xBF, 0x36, 0x0C);
    case KpiType::toPay: return QColor(0xC6, 0x28, 0x28);
    }
    return {};
}

QList<qsizetype> selectKpiTransactions(KpiType type, const QList<AppTransaction>& transactions)
{
    QList<qsizetype> selected;
    // Received lists the payments themselves, so it needs no sums and the map stays empty.
    QHash<QString, Money> sums;
    if (type == KpiType::toCollect)
        sums = paymentSums(transactions, QStringLiteral("CUSTOMER"));
    else if (type == KpiType::toPay)
        sums = paymentSums(transactions, QStringLiteral("VENDOR"));

    for (qsizetype i = 0; i < transactions.size(); ++i) {
        const AppTransaction& t = transactions[i];
        if (!t.entersFigures())
            continue; // listed where every row is, but in no figure
        bool listed = false;
        switch (type) {
        case KpiType::received:
            listed = (t.type == TransactionType::sale && t.status != TransactionStatus::cancelled
                      && t.paidAmount > Money())
                || (t.type == TransactionType::payment && t.partyType == QLatin1String("CUSTOMER"));
            break;
        case KpiType::toCollect:
            listed = t.type == TransactionType::sale && t.status != TransactionStatus::cancelled
                && t.status != TransactionStatus::converted && owesAfterPayments(t, sums);
            break;
        case KpiType::toPay:
            listed = t.type == TransactionType::purchase && t.status != TransactionStatus::cancelled
                && owesAfterPayments(t, sums);
            break;
        }
        if (listed)
            selected.append(i);
    }
    return selected;
}

Money kpiRowAmount(KpiType type, const AppTransaction& transaction)
{
    return type == KpiType::received ? transaction.paidAmount : transaction.balanceDue();
}
