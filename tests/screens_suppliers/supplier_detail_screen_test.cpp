// The supplier page: figures, contact card, filters and cards, and payments made from it.
#include "ui/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/party_contact_card.h"
#include "ui/kit/party_payment_dialog.h"
#include "ui/kit/party_summary_box.h"
#include "ui/kit/party_transaction_list.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "screens/common/refund_dialog.h"
#include "screens/transactions/transaction_items_screen.h"
#include "support/contrast_checks.h"
#include "support/control_checks.h"
#include "support/party_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The fixture's helpers store purchases and other transactions for a vendor and open its detail
// page; page is a QPointer, so a page deleted by the navigator reads as null instead of dangling.
class SupplierDetailTest : public PartyFixture {
protected:
    SupplierDetailScreen* open(const QString& id)
    {
        page = new SupplierDetailScreen(*scope, navigator, id);
        push(page.data());
        // EXPECT rather than ASSERT, because googletest's ASSERT macros can only be used in
        // functions that return void.
        EXPECT_TRUE(waitUntil([&] { return !page->isLoading(); }));
        return page;
    }

    // Runs an action and waits for the page's loaded signal; the connection is made before the
    // action so a load that finishes during it is not missed, and removed afterwards because the
    // lambda refers to a local that goes out of scope.
    bool reloaded(std::function<void()> action)
    {
        bool done = false;
        QMetaObject::Connection c = QObject::connect(page, &SupplierDetailScreen::loaded, [&] { done = true; });
        action();
        const bool ok = waitUntil([&] { return done; });
        QObject::disconnect(c);
        return ok;
    }

    AppTransaction purchase(const Vendor& v, double total, double paid, int lines = 1)
    {
        AppTransaction t;
        t.type = TransactionType::purchase;
        // A purchase is completed only when paid covers the total; for example 10 paid of 10.01
        // leaves it pending.
        t.status = paid >= total ? TransactionStatus::completed : TransactionStatus::pending;
        t.partyId = v.id;
        t.partyName = v.name;
        t.partyType = "VENDOR";
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        for (int i = 0; i < lines; ++i) {
            TransactionItem item;
            item.productId = "p" + QString::number(i);
            item.productName = "Line " + QString::number(i);
            item.quantity = 2.5;
            // The total is split evenly over the lines at a quantity of 2.5 each; for a total of
            // 90 over 2 lines each line totals 45 at a price of 18.
            item.price = Money::fromRupees(total / lines / 2.5);
            item.total = Money::fromRupees(total / lines);
            t.items.append(item);
        }
        return addTransaction(t);
    }

    AppTransaction other(const Vendor& v, TransactionType type, double total, double paid)
    {
        AppTransaction t;
        t.type = type;
        t.partyId = v.id;
        t.partyName = v.name;
        t.partyType = "VENDOR";
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        return addTransaction(t);
    }

    PartyTransactionModel* model() { return page->findChild<PartyTransactionList*>()->transactionModel(); }
    QPushButton* payButton() { return page->findChild<QPushButton*>("payButton"); }
    // Payments are read from the stored rows, not from the page, so a save that failed shows up as
    // no row at all.
    QList<QVariantMap> payments() { return rows("SELECT * FROM transactions WHERE type = 'PAYMENT'"); }

    QPointer<SupplierDetailScreen> page;
};

TEST_F(SupplierDetailTest, FiguresCardsAndFilters)
{
    Vendor v;
    v.name = "Metro";
    v.email = "metro@example";
    v.gstNumber = "29ABC";
    const Vendor metro = addVendor(v);
    const AppTransaction partly = purchase(metro, 500, 200);
    // Moving the clock a minute between transactions gives each a distinct time, which fixes the
    // newest-first order the card checks rely on.
    clock.set(clock.now().addSecs(60));
    purchase(metro, 100, 100);
    clock.set(clock.now().addSecs(60));
    other(metro, TransactionType::payment, 50, 50);
    clock.set(clock.now().addSecs(60));
    other(metro, TransactionType::returnTx, 30, 30);
    addVendor("Someone Else");

    open(metro.id);
    EXPECT_EQ(page->statusText(), "");
    // The figures work out as 200 + 100 + 50 = 350 paid, 600 − 350 = 250 still owed, and the 30
    // return standing apart from both.
    EXPECT_EQ(page->findChild<PartySummaryBox*>()->valueTexts(), QStringList({"₹350", "₹250", "₹30"}));
    auto* contact = page->findChild<PartyContactCard*>();
    EXPECT_TRUE(contact->isVisible());
    // No phone or address was set, so the card holds only the email and the GST number with its
    // prefix.
    EXPECT_EQ(contact->texts(), QStringList({"metro@example", "GST: 29ABC"}));
    EXPECT_TRUE(payButton()->isVisible());

    struct Case {
        SupplierDetailScreen::Filter filter;
        QStringList shown; // the cards' amounts, newest first
    };
    // Under All the return is newest and the first purchase oldest; under Purchases the payment
    // and the return drop out, and under Payments only the 50 payment is left.
    const Case cases[] = {
        {SupplierDetailScreen::Filter::All, {"₹30.00", "₹50.00", "₹100.00", "₹500.00"}},
        {SupplierDetailScreen::Filter::Purchases, {"₹100.00", "₹500.00"}},
        {SupplierDetailScreen::Filter::Payments, {"₹50.00"}},
    };
    for (const Case& c : cases) {
        page->setFilter(c.filter);
        QStringList amounts;
        // Amounts are read from the model, not from the painted cards, and formatted with paise
        // for comparison.
        for (int row = 0; row < model()->rowCount(); ++row)
            amounts << formatCurrency(PartyTransactionModel::amountOf(model()->transactionAt(row)));
        EXPECT_EQ(amounts, c.shown) << int(c.filter);
    }
    page->setFilter(SupplierDetailScreen::Filter::Purchases);
    // Only the partly paid purchase carries a balance line.
    EXPECT_TRUE(model()->index(1).data(Qt::AccessibleTextRole).toString().endsWith("Balance: ₹300.00"));
    EXPECT_FALSE(model()->index(0).data(Qt::AccessibleTextRole).toString().contains("Balance"));
    EXPECT_EQ(model()->transactionAt(1).id, partly.id);

    // A card with lines folds out on a tap; one without does nothing.
    auto* list = page->findChild<PartyTransactionList*>();
    list->setFocus();
    list->setCurrentIndex(model()->index(1));
    // The folded height is taken before the key press; the larger height is waited for rather than
    // checked at once, since the card may grow over several events.
    const int folded = list->visualRect(model()->index(1)).height();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(model()->isExpanded(1));
    ASSERT_TRUE(waitUntil([&] { return list->visualRect(model()->index(1)).height() > folded; }));
    // The only card under Payments is the 50 payment, which has no lines, so Return must leave it
    // folded.
    page->setFilter(SupplierDetailScreen::Filter::Payments);
    list->setCurrentIndex(model()->index(0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(model()->isExpanded(0));
    // Every control on the page, cards and filters included, must carry an accessible name.
    EXPECT_EQ(controlsWithoutAccessibleName(page), QStringList());
}

TEST_F(SupplierDetailTest, ContactCardNeedsMoreThanAGstNumberAndNothingToPayHidesPay)
{
    Vendor v;
    v.name = "Tax Only";
    v.gstNumber = "29XYZ";
    const Vendor vendor = addVendor(v);
    open(vendor.id);
    EXPECT_FALSE(page->findChild<PartyContactCard*>()->isVisible());
    EXPECT_FALSE(payButton()->isVisible());
    EXPECT_TRUE(page->findChild<QPushButton*>("recordPurchaseButton")->isVisible());
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_TRUE(page->findChild<QWidget*>("noTransactionsLabel")->isVisible());

    // A paisa to pay shows "Pay".
    purchase(vendor, 10.01, 10);
    // The purchase was stored behind the page's back, so load is called by hand and the test waits
    // for it to finish.
    ASSERT_TRUE(reloaded([&] { page->load(); }));
    EXPECT_TRUE(payButton()->isVisible());
}

TEST_F(SupplierDetailTest, AFailedPaymentIsShownAndTheDialogKeepsItsValues)
{
    const Vendor vendor = addVendor("Metro");
    purchase(vendor, 500, 0);
    open(vendor.id);
    // The trigger aborts every insert of a PAYMENT row with its own message, so the dialog's save
    // fails at the database.
    rows("CREATE TRIGGER no_payments BEFORE INSERT ON transactions WHEN NEW.type = 'PAYMENT' "
         "BEGIN SELECT RAISE(ABORT, 'ledger is locked'); END");
    page->showRecordPaymentDialog();
    auto* dialog = modal<PartyPaymentDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->amountField()->setText("120");
    dialog->record();
    // The record button stays busy while the save runs; waiting for it to clear gives the failure
    // time to come back.
    ASSERT_TRUE(waitUntil([&] { return !dialog->recordButton()->isBusy(); }));
    // On failure the dialog stays open with the typed 120, so the user can try again without
    // typing it anew.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->amountField()->text(), "120");
    EXPECT_TRUE(messageText(page).startsWith("Payment failed: ")) << messageText(page).toStdString();
    EXPECT_TRUE(payments().isEmpty());
    dialog->reject();
}

TEST_F(SupplierDetailTest, ViewItemsOpensTheLinesOfTheCard)
{
    const Vendor vendor = addVendor("Metro");
    const AppTransaction bought = purchase(vendor, 90, 90, 2);
    other(vendor, TransactionType::payment, 10, 10);
    open(vendor.id);
    auto* list = page->findChild<PartyTransactionList*>();
    // Both transactions were stored at the same clock time, so the test first asserts that row 1
    // holds the purchase with lines before relying on it.
    const QModelIndex card = model()->index(1);
    ASSERT_EQ(model()->transactionAt(1).id, bought.id);
    list->scrollTo(card);
    // The click lands at the centre of the items button, whose rect the delegate computes from the
    // card's visual rect; scrolling first puts the card inside the viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      PartyTransactionDelegate::itemsButtonRect(list->visualRect(card)).center());
    auto* items = qobject_cast<TransactionItemsScreen*>(navigator.currentRoute());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->transaction().id, bought.id);
    EXPECT_EQ(items->transaction().items.size(), 2);
    EXPECT_FALSE(model()->isExpanded(1)) << "the button does not fold the card out";
    navigator.pop();

    // Ctrl+Enter does the same from the keyboard; a card without lines has no button.
    list->setFocus();
    list->setCurrentIndex(model()->index(0));
    // Row 0 is the payment, which has no lines, so Ctrl+Enter there opens nothing and the page
    // stays current.
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(navigator.currentRoute(), page.data());
    list->setCurrentIndex(card);
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_NE(qobject_cast<TransactionItemsScreen*>(navigator.currentRoute()), nullptr);
}

TEST_F(SupplierDetailTest, RecordPurchaseOpensPurchaseEntryForTheSupplierAndReloadsAfter)
{
    const Vendor vendor = addVendor("Metro");
    // A second vendor is stored, so the entry's chosen supplier must come from the page rather
    // than from being the only one.
    addVendor("Another");
    const Product bolt = addProduct("Bolt", 40, 1);
    open(vendor.id);
    QTest::mouseClick(page->findChild<QPushButton*>("recordPurchaseButton"), Qt::LeftButton);
    auto* entry = qobject_cast<CreatePurchaseScreen*>(navigator.currentRoute());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(waitUntil([&] { return entry->selectedSupplier().has_value(); }));
    EXPECT_EQ(entry->selectedSupplier()->id, vendor.id);
    // The product list is waited for before a product is added to the entry.
    ASSERT_TRUE(waitUntil([&] { return scope->productsProvider().state().value.has_value(); }));
    entry->addProduct(bolt);
    // Submitting returns to the page, which loads again; reloaded waits for that load, so the
    // checks below see the new purchase.
    ASSERT_TRUE(reloaded([&] { entry->submit(); }));
    EXPECT_EQ(navigator.currentRoute(), page.data());
    EXPECT_EQ(model()->rowCount(), 1);
    EXPECT_FALSE(payButton()->isVisible()) << "paid in full when saved";
}

} // namespace
