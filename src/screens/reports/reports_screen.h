#pragma once

#include "core/state/loaded_provider.h"

#include <QWidget>
#include <memory>

class Navigator;
class OverviewTab;
class ProviderScope;
class QStackedWidget;
class QTabBar;
class QToolButton;
class ReportFilterRow;
class ReportProviders;
class ShareService;

// The reports page (page 4 of the shell): the filters over the Overview, Sales, Profit & Loss
// and Inventory tabs, and the PDF of the tab in view.
class ReportsScreen : public QWidget {
    Q_OBJECT
public:
    ReportsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~ReportsScreen() override;

    // Tests hand in a fake; the screen does not own it.
    void setShareService(ShareService* service) { share = service; }

    QTabBar* tabBar() const { return tabs; }
    QToolButton* exportButton() const { return exportPdf; }
    ReportFilterRow* filterRow() const { return filters; }

    // Builds the document of the tab in view from the figures of the current filters, with every
    // write committed before the click in them, and hands it to the share layer;
    // layout and writing run on a worker thread.
    void exportCurrentTab();

protected:
    void changeEvent(QEvent* event) override;
    // The reports follow writes only for the tab in view while the page is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showSnack(const QString& message);
    void paintIcons();
    template <typename Build>
    void exportDocument(Build build, const QString& title, const QString& fileName);
    // Shows `missing` when the provider holds no items now; otherwise hands its value, once
    // current, to exportValue(value, period label, profile, time of the export).
    template <typename T, typename Export>
    void exportFresh(LoadedProvider<T>& provider, const QString& missing, Export exportValue);

    ProviderScope& scope;
    Navigator& navigator;
    ReportProviders& reports;
    std::unique_ptr<ShareService> ownShare;
    ShareService* share = nullptr;
    QTabBar* tabs = nullptr;
    QStackedWidget* pages = nullptr;
    QToolButton* exportPdf = nullptr;
    ReportFilterRow* filters = nullptr;
};
