// Every screen pushed over the shell opens with the keyboard focus on the control where the first
// key or scan belongs, never on Back (whose Return would close the screen again).
#include "data/repositories/amc_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/followup_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/staff_providers.h"
#include "screens/amc/amc_detail_screen.h"
#include "screens/amc/amc_editor_screen.h"
#include "screens/backup/backup_screen.h"
#include "screens/barcodes/print_barcode_screen.h"
#include "screens/categories/categories_screen.h"
#include "screens/customers/add_edit_customer_screen.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/followup/followup_detail_screen.h"
#include "screens/followup/followup_editor_screen.h"
#include "screens/home/kpi_detail_screen.h"
#include "screens/inventory/add_edit_product_screen.h"
#include "screens/inventory/inventory_screen.h"
#include "screens/invoice_templates/template_editor_screen.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "screens/main_shell/main_shell.h"
#include "screens/quotations/quotation_detail_screen.h"
#include "screens/quotations/quotations_screen.h"
#include "screens/settings/feedback_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/staff/add_edit_staff_screen.h"
#include "screens/staff/holiday_screen.h"
#include "screens/staff/staff_attendance_screen.h"
#include "screens/staff/staff_detail_screen.h"
#include "screens/staff/staff_leave_screen.h"
#include "screens/staff/staff_performance_screen.h"
#include "screens/staff/staff_tasks_screen.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "screens/transactions/transaction_items_screen.h"
#include "support/queued_work.h"
#include "support/scope_internals.h"
#include "support/shell_fixture.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QFuture>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Seeds one record of each kind that the screens under test load by id. It also measures where the
// focus lands after pushing a screen.
class FirstFocusTest : public ShellFixture {
protected:
    // Order matters here. The sale needs the customer and product ids, and the quotation copies
    // the sale, so these inserts must run before the transactions.
    void seed()
    {
        DatabaseHelper& db = database.helper();
        Product p;
        p.name = "Tea";
        p.price = Money::fromRupees(10);
        p.stock = 5;
        p.barcode = "8901234567890";
        // runSync runs the insert on the database connection and hands back the stored record with
        // its assigned id, which the detail screens are later opened with.
        product = db.runSync([&](QSqlDatabase& d) { return internals(scope()).productRepository().insertProductOn(d, p); });
        Vendor v;
        v.name = "Ravi Traders";
        vendor = db.runSync([&](QSqlDatabase& d) { return internals(scope()).vendorRepository().insertVendorOn(d, v); });
        Customer c;
        c.name = "Asha";
        customer = db.runSync([&](QSqlDatabase& d) { return internals(scope()).customerRepository().insertCustomerOn(d, c); });
        Staff s;
        s.name = "Meera Iyer";
        s.salary = Money::fromRupees(28000);
        member = db.runSync([&](QSqlDatabase& d) {
            // The staff repository is reached through the StaffProviders extension of the scope,
            // not through the scope's own repositories.
            return internals(scope().extension<StaffProviders>()).staffRepository().insertStaffOn(d, s);
        });
        AppTransaction sale;
        sale.type = TransactionType::sale;
        sale.status = TransactionStatus::completed;
        sale.partyId = customer.id;
        sale.partyName = customer.name;
        TransactionItem item;
        item.productId = product.id;
        item.productName = product.name;
        item.quantity = 1;
        item.price = Money::fromRupees(10);
        item.total = Money::fromRupees(10);
        sale.items << item;
        // Both amounts are 10 rupees, matching the single item's total, so the sale is recorded as
        // paid in full.
        sale.totalAmount = sale.paidAmount = Money::fromRupees(10);
        // insertTransaction returns a future. result() blocks until the row is stored and yields
        // the saved transaction with its id.
        this->sale = internals(scope()).transactionRepository().insertTransaction(sale).result();
        // Copies the local sale, items included. The quotation differs only in type, pending
        // status and a paid amount of zero.
        AppTransaction quote = sale;
        quote.type = TransactionType::quotation;
        quote.status = TransactionStatus::pending;
        quote.paidAmount = Money::fromRupees(0);
        quotation = internals(scope()).transactionRepository().insertTransaction(quote).result();
        const QDateTime now = QDateTime::currentDateTime();
        // The contract and the follow-up take their dates relative to the current time: the
        // contract runs a year ahead and the follow-up is due in two days.
        contract = AmcContract::create(customer.name, now.addYears(1), "AC service", now, systemClock());
        db.runSync([&](QSqlDatabase& d) { internals(scope()).extension<AmcRepository>().saveOn(d, contract); });
        followup = Followup::create(customer.name, now.addDays(2), "Call back", systemClock());
        db.runSync([&](QSqlDatabase& d) { internals(scope()).extension<FollowupRepository>().saveOn(d, followup); });
    }

    // The object name of the focused widget once the screen has opened and loaded what it shows.
    QString focusAfterOpening(QWidget* screen)
    {
        // Pop destroys the screen. The QPointer lets the code tell whether it still exists, both
        // for the ancestor check and for the wait after popping.
        QPointer<QWidget> guard = screen;
        navigator().push(screen);
        // Waits for the database work the screen queued while loading. drainEvents then delivers
        // the UI updates that result, so the focus is read after the screen shows its data.
        EXPECT_TRUE(settleQueuedWork(internals(scope()).database()));
        drainEvents();
        QWidget* focused = QApplication::focusWidget();
        QString name = focused ? focused->objectName() : QStringLiteral("(nothing)");
        // A focused widget that belongs elsewhere, such as the shell underneath, gets a suffix.
        // That way a matching object name alone cannot pass the check.
        if (focused && guard && !guard->isAncestorOf(focused))
            name += QStringLiteral(" (outside the screen)");
        navigator().pop();
        // Waits until the popped screen is deleted, so the next case starts with only the shell on
        // the navigator.
        EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }));
        return name;
    }

    Product product;
    Vendor vendor;
    Customer customer;
    Staff member;
    AppTransaction sale;
    AppTransaction quotation;
    AmcContract contract;
    Followup followup;
};

// Returns a future that is already finished. The editors are given this as their save callback, so
// nothing they save needs the database.
QFuture<void> settled()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

} // namespace

TEST_F(FirstFocusTest, EveryPushedScreenOpensOnItsFirstField)
{
    seed();
    // A fixed 1366 x 768 window gives every screen the same layout in which the focus is measured.
    window().resize(1366, 768);
    showWindow();
    auto* shell = new MainShell(scope(), navigator());
    navigator().pushAndRemoveAll(shell);
    // The shell's own loads are settled first, so that queued work does not mix into the first
    // screen's measurement.
    ASSERT_TRUE(settleQueuedWork(internals(scope()).database()));

    ProviderScope& s = scope();
    Navigator& n = navigator();
    struct Case {
        const char* screen;
        std::function<QWidget*()> open;
        const char* focus;
    };
    // Each case builds its screen only when focusAfterOpening runs, because every pop deletes the
    // screen it pushed. Editors expect their first input, and detail screens their first action,
    // never Back.
    const Case cases[] = {
        {"new invoice", [&] { return new CreateInvoiceScreen(s, n, {}); }, "scanCodeField"},
        {"new quotation", [&] { return new CreateInvoiceScreen(s, n, {true, {}, {}}); }, "scanCodeField"},
        {"record purchase", [&] { return new CreatePurchaseScreen(s, n); }, "scanCodeField"},
        {"record purchase from a supplier",
         [&] { return new CreatePurchaseScreen(s, n, {vendor.id, {}}); }, "scanCodeField"},
        {"new product", [&] { return new AddEditProductScreen(s, n, std::nullopt); }, "nameField"},
        {"edit product", [&] { return new AddEditProductScreen(s, n, product); }, "nameField"},
        {"new customer", [&] { return new AddEditCustomerScreen(s, n, std::nullopt); }, "nameField"},
        {"new supplier", [&] { return new AddEditSupplierScreen(s, n, std::nullopt); }, "nameField"},
        {"new staff", [&] { return new AddEditStaffScreen(s, n, std::nullopt); }, "nameField"},
        {"new contract",
         [&] { return new AmcEditorScreen(s, n, std::nullopt, [](const AmcEntry&) { return settled(); }); },
         "customerPickerField"},
        {"new follow-up",
         [&] { return new FollowupEditorScreen(s, n, std::nullopt, [](const FollowupEntry&) { return settled(); }); },
         "titleField"},
        {"template editor",
         [&] {
             return new TemplateEditorScreen(n, InvoiceTemplate::create(), true,
                                             [](const InvoiceTemplate&, const InvoiceTemplateEntry&) { return settled(); });
         },
         "templateNameField"},
        {"feedback", [&] { return new FeedbackScreen(s); }, "feedbackNameField"},
        {"settings", [&] { return new SettingsScreen(s, n); }, "businessNameField"},
        {"backup", [&] { return new BackupScreen(s, n, false); }, "scheduleCombo"},
        {"invoice detail", [&] { return new InvoiceDetailScreen(s, n, sale.id); }, "returnButton"},
        {"transaction items", [&] { return new TransactionItemsScreen(s, n, sale); }, "transactionLinesList"},
        {"quotations", [&] { return new QuotationsScreen(s, n); }, "quotationList"},
        {"quotation detail", [&] { return new QuotationDetailScreen(s, n, quotation.id); }, "convertToInvoiceButton"},
        {"customer detail", [&] { return new CustomerDetailScreen(s, n, customer.id); }, "newInvoiceButton"},
        {"supplier detail", [&] { return new SupplierDetailScreen(s, n, vendor.id); }, "recordPurchaseButton"},
        {"staff profile", [&] { return new StaffDetailScreen(s, n, member); }, "attendanceAction"},
        {"staff attendance", [&] { return new StaffAttendanceScreen(s, n, member); }, "monthSelectorPrevious"},
        {"staff tasks", [&] { return new StaffTasksScreen(s, member); }, "addTaskFab"},
        {"staff leave", [&] { return new StaffLeaveScreen(s, member); }, "allFilterChip"},
        {"staff performance", [&] { return new StaffPerformanceScreen(s, member); }, "yearSelectorPrevious"},
        {"holidays", [&] { return new HolidayScreen(s); }, "holidayYearPrevious"},
        {"contract detail", [&] { return new AmcDetailScreen(s, n, contract.id, {}); }, "markCancelledButton"},
        {"follow-up detail", [&] { return new FollowupDetailScreen(s, n, followup.id, {}); }, "markCompletedButton"},
        {"kpi detail", [&] { return new KpiDetailScreen(s, n, KpiType::received); }, "kpiTransactionList"},
        {"inventory", [&] { return new InventoryScreen(s, n); }, "productSearch"},
        {"categories", [&] { return new CategoriesScreen(s, n); }, "editCategoryButton"},
        {"print barcodes", [&] { return new PrintBarcodeScreen(s, n); }, "barcodeSearchField"},
    };
    // c.screen names the failing case in the message.
    for (const Case& c : cases)
        EXPECT_EQ(focusAfterOpening(c.open()), c.focus) << c.screen;
}
