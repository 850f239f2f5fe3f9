/*
 * Builds the reports' filter strip: a scrolling row of period chips plus a custom-range chip, and
 * under it a scrolling row of category chips that is rebuilt each time the category list finishes
 * loading. A chip click only writes the choice to a report provider; the providers' observers then
 * call showPeriod or showCategorySelection, which set every chip's checked state from the
 * provider's value, so the chips behave as one-choice groups. The custom chip opens
 * DateRangeDialog, and on accept the range and then the custom period are stored. A palette change
 * redraws the calendar icon in the theme's colours.
 */
#include "screens/reports/report_filter_row.h"

#include "core/theme/app_theme.h"
#include "core/ui/chip.h"
#include "data/models/category.h"
#include "providers/report_providers.h"
#include "screens/reports/date_range_dialog.h"
#include "screens/reports/report_figures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Chips of one row in a horizontally scrolling strip.
QScrollArea* chipStrip(const QString& objectName, QWidget* content, QWidget* parent)
{
    // The strip is parented to the caller's widget and takes ownership of content through
    // setWidget.
    auto* strip = new QScrollArea(parent);
    strip->setObjectName(objectName);
    strip->setWidget(content);
    // Resizable, so the content is stretched to the viewport's width and its trailing stretch
    // keeps the chips at the left.
    strip->setWidgetResizable(true);
    strip->setFrameShape(QFrame::NoFrame);
    // The chips take the focus and scroll into view; the strip itself would be a Tab stop with
    // nothing to show for it.
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only horizontal scrolling: the height below is fixed to fit the chips, so a vertical bar
    // would never be needed.
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // At least 44 pixels, otherwise the chips' height plus 8 for the horizontal bar: a hint of 32
    // gives 44, a hint of 40 gives 48.
    strip->setFixedHeight(std::max(44, content->sizeHint().height() + 8));
    // Both the scroll area and its viewport are made transparent so the row's own background shows
    // behind the chips.
    strip->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"));
    return strip;
}

// A small calendar: the icon set has none.
QIcon calendarIcon(const QColor& color)
{
    // Drawn at 32 pixels and shown at the 14-pixel icon size set on the custom chip, so the
    // smoothed lines stay sharp when scaled down.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5));
    painter.setBrush(Qt::NoBrush);
    // A rounded frame with a filled band across its top and two short rings rising above it, then
    // a small square for the chosen day.
    painter.drawRoundedRect(QRectF(5, 7, 22, 20), 3, 3);
    painter.fillRect(QRectF(5, 7, 22, 6), color);
    painter.drawLine(QPointF(11, 4), QPointF(11, 9));
    painter.drawLine(QPointF(21, 4), QPointF(21, 9));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRect(QRectF(10, 17, 4, 4));
    return QIcon(pixmap);
}

// The chosen category's blue is the brand blue a shade darker: the blue itself reads at 4.49:1 on
// the pale blue.
QString filterStyle()
{
    // The arguments fill %1, %2 and %3 in order: brandTint is the checked category background,
    // chosenChipVeil the tinted custom chip's fill and border, chosenChipInk the checked category
    // text.
    const AccentColors& accents = AppTheme::active().accents;
    return QStringLiteral("Chip:checked { font-weight: 600; }"
                          " Chip[role=\"category\"]:checked { background-color: %1; color: %3;"
                          " font-weight: 600; }"
                          " Chip[tinted=\"true\"] { background-color: %2; border: 1px solid %2; }")
        .arg(accents.brandTint.name(), AppTheme::css(accents.chosenChipVeil), AppTheme::css(accents.chosenChipInk));
}

} // namespace

ReportFilterRow::ReportFilterRow(ReportProviders& reports, LoadedProvider<QList<Category>>& categories, Clock clock,
                                 QWidget* parent)
    : QWidget(parent)
    , reports(reports)
    , categories(categories)
    , clock(std::move(clock))
{
    setObjectName(QStringLiteral("reportFilterRow"));
    // The style sheet selects on the chips' dynamic "role" and "tinted" properties, which are set
    // later.
    setStyleSheet(filterStyle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 4);
    column->setSpacing(4);

    auto* periods = new QWidget;
    auto* periodRow = new QHBoxLayout(periods);
    periodRow->setContentsMargins(0, 0, 0, 0);
    periodRow->setSpacing(8);
    for (PeriodFilter period : allPeriodFilters()) {
        // The custom period has no chip of its own in this loop; the separate custom chip stands
        // for it.
        if (period == PeriodFilter::custom)
            continue;
        const QString text = label(period);
        // The object name is the label without spaces and with a lowercase first letter, so a
        // label such as "This Month" becomes "thisMonthChip".
        QString name = text;
        name.remove(QLatin1Char(' '));
        name[0] = name[0].toLower();
        auto* chip = new Chip(text, name + QStringLiteral("Chip"), periods);
        // showPeriod compares this stored period with the provider's value to decide which chip is
        // checked.
        chip->setProperty("period", int(period));
        // From the checked state, so a toggle that never clicks (an assistive technology's)
        // chooses too; a chip unticked alone is ticked again by showPeriod().
        connect(chip, &Chip::toggled, this, [this, period](bool on) {
            if (on)
                this->reports.reportPeriodProvider().set(period);
            showPeriod();
        });
        periodChips.append(chip);
        periodRow->addWidget(chip);
    }
    custom = new Chip(QStringLiteral("Custom"), QStringLiteral("customRangeChip"), periods);
    // Not checkable: it opens the dialog on each click, and its chosen look comes from the
    // "tinted" property set in showPeriod.
    custom->setCheckable(false);
    custom->setIconSize(QSize(14, 14));
    connect(custom, &Chip::clicked, this, &ReportFilterRow::pickRange);
    periodRow->addWidget(custom);
    periodRow->addStretch(1);
    column->addWidget(chipStrip(QStringLiteral("periodChips"), periods, this));

    auto* categoryContent = new QWidget;
    // Kept as a member so showCategories can insert new chips into it after the constructor.
    categoryChips = new QHBoxLayout(categoryContent);
    categoryChips->setContentsMargins(0, 0, 0, 0);
    categoryChips->setSpacing(8);
    auto* caption = new QLabel(QStringLiteral("Category:"), categoryContent);
    caption->setObjectName(QStringLiteral("categoryCaption"));
    caption->setProperty("role", "secondaryText");
    caption->setStyleSheet(QStringLiteral("font-size: 12px;"));
    categoryChips->addWidget(caption);
    // The stretch stays last; showCategories inserts each chip just before it, after the caption.
    categoryChips->addStretch(1);
    categoryHost = chipStrip(QStringLiteral("categoryChips"), categoryContent, this);
    column->addWidget(categoryHost);

    // Each observer redraws from its provider's value, so a change made elsewhere also updates the
    // chips.
    periodObserver = reports.reportPeriodProvider().observe(this, [this] { showPeriod(); });
    rangeObserver = reports.reportCustomDateRangeProvider().observe(this, [this] { showPeriod(); });
    categoryObserver = reports.reportCategoryFilterProvider().observe(this, [this] { showCategorySelection(); });
    categoriesObserver = categories.observe(this, [this] { showCategories(); });
    // The first draw, from the values the providers hold now.
    showPeriod();
    showCategories();
}

void ReportFilterRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // custom is null until the constructor creates it; change events delivered before that point
    // are only passed to QWidget.
    if (custom && event->type() == QEvent::PaletteChange)
        showPeriod(); // the calendar's colour follows the theme
}

void ReportFilterRow::showPeriod()
{
    const PeriodFilter current = reports.reportPeriodProvider().value();
    for (Chip* chip : periodChips)
        chip->setChecked(chip->property("period").toInt() == int(current));
    const bool isCustom = current == PeriodFilter::custom;
    // The custom chip's label comes from the current period and the stored range, so it can show
    // the range once one is chosen.
    custom->setLabel(ReportFigures::customChipLabel(current, reports.reportCustomDateRangeProvider().value()));
    custom->setProperty("tinted", isCustom);
    custom->setIcon(calendarIcon(isCustom ? AppTheme::active().accents.brand : AppTheme::active().chipLabel));
    // Unpolishing and polishing again makes the style sheet read the changed "tinted" property;
    // without it the old look would stay.
    custom->style()->unpolish(custom);
    custom->style()->polish(custom);
}

void ReportFilterRow::showCategories()
{
    const auto& state = categories.state();
    // While loading the previous chips stay; a failure or no categories hides the row.
    if (state.isLoading() && !state.value)
        categoryHost->setVisible(false);
    if (state.isLoading())
        return;
    // The old chips are deleted before rebuilding, since each load produces the whole list again.
    qDeleteAll(categoryChipList);
    categoryChipList.clear();
    // Shown only for a finished load with at least one category; an error or an empty list leaves
    // the row hidden and chipless.
    const bool show = state.isLoaded() && state.value && !state.value->isEmpty();
    categoryHost->setVisible(show);
    if (!show)
        return;
    // categoryHost was created by chipStrip, so it is a QScrollArea whose widget holds the chip
    // layout.
    QWidget* content = static_cast<QScrollArea*>(categoryHost)->widget();
    auto addChip = [&](const QString& text, const QString& name, const std::optional<QString>& id) {
        auto* chip = new Chip(text, name, content);
        // A single ampersand would mark a keyboard mnemonic and vanish from the label, so each is
        // doubled to show as written.
        chip->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"))); // a name, not a mnemonic
        chip->setProperty("role", QStringLiteral("category"));
        chip->setProperty("categoryId", id ? *id : QString());
        connect(chip, &Chip::toggled, this, [this, id](bool on) {
            if (on)
                reports.reportCategoryFilterProvider().set(id);
            showCategorySelection();
        });
        // count() - 1 is the trailing stretch, so chips keep their order between the caption and
        // the stretch.
        categoryChips->insertWidget(categoryChips->count() - 1, chip);
        categoryChipList.append(chip);
    };
    // "All" has no id: choosing it stores an empty optional, which means no category filter.
    addChip(QStringLiteral("All"), QStringLiteral("allCategoriesChip"), std::nullopt);
    for (const Category& category : *state.value)
        addChip(category.name, QStringLiteral("categoryChip"), category.id);
    showCategorySelection();
}

void ReportFilterRow::showCategorySelection()
{
    const std::optional<QString>& chosen = reports.reportCategoryFilterProvider().value();
    for (int i = 0; i < categoryChipList.size(); ++i) {
        Chip* chip = categoryChipList[i];
        // The first chip, "All", is checked exactly when no category is chosen; every other chip
        // is checked when its stored id equals the chosen one.
        chip->setChecked(i == 0 ? !chosen : (chosen && chip->property("categoryId").toString() == *chosen));
    }
}

void ReportFilterRow::pickRange()
{
    // The clock is injected, so the defaults and the latest selectable day follow it instead of
    // the system time.
    const QDateTime now = clock();
    const QDate today = now.date();
    const std::optional<DateRange>& range = reports.reportCustomDateRangeProvider().value();
    // Without a stored range the dialog opens on a fixed span ending today; with one it opens on
    // that range's days.
    const QDate first = range ? range->start.date() : now.addSecs(-2592000).date();
    const QDate last = range ? range->end.date() : today;
    QPointer<DateRangeDialog> dialog = new DateRangeDialog(first, last, QDate(2020, 1, 1), today, window());
    // The dialog deletes itself on close; the QPointer captured below lets the accept handler read
    // its days while it still exists.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Each bound inside its day; the reports take the whole days from them.
        reports.reportCustomDateRangeProvider().set(DateRange { dialog->firstDay().startOfDay(), dialog->lastDay().startOfDay() });
        // The range is stored before the period, so anything reacting to the custom period already
        // finds the new range.
        reports.reportPeriodProvider().set(PeriodFilter::custom);
        showPeriod();
    });
    // open() shows the dialog window-modal and returns at once; the result arrives through the
    // accepted signal.
    dialog->open();
}
