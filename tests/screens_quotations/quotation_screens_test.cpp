/*
 * Tests the quotation screens against a real database: converting a quotation to a sale through
 * its dialog, where that dialog sits, cancelling and a conversion that fails, and the quotations
 * list's order, keyboard opening and card width. The fixture pushes a plain widget as the route
 * beneath and stores one product, a cup with stock 5. Each test then stores pending quotations of
 * that cup with storeQuotation and opens them with openDetail or a QuotationsScreen. Effects are
 * checked by reading rows back: stored for a transaction's fields, salesCount for sales,
 * storedStock for the cup's stock.
 */
#include "screens/quotations/quotation_detail_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/message_bar.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "ui/kit/affix_line_edit.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "screens/quotations/quotation_list_model.h"
#include "screens/quotations/quotations_screen.h"
#include "support/list_fit_checks.h"
#include "support/scope_internals.h"
#include "support/shell_fixture.h"
#include "support/stored_rows.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace {

class QuotationScreensTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The route beneath makes a replaced screen leave the stack two deep rather than one.
        navigator().push(new QWidget()); // the shell beneath
        Product cup;
        cup.name = "Cup";
        cup.stock = 5;
        // The cup's id ties each quotation item to the product whose stock a conversion takes.
        cupId = internals(scope()).productRepository().insertProduct(cup).result().id;
    }

    // With the default quantity of 2 at ₹50 the item totals ₹100; 18% GST adds ₹18, so the
    // quotation's total is ₹118, the figure the tests below expect. Returns the transaction as
    // stored, with its id and invoice number.
    AppTransaction storeQuotation(const QString& party, double quantity = 2)
    {
        TransactionItem item;
        item.productId = cupId;
        item.productName = "Cup";
        item.quantity = quantity;
        item.price = Money::fromRupees(50);
        item.total = Money::fromRupees(quantity * 50);
        item.gstPercent = 18;
        item.gstAmount = item.total.percent(18);
        AppTransaction q;
        q.type = TransactionType::quotation;
        q.status = TransactionStatus::pending;
        q.partyName = party;
        q.totalAmount = item.total + item.gstAmount;
        q.items = {item};
        return internals(scope()).transactionRepository().insertTransaction(q).result();
    }

    QuotationDetailScreen* openDetail(const QString& id)
    {
        auto* screen = new QuotationDetailScreen(scope(), navigator(), id);
        navigator().push(screen);
        // EXPECT rather than ASSERT, since the method returns a value; the screen is returned even
        // if it has not loaded within five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loaded().has_value(); }, 5000));
        return screen;
    }

    AppTransaction stored(const QString& id) { return *internals(scope()).transactionRepository().getTransaction(id).result(); }
    // Counts stored sales; zero means that no conversion went through.
    int salesCount() { return int(storedRows(database.helper(), "SELECT id FROM transactions WHERE type = 'SALE'").size()); }

    QString cupId;
};

TEST_F(QuotationScreensTest, ConvertingReplacesTheQuotationWithTheNewSale)
{
    const AppTransaction quotation = storeQuotation("Asha");
    QuotationDetailScreen* screen = openDetail(quotation.id);
    EXPECT_EQ(screen->findChild<QLabel*>("statusBadge")->text(), "PENDING");
    EXPECT_EQ(screen->findChild<QLabel*>("quotationTotal")->text(), "₹118.00");

    QTest::mouseClick(screen->findChild<QPushButton*>("convertToInvoiceButton"), Qt::LeftButton);
    ConvertDialog* dialog = screen->convertDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog opens with the quotation's whole total as the amount and cash as the method.
    EXPECT_EQ(dialog->amountField()->text(), "118.00");
    EXPECT_EQ(dialog->methodBox()->currentText(), "Cash");
    // The third method is the one the stored sale later shows as UPI.
    dialog->methodBox()->setCurrentIndex(2);
    // Text that reads as no amount is refused at the field; an amount grouped as written is read.
    dialog->amountField()->setText("1,18");
    QTest::mouseClick(dialog->findChild<QPushButton*>("convertButton"), Qt::LeftButton);
    // A refused amount leaves the same dialog open with the error shown and no sale stored.
    EXPECT_EQ(screen->convertDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>("amountPaidError")->text(), "Enter a valid amount");
    EXPECT_EQ(salesCount(), 0);
    // This text is refused as well, and the dialog stays open.
    dialog->amountField()->setText("₹ 1,18.00");
    QTest::mouseClick(dialog->findChild<QPushButton*>("convertButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    // A currency sign and a space before a plainly written amount are accepted.
    dialog->amountField()->setText("₹ 118.00");
    QTest::mouseClick(dialog->findChild<QPushButton*>("convertButton"), Qt::LeftButton);

    InvoiceDetailScreen* detail = nullptr;
    // The lambda assigns the current route, so the loop ends once an invoice detail screen is on
    // top and holds it in detail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail = qobject_cast<InvoiceDetailScreen*>(navigator().currentRoute()); }, 5000));
    EXPECT_EQ(navigator().depth(), 2); // in the quotation's place
    const AppTransaction sale = stored(detail->transactionId());
    EXPECT_EQ(sale.status, TransactionStatus::completed);
    EXPECT_DOUBLE_EQ(sale.paidAmount.rupees(), 118);
    EXPECT_EQ(sale.paymentMethod, PaymentMethod::upi);
    // The quotation is marked converted and the sale is paid in full, so the stock falls from 5 by
    // its 2 cups to 3.
    EXPECT_EQ(stored(quotation.id).status, TransactionStatus::converted);
    EXPECT_DOUBLE_EQ(storedStock(database.helper(), cupId), 3);

    // Reopened after conversion, the screen shows the new status and offers no second conversion.
    navigator().pop();
    QuotationDetailScreen* again = openDetail(quotation.id);
    EXPECT_EQ(again->findChild<QLabel*>("statusBadge")->text(), "CONVERTED");
    EXPECT_EQ(again->findChild<QPushButton*>("convertToInvoiceButton"), nullptr);
}

// Centred over the window the dialog covered the middle of the button, its label.
TEST_F(QuotationScreensTest, ConvertDialogLeavesTheButtonInSight)
{
    // Each size gets a fresh quotation and screen; the dialog is rejected and the screen popped so
    // the next size starts from the route beneath.
    for (const QSize size : {QSize(1024, 600), QSize(1400, 900)}) {
        window().resize(size);
        window().show();
        const AppTransaction quotation = storeQuotation("Asha");
        QuotationDetailScreen* screen = openDetail(quotation.id);
        auto* button = screen->findChild<QPushButton*>("convertToInvoiceButton");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ConvertDialog* dialog = screen->convertDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
        // Both rectangles are in global coordinates: the dialog's frame must miss the button and
        // stay inside the window.
        EXPECT_FALSE(dialog->frameGeometry().intersects(shown)) << size.width();
        EXPECT_TRUE(QRect(window().mapToGlobal(QPoint(0, 0)), window().size()).contains(dialog->frameGeometry()))
            << size.width();
        dialog->reject();
        navigator().pop();
    }
}

TEST_F(QuotationScreensTest, CancelChangesNothingAndAFailedConversionSaysWhy)
{
    const AppTransaction quotation = storeQuotation("Asha");
    QuotationDetailScreen* screen = openDetail(quotation.id);
    QTest::mouseClick(screen->findChild<QPushButton*>("convertToInvoiceButton"), Qt::LeftButton);
    QTest::mouseClick(screen->convertDialog()->findChild<QPushButton*>("cancelConvertButton"), Qt::LeftButton);
    // Events are processed so anything the cancel queued has run before the database is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(salesCount(), 0);
    EXPECT_EQ(stored(quotation.id).status, TransactionStatus::pending);

    // Converted elsewhere meanwhile: this screen's copy is stale and must not sell twice.
    storedRows(database.helper(), "UPDATE transactions SET status = 'CONVERTED' WHERE id = ?", {quotation.id});
    QTest::mouseClick(screen->findChild<QPushButton*>("convertToInvoiceButton"), Qt::LeftButton);
    QTest::mouseClick(screen->convertDialog()->findChild<QPushButton*>("convertButton"), Qt::LeftButton);
    // The failure is told in a message bar, no sale is stored and the detail screen stays on top.
    ASSERT_TRUE(QTest::qWaitFor([&] { return MessageBar::current(screen) != nullptr; }, 5000));
    EXPECT_TRUE(MessageBar::current(screen)->text().startsWith("Convert to Invoice failed: "));
    EXPECT_EQ(salesCount(), 0);
    EXPECT_EQ(navigator().currentRoute(), screen);
}

TEST_F(QuotationScreensTest, QuotationsPageListsNewestFirstAndOpensThem)
{
    const AppTransaction first = storeQuotation("Asha");
    const AppTransaction second = storeQuotation("");
    auto* page = new QuotationsScreen(scope(), navigator());
    navigator().push(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 2; }, 5000));
    // The quotation stored second comes first.
    EXPECT_EQ(page->model()->quotationAt(0).id, second.id);
    // Each row's accessible text begins with the invoice number and party and ends with the total
    // and status.
    const QString row = page->model()->index(1).data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(row.startsWith(first.invoiceNumber + ", Asha, ")) << row.toStdString();
    EXPECT_TRUE(row.endsWith(", ₹118.00, PENDING")) << row.toStdString();

    // Choosing the second row makes Return open the older quotation, not the top one.
    page->list()->setCurrentIndex(page->model()->index(1));
    QTest::keyClick(page->list(), Qt::Key_Return);
    auto* detail = qobject_cast<QuotationDetailScreen*>(navigator().currentRoute());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->quotationId(), first.id);
    navigator().pop();

    // The new-quotation button opens the invoice editor in its quotation mode.
    QTest::mouseClick(page->findChild<QPushButton*>("newQuotationButton"), Qt::LeftButton);
    auto* editor = qobject_cast<CreateInvoiceScreen*>(navigator().currentRoute());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isQuotation());
}

// The list took the focus while it was still loading: no row showed the focus and Return opened
// nothing until Down chose one. The top row is the current one as soon as it is there.
TEST_F(QuotationScreensTest, ReturnOnTheFocusedListOpensTheCurrentQuotationTheFirstWhenNoneIsChosen)
{
    const AppTransaction older = storeQuotation("Asha");
    const AppTransaction newer = storeQuotation("Ravi");
    showWindow();
    auto* page = new QuotationsScreen(scope(), navigator());
    navigator().push(page);
    // The focus is given before the rows have loaded, which is when the top row used to be left
    // without the focus.
    page->list()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 2; }, 5000));
    ASSERT_TRUE(page->list()->hasFocus());
    EXPECT_EQ(page->list()->currentIndex().row(), 0) << "the focus shows on the first card";
    QTest::keyClick(page->list(), Qt::Key_Return);
    auto* detail = qobject_cast<QuotationDetailScreen*>(navigator().currentRoute());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->quotationId(), newer.id);
    navigator().pop();

    page->list()->setFocus(Qt::TabFocusReason);
    // Down moves from the top row, the newer quotation, to the older one.
    QTest::keyClick(page->list(), Qt::Key_Down);
    QTest::keyClick(page->list(), Qt::Key_Return);
    detail = qobject_cast<QuotationDetailScreen*>(navigator().currentRoute());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->quotationId(), older.id) << "a chosen row stays the one Return opens";
}

// With enough quotations to scroll in the smallest window, the cards were as wide as the list
// with its scroll bar and the list scrolled sideways.
TEST_F(QuotationScreensTest, QuotationsFitTheListWidthInTheSmallestWindow)
{
    // Twelve quotations with long party names are enough to need a scroll bar and to test that
    // long text is cut, not widened.
    for (int i = 0; i < 12; ++i)
        storeQuotation("A customer whose name is long enough to be cut short on the card " + QString::number(i));
    window().resize(1024, 600);
    showWindow();
    // A new screen is pushed for each theme, so each is laid out from the start under that theme,
    // and popped afterwards.
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        AppTheme::apply(theme, nullptr, 0);
        auto* page = new QuotationsScreen(scope(), navigator());
        navigator().push(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 12; }, 5000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(fitsItsWidth(page->list()));
        navigator().pop();
    }
    // The light theme is put back for the tests that follow.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

} // namespace
