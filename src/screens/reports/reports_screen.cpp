/*
 * The reports screen: a top bar with a PDF export button, a tab bar, the shared filter row and a
 * stack of four report pages whose indices follow the tabs. It tells ReportProviders which tab is
 * visible and whether the page is shown. Export reads the current tab's provider, waits for writes
 * made before the click to be refreshed and for the provider's reload, then builds the document:
 * the overview through ReportsPdf on the GUI thread, and the other tabs on a worker thread through
 * exportDocument. Every failure ends in a message bar.
 */
#include "screens/reports/reports_screen.h"

#include "core/state/operation_error.h"
#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/message_bar.h"
#include "core/ui/top_bar.h"
#include "core/ui/underlined_tabs.h"
#include "documents/reports_pdf.h"
#include "documents/report_documents.h"
#include "platform/share_service.h"
#include "providers/provider_scope.h"
#include "providers/report_providers.h"
#include "core/ui/material_icon.h"
#include "screens/reports/inventory_tab.h"
#include "screens/reports/overview_tab.h"
#include "screens/reports/profit_loss_tab.h"
#include "screens/reports/report_figures.h"
#include "screens/reports/report_filter_row.h"
#include "screens/reports/sales_tab.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

ReportsScreen::ReportsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , reports(scope.extension<ReportProviders>())
    , ownShare(std::make_unique<DesktopShareService>())
    , share(ownShare.get())
{
    setObjectName(QStringLiteral("reportsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new TopBar(QStringLiteral("Reports"), this);
    exportPdf = new QToolButton(this);
    exportPdf->setObjectName(QStringLiteral("exportPdfButton"));
    exportPdf->setIconSize(QSize(22, 22));
    exportPdf->setAutoRaise(true);
    exportPdf->setToolTip(QStringLiteral("Export PDF"));
    exportPdf->setAccessibleName(QStringLiteral("Export PDF"));
    connect(exportPdf, &QToolButton::clicked, this, &ReportsScreen::exportCurrentTab);
    paintIcons();
    bar->addAction(exportPdf);
    layout->addWidget(bar);

    tabs = new QTabBar(this);
    tabs->setObjectName(QStringLiteral("reportTabs"));
    tabs->setAccessibleName(QStringLiteral("Report tabs"));
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(true);
    styleUnderlinedTabs(tabs);
    for (const char* title : { "Overview", "Sales", "Profit & Loss", "Inventory" }) {
        QString text = QLatin1String(title);
        // Doubling the ampersand shows "Profit & Loss" as written instead of taking it as a
        // mnemonic; the tooltip keeps the plain title.
        const int index = tabs->addTab(text.replace(QLatin1Char('&'), QStringLiteral("&&"))); // no mnemonic
        tabs->setTabToolTip(index, QLatin1String(title));
    }
    layout->addWidget(tabs);

    filters = new ReportFilterRow(reports, scope.categoriesProvider(), scope.clock(), this);
    layout->addWidget(filters);
    layout->addWidget(new Divider(Qt::Horizontal, this));

    // The overview shows first: its reports load ahead of the other tabs'.
    reports.setVisibleTab(ReportTab::overview);
    // From here the providers can follow this page; showEvent and hideEvent report its visibility
    // to them.
    reports.attachPage(this);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("reportPages"));
    pages->addWidget(new OverviewTab(scope, reports, pages));
    pages->addWidget(new SalesTab(reports, pages));
    pages->addWidget(new ProfitLossTab(reports, pages));
    pages->addWidget(new InventoryTab(scope, reports, pages));
    layout->addWidget(pages, 1);
    // The tab index is cast to ReportTab and used as the page index, so the tab titles, the pages
    // and the cases in exportCurrentTab must stay in the same order.
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) {
        reports.setVisibleTab(ReportTab(index));
        pages->setCurrentIndex(index);
    });
}

ReportsScreen::~ReportsScreen() = default;

void ReportsScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The export icon is tinted with the top bar's foreground colour, so it is drawn again when
    // the palette or style changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        paintIcons();
}

void ReportsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reports.setPageShown(true);
}

void ReportsScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    reports.setPageShown(false);
}

void ReportsScreen::paintIcons()
{
    if (exportPdf)
        exportPdf->setIcon(MaterialIcon::icon(QStringLiteral("picture_as_pdf"), MaterialIcon::Variant::Outlined, 22, &ThemeData::topBarForeground));
}

void ReportsScreen::showSnack(const QString& message)
{
    MessageBar::show(this, message);
}

template <typename Build>
void ReportsScreen::exportDocument(Build build, const QString& title, const QString& fileName)
{
    auto* watcher = new QFutureWatcher<QByteArray>(this);
    // Runs on the GUI thread when the worker finishes; result() rethrows any exception the build
    // threw.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, fileName] {
        watcher->deleteLater();
        QByteArray bytes;
        try {
            bytes = watcher->future().result();
        } catch (...) {
            showSnack(QStringLiteral("Export failed: ") + errorMessage(std::current_exception()));
            return;
        }
        // The bytes are handed to the share service under the given file name; its failures arrive
        // as an outcome, not as an exception.
        const ShareOutcome outcome = share->shareBytes(this, bytes, fileName);
        if (outcome.failed())
            showSnack(QStringLiteral("Export failed: ") + outcome.error);
    });
    // The document is built on the thread pool; standard exceptions are turned into OperationError
    // carrying their text, and other exceptions pass through unchanged to the catch above.
    watcher->setFuture(QtConcurrent::run([build = std::move(build), title] {
        try {
            return build().toPdf(title);
        } catch (const OperationError&) {
            throw;
        } catch (const std::exception& error) {
            throw OperationError(QString::fromUtf8(error.what()));
        }
    }));
}

namespace {

bool hasItems(const ReportStats&)
{
    return true; // all zero is a value
}

// A list counts as exportable only when it has at least one item.
template <typename T>
bool hasItems(const QList<T>& items)
{
    return !items.isEmpty();
}

} // namespace

template <typename T, typename Export>
void ReportsScreen::exportFresh(LoadedProvider<T>& provider, const QString& missing, Export exportValue)
{
    // Checked first against the value already held, so an empty or unloaded report gives the
    // message without waiting for a reload.
    if (const auto& state = provider.state(); !state.value || !hasItems(*state.value)) {
        showSnack(missing);
        return;
    }
    // Writes committed before the click reach the figures first, and the document waits for
    // their reload (and for one already running): what was stored before the click is in it.
    whenReady(this, reports.refreshAfterWrites(), [this, &provider, missing, exportValue] {
        whenReady(
            this, provider.future(),
            [this, missing, exportValue](const T& value) {
                // Checked again because the reload may have emptied the report.
                if (!hasItems(value)) {
                    showSnack(missing);
                    return;
                }
                // The business profile goes into the document only if it is already loaded;
                // otherwise the document is built without one.
                std::optional<BusinessProfile> profile;
                if (const auto& loaded = scope.businessProfileProvider().state(); loaded.value)
                    profile = *loaded.value;
                const QString period = ReportFigures::documentPeriodLabel(reports.reportPeriodProvider().value(),
                                                                          reports.reportCustomDateRangeProvider().value());
                exportValue(value, period, profile, scope.clock()());
            },
            [this, missing](const QString&) { showSnack(missing); });
    });
}

void ReportsScreen::exportCurrentTab()
{
    using ReportDocuments::Kind;
    using Profile = std::optional<BusinessProfile>;
    // Each case exports its tab's provider with that tab's missing-data message; any other index
    // does nothing.
    switch (tabs->currentIndex()) {
    case 0:
        exportFresh(reports.reportStatsProvider(), QStringLiteral("Stats not loaded yet"),
                    [this](const ReportStats& stats, const QString& period, const Profile& profile, const QDateTime& now) {
                        // The overview's stats export runs synchronously, so its failure is caught
                        // here rather than through a future.
                        try {
                            ReportsPdf::share(*share, this, now, period, profile, stats.entries());
                        } catch (...) {
                            showSnack(QStringLiteral("Export failed: ") + errorMessage(std::current_exception()));
                        }
                    });
        return;
    case 1:
        exportFresh(reports.salesReportProvider(), QStringLiteral("No sales data to export"),
                    [this](const QList<SalesReportItem>& items, const QString& period, const Profile& profile,
                           const QDateTime& now) {
                        // The rows, period, profile and time are copied into the build closure,
                        // which runs on another thread after this lambda returns.
                        exportDocument([items, period, profile, now] { return ReportDocuments::sales(items, period, profile, now); },
                                       ReportDocuments::title(Kind::sales), ReportDocuments::fileName(Kind::sales, now));
                    });
        return;
    case 2:
        exportFresh(reports.plReportProvider(), QStringLiteral("No P&L data to export"),
                    [this](const QList<PLReportItem>& items, const QString& period, const Profile& profile,
                           const QDateTime& now) {
                        exportDocument(
                            [items, period, profile, now] { return ReportDocuments::profitAndLoss(items, period, profile, now); },
                            ReportDocuments::title(Kind::profitAndLoss), ReportDocuments::fileName(Kind::profitAndLoss, now));
                    });
        return;
    case 3:
        exportFresh(reports.inventoryReportProvider(), QStringLiteral("No inventory data to export"),
                    [this](const QList<InventoryReportItem>& items, const QString&, const Profile& profile,
                           const QDateTime& now) {
                        // The inventory document takes no period; the period label is ignored
                        // here.
                        exportDocument([items, profile, now] { return ReportDocuments::inventory(items, profile, now); },
                                       ReportDocuments::title(Kind::inventory), ReportDocuments::fileName(Kind::inventory, now));
                    });
        return;
    default:
        return;
    }
}
