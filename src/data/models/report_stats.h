#pragma once

#include "core/utils/money.h"


#include <QList>
#include <QString>
#include <utility>

// The overview figures of the reports. entries() gives them as the keyed list the report
// shows and prints, always in this order.
struct ReportStats {
    Money totalSales;
    Money totalPurchase;
    Money received; // not floored at 0
    Money totalReturns;
    Money toCollect;
    Money toPay;
    Money netRevenue;

    // "totalSales", "totalPurchase", "received", "totalReturns", "toCollect", "toPay", "netRevenue".
    QList<std::pair<QString, Money>> entries() const
    {
        return {
            { QStringLiteral("totalSales"), totalSales },
            { QStringLiteral("totalPurchase"), totalPurchase },
            { QStringLiteral("received"), received },
            { QStringLiteral("totalReturns"), totalReturns },
            { QStringLiteral("toCollect"), toCollect },
            { QStringLiteral("toPay"), toPay },
            { QStringLiteral("netRevenue"), netRevenue },
        };
    }

    bool operator==(const ReportStats&) const = default;
};
