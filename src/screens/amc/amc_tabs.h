#pragma once

#include "core/utils/clock.h"
#include "data/models/amc_contract.h"

#include <QColor>
#include <QList>
#include <QString>

// What each tab of the contract list holds and how a contract's badge reads, worked out from
// the clock every time (expiry is never stored).
namespace AmcTabs {

enum Tab { Active, Expiring, All };

struct Badge {
    QString text;
    QColor colour;
};

// The search matches customer, product or contract number as plain text; query is lower case.
bool matches(const AmcContract& contract, const QString& query);
bool listedUnder(Tab tab, const AmcContract& contract, const Clock& clock);
// The matching contracts of the tab, in the order given.
QList<AmcContract> contractsOf(Tab tab, const QList<AmcContract>& all, const QString& query, const Clock& clock);
QString emptyText(Tab tab);
Badge badgeOf(const AmcContract& contract, const Clock& clock);

} // namespace AmcTabs
