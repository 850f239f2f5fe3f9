/*
 * Builds the profit and loss report tab from the P&L report provider: a summary card with revenue,
 * cost, gross profit and a margin badge, tables of profitable and loss-making products, and a
 * per-category breakdown with bars. The constructor lays these out once and subscribes. On each
 * provider change, showReport recomputes the totals, splits the products by profit and rebuilds
 * the category entries from scratch. Products whose cost cannot be read stay out of both product
 * tables and are counted in a note. badgeProfit remembers the badge's sign so paintBadge can
 * recolour it after palette or style changes.
 */
#include "screens/reports/profit_loss_tab.h"

#include "ui/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/utils/unreadable_text.h"
#include "providers/report_providers.h"
#include "ui/kit/material_icon.h"
#include "screens/reports/report_cards.h"
#include "screens/reports/report_figures.h"
#include "screens/reports/report_tab_body.h"
#include "screens/reports/report_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// These are bound during static initialisation to the accents of the theme AppTheme::active()
// returns at that time.
const QColor& profitMark = AppTheme::active().accents.profitInk;
const QColor& lossMark = AppTheme::active().accents.lossInk;

// A category's share of profit or loss in its revenue, on a grey track.
class ProfitBar : public QWidget {
public:
    ProfitBar(double fraction, bool profit, QWidget* parent)
        : QWidget(parent)
        , fraction(fraction)
        , profit(profit)
    {
        setFixedHeight(4);
        setObjectName(QStringLiteral("categoryProfitBar"));
        setProperty("fraction", fraction);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const ThemeData& theme = AppTheme::active();
        painter.setBrush(theme.meterTrack);
        // The grey track always fills the widget. The coloured part is drawn only for a fraction
        // above zero and spans width times fraction from the left; for example, 200 pixels at 0.25
        // gives a 50-pixel bar.
        painter.drawRoundedRect(rect(), 4, 4);
        if (fraction <= 0)
            return;
        painter.setBrush(profit ? theme.accents.profitBar : theme.accents.lossBar);
        painter.drawRoundedRect(QRectF(0, 0, width() * fraction, height()), 4, 4);
    }

private:
    double fraction;
    bool profit;
};

// Adds a caption and a value label side by side to the given layout and returns the value label
// for the caller to fill. The same 14px font is reused for both labels: bold rows get Bold and
// ExtraBold, other rows Normal and DemiBold.
QLabel* summaryRow(QVBoxLayout* into, const QString& objectName, const QString& label, bool bold, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(label, parent);
    QFont font = caption->font();
    font.setPixelSize(14);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    caption->setFont(font);
    row->addWidget(caption, 1);
    auto* value = new QLabel(parent);
    value->setObjectName(objectName);
    font.setWeight(bold ? QFont::ExtraBold : QFont::DemiBold);
    value->setFont(font);
    row->addWidget(value);
    into->addLayout(row);
    return value;
}

// Both product tables use these columns, so their layouts match.
QList<ReportColumn> productColumns()
{
    return { { QStringLiteral("Product"), 3, 0, Qt::AlignLeft },
             { QStringLiteral("Revenue"), 1, 0, Qt::AlignRight },
             { QStringLiteral("COGS"), 1, 0, Qt::AlignRight },
             { QStringLiteral("Profit"), 1, 0, Qt::AlignRight } };
}

QList<ReportRow> productRows(const QList<PLReportItem>& items)
{
    QList<ReportRow> rows;
    rows.reserve(items.size());
    for (const PLReportItem& item : items) {
        const Money profit = item.revenue - item.cogs;
        // A cost that cannot be read is shown as such, never as a profit of the whole revenue.
        const QString cogs = item.costUnreadable ? UnreadableText::value() : formatCurrencyCompact(item.cogs);
        const QString shown = item.costUnreadable ? UnreadableText::value() : ReportFigures::signedProfit(profit);
        rows.append({ item.productName,
                      item.categoryName,
                      { { formatCurrencyCompact(item.revenue), {}, QFont::Normal, {} },
                        { cogs, {}, QFont::Normal, {} },
                        { shown, ReportFigures::profitColor(profit), QFont::Bold, {} } },
                      {} });
    }
    return rows;
}

} // namespace

ProfitLossTab::ProfitLossTab(ReportProviders& reports, QWidget* parent)
    : QWidget(parent)
    , reports(reports)
{
    setObjectName(QStringLiteral("profitLossTab"));
    body = ReportTabBody::install(this, QStringLiteral("profitLossBody"), QStringLiteral("store"),
                             QStringLiteral("No P&L data for selected period"));
    QWidget* host = body->columnHost();
    QVBoxLayout* column = body->column();

    auto* summary = new Card(host);
    summary->setObjectName(QStringLiteral("plSummaryCard"));
    QVBoxLayout* lines = summary->contentLayout();
    auto* title = new QLabel(QStringLiteral("Profit & Loss Summary"), summary);
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    lines->addWidget(title);
    revenueValue = summaryRow(lines, QStringLiteral("plTotalRevenue"), QStringLiteral("Total Revenue"), false, summary);
    AppTheme::followSheet(revenueValue, [=](const ThemeData& t) { return QStringLiteral("color: %1;").arg(AppTheme::readableInk(t, t.accents.revenueInk).name()); });
    lines->addWidget(new Divider(Qt::Horizontal, summary));
    cogsValue = summaryRow(lines, QStringLiteral("plTotalCogs"), QStringLiteral("Cost of Goods Sold (COGS)"), false, summary);
    AppTheme::followSheet(cogsValue, [=](const ThemeData& t) { return QStringLiteral("color: %1;").arg(AppTheme::readableInk(t, t.accents.costInk).name()); });
    lines->addWidget(new Divider(Qt::Horizontal, summary));
    profitValue = summaryRow(lines, QStringLiteral("plGrossProfit"), QStringLiteral("Gross Profit"), true, summary);
    // Only the badge's frame is built here; paintBadge sets its colours and icon, and showReport
    // sets its text.
    badge = new QFrame(summary);
    badge->setObjectName(QStringLiteral("plMarginBadge"));
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(12, 8, 12, 8);
    badgeIcon = new QLabel(badge);
    badgeRow->addWidget(badgeIcon);
    badgeText = new QLabel(badge);
    badgeText->setObjectName(QStringLiteral("plMarginText"));
    badgeRow->addWidget(badgeText, 1);
    lines->addWidget(badge);
    // showReport shows or hides this note and sets its text according to the count of uncosted
    // products.
    uncostedNote = new QLabel(summary);
    uncostedNote->setObjectName(QStringLiteral("plUncostedNote"));
    uncostedNote->setWordWrap(true);
    lines->addWidget(uncostedNote);
    column->addWidget(summary);

    // These headings are built without a title; showGroup writes the caption and the product count
    // on each report.
    profitableHeading = reportHeading(QStringLiteral("profitableHeading"), {}, QStringLiteral("arrow_upward"), profitMark, host);
    column->addWidget(profitableHeading);
    profitableTable = new ReportTable(QStringLiteral("profitableTable"), productColumns(), true);
    profitableCard = reportTableCard(profitableTable, host);
    column->addWidget(profitableCard);
    lossHeading = reportHeading(QStringLiteral("lossHeading"), {}, QStringLiteral("arrow_downward"), lossMark, host);
    column->addWidget(lossHeading);
    lossTable = new ReportTable(QStringLiteral("lossTable"), productColumns(), true);
    lossCard = reportTableCard(lossTable, host);
    column->addWidget(lossCard);

    categoryTitle = reportHeading(QStringLiteral("categoryProfitTitle"), QStringLiteral("Profit by Category"), {}, {}, host);
    column->addWidget(categoryTitle);
    auto* categories = new Card(host);
    categories->setObjectName(QStringLiteral("categoryProfitCard"));
    // The card's own content layout holds the category entries, which showReport clears and
    // refills.
    categoryRows = categories->contentLayout();
    categoryRows->setSpacing(10);
    categoryCard = categories;
    column->addWidget(categoryCard);
    column->addStretch(1);

    observer = reports.plReportProvider().observe(this, [this] { showReport(); });
    showReport();
}

void ProfitLossTab::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The repaint is skipped while any badge pointer is still null. After a palette or style
    // change, paintBadge re-reads AppTheme::active(), so the badge follows the current theme.
    if (badge && badgeIcon && badgeText && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        paintBadge();
}

void ProfitLossTab::paintBadge()
{
    // profitColor is asked about an amount of zero or minus one paise, so the badge takes the same
    // colour a profit or a loss figure would.
    const QColor color = ReportFigures::profitColor(Money::fromPaise(badgeProfit ? 0 : -1));
    const QColor fill = badgeProfit ? AppTheme::active().accents.settledTint : AppTheme::active().accents.outgoingTint;
    badge->setStyleSheet(QStringLiteral("QFrame#plMarginBadge { background: %1; border-radius: 8px; }")
                             .arg(reportTint(fill, color).name(QColor::HexArgb)));
    badgeIcon->setPixmap(MaterialIcon::pixmap(badgeProfit ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                                              MaterialIcon::Variant::Outlined, 18, color, devicePixelRatioF()));
    badgeText->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(color.name()));
}

void ProfitLossTab::showReport()
{
    const auto& state = reports.plReportProvider().state();
    if (!body->followList(state))
        return;
    const QList<PLReportItem>& items = *state.value;
    const ReportFigures::Totals sum = ReportFigures::totals(items);
    const Money profit = sum.profit();
    const QColor profitColor = ReportFigures::profitColor(profit);
    revenueValue->setText(formatCurrencyCompact(sum.revenue));
    cogsValue->setText(QStringLiteral("(\u2212)") + formatCurrencyCompact(sum.cogs));
    profitValue->setText(formatCurrencyCompact(profit));
    profitValue->setStyleSheet(QStringLiteral("color: %1;").arg(profitColor.name()));
    // A profit of exactly zero counts as profit; revenue of 500 against cost of 500 gives the up
    // arrow and the profit colours.
    badgeProfit = profit >= Money();
    paintBadge();
    badgeText->setText(ReportFigures::marginText(ReportFigures::grossMargin(sum.costedRevenue, sum.cogs)));
    uncostedNote->setVisible(sum.uncosted > 0);
    // The singular text is used for exactly one product. At zero the note is hidden, so the plural
    // text with 0 never shows.
    uncostedNote->setText(
        sum.uncosted == 1 ? QStringLiteral("Cost, profit and margin leave out 1 product whose buy price cannot be read")
                          : QStringLiteral("Cost, profit and margin leave out %1 products whose buy price cannot be read")
                                .arg(sum.uncosted));

    QList<PLReportItem> profitable;
    QList<PLReportItem> losses;
    for (const PLReportItem& item : items) {
        // Without a cost it is neither profit nor loss: it shows in the category breakdown only.
        if (!item.costUnreadable)
            (item.isProfit() ? profitable : losses).append(item);
    }
    auto showGroup = [](QWidget* heading, QWidget* card, ReportTable* table, const QList<PLReportItem>& group,
                        const QString& caption) {
        heading->setVisible(!group.isEmpty());
        card->setVisible(!group.isEmpty());
        // The caption with its count, such as "Profitable Products (4)", goes to the last QLabel
        // under the heading. It is written even when the group is empty and the heading is hidden.
        heading->findChildren<QLabel*>().last()->setText(caption + QStringLiteral(" (") + QString::number(group.size())
                                                         + QStringLiteral(")"));
        table->setRows(productRows(group));
    };
    showGroup(profitableHeading, profitableCard, profitableTable, profitable, QStringLiteral("Profitable Products"));
    showGroup(lossHeading, lossCard, lossTable, losses, QStringLiteral("Loss-Making Products"));

    // This clears the previous entries the same way the top-products list does: it takes items
    // until the layout is empty and deletes each row widget.
    while (QLayoutItem* item = categoryRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto categories = ReportFigures::categoryBreakdown(items);
    categoryTitle->setVisible(!categories.isEmpty());
    categoryCard->setVisible(!categories.isEmpty());
    for (const ReportFigures::CategoryProfit& category : categories) {
        auto* entry = new QWidget(categoryCard);
        entry->setObjectName(QStringLiteral("categoryProfitEntry"));
        auto* entryColumn = new QVBoxLayout(entry);
        entryColumn->setContentsMargins(0, 0, 0, 0);
        entryColumn->setSpacing(4);
        auto* line = new QHBoxLayout;
        auto* name = new QLabel(category.name, entry);
        name->setObjectName(QStringLiteral("categoryProfitName"));
        line->addWidget(name, 1);
        auto* value = new QLabel(ReportFigures::signedProfit(category.profit()), entry);
        value->setObjectName(QStringLiteral("categoryProfitValue"));
        value->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(ReportFigures::profitColor(category.profit()).name()));
        line->addWidget(value);
        entryColumn->addLayout(line);
        // The bar uses the profit colour for a category profit of zero or more, and its length
        // comes from barFraction.
        entryColumn->addWidget(new ProfitBar(category.barFraction(), category.profit() >= Money(), entry));
        categoryRows->addWidget(entry);
    }
}
