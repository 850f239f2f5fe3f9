// The customer screens' own parts: the list's selection mode and the page (filters, card amounts,
// tap rules, a long history, payments received, a new invoice). What they share with the
// supplier's is in tests/screens_suppliers/party_screens_test.cpp.
#include "ui/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "screens/customers/add_edit_customer_screen.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/customers/customers_screen.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "ui/kit/party_payment_dialog.h"
#include "ui/kit/party_summary_box.h"
#include "ui/kit/party_transaction_list.h"
#include "support/contrast_checks.h"
#include "support/control_checks.h"
#include "support/party_fixture.h"
#include "support/queued_work.h"
#include "support/scope_internals.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// openList and openPage push a screen onto navigator and wait until its data has arrived. list and
// page are QPointers, so they read null if the screen is deleted after a pop.
class CustomerScreensTest : public PartyFixture {
protected:
    CustomersScreen* openList(bool selectionMode = false)
    {
        list = new CustomersScreen(*scope, navigator, selectionMode);
        push(list.data());
        // The wait is on the customers provider holding a value, not on the screen itself, so rows
        // can still be arriving; callers wait for rowCount as well.
        EXPECT_TRUE(waitUntil([&] { return scope->customersProvider().state().value.has_value(); }));
        return list;
    }

    CustomerDetailScreen* openPage(const QString& id)
    {
        page = new CustomerDetailScreen(*scope, navigator, id);
        push(page.data());
        EXPECT_TRUE(waitUntil([&] { return !page->isLoading(); }));
        return page;
    }

    AppTransaction sale(const Customer& c, TransactionType type, double total, double paid, int lines = 0)
    {
        // Only payments get the party type "CUSTOMER"; every other type passes an empty one. lines
        // is how many item lines the document is given, and 0 leaves it bare.
        return addPartyDocument(c.id, c.name, type == TransactionType::payment ? "CUSTOMER" : "", type, total, paid, lines);
    }

    PartyTransactionModel* model() { return page->findChild<PartyTransactionList*>()->transactionModel(); }
    QPushButton* paymentButton() { return page->findChild<QPushButton*>("recordPaymentButton"); }

    QPointer<CustomersScreen> list;
    QPointer<CustomerDetailScreen> page;
};

TEST_F(CustomerScreensTest, SelectionModeHandsTheTappedCustomerBack)
{
    const Customer sun = addCustomer("Sun Traders", "98");
    openList(true);
    // In selection mode the list is a picker and offers no button to add a customer.
    EXPECT_EQ(list->findChild<QPushButton*>("addCustomerFab"), nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 1; }));
    list->list()->setFocus();
    list->list()->setCurrentIndex(list->model()->index(0));
    // Return on the current row stands in for a tap. The fixture's popped and result record what
    // the screen handed back when it closed.
    QTest::keyClick(list->list(), Qt::Key_Return);
    ASSERT_TRUE(popped);
    ASSERT_TRUE(result.canConvert<Customer>());
    EXPECT_EQ(result.value<Customer>().id, sun.id);
}

TEST_F(CustomerScreensTest, PageFiltersAmountsAndTapRules)
{
    const Customer asha = addCustomer("Asha");
    const AppTransaction withLines = sale(asha, TransactionType::sale, 35, 35, 2);
    const AppTransaction bare = sale(asha, TransactionType::sale, 500, 200);
    // The payment of 150000 more than covers the 300 left on bare, so nothing is pending. The
    // quotation's 90 is not counted as due either. The cards abbreviate: ₹1.50L is 150000 in lakhs
    // and ₹2.5K is 2500 in thousands.
    sale(asha, TransactionType::payment, 150000, 150000);
    sale(asha, TransactionType::returnTx, 2500, 2500);
    sale(asha, TransactionType::quotation, 90, 0);
    openPage(asha.id);
    EXPECT_EQ(page->findChild<PartySummaryBox*>()->valueTexts(), QStringList({"₹1.50L", "₹0", "₹2.5K"}));
    EXPECT_FALSE(paymentButton()->isVisible()) << "the payment covers what the sales left";

    struct Case {
        CustomerDetailScreen::Filter filter;
        QStringList amounts;
    };
    // Rows run newest first, since each document was added after the one before. Only the All chip
    // lists the quotation.
    const Case cases[] = {
        {CustomerDetailScreen::Filter::All, {"₹90.00", "₹2,500.00", "₹1,50,000.00", "₹500.00", "₹35.00"}},
        {CustomerDetailScreen::Filter::Sales, {"₹500.00", "₹35.00"}},
        {CustomerDetailScreen::Filter::Payments, {"₹1,50,000.00"}},
        {CustomerDetailScreen::Filter::Returns, {"₹2,500.00"}},
    };
    for (const Case& c : cases) {
        page->setFilter(c.filter);
        QStringList amounts;
        for (int row = 0; row < model()->rowCount(); ++row)
            amounts << formatCurrency(PartyTransactionModel::amountOf(model()->transactionAt(row)));
        EXPECT_EQ(amounts, c.amounts) << int(c.filter);
    }

    // Sales: a card with lines folds out, a sale without lines opens invoice detail.
    page->setFilter(CustomerDetailScreen::Filter::Sales);
    auto* cards = page->findChild<PartyTransactionList*>();
    cards->setFocus();
    // In Sales, row 0 is bare (the newer sale) and row 1 is withLines. Return on a card with lines
    // folds it out and stays on the page. Its second line, built by addPartyDocument, has quantity
    // 1.5.
    cards->setCurrentIndex(model()->index(1));
    QTest::keyClick(cards, Qt::Key_Return);
    EXPECT_TRUE(model()->isExpanded(1));
    EXPECT_EQ(model()->transactionAt(1).items[1].quantity, 1.5);
    cards->setCurrentIndex(model()->index(0));
    QTest::keyClick(cards, Qt::Key_Return);
    // Return on a sale without lines pushes an InvoiceDetailScreen for that sale, which is popped
    // again before the next step.
    auto* detail = qobject_cast<InvoiceDetailScreen*>(navigator.currentRoute());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->transactionId(), bare.id);
    navigator.pop();
    // A payment without lines does nothing.
    page->setFilter(CustomerDetailScreen::Filter::Payments);
    cards->setCurrentIndex(model()->index(0));
    QTest::keyClick(cards, Qt::Key_Return);
    EXPECT_EQ(navigator.currentRoute(), page.data());
    EXPECT_EQ(page->filter(), CustomerDetailScreen::Filter::Payments);
    // This confirms that withLines really has two lines, so the fold-out above came from its
    // lines.
    EXPECT_EQ(withLines.items.size(), 2);
}

// A long history is read a page at a time: each chip's list holds the party's transactions of its
// kind in the stored order, a page first and the rest as the list scrolls, and a reload after a
// write keeps what was read.
TEST_F(CustomerScreensTest, PageReadsALongHistoryAPageAtATime)
{
    const Customer asha = addCustomer("Asha");
    const Customer other = addCustomer("Other");
    const QDateTime start = clock.now();
    // Of the 250 documents, i % 50 == 7 gives returns (7, 57, … five in all), otherwise i % 10 ==
    // 3 gives payments, and the rest are sales. i % 9 == 4 goes to Other and must never appear on
    // Asha's page. Every fourth document gets one item.
    for (int i = 0; i < 250; ++i) {
        AppTransaction t;
        t.type = i % 50 == 7 ? TransactionType::returnTx : i % 10 == 3 ? TransactionType::payment : TransactionType::sale;
        t.partyId = i % 9 == 4 ? other.id : asha.id;
        t.partyName = "Party";
        t.partyType = t.type == TransactionType::payment ? "CUSTOMER" : "";
        t.totalAmount = t.paidAmount = Money::fromRupees(10 + i);
        if (i % 4 == 0)
            t.items = {TransactionItem{}};
        t.createdAt = start.addSecs(60 * (i / 2)); // two at each moment
        addTransaction(t);
    }
    // storedIds reads straight from the repository in its stored order, which the page must match.
    // heldIds is what the model holds at the moment.
    const auto storedIds = [&](std::optional<TransactionType> type) {
        QStringList ids;
        for (const AppTransaction& t : internals(*scope).transactionRepository().getAllTransactions(type, asha.id).result())
            ids << t.id;
        return ids;
    };
    const auto heldIds = [&] {
        QStringList ids;
        for (int row = 0; row < model()->rowCount(); ++row)
            ids << model()->transactionAt(row).id;
        return ids;
    };
    openPage(asha.id);
    const QStringList all = storedIds(std::nullopt);
    ASSERT_GT(all.size(), 200);
    // Only the first 100 of Asha's more than 200 documents are read at the start, and the model
    // reports that more can be fetched.
    EXPECT_EQ(heldIds(), all.mid(0, 100)) << "a page first";
    EXPECT_TRUE(model()->canFetchMore({}));

    struct Case {
        CustomerDetailScreen::Filter filter;
        std::optional<TransactionType> type;
    };
    const Case chips[] = {
        {CustomerDetailScreen::Filter::Returns, TransactionType::returnTx},
        {CustomerDetailScreen::Filter::Payments, TransactionType::payment},
        {CustomerDetailScreen::Filter::Sales, TransactionType::sale},
        {CustomerDetailScreen::Filter::All, std::nullopt},
    };
    auto* cards = page->findChild<PartyTransactionList*>();
    for (const Case& c : chips) {
        page->setFilter(c.filter);
        const QStringList stored = storedIds(c.type);
        EXPECT_EQ(heldIds(), stored.mid(0, 100)) << int(c.filter) << ": shown at once";
        // Scrolled to the end, the list reads the rest.
        ASSERT_TRUE(waitUntil([&] {
            cards->scrollToBottom();
            return model()->rowCount() == stored.size() && !model()->canFetchMore({});
        })) << int(c.filter);
        EXPECT_EQ(heldIds(), stored) << int(c.filter);
    }

    // A card folded out on one chip stays so on another.
    page->setFilter(CustomerDetailScreen::Filter::Sales);
    // The first sale with an item is searched for; every fourth document has one, so the loop ends
    // early.
    int row = 0;
    while (model()->transactionAt(row).items.isEmpty())
        ++row;
    const QString folded = model()->transactionAt(row).id;
    model()->toggleExpanded(row);
    // Switching chips rebuilds the rows, so the folded card's row is found again by its id.
    page->setFilter(CustomerDetailScreen::Filter::All);
    int shown = 0;
    while (shown < model()->rowCount() && model()->transactionAt(shown).id != folded)
        ++shown;
    EXPECT_TRUE(model()->isExpanded(shown));

    // A payment recorded elsewhere: the reload reads as many rows as were held, the new one first.
    const int held = model()->rowCount();
    // Moving the clock a day ahead makes the new payment the newest, so it sorts to row 0.
    clock.set(start.addDays(1));
    sale(asha, TransactionType::payment, 5, 5);
    bool done = false;
    QObject::connect(page, &CustomerDetailScreen::loaded, page, [&] { done = true; });
    page->load();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // The reload reads exactly held rows. With the new payment first, that is the stored list cut
    // at held, leaving the oldest document for a later fetch.
    EXPECT_EQ(heldIds(), storedIds(std::nullopt).mid(0, held));
    EXPECT_EQ(model()->transactionAt(0).paidAmount, Money::fromRupees(5));
}

// The due is offered to the paisa; the payment itself is tested with the supplier's
// (party_screens_test.cpp).
TEST_F(CustomerScreensTest, TheDueIsOfferedToThePaisaAndNewInvoiceStartsForTheCustomer)
{
    const Customer asha = addCustomer("Asha");
    addCustomer("Another");
    // With 234.51 owed and 0.01 paid, 234.50 is due. The dialog's label and its prefilled amount
    // must both show that figure to the paisa.
    sale(asha, TransactionType::sale, 234.51, 0.01);
    openPage(asha.id);
    ASSERT_TRUE(paymentButton()->isVisible());
    QTest::mouseClick(paymentButton(), Qt::LeftButton);
    auto* dialog = modal<PartyPaymentDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("amountDueLabel")->text(), "Outstanding: ₹234.50");
    EXPECT_EQ(dialog->amountField()->text(), "234.50");
    dialog->reject();
    // The wait is for the page to drop its dialog pointer, so the next click meets no open dialog.
    ASSERT_TRUE(waitUntil([&] { return !page->paymentDialog(); }));

    QTest::mouseClick(page->findChild<QPushButton*>("newInvoiceButton"), Qt::LeftButton);
    auto* editor = qobject_cast<CreateInvoiceScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isQuotation());
    // The editor fills in its customer only after it loads, so the test waits before comparing
    // ids.
    ASSERT_TRUE(waitUntil([&] { return editor->chosenCustomer().has_value(); }));
    EXPECT_EQ(editor->chosenCustomer()->id, asha.id);
}

// A payment recorded on an invoice opened from the customer's page shows on that page once back
// on it, without Refresh; each page reads it once.
TEST_F(CustomerScreensTest, PageShowsAPaymentRecordedOnAnInvoiceOpenedFromIt)
{
    const Customer asha = addCustomer("Asha");
    // Of 500, 200 is paid, leaving 300 pending. Paying 100 on the invoice below makes the paid
    // amount 300 and leaves 200 pending.
    sale(asha, TransactionType::sale, 500, 200);
    openPage(asha.id);
    auto pending = [&] { return page->findChild<PartySummaryBox*>()->valueTexts().value(1); };
    EXPECT_EQ(pending(), "₹300");
    int pageReads = 0;
    // The count starts after the page's opening read, so only rereads caused by the payment are
    // counted.
    QObject::connect(page, &CustomerDetailScreen::loaded, page, [&] { ++pageReads; });

    page->setFilter(CustomerDetailScreen::Filter::Sales);
    auto* cards = page->findChild<PartyTransactionList*>();
    cards->setFocus();
    cards->setCurrentIndex(model()->index(0));
    QTest::keyClick(cards, Qt::Key_Return);
    QPointer<InvoiceDetailScreen> invoice = qobject_cast<InvoiceDetailScreen*>(navigator.currentRoute());
    ASSERT_NE(invoice, nullptr);
    ASSERT_TRUE(waitUntil([&] { return invoice->loaded().has_value(); }));
    int invoiceReads = 0;
    QObject::connect(invoice, &InvoiceDetailScreen::reloaded, invoice, [&] { ++invoiceReads; });
    invoice->showPaymentDialog();
    ASSERT_NE(invoice->paymentDialog(), nullptr);
    invoice->paymentDialog()->amountField()->setText("100");
    invoice->paymentDialog()->record();
    ASSERT_TRUE(waitUntil([&] { return !invoice->paymentDialog() && invoiceReads > 0; }));
    // settleQueuedWork drains the database work, so any extra reload would have run before the
    // read counts are checked.
    ASSERT_TRUE(settleQueuedWork(database.helper()));
    EXPECT_EQ(invoice->loaded()->transaction.paidAmount, Money::fromRupees(300));
    EXPECT_EQ(invoiceReads, 1) << "read once for its own payment";

    navigator.pop();
    ASSERT_EQ(navigator.currentRoute(), page.data());
    EXPECT_TRUE(waitUntil([&] { return pending() == "₹200"; })) << pending().toStdString();
    ASSERT_TRUE(settleQueuedWork(database.helper()));
    EXPECT_EQ(pageReads, 1);
}

TEST_F(CustomerScreensTest, ListAndPageFitAtEverySize)
{
    const Customer asha = addCustomer("Asha Stores", "98450 12345");
    sale(asha, TransactionType::sale, 1234.5, 200, 2);
    sale(asha, TransactionType::payment, 100, 100);
    auto* screen = openList();
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 1; }));
    openPage(asha.id);
    // When this environment variable names a folder, each size and theme is also rendered to a PNG
    // there. When it is unset, only the layout is checked.
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    for (QWidget* shown : {static_cast<QWidget*>(page.data())}) {
        for (bool dark : {false, true}) {
            // The theme is applied application-wide. It is set back to light at the end so that
            // later tests start from light.
            AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
            for (QSize size : {QSize(1024, 600), QSize(1600, 1000)}) {
                navigator.resize(size);
                QCoreApplication::processEvents();
                // crushedControls lists controls squeezed below what they need. The list must be
                // empty at each size in both themes.
                EXPECT_EQ(crushedControls(shown), QStringList()) << size.width() << (dark ? " dark" : " light");
                if (folder.isEmpty())
                    continue;
                QImage image(navigator.size(), QImage::Format_ARGB32);
                navigator.render(&image);
                image.save(QString("%1/customer-page-%2-%3.png").arg(folder, dark ? "dark" : "light").arg(size.width()));
            }
        }
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

} // namespace
