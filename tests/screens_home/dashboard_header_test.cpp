/*
 * Drives the home screen's dashboard header and the KPI list screens it opens, using the counter
 * fixture. Each case opens the home, puts transactions or products into the test database,
 * invalidates the provider that feeds the figures, and waits for the header or a pushed
 * KpiDetailScreen to show the result. store() inserts through the transaction repository and then
 * rewrites created_at with SQL, so each row lands at the moment the case needs. Cases that count
 * today's figures set the clock to lateEvening before open(). Theme cases apply each theme,
 * rebuild the window, and end by applying the light theme again.
 */
#include "counter_fixture.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/chip.h"
#include "data/repositories/transaction_repository.h"
#include "screens/home/dashboard_header.h"
#include "screens/home/kpi_detail_screen.h"
#include "screens/home/kpi_transaction_model.h"
#include "screens/home/summary_card.h"
#include "support/drawn_texts.h"
#include "support/list_fit_checks.h"
#include "support/manual_clock.h"
#include "support/pixel_checks.h"
#include "support/scope_internals.h"
#include "screens/inventory/inventory_screen.h"
#include "screens/invoices/invoice_detail_screen.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace {

class DashboardHeaderTest : public CounterTest {
protected:
    // Inserts a transaction for party c1, with amounts given in rupees through Money::fromRupees.
    // The value returned is the one insertTransaction gave back. The UPDATE below changes only the
    // database row, not this copy.
    AppTransaction store(TransactionType type, double total, double paid, const QDateTime& at,
                         TransactionStatus status = TransactionStatus::completed, const QString& partyType = {},
                         QList<TransactionItem> items = {})
    {
        AppTransaction t;
        t.type = type;
        t.status = status;
        t.partyId = "c1";
        t.partyType = partyType;
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        t.items = items;
        t.createdAt = at;
        // The id on this stored copy is what the UPDATE below targets.
        AppTransaction stored = internals(*scope_).transactionRepository().insertTransaction(t).result();
        // The repository stamps "now": move the row to the time the case needs.
        exec(QStringLiteral("UPDATE transactions SET created_at = '%1' WHERE id = '%2'")
                 .arg(at.toString(Qt::ISODateWithMs), stored.id));
        return stored;
    }

    // For cases that count today's sales: a moment before midnight, held there, where a wall clock
    // would move the sale out of Today.
    ManualClock lateEvening{QDateTime(QDate(2025, 5, 2), QTime(23, 59, 59, 900))};

    // Looks the header up by object name on every call instead of holding a pointer, so it reads
    // the header of whichever home is current after a later open().
    DashboardHeader* header() { return home->findChild<DashboardHeader*>("dashboardHeader"); }

    // Returns the card's amount as the text it shows. For example, 500 + 1200 rupees reads
    // "₹1.7K".
    QString cardAmount(KpiType type) { return header()->card(type)->amountText(); }

    // Requires a loaded state that is not reloading, as well as a visible received card. After
    // invalidate() the old figures can still count as loaded while a reload runs, and reading then
    // would see stale amounts.
    bool figuresShown()
    {
        return waitFor([this] {
            const auto& state = scope_->homeStatsProvider().state();
            return state.isLoaded() && !state.reloading && header()->card(KpiType::received)->isVisible();
        });
    }
};

// Checks that the six chips appear in order and that Today starts checked. The received card shows
// only today's 500, then 500 + 1200 = 1700 ("₹1.7K") under All Time. Custom shows the same sum, so
// it also reaches the two-year-old sale.
TEST_F(DashboardHeaderTest, ChipsChooseThePeriodAndCustomCoversAllTime)
{
    // The clock is replaced before open(), so the screen and the sale stored at now() share the
    // same frozen moment.
    clock = lateEvening.clock();
    HomeScreen& screen = open();
    const QDateTime now = lateEvening.now();
    store(TransactionType::sale, 500, 500, now);
    store(TransactionType::sale, 1200, 1200, now.addYears(-2));
    // Both rows were stored after the screen opened, so the stats are invalidated to make the
    // provider read them.
    scope_->homeStatsProvider().invalidate();

    QStringList labels;
    // The labels are compared in the order findChildren returns the chips.
    for (Chip* chip : header()->findChildren<Chip*>())
        labels << chip->text();
    EXPECT_EQ(labels, QStringList({"Today", "This Week", "This Month", "This Year", "All Time", "Custom"}));
    EXPECT_TRUE(header()->chip(PeriodFilter::today)->isChecked());
    ASSERT_TRUE(figuresShown());
    EXPECT_EQ(cardAmount(KpiType::received), "₹500");

    QTest::mouseClick(header()->chip(PeriodFilter::allTime), Qt::LeftButton);
    EXPECT_EQ(scope_->periodFilterProvider().value(), PeriodFilter::allTime);
    ASSERT_TRUE(figuresShown());
    EXPECT_EQ(cardAmount(KpiType::received), "₹1.7K");

    QTest::mouseClick(header()->chip(PeriodFilter::custom), Qt::LeftButton);
    EXPECT_TRUE(header()->chip(PeriodFilter::custom)->isChecked());
    EXPECT_FALSE(header()->chip(PeriodFilter::allTime)->isChecked());
    ASSERT_TRUE(figuresShown());
    EXPECT_EQ(cardAmount(KpiType::received), "₹1.7K");

    // Choosing the chip already chosen keeps it chosen.
    QTest::mouseClick(header()->chip(PeriodFilter::custom), Qt::LeftButton);
    EXPECT_TRUE(header()->chip(PeriodFilter::custom)->isChecked());
    // The card's accessible name joins its title and the same amount text.
    EXPECT_EQ(screen.findChild<SummaryCard*>("receivedCard")->accessibleName(), "Received ₹1.7K");
}

// Checks lowStockText in the singular and the plural first. Then one product with minStock 5 shows
// the banner, and its View button opens the inventory. Raising every stock to 10 hides the banner
// again.
TEST_F(DashboardHeaderTest, LowStockBannerCountsItemsAndLeadsToTheInventory)
{
    EXPECT_EQ(DashboardHeader::lowStockText(1), "1 item running low on stock");
    EXPECT_EQ(DashboardHeader::lowStockText(2), "2 items running low on stock");

    Product low = product("p1", "Tea", 1, 10);
    low.minStock = 5;
    insert(low);
    open();
    auto* banner = find<QWidget>("lowStockBanner");
    ASSERT_TRUE(waitFor([&] { return banner->isVisible(); }));
    EXPECT_EQ(find<QLabel>("lowStockText")->text(), "1 item running low on stock");

    QTest::mouseClick(find<QPushButton>("lowStockViewButton"), Qt::LeftButton);
    EXPECT_NE(qobject_cast<InventoryScreen*>(window->currentRoute()), nullptr);
    // Popping back to the home lets the banner be checked again on the screen that owns it.
    window->pop();

    // The stock is changed with SQL, outside the provider, so the products provider is invalidated
    // to read it again.
    exec("UPDATE products SET stock = 10");
    scope_->productsProvider().invalidate();
    EXPECT_TRUE(waitFor([&] { return !banner->isVisible(); }));
}

// Beside the rail in the smallest window, "281 items running low on stock" was cut to "281 items
// running low on stoc" (the column's width there depends on the fonts): in a column of 300 px the
// sentence wraps and stays whole, and the View button stays in the column.
TEST_F(DashboardHeaderTest, TheLowStockSentenceWrapsInANarrowColumn)
{
    // 281 products, each with minStock 5, give the three-digit count from the case described
    // above.
    for (int i = 0; i < 281; ++i) {
        Product low = product(QStringLiteral("p%1").arg(i), QStringLiteral("Item %1").arg(i), 1, 10);
        low.minStock = 5;
        insert(low);
    }
    open();
    auto* text = find<QLabel>("lowStockText");
    ASSERT_TRUE(waitFor([&] { return text->isVisible() && text->text() == "281 items running low on stock"; }));
    // The header is fixed at 300 px, and processEvents lets the layout apply that width before any
    // size is read.
    header()->setFixedWidth(300);
    QCoreApplication::processEvents();
    const QRect room = text->contentsRect();
    // Measures the sentence wrapped to the label's content width. The 10000 px height leaves the
    // height unbounded, so the result is the room the text needs: its width and height must both
    // fit inside the label.
    const QRect needed = text->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text->text());
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height()) << "needs " << needed.height() << " px, has " << room.height();
    // The label and the View button are each mapped into header coordinates and must lie wholly
    // inside the header's rectangle.
    for (QWidget* part : { static_cast<QWidget*>(text), static_cast<QWidget*>(find<QPushButton>("lowStockViewButton")) }) {
        const QRect inHeader(part->mapTo(header(), QPoint(0, 0)), part->size());
        EXPECT_TRUE(header()->rect().contains(inHeader)) << part->objectName().toStdString();
    }
}

// Return on the focused to-pay card pushes the KPI list for that type, and Escape on the list pops
// back to the home.
TEST_F(DashboardHeaderTest, CardsOpenTheirListsFromTheKeyboard)
{
    open();
    ASSERT_TRUE(figuresShown());
    SummaryCard* toPay = header()->card(KpiType::toPay);
    toPay->setFocus();
    QTest::keyClick(toPay, Qt::Key_Return);
    auto* list = qobject_cast<KpiDetailScreen*>(window->currentRoute());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->type(), KpiType::toPay);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(window->currentRoute(), home);
}

// Stores 60 paid sales a minute apart with one line each, a sale with nothing paid, and a customer
// payment of 40. The received list holds 61 rows, since the unpaid sale is left out, totalling 60
// × 100 + 40 = 6,040. The payment, latest of the listed rows, comes first.
TEST_F(DashboardHeaderTest, FigureListFollowsTheTransactionsKeepsItsPlaceAndOpensDetail)
{
    open();
    const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
    TransactionItem line;
    line.productName = "Tea";
    line.quantity = 2.5;
    line.price = Money::fromRupees(40);
    line.total = Money::fromRupees(100);
    for (int i = 0; i < 60; ++i)
        store(TransactionType::sale, 100, 100, start.addSecs(60 * i), TransactionStatus::completed, {}, {line});
    store(TransactionType::sale, 100, 0, start.addDays(3)); // nothing received
    store(TransactionType::payment, 0, 40, start.addDays(2), TransactionStatus::completed, "CUSTOMER");

    // The list is pushed directly for the received figure, without going through a card.
    auto* screen = new KpiDetailScreen(*scope_, *window, KpiType::received);
    window->push(screen);
    QListView* list = screen->list();
    ASSERT_TRUE(waitFor([&] { return screen->model()->rowCount() == 61; }));
    EXPECT_EQ(screen->findChild<QLabel*>("kpiTotal")->text(), "₹6,040.00");
    EXPECT_EQ(screen->model()->transactionAt(0).type, TransactionType::payment);

    // processEvents lets the list lay out, so the scroll bar has a maximum before it is moved
    // halfway down.
    QCoreApplication::processEvents();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    const int position = list->verticalScrollBar()->value();
    ASSERT_GT(position, 0);
    // This sale is older than every listed row. Adding it must leave the scroll position where it
    // was, and the total grows by 50 to 6,090.
    store(TransactionType::sale, 50, 50, start.addSecs(-60));
    scope_->transactionsProvider().invalidate();
    ASSERT_TRUE(waitFor([&] { return screen->model()->rowCount() == 62; }));
    EXPECT_EQ(list->verticalScrollBar()->value(), position);
    EXPECT_EQ(screen->findChild<QLabel*>("kpiTotal")->text(), "₹6,090.00");

    // Return on the first row opens the invoice detail for that row's transaction.
    list->setCurrentIndex(screen->model()->index(0));
    QTest::keyClick(list, Qt::Key_Return);
    auto* detail = qobject_cast<InvoiceDetailScreen*>(window->currentRoute());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->transactionId(), screen->model()->transactionAt(0).id);
}

// A sale on the 31st of February (a restored or hand-edited file) is listed with its date
// marked, among the rows around it, where it had turned the whole list into an error.
TEST_F(DashboardHeaderTest, ARowWithAnUnreadableDateIsListedWithItsDateMarked)
{
    open();
    const QDateTime start(QDate(2025, 2, 27), QTime(10, 0));
    store(TransactionType::sale, 100, 100, start);
    const AppTransaction impossible = store(TransactionType::sale, 70, 70, start.addDays(1));
    store(TransactionType::sale, 50, 50, start.addDays(2));
    // The date is written with SQL after the insert, because QDate cannot hold 31 February.
    exec(QStringLiteral("UPDATE transactions SET created_at = '2025-02-31T10:00:00.000' WHERE id = '%1'").arg(impossible.id));

    auto* screen = new KpiDetailScreen(*scope_, *window, KpiType::received);
    window->push(screen);
    // Waits for loading to end either way, then requires Loaded. If loading failed, the model's
    // error is printed.
    ASSERT_TRUE(waitFor([&] { return screen->model()->status() != TransactionPageModel::Status::Loading; }));
    ASSERT_EQ(screen->model()->status(), TransactionPageModel::Status::Loaded) << screen->model()->error().toStdString();
    ASSERT_EQ(screen->model()->rowCount(), 3);
    QStringList texts;
    // Reads each row's accessible text. Exactly one must say Unreadable date, and it must begin
    // with the broken sale's invoice number.
    for (int row = 0; row < 3; ++row)
        texts << screen->model()->index(row).data(Qt::AccessibleTextRole).toString();
    EXPECT_EQ(texts.filter("Unreadable date").size(), 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.filter("Unreadable date").value(0).startsWith(impossible.invoiceNumber));
    // The total still counts all three sales: 100 + 70 + 50 = 220.
    EXPECT_EQ(screen->findChild<QLabel*>("kpiTotal")->text(), "₹220.00");
    // When KESTOVA_SCREENSHOTS names a folder, the window is also saved there as an image. When it
    // is unset, the case only checks.
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QCoreApplication::processEvents();
        window->grab().save(folder + "/received_unreadable_date.png");
    }
}

// Overwrites the item's quantity with text. The sale is pending with 30 of 80 paid, so the
// to-collect list shows it. Its line must still be painted, with "Unreadable" in place of the
// quantity.
TEST_F(DashboardHeaderTest, ALineWithAnUnreadableQuantityIsPaintedAsSuch)
{
    open();
    TransactionItem pen;
    pen.productId = "pen";
    pen.productName = "Pen";
    pen.quantity = 8;
    pen.price = Money::fromRupees(10);
    pen.total = Money::fromRupees(80);
    const AppTransaction sale = store(TransactionType::sale, 80, 30, QDateTime(QDate(2025, 2, 27), QTime(10, 0)),
                                      TransactionStatus::pending, {}, {pen});
    exec(QStringLiteral("UPDATE transaction_items SET quantity = 'abc' WHERE transaction_id = '%1'").arg(sale.id));

    auto* screen = new KpiDetailScreen(*scope_, *window, KpiType::toCollect);
    window->push(screen);
    ASSERT_TRUE(waitFor([&] { return screen->model()->status() != TransactionPageModel::Status::Loading; }));
    ASSERT_EQ(screen->model()->rowCount(), 1);
    auto* list = screen->findChild<QListView*>();
    ASSERT_NE(list, nullptr);
    QStringList painted;
    // drawnTexts gives the text runs the list's delegate paints for row 0 in a 600 × 200 box.
    for (const DrawnText& run : drawnTexts(*list->itemDelegate(), screen->model()->index(0), QSize(600, 200)))
        painted << run.text;
    EXPECT_TRUE(painted.contains("Pen × Unreadable")) << painted.join(" | ").toStdString();
}

// Figures, totals and their secondary lines read in both themes, on the box and the cards that
// hold them.
TEST_F(DashboardHeaderTest, FigureListsStayReadableInBothThemes)
{
    // This first open() only gives a window before the sale is stored; each theme below opens its
    // own.
    open();
    // A part-paid sale: listed as received and to collect; nothing to pay.
    store(TransactionType::sale, 100, 40, QDateTime(QDate(2025, 1, 1), QTime(9, 0)), TransactionStatus::pending,
          "CUSTOMER");
    // window.reset() at the end of each theme lets the next open() build a fresh window under the
    // theme just applied.
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        open();
        for (KpiType type : {KpiType::received, KpiType::toCollect, KpiType::toPay}) {
            SCOPED_TRACE((title(type) + (theme.dark ? " dark" : " light")).toStdString());
            auto* screen = new KpiDetailScreen(*scope_, *window, type);
            window->push(screen);
            ASSERT_TRUE(waitFor([&] { return scope_->transactionsProvider().state().isLoaded(); }));
            QCoreApplication::processEvents();

            // The total's ink over its box: the figure's colour at 10 % over the page.
            QColor tint = color(type);
            tint.setAlphaF(0.10);
            // over() lays the 10 % tint on the page colour, giving the box behind the total. 4.5
            // is the WCAG AA contrast ratio for normal text.
            const QColor box = over(tint, theme.pageBackground);
            auto* total = screen->findChild<QLabel*>("kpiTotal");
            total->ensurePolished();
            EXPECT_GE(AppTheme::contrastRatio(total->palette().color(QPalette::WindowText), box), 4.5);
            // The rows' amounts on their cards.
            EXPECT_GE(AppTheme::contrastRatio(SummaryCard::inkColor(color(type), theme.dark), theme.cardFill), 4.5);
            // The part-paid sale appears once under received and to collect, and never under to
            // pay. For to pay, the empty message is checked against the page background instead.
            ASSERT_TRUE(waitFor([&] { return screen->model()->rowCount() == (type == KpiType::toPay ? 0 : 1); }));
            if (type == KpiType::toPay) {
                // The last label inside kpiEmpty is the one whose contrast is checked.
                auto* empty = screen->findChild<QWidget*>("kpiEmpty")->findChildren<QLabel*>().last();
                empty->ensurePolished();
                EXPECT_GE(AppTheme::contrastRatio(empty->palette().color(QPalette::WindowText), theme.pageBackground), 4.5);
            }
            window->pop();
        }
        window.reset();
    }
    // The light theme is applied again, so later cases do not start in dark.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// In the smallest window, with enough rows to scroll, the cards were as wide as the whole list
// (its scroll bar included) and the list scrolled sideways.
TEST_F(DashboardHeaderTest, FigureListsFitTheirWidthInTheSmallestWindow)
{
    // Stores twelve part-paid sales with an over-long product name and twelve part-paid vendor
    // purchases, so each of the three lists holds twelve rows. Each list is checked in both themes
    // at 1024 × 600.
    open();
    TransactionItem line;
    line.productName = "A product with a name long enough to need eliding on the smallest card of all";
    line.quantity = 1;
    line.price = Money::fromRupees(100);
    line.total = Money::fromRupees(100);
    const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
    for (int i = 0; i < 12; ++i) {
        store(TransactionType::sale, 100, 40, start.addSecs(60 * i), TransactionStatus::pending, {}, {line});
        store(TransactionType::purchase, 200, 50, start.addSecs(60 * i + 30), TransactionStatus::pending, "VENDOR");
    }
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        open();
        // The cases treat 1024 × 600 as the smallest window.
        window->resize(1024, 600);
        for (KpiType type : {KpiType::received, KpiType::toCollect, KpiType::toPay}) {
            SCOPED_TRACE((title(type) + (theme.dark ? " dark" : " light")).toStdString());
            auto* screen = new KpiDetailScreen(*scope_, *window, type);
            window->push(screen);
            ASSERT_TRUE(waitFor([&] { return screen->model()->rowCount() == 12; }));
            QCoreApplication::processEvents();
            EXPECT_TRUE(fitsItsWidth(screen->list()));
            window->pop();
        }
        window.reset();
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// In the smallest window the column is narrower than the chips: the last ones lay out of sight
// with nothing to say they exist, and "To Collect ₹796.05L" was cut to "₹796.0…".
TEST_F(DashboardHeaderTest, SmallestWindowShowsWhereTheChipsGoAndWholeFigures)
{
    // Stores a sale of 79,605,000 rupees with nothing paid. To collect reads it in lakh:
    // 79,605,000 / 100,000 = 796.05, shown as "₹796.05L".
    clock = lateEvening.clock();
    open();
    store(TransactionType::sale, 79605000, 0, lateEvening.now(), TransactionStatus::pending);
    scope_->homeStatsProvider().invalidate();
    window->resize(1024, 600);
    ASSERT_TRUE(figuresShown());
    QCoreApplication::processEvents();

    SummaryCard* toCollect = header()->card(KpiType::toCollect);
    EXPECT_EQ(toCollect->amountText(), "₹796.05L");
    // The amount's advance in the card's amount font must not exceed the width the card gives it,
    // so the figure is shown whole.
    EXPECT_LE(QFontMetrics(toCollect->amountFont()).horizontalAdvance(toCollect->amountText()), toCollect->amountWidth());

    auto* viewport = header()->findChild<QScrollArea*>("periodFilterRow")->viewport();
    auto* back = header()->findChild<QToolButton*>("periodChipsBack");
    auto* forward = header()->findChild<QToolButton*>("periodChipsForward");
    ASSERT_TRUE(back && forward);
    // Every chip is in sight, or the arrow on its side is.
    const auto unannounced = [&] {
        QStringList hidden;
        for (PeriodFilter period : allPeriodFilters()) {
            Chip* chip = header()->chip(period);
            const QRect at(chip->mapTo(viewport, QPoint(0, 0)), chip->size());
            if (viewport->rect().contains(at))
                continue;
            QToolButton* arrow = at.left() < 0 ? back : forward;
            if (!arrow->isVisible() || !arrow->isEnabled())
                hidden << chip->text();
        }
        return hidden;
    };
    // If Custom, the last chip, already fits, there is nothing for the arrows to reveal, and the
    // case would pass without testing anything.
    Chip* custom = header()->chip(PeriodFilter::custom);
    ASSERT_FALSE(viewport->rect().contains(QRect(custom->mapTo(viewport, QPoint(0, 0)), custom->size())))
        << "the window is wide enough for every chip: the case shows nothing";
    EXPECT_EQ(unannounced(), QStringList());
    EXPECT_TRUE(forward->isVisible());
    EXPECT_FALSE(back->isVisible());
    // The arrow brings the hidden chips into view, one step at a time, up to the last.
    for (int step = 0; step < 6 && forward->isVisible(); ++step) {
        QTest::mouseClick(forward, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(unannounced(), QStringList()) << step;
    }
    EXPECT_FALSE(forward->isVisible());
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(viewport->rect().contains(QRect(custom->mapTo(viewport, QPoint(0, 0)), custom->size())));
    // One step back leaves chips to the right again, so forward shows once more.
    QTest::mouseClick(back, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(forward->isVisible());
}

} // namespace
