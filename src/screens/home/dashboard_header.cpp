/*
 * Builds the dashboard's top section: a sideways-scrolling row of period chips, three summary
 * cards and a low-stock banner, all driven by providers from the scope. The constructor builds the
 * widgets, subscribes to the period filter, home stats and low-stock count providers, and calls
 * each show method once so the current values appear before any change arrives. A chip press
 * writes the period back to its provider, and the period observer then re-checks the chips. Cards
 * and the banner's View button push new screens through the navigator.
 */
#include "screens/home/dashboard_header.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/chip.h"
#include "ui/kit/icon_tool_button.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/navigator.h"
#include "providers/provider_scope.h"
#include "screens/home/kpi_detail_screen.h"
#include "screens/home/summary_card.h"
#include "screens/inventory/inventory_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Page indexes of cardPages_, in the order buildCards adds them: the shimmer, the cards row, then
// an empty widget.
enum CardPage { CardsLoading, CardsShown, CardsAbsent };

struct CardLook {
    KpiType type;
    const char* objectName;
    const char* icon;
    QColor light;
};

// The order here decides the order of cards_, and card() and showFigures index cards_ by
// int(KpiType), so the entries must follow the enum's values.
const CardLook cardLooks[] = {
    {KpiType::received, "receivedCard", "arrow_downward", AppTheme::active().accents.settledTint},
    {KpiType::toCollect, "toCollectCard", "arrow_upward", AppTheme::active().accents.pendingTint},
    {KpiType::toPay, "toPayCard", "arrow_upward", AppTheme::active().accents.outgoingTint},
};

// Spaces are removed from the label to form an object name, e.g. a label "A B" gives
// "periodChipAB".
QString chipName(PeriodFilter period)
{
    QString name = label(period);
    name.remove(QLatin1Char(' '));
    return QStringLiteral("periodChip") + name;
}

} // namespace

DashboardHeader::DashboardHeader(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator_(navigator)
{
    setObjectName(QStringLiteral("dashboardHeader"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(8);
    layout->addWidget(buildChipRow());
    layout->addWidget(buildCards());
    layout->addWidget(buildBanner());

    periodObserver_ = scope.periodFilterProvider().observe(this, [this] { showPeriod(); });
    statsObserver_ = scope.homeStatsProvider().observe(this, [this] { showFigures(); });
    lowStockObserver_ = scope.lowStockCountProvider().observe(this, [this] { showLowStock(); });
    showPeriod();
    showFigures();
    showLowStock();
}

Chip* DashboardHeader::chip(PeriodFilter period) const
{
    // The chip's index in allPeriodFilters matches its position in chips_ because buildChipRow
    // appends them in that order; value() gives null for a period that is not listed.
    return chips_.value(allPeriodFilters().indexOf(period));
}

SummaryCard* DashboardHeader::card(KpiType type) const
{
    return cards_.value(int(type));
}

QString DashboardHeader::lowStockText(int count)
{
    // The "s" is added from two upward: 1 gives "1 item running low on stock", 3 gives "3 items
    // running low on stock".
    return QString::number(count) + QStringLiteral(" item") + (count >= 2 ? QStringLiteral("s") : QString())
        + QStringLiteral(" running low on stock");
}

QWidget* DashboardHeader::buildChipRow()
{
    // The row with an arrow at each end that shows while chips lie hidden beyond it: in a narrow
    // column the last chips are out of sight, and nothing else would say they exist.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("periodFilterHolder"));
    holder->setFixedHeight(52);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    const auto arrow = [holder](const QString& objectName, const QString& icon, const QString& name) {
        QToolButton* button = iconToolButton(objectName, icon, 20, &ColorScheme::onSurfaceVariant, name, holder);
        // The chips take focus themselves and scroll into view; the arrows are for the pointer.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        return button;
    };
    chipsBack_ = arrow(QStringLiteral("periodChipsBack"), QStringLiteral("chevron_left"), QStringLiteral("Earlier periods"));
    chipsForward_ = arrow(QStringLiteral("periodChipsForward"), QStringLiteral("chevron_right"), QStringLiteral("More periods"));

    auto* scroller = new QScrollArea(holder);
    scroller->setObjectName(QStringLiteral("periodFilterRow"));
    scroller->setFixedHeight(52);
    scroller->setFrameShape(QFrame::NoFrame);
    // Chips keep their row; the focused chip scrolls into view, a wheel scrolls sideways.
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"
                                           " Chip:checked { font-weight: 600; }"));

    auto* strip = new QWidget(scroller);
    strip->setObjectName(QStringLiteral("periodChips"));
    strip->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(8);
    const QList<PeriodFilter> periods = allPeriodFilters();
    for (PeriodFilter period : periods) {
        auto* chip = new Chip(label(period), chipName(period), strip);
        chips_.append(chip);
        row->addWidget(chip);
    }
    // The callback index i refers to periods, which has the same order as chips_, so it maps
    // straight to the chip that was pressed.
    exclusiveChips(this, { chips_.begin(), chips_.end() },
                   [this, periods](int i) { scope.periodFilterProvider().set(periods[i]); });
    row->addStretch(1);
    scroller->setWidget(strip);
    chipScroller_ = scroller;
    // Wheel events on the viewport go through eventFilter, so vertical wheels scroll the chips
    // sideways.
    scroller->viewport()->installEventFilter(this);

    // The range changes while the row is laid out: showing an arrow then would not get it a place.
    QScrollBar* bar = scroller->horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &DashboardHeader::showChipArrows, Qt::QueuedConnection);
    connect(bar, &QScrollBar::valueChanged, this, &DashboardHeader::showChipArrows, Qt::QueuedConnection);
    // A step brings the next hidden chip on that side wholly into view.
    connect(chipsForward_, &QToolButton::clicked, this, [this] {
        QScrollBar* bar = chipScroller_->horizontalScrollBar();
        const int width = chipScroller_->viewport()->width();
        // Takes the first chip, from the left, whose right edge is at or past the visible end. For
        // example, with a 300-pixel viewport at value 0 and that chip's right edge at 340, the
        // value becomes 41, which puts the chip's last pixel at the viewport's edge.
        for (Chip* chip : chips_)
            if (chip->geometry().right() >= bar->value() + width) {
                bar->setValue(chip->geometry().right() + 1 - width);
                break;
            }
    });
    connect(chipsBack_, &QToolButton::clicked, this, [this] {
        QScrollBar* bar = chipScroller_->horizontalScrollBar();
        // Scans from the right for the nearest chip that starts before the visible start, and
        // scrolls so that its left edge lines up with the viewport.
        for (auto it = chips_.crbegin(); it != chips_.crend(); ++it)
            if ((*it)->geometry().left() < bar->value()) {
                bar->setValue((*it)->geometry().left());
                break;
            }
    });
    line->addWidget(chipsBack_);
    line->addWidget(scroller, 1);
    line->addWidget(chipsForward_);
    return holder;
}

void DashboardHeader::showChipArrows()
{
    const QScrollBar* bar = chipScroller_->horizontalScrollBar();
    // Each arrow shows only while the bar can still move in its direction; when everything fits,
    // min equals max and both stay hidden.
    chipsBack_->setVisible(bar->value() > bar->minimum());
    chipsForward_->setVisible(bar->value() < bar->maximum());
}

QWidget* DashboardHeader::buildCards()
{
    cardPages_ = new QStackedWidget(this);
    cardPages_->setObjectName(QStringLiteral("summaryCards"));
    cardPages_->setFixedHeight(80);
    // The shimmer is added first because CardPage's values are these page indexes.
    cardPages_->addWidget(new SummaryCardsShimmer(cardPages_));

    auto* cardsRow = new QWidget(cardPages_);
    auto* row = new QHBoxLayout(cardsRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const CardLook& look : cardLooks) {
        auto* card = new SummaryCard(title(look.type), QString::fromLatin1(look.icon), color(look.type), look.light,
                                     cardsRow);
        card->setObjectName(QString::fromLatin1(look.objectName));
        cards_.append(card);
        row->addWidget(card, 1);
        // Each card captures its own type, so activating it opens the detail screen for that
        // figure.
        connect(card, &SummaryCard::activated, this, [this, type = look.type] { openKpi(type); });
    }
    cardPages_->addWidget(cardsRow);
    // Empty page shown when loading fails; showFigures also hides the whole stack in that case.
    cardPages_->addWidget(new QWidget(cardPages_));
    return cardPages_;
}

QWidget* DashboardHeader::buildBanner()
{
    auto* banner = new QFrame(this);
    banner_ = banner;
    banner->setObjectName(QStringLiteral("lowStockBanner"));
    banner->setStyleSheet(QStringLiteral("QFrame#lowStockBanner { background: %2; border: 1px solid %3;"
                                         " border-radius: 12px; }"
                                         " QLabel { color: %4; background: transparent; border: none; }"
                                         // The banner is pale in both themes: the theme's blue for
                                         // text would vanish on it in the dark one.
                                         " QPushButton, QPushButton:hover { color: %1; }")
                             .arg(AppTheme::active().accents.brand.name(), AppTheme::css(AppTheme::active().accents.noticeTint),
                                  AppTheme::css(AppTheme::active().accents.noticeEdge), AppTheme::css(AppTheme::active().accents.lowStockBannerInk)));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 4, 4, 4);
    row->setSpacing(8);
    auto* icon = new QLabel(banner);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("warning"), MaterialIcon::Variant::Outlined, 20,
                                         AppTheme::readableOn(AppTheme::active().accents.lowStock, AppTheme::active().accents.noticeTint, 3.0),
                                         devicePixelRatioF()));
    row->addWidget(icon);
    bannerText_ = new QLabel(banner);
    bannerText_->setObjectName(QStringLiteral("lowStockText"));
    // Beside the rail in a small window the sentence is wider than the column: it wraps, as a cut
    // "running low on stoc" reads badly.
    bannerText_->setWordWrap(true);
    row->addWidget(bannerText_, 1);
    auto* view = new QPushButton(QStringLiteral("View"), banner);
    view->setObjectName(QStringLiteral("lowStockViewButton"));
    view->setProperty("variant", QStringLiteral("text"));
    view->setCursor(Qt::PointingHandCursor);
    row->addWidget(view);
    connect(view, &QPushButton::clicked, this, &DashboardHeader::openInventory);
    // Hidden until showLowStock reports a count of one or more.
    banner->setVisible(false);
    return banner;
}

bool DashboardHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (chipScroller_ && watched == chipScroller_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Touchpads give pixel deltas; a mouse wheel gives angle steps, halved so that one
        // 120-unit notch moves 60 pixels.
        const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() / 2 : wheel->pixelDelta();
        QScrollBar* bar = chipScroller_->horizontalScrollBar();
        // A vertical wheel is used when present, otherwise a horizontal one; rolling up (a
        // positive y) moves the chips left. Returning true stops the event from scrolling the page
        // around the header.
        bar->setValue(bar->value() - (delta.y() != 0 ? delta.y() : delta.x()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DashboardHeader::showPeriod()
{
    const PeriodFilter current = scope.periodFilterProvider().value();
    for (PeriodFilter period : allPeriodFilters())
        chip(period)->setChecked(period == current);
}

void DashboardHeader::showFigures()
{
    const LoadState<HomeStats>& state = scope.homeStatsProvider().state();
    if (state.isLoaded()) {
        // A negative received figure is shown as zero; the other two amounts are shown as they
        // are.
        cards_[int(KpiType::received)]->setAmount(std::max(Money(), state.value->received));
        cards_[int(KpiType::toCollect)]->setAmount(state.value->toCollect);
        cards_[int(KpiType::toPay)]->setAmount(state.value->toPay);
        cardPages_->setCurrentIndex(CardsShown);
        cardPages_->setVisible(true);
    } else if (state.isFailed()) {
        cardPages_->setCurrentIndex(CardsAbsent);
        cardPages_->setVisible(false);
    } else {
        cardPages_->setCurrentIndex(CardsLoading);
        cardPages_->setVisible(true);
    }
}

void DashboardHeader::showLowStock()
{
    const LoadState<int>& state = scope.lowStockCountProvider().state();
    // Until the count has loaded, and if loading fails, it counts as zero and the banner stays
    // hidden.
    const int count = state.isLoaded() ? *state.value : 0;
    // The text is only rewritten when the banner will show, so a hidden banner keeps its last
    // sentence.
    if (count >= 1)
        bannerText_->setText(lowStockText(count));
    banner_->setVisible(count >= 1);
}

void DashboardHeader::openKpi(KpiType type)
{
    // A new detail screen is built on each open, so it starts from the current provider state.
    navigator_.push(new KpiDetailScreen(scope, navigator_, type));
}

void DashboardHeader::openInventory()
{
    navigator_.push(new InventoryScreen(scope, navigator_));
}
