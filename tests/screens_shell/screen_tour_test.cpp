// Every page of the shell and the screens pushed over it, in the smallest window the program
// allows (1024 x 600) and in both themes: no control is cut off where nothing scrolls to it.
// With KESTOVA_SCREENSHOTS naming a folder, each face is also written there as a PNG.
#include "core/theme/app_theme.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/staff_providers.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "screens/main_shell/main_shell.h"
#include "screens/staff/staff_attendance_screen.h"
#include "screens/staff/staff_detail_screen.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/transactions/refund_dialog.h"
#include "screens/transactions/transaction_items_screen.h"
#include "support/shell_fixture.h"
#include "support/wait_until.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The focusable controls of root that stick out of window without a scroll area that could
// bring them into view, as "Class objectName".
QStringList cutOff(QWidget* root, QWidget* window)
{
    QStringList cut;
    // Walks every descendant of root, however deep, and judges each on its own.
    for (QWidget* control : root->findChildren<QWidget*>()) {
        // Hidden, unfocusable and disabled widgets are skipped: a user cannot reach them, so being
        // cut off does not matter for them.
        if (!control->isVisibleTo(window) || control->focusPolicy() == Qt::NoFocus || !control->isEnabled())
            continue;
        bool scrolls = false;
        // Climbs the ancestors and stops at the first scroll area whose viewport holds the
        // control; a control inside a scroll area's scroll bars or frame but outside its viewport
        // still counts as not scrolling.
        for (QWidget* up = control->parentWidget(); up && !scrolls; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
                scrolls = area->viewport()->isAncestorOf(control);
        if (scrolls)
            continue;
        // The control's rectangle in window coordinates: a 100x30 button whose top-left maps to
        // 980,10 spans up to x 1080, past the 1024 width, so it is listed.
        const QRect placed(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!window->rect().contains(placed))
            cut << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                       .arg(control->metaObject()->className(), control->objectName())
                       .arg(placed.x())
                       .arg(placed.y())
                       .arg(placed.width())
                       .arg(placed.height());
    }
    return cut;
}

class ScreenTourTest : public ShellFixture {
protected:
    void TearDown() override
    {
        ShellFixture::TearDown();
        // Sets the light theme back after the fixture's teardown, since the test loop ends in the
        // dark theme.
        AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
    }

    // Fills the database with eight products, vendors and customers, one staff member and one
    // pending sale, so that lists and detail screens have rows to lay out.
    void seed()
    {
        DatabaseHelper& db = database.helper();
        auto& staffRepository = scope().extension<StaffProviders>().staffRepository();
        for (int i = 0; i < 8; ++i) {
            Product p;
            p.name = "Product " + QString::number(i);
            p.price = 10 + i;
            p.stock = 5;
            p.sku = "SKU-" + QString::number(i);
            products << db.runSync([&](QSqlDatabase& d) { return scope().productRepository().insertProductOn(d, p); });
            Vendor v;
            v.name = "Vendor " + QString::number(i);
            db.runSync([&](QSqlDatabase& d) { return scope().vendorRepository().insertVendorOn(d, v); });
            Customer c;
            c.name = "Customer " + QString::number(i);
            db.runSync([&](QSqlDatabase& d) { return scope().customerRepository().insertCustomerOn(d, c); });
        }
        Staff s;
        s.name = "Meera Iyer";
        s.role = "Cashier";
        s.phone = "99000 11122";
        s.email = "meera@example.com";
        s.address = "4th Cross, Jayanagar";
        s.salary = 28000;
        member = db.runSync([&](QSqlDatabase& d) { return staffRepository.insertStaffOn(d, s); });
        AppTransaction sale;
        sale.type = TransactionType::sale;
        sale.status = TransactionStatus::pending;
        sale.partyName = "Customer 1";
        sale.paymentMethod = PaymentMethod::cash;
        // The sale holds two of each product at prices 10 to 17, so totalAmount is 2 × (10 + … +
        // 17) = 216, with 20 paid.
        for (const Product& p : products) {
            TransactionItem item;
            item.productId = p.id;
            item.productName = p.name;
            item.quantity = 2;
            item.price = p.price;
            item.total = 2 * p.price;
            sale.items << item;
            sale.totalAmount += item.total;
        }
        sale.paidAmount = 20;
        // result() waits for the insert, so stored is filled before the detail screens are given
        // stored.id.
        stored = scope().transactionRepository().insertTransaction(sale).result();
    }

    void look(QWidget* screen, const QString& name, bool dark)
    {
        // Lets pending layout and resize events run before geometry is measured; without this,
        // controls could still sit at their initial sizes.
        QCoreApplication::processEvents();
        QTest::qWait(30);
        const QStringList cut = cutOff(screen, &window());
        EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << (dark ? " dark: " : " light: ") << cut.join("; ").toStdString();
        const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // The image is filled white before rendering, so areas the window does not paint are white
        // rather than undefined; a file reads like tour-page03-dark.png.
        QImage image(window().size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        window().render(&image);
        image.save(QStringLiteral("%1/tour-%2-%3.png").arg(folder, name, dark ? "dark" : "light"));
    }

    // Filled by seed and handed to the pushed screens; the three pushed detail screens use stored
    // and member, and the two create screens get the first three products.
    QList<Product> products;
    Staff member;
    AppTransaction stored;
};

} // namespace

TEST_F(ScreenTourTest, EveryScreenFitsTheSmallestWindowInBothThemes)
{
    seed();
    window().resize(1024, 600);
    showWindow();
    for (bool dark : {false, true}) {
        // The theme is applied before the shell is built, and each pass builds a new shell that
        // replaces the whole stack, so every face is seen in the theme it was made under.
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
        auto* shell = new MainShell(scope(), navigator());
        navigator().pushAndRemoveAll(shell);
        for (int page = 0; page < MainShell::PageCount; ++page) {
            shell->setCurrentIndex(page);
            QTest::qWait(150); // the page's lists load
            // Page numbers are zero-padded to two digits: page 3 becomes "page03".
            look(shell, QStringLiteral("page%1").arg(page, 2, 10, QLatin1Char('0')), dark);
        }

        // Each pushed screen is popped right after its check, so the next one is pushed over the
        // shell again.
        const auto pushed = [&](QWidget* screen, const QString& name) {
            navigator().push(screen);
            QTest::qWait(150);
            look(screen, name, dark);
            navigator().pop();
        };
        auto* invoice = new CreateInvoiceScreen(scope(), navigator(), {});
        navigator().push(invoice);
        // The invoice screen is checked only once the products provider holds a value; the ASSERT
        // ends the test if it never loads.
        ASSERT_TRUE(waitUntil([&] { return scope().productsProvider().state().value.has_value(); }));
        // Three lines are added so the item rows take space when the layout is measured.
        for (int i = 0; i < 3; ++i)
            invoice->addProduct(products[i]);
        look(invoice, "create-invoice", dark);
        navigator().pop();
        auto* purchase = new CreatePurchaseScreen(scope(), navigator());
        navigator().push(purchase);
        QTest::qWait(100);
        for (int i = 0; i < 3; ++i)
            purchase->addProduct(products[i]);
        look(purchase, "create-purchase", dark);
        navigator().pop();
        // The detail screens open the sale and staff member stored by seed.
        pushed(new InvoiceDetailScreen(scope(), navigator(), stored.id), "invoice-detail");
        pushed(new TransactionItemsScreen(scope(), navigator(), stored), "transaction-items");
        pushed(new StaffDetailScreen(scope(), navigator(), member), "staff-profile");
        pushed(new StaffAttendanceScreen(scope(), navigator(), member), "staff-attendance");
    }
}
