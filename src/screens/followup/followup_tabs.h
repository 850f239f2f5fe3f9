#pragma once

#include "core/utils/clock.h"
#include "data/models/followup.h"

#include <QColor>
#include <QList>
#include <QString>

// What each tab of the follow-up list holds and how a card is marked, worked out from the
// clock every time.
namespace FollowupTabs {

enum Tab { Pending, Today, All };

// The search matches title or customer name as plain text; query is lower case.
bool matches(const Followup& followup, const QString& query);
bool listedUnder(Tab tab, const Followup& followup, const Clock& clock);
// The matching follow-ups of the tab, in the order given.
QList<Followup> followupsOf(Tab tab, const QList<Followup>& all, const QString& query, const Clock& clock);
QString emptyText(Tab tab);
// Grey once done or cancelled, dark red while overdue, else the priority's colour.
QColor barColour(const Followup& followup, const Clock& clock);
QColor priorityColour(FollowupPriority priority);

} // namespace FollowupTabs
