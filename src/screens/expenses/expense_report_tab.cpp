/*
 * Shows one year's expense report: a year selector, a total card, monthly bars and category
 * shares, all filled from figures computed afresh from every expense. showReport runs at
 * construction, on each year change and on each notification of the expenses provider; it computes
 * the figures once and hands the same figures to both bar widgets. The report widgets are built
 * once in buildReport, and showReport only sets their values and picks the empty or filled page.
 */
#include "screens/expenses/expense_report_tab.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card.h"
#include "providers/expense_providers.h"
#include "screens/expenses/loaded_value.h"
#include "screens/expenses/expense_texts.h"
#include "ui/kit/period_band.h"
#include "screens/expenses/report_bars.h"
#include "ui/kit/tone_label.h"
#include "ui/kit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Page indexes of faces, in the order the constructor adds the pages.
enum ReportFace { EmptyReport, ShownReport };

const QColor& reportSpendingInk = AppTheme::active().accents.expenseInk;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = AppTheme::active().font(TextStyle::TitleSmall);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

ExpenseReportTab::ExpenseReportTab(ExpenseProviders& providers, Clock clock, QWidget* parent)
    : QWidget(parent)
    , providers(providers)
    , clock(std::move(clock))
{
    setObjectName(QStringLiteral("expenseReportTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The selector starts at the year of the clock's current date.
    selector = new YearSelector(this->clock().date().year(), this->clock, this);
    layout->addWidget(selector);
    connect(selector, &YearSelector::yearChanged, this, [this] { showReport(); });

    // It gets no parent here and is handed to the AsyncView below.
    faces = new QStackedWidget;
    auto* empty = new QLabel(QStringLiteral("No expenses for this year"), faces);
    empty->setObjectName(QStringLiteral("expenseReportEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    faces->addWidget(empty);
    // buildReport must run after faces exists, since the scroll area is parented to it, and it
    // sets total, months and categories, which showReport needs.
    faces->addWidget(buildReport());
    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("expenseReportArea"));
    layout->addWidget(area, 1);

    // Kept in a member so the subscription lasts as long as the tab; each notification recomputes
    // the report.
    expensesObserver = providers.expensesProvider().observe(this, [this] { showReport(); });
    showReport();
    // Focus given to the tab goes on to the selector's previous-year button.
    setFocusProxy(selector->previousButton());
}

QWidget* ExpenseReportTab::buildReport()
{
    const ThemeData& theme = AppTheme::active();
    auto* scroll = new QScrollArea(faces);
    scroll->setObjectName(QStringLiteral("expenseReportScroll"));
    // The column stretches to the scroll area's width and scrolls once its content no longer fits.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(12);

    auto* totalCard = new Card(column);
    totalCard->setObjectName(QStringLiteral("expenseTotalCard"));
    // The card's background is a style sheet built from the theme's spending tint through
    // followSheet.
    AppTheme::followSheet(totalCard, [](const ThemeData& t) {
        const QColor& tint = t.spendingTint;
        return QStringLiteral("Card#expenseTotalCard { background-color: %1; }").arg(tint.name());
    });
    auto* totalRow = new QHBoxLayout;
    totalRow->setSpacing(16);
    totalCard->contentLayout()->addLayout(totalRow);
    auto* icon = new QLabel(totalCard);
    // The icon's ink is the spending ink passed through ToneLabel::shown, the same ink the total
    // label below is given.
    MaterialIcon::show(icon, QStringLiteral("trending_down"), MaterialIcon::Variant::Outlined, 32,
                       ThemeInk::computed([](const ThemeData&) { return ToneLabel::shown(reportSpendingInk); }));
    totalRow->addWidget(icon);
    auto* totalTexts = new QVBoxLayout;
    totalTexts->setSpacing(2);
    totalTexts->addWidget(new QLabel(QStringLiteral("Total Expenses"), totalCard));
    total = new ToneLabel(reportSpendingInk, totalCard);
    total->setObjectName(QStringLiteral("expenseReportTotal"));
    QFont totalFont = theme.font(TextStyle::TitleLarge);
    totalFont.setPixelSize(20);
    totalFont.setWeight(QFont::ExtraBold);
    total->setFont(totalFont);
    totalTexts->addWidget(total);
    totalRow->addLayout(totalTexts, 1);
    rows->addWidget(totalCard);

    rows->addWidget(heading(QStringLiteral("Monthly Breakdown"), column));
    auto* monthCard = new Card(column);
    // Zero margins let the bars fill the card to its edges.
    monthCard->contentLayout()->setContentsMargins(0, 0, 0, 0);
    months = new MonthBars(monthCard);
    monthCard->contentLayout()->addWidget(months);
    rows->addWidget(monthCard);

    rows->addWidget(heading(QStringLiteral("By Category"), column));
    auto* categoryCard = new Card(column);
    categoryCard->contentLayout()->setContentsMargins(0, 0, 0, 0);
    categories = new CategoryShares(categoryCard);
    categoryCard->contentLayout()->addWidget(categories);
    rows->addWidget(categoryCard);
    rows->addStretch(1);
    scroll->setWidget(column);
    return scroll;
}

void ExpenseReportTab::showReport()
{
    // Nothing changes until the provider holds a value.
    const auto* expenses = loadedValue(area, providers.expensesProvider().state());
    if (!expenses)
        return;
    // Figures come from the full list of expenses for the selected year and are kept in shown.
    shown = ExpenseReportFigures::compute(*expenses, selector->year());
    // The report's total has no decimals, unlike the list tab's two.
    total->setText(ExpenseTexts::money(shown.total, 0));
    months->setFigures(shown);
    categories->setFigures(shown);
    // A year with no readable expense shows the empty page even when other years have some.
    faces->setCurrentIndex(shown.isEmpty() ? EmptyReport : ShownReport);
    area->showContent();
}
