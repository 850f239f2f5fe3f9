/*
 * Declares the inventory report tab: the widgets that showReport rewrites on every provider
 * change, and the Observer that keeps the tab subscribed.
 */
#pragma once

#include "core/state/provider.h"

#include <QWidget>

class QLabel;
class ProviderScope;
class ReportProviders;
class ReportTabBody;
class ReportTable;
class StatCard;

// The stock on hand: its value, the products running low or out, and every product's stock.
class InventoryTab : public QWidget {
    Q_OBJECT
public:
    InventoryTab(ProviderScope& scope, ReportProviders& reports, QWidget* parent = nullptr);

private:
    void showReport();

    // This reference is held, not owned; showReport reads the provider through it on each change,
    // so the provider must outlive the tab.
    ReportProviders& reports;
    ReportTabBody* body = nullptr;
    StatCard* stockValueCard = nullptr;
    StatCard* potentialCard = nullptr;
    StatCard* lowCard = nullptr;
    StatCard* outCard = nullptr;
    QWidget* lowHeading = nullptr;
    QWidget* lowCardHost = nullptr;
    ReportTable* lowTable = nullptr;
    QWidget* outHeading = nullptr;
    QWidget* outCardHost = nullptr;
    ReportTable* outTable = nullptr;
    QWidget* allHeading = nullptr;
    ReportTable* allTable = nullptr;
    Observer observer;
};
