/*
 * Decides which contracts each list tab holds, how the search matches, what an empty tab says and
 * how a contract's badge reads. Everything is recomputed from the contract and the clock on each
 * call. contractsOf combines matches and listedUnder and keeps the input order. badgeOf picks text
 * and theme colour by priority: cancelled, unreadable end date, expired, expiring soon, then
 * active.
 */
#include "screens/amc/amc_tabs.h"
#include "core/theme/app_theme.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"

namespace AmcTabs {

bool matches(const AmcContract& contract, const QString& query)
{
    // An empty query keeps every contract of the tab. Only the fields are lowered, so a query with
    // capitals matches nothing that has them.
    if (query.isEmpty())
        return true;
    return contract.customerName.toLower().contains(query) || contract.productName.toLower().contains(query)
        || contract.contractNumber.toLower().contains(query);
}

bool listedUnder(Tab tab, const AmcContract& contract, const Clock& clock)
{
    // No day counts from an end date that could not be read: an active contract stays listed
    // as active, where the owner finds it to mend, and never as expiring.
    if (UnreadableRows::marks(contract, QStringLiteral("end_date")))
        return tab == All || (tab == Active && contract.status == AmcStatus::active);
    // Active needs the active status and an end date not yet past by the clock. Expiring looks
    // only at the dates, whatever the status.
    switch (tab) {
    case Active: return contract.status == AmcStatus::active && !contract.isExpired(clock);
    case Expiring: return contract.isExpiringSoon(clock);
    case All: return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

QList<AmcContract> contractsOf(Tab tab, const QList<AmcContract>& all, const QString& query, const Clock& clock)
{
    QList<AmcContract> shown;
    // One pass in the given order; a contract is kept only if it passes both the search and the
    // tab.
    for (const AmcContract& c : all)
        if (matches(c, query) && listedUnder(tab, c, clock))
            shown.append(c);
    return shown;
}

QString emptyText(Tab tab)
{
    switch (tab) {
    case Active: return QStringLiteral("No active contracts");
    case Expiring: return QStringLiteral("No contracts expiring soon");
    case All: return QStringLiteral("No contracts yet");
    }
    return {};
}

Badge badgeOf(const AmcContract& contract, const Clock& clock)
{
    // Cancelled comes first, so it also hides an unreadable or past end date.
    if (contract.status == AmcStatus::cancelled)
        return {QStringLiteral("Cancelled"), AppTheme::active().accents.cancelledStatus};
    if (UnreadableRows::marks(contract, QStringLiteral("end_date")))
        return {UnreadableText::field(QStringLiteral("End Date")), AppTheme::active().accents.danger};
    // Expired either by the clock or by the stored status, whichever says so.
    if (contract.isExpired(clock) || contract.status == AmcStatus::expired)
        return {QStringLiteral("Expired"), AppTheme::active().accents.danger};
    // Computed once and used by both remaining badges, e.g. "Expires in 5 days" or "Active · 40
    // days left".
    const qint64 days = contract.daysUntilExpiry(clock);
    if (contract.isExpiringSoon(clock))
        return {QStringLiteral("Expires in %1 days").arg(days), AppTheme::active().accents.pendingStatus};
    return {QStringLiteral("Active · %1 days left").arg(days), AppTheme::active().accents.settled};
}

} // namespace AmcTabs
