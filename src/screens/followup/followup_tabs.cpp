/*
 * Works out which follow-ups each tab lists and what colour a card's bar takes. followupsOf keeps,
 * in input order, each follow-up that both matches the search and is listed under the tab.
 * barColour checks status first, then overdue, then priority. Nothing is cached: every call reads
 * the clock it is given, so a card can change tab or colour as time passes without any write.
 */
#include "screens/followup/followup_tabs.h"
#include "core/theme/app_theme.h"

#include "data/models/unreadable_rows.h"

namespace FollowupTabs {

bool matches(const Followup& followup, const QString& query)
{
    // An empty query lets every follow-up through, so a blank search shows the whole tab.
    if (query.isEmpty())
        return true;
    // Only the follow-up's fields are lowered and contains() is case-sensitive, so the caller must
    // lower the query first.
    return followup.title.toLower().contains(query) || followup.customerName.toLower().contains(query);
}

bool listedUnder(Tab tab, const Followup& followup, const Clock& clock)
{
    switch (tab) {
    case Pending: return followup.status == FollowupStatus::pending;
    // Today is a subset of Pending: a follow-up that is due today but no longer pending is left
    // out.
    case Today: return followup.status == FollowupStatus::pending && followup.isDueToday(clock);
    case All: return true;
    }
    return false;
}

QList<Followup> followupsOf(Tab tab, const QList<Followup>& all, const QString& query, const Clock& clock)
{
    QList<Followup> shown;
    for (const Followup& f : all)
        if (matches(f, query) && listedUnder(tab, f, clock))
            shown.append(f);
    return shown;
}

QString emptyText(Tab tab)
{
    switch (tab) {
    case Pending: return QStringLiteral("No pending follow-ups");
    case Today: return QStringLiteral("Nothing due today");
    case All: return QStringLiteral("No follow-ups yet");
    }
    return {};
}

QColor priorityColour(FollowupPriority priority)
{
    switch (priority) {
    case FollowupPriority::low: return AppTheme::active().accents.goodStatus;
    case FollowupPriority::high: return AppTheme::active().accents.badStatus;
    // Medium breaks out of the switch and takes the pending colour below.
    case FollowupPriority::medium: break;
    }
    return AppTheme::active().accents.pendingStatus;
}

QColor barColour(const Followup& followup, const Clock& clock)
{
    // Status is checked before the date, so a follow-up that is no longer pending is never shown
    // as overdue.
    if (followup.status != FollowupStatus::pending)
        return AppTheme::active().accents.cancelledStatus;
    // An overdue follow-up gets the danger colour unless UnreadableRows::marks holds for its
    // follow_up_date field; then it falls through to the priority colour.
    if (followup.isOverdue(clock) && !UnreadableRows::marks(followup, QStringLiteral("follow_up_date")))
        return AppTheme::active().accents.danger;
    return priorityColour(followup.priority);
}

} // namespace FollowupTabs
