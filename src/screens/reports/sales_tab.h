#pragma once

#include "core/state/provider.h"

#include <QWidget>

class ReportProviders;
class ReportTabBody;
class ReportTable;
class StatCard;

// What each product sold in the period: revenue and gross profit, then the product table.
class SalesTab : public QWidget {
    Q_OBJECT
public:
    SalesTab(ReportProviders& reports, QWidget* parent = nullptr);

private:
    void showReport();

    ReportProviders& reports;
    ReportTabBody* body = nullptr;
    StatCard* revenueCard = nullptr;
    StatCard* profitCard = nullptr;
    ReportTable* table = nullptr;
    Observer observer;
};
