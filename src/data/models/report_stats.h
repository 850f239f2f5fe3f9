#pragma once

#include <QList>
#include <QString>
#include <utility>

// The overview figures of the reports. entries() gives them as the keyed list the report
// shows and prints, always in this order.
struct ReportStats {
    double totalSales = 0.0;
    double totalPurchase = 0.0;
    double received = 0.0;      // not floored at 0
    double totalReturns = 0.0;
    double toCollect = 0.0;
    double toPay = 0.0;
    double netRevenue = 0.0;

    // "totalSales", "totalPurchase", "received", "totalReturns", "toCollect", "toPay", "netRevenue".
    QList<std::pair<QString, double>> entries() const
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
