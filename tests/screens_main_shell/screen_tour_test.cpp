// Every page of the shell and the screens pushed over it, in the smallest window the program
// allows (1024 x 600) and in both themes: no control is cut off where nothing scrolls to it, and
// every text and icon reads on what is behind it, in the theme the program started in and in the
// other one switched to while the page stays open. With KESTOVA_SCREENSHOTS naming a folder, each
// face is also written there as a PNG.
#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/chip.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "platform/print_preview.h"
#include "providers/staff_providers.h"
#include "rules/refund_markers.h"
#include "screens/home/dashboard_header.h"
#include "screens/home/desktop_barcode_entry.h"
#include "screens/home/summary_card.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "screens/main_shell/main_shell.h"
#include "screens/staff/staff_attendance_screen.h"
#include "screens/staff/staff_detail_screen.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/common/refund_dialog.h"
#include "screens/transactions/transaction_items_screen.h"
#include "support/contrast_checks.h"
#include "support/print_dialogs.h"
#include "support/queued_work.h"
#include "support/scope_internals.h"
#include "support/shell_fixture.h"
#include "support/wait_until.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The focusable controls of root that stick out of window without a scroll area that could
// bring them into view, as "Class objectName".
QStringList cutOff(QWidget* root, QWidget* window)
{
    // Holds one "Class objectName at x,y wxh" entry for each control found cut off.
    QStringList cut;
    // findChildren searches recursively, so controls nested at any depth under root are checked.
    for (QWidget* control : root->findChildren<QWidget*>()) {
        // Only controls a keyboard user could reach count: those hidden within the window, those
        // that take no focus and disabled ones are passed over.
        if (!control->isVisibleTo(window) || control->focusPolicy() == Qt::NoFocus || !control->isEnabled())
            continue;
        // Walks the ancestors; the loop continues past a scroll area whose viewport does not hold
        // the control (as for its own scroll bars) and can still find an outer area whose viewport
        // does.
        bool scrolls = false;
        for (QWidget* up = control->parentWidget(); up && !scrolls; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
                scrolls = area->viewport()->isAncestorOf(control);
        if (scrolls)
            continue;
        // The control's rectangle in window coordinates, so it can be compared with the window's
        // own rect.
        const QRect placed(control->mapTo(window, QPoint(0, 0)), control->size());
        // contains needs the whole rectangle inside: in the 1024-wide window, a 100-wide control
        // placed at x 980 reaches 1080 and is listed.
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

// Each test here gets the shell's window, scope, navigator and database from ShellFixture.
class ScreenTourTest : public ShellFixture {
protected:
    void TearDown() override
    {
        ShellFixture::TearDown();
        // Screens switch the theme and leave it on dark, so the light theme is put back after the
        // fixture has torn down, for whatever runs next.
        AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
    }

    void seed()
    {
        DatabaseHelper& db = database.helper();
        auto& staffRepository = internals(scope().extension<StaffProviders>()).staffRepository();
        // Eight each of products, vendors and customers, enough to fill the lists of the pages
        // they appear on.
        for (int i = 0; i < 8; ++i) {
            Product p;
            p.name = "Product " + QString::number(i);
            p.price = Money::fromRupees(10 + i);
            p.stock = 5;
            p.sku = "SKU-" + QString::number(i);
            // The returned products are kept because the sale lines use their ids and the invoice
            // and purchase screens add them.
            products << db.runSync([&](QSqlDatabase& d) { return internals(scope()).productRepository().insertProductOn(d, p); });
            Vendor v;
            v.name = "Vendor " + QString::number(i);
            db.runSync([&](QSqlDatabase& d) { return internals(scope()).vendorRepository().insertVendorOn(d, v); });
            Customer c;
            c.name = "Customer " + QString::number(i);
            db.runSync([&](QSqlDatabase& d) { return internals(scope()).customerRepository().insertCustomerOn(d, c); });
        }
        Staff s;
        s.name = "Meera Iyer";
        s.role = "Cashier";
        s.phone = "99000 11122";
        s.email = "meera@example.com";
        s.address = "4th Cross, Jayanagar";
        s.salary = Money::fromRupees(28000);
        // Kept for the staff profile and attendance screens.
        member = db.runSync([&](QSqlDatabase& d) { return staffRepository.insertStaffOn(d, s); });
        AppTransaction sale;
        sale.type = TransactionType::sale;
        sale.status = TransactionStatus::pending;
        sale.partyName = "Customer 1";
        sale.paymentMethod = PaymentMethod::cash;
        // Two of each of the eight products at ₹10 to ₹17, so the sale totals 2 × 108 = ₹216, and
        // with ₹20 paid leaves ₹196 owed.
        for (const Product& p : products) {
            TransactionItem item;
            item.productId = p.id;
            item.productName = p.name;
            item.quantity = 2;
            item.price = p.price;
            item.total = p.price.times(2);
            sale.items << item;
            sale.totalAmount += item.total;
        }
        sale.paidAmount = Money::fromRupees(20);
        // A refund on record, so that its history shows.
        sale.notes = refundMarker(QStringLiteral("R-0001"));
        // Kept for its id and items, which the invoice detail and transaction items screens open.
        stored = internals(scope()).transactionRepository().insertTransaction(sale).result();
        // A balance long enough to fill the "To Collect" card: ₹796.05L.
        AppTransaction owed = sale;
        owed.items.clear();
        owed.notes.clear();
        // 79605000 − 196 = ₹79,604,804 with nothing paid, so the two balances together come to
        // exactly ₹79,605,000, which is 796.05 lakh.
        owed.totalAmount = Money::fromRupees(79605000) - (sale.totalAmount - sale.paidAmount);
        owed.paidAmount = Money::fromRupees(0);
        internals(scope()).transactionRepository().insertTransaction(owed).result();
    }

    static const ThemeData& theme(bool dark)
    {
        // Built once on first call and returned by reference, so every later apply is handed the
        // same objects.
        static const ThemeData light = AppTheme::lightTheme();
        static const ThemeData darkTheme = AppTheme::darkTheme();
        return dark ? darkTheme : light;
    }

    static QString face(const QString& name, bool dark, bool switched)
    {
        // For example "create-invoice dark (switched to)".
        return name + (dark ? QStringLiteral(" dark") : QStringLiteral(" light"))
            + (switched ? QStringLiteral(" (switched to)") : QString());
    }

    // What the screen asked for has arrived: the database ran its loads, no spinner turns, and
    // the layouts and restyles they posted are done.
    void settle(QWidget* screen)
    {
        // An ASSERT here only returns from settle, not from the test, which goes on to check the
        // spinners.
        ASSERT_TRUE(settleQueuedWork(internals(scope()).database()));
        // A spinner counts only while it is visible within the window and turning; hidden ones on
        // other pages are ignored.
        EXPECT_TRUE(waitUntil([&] {
            for (Spinner* spinner : screen->findChildren<Spinner*>())
                if (spinner->isVisibleTo(&window()) && spinner->isSpinning())
                    return false;
            return true;
        })) << "a spinner still turns";
        // Runs what the finished loads posted, such as relayouts and restyles, before anything is
        // measured.
        drainEvents();
    }

    void measure(QWidget* screen, const QString& name, bool dark, bool switched)
    {
        settle(screen);
        int measured = 0;
        // unreadableInks also reports through measured how many inks it checked.
        const QStringList unreadable = unreadableInks(screen, &window(), &measured);
        EXPECT_TRUE(unreadable.isEmpty()) << face(name, dark, switched).toStdString() << ": "
                                          << unreadable.join("; ").toStdString();
        // A face with no inks measured would pass the readability check without checking anything,
        // so at least one is required.
        EXPECT_GT(measured, 0) << face(name, dark, switched).toStdString();
        const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // Filling with white first gives pixels the render leaves untouched a defined colour in
        // the saved PNG.
        QImage image(window().size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        window().render(&image);
        // For example "<folder>/tour-page03-dark-switched.png".
        image.save(QStringLiteral("%1/tour-%2-%3%4.png")
                       .arg(folder, name, dark ? "dark" : "light", switched ? "-switched" : ""));
    }

    // The screen in the theme the program started in, then in the other one switched to while
    // it stays open, and back.
    void look(QWidget* screen, const QString& name, bool dark)
    {
        settle(screen);
        // Clipping is checked only in the starting theme; the theme switch below is only measured
        // for readability.
        const QStringList cut = cutOff(screen, &window());
        EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << (dark ? " dark: " : " light: ") << cut.join("; ").toStdString();
        measure(screen, name, dark, false);
        // The switched face is labelled with the theme now applied, !dark.
        AppTheme::apply(theme(!dark), nullptr, 0);
        measure(screen, name, !dark, true);
        // Puts the loop's theme back so that the next screen starts in it.
        AppTheme::apply(theme(dark), nullptr, 0);
    }

    // The home page's figures and chips: "To Collect" whole, and an arrow where chips lie hidden.
    void lookAtDashboard(QWidget* shell, bool dark)
    {
        auto* header = shell->findChild<DashboardHeader*>("dashboardHeader");
        ASSERT_TRUE(header);
        SummaryCard* toCollect = header->card(KpiType::toCollect);
        // The figure comes from the seeded balances and arrives asynchronously, so the test waits
        // for the exact text.
        ASSERT_TRUE(waitUntil([&] { return toCollect->amountText() == "₹796.05L"; }));
        // The text's width in the card's font must fit the card's amount width, so the whole
        // figure shows rather than a cut-off one.
        EXPECT_LE(QFontMetrics(toCollect->amountFont()).horizontalAdvance(toCollect->amountText()),
                  toCollect->amountWidth())
            << (dark ? "dark" : "light");
        QWidget* viewport = header->findChild<QScrollArea*>("periodFilterRow")->viewport();
        auto* forward = header->findChild<QToolButton*>("periodChipsForward");
        for (PeriodFilter period : allPeriodFilters()) {
            Chip* chip = header->chip(period);
            const QRect at(chip->mapTo(viewport, QPoint(0, 0)), chip->size());
            // Each chip is fine if it lies wholly inside the strip's viewport; otherwise the
            // forward arrow must be visible to show that more lies beyond.
            EXPECT_TRUE(viewport->rect().contains(at) || (forward && forward->isVisible()))
                << label(period).toStdString() << " hidden without a hint, " << (dark ? "dark" : "light");
        }
    }

    // A code the counter does not know, so that its error line shows.
    void scanUnknownCode(QWidget* shell)
    {
        auto* entry = shell->findChild<DesktopBarcodeEntry*>();
        ASSERT_TRUE(entry);
        // A non-empty code is needed, so that Return starts a lookup that finds nothing.
        entry->field()->setText(QStringLiteral("NO-SUCH-CODE"));
        QTest::keyClick(entry->field(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !entry->errorText().isEmpty(); }));
    }

    // The preview over the window as Qt opens it, narrower than its toolbar: Print in sight.
    void lookAtPrintPreview(bool dark)
    {
        QStringList seen;
        // Queued before the preview opens; seen is checked as soon as show returns, so the check
        // only passes if this ran inside show's own event loop.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(waitForModal("QPrintPreviewDialog"));
            if (!preview)
                return;
            // Lets the dialog lay out its toolbar before the buttons' places are read.
            QApplication::processEvents();
            auto* toolbar = preview->findChild<QToolBar*>();
            for (QAction* action : toolbar ? toolbar->actions() : QList<QAction*>())
                if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                    QWidget* button = toolbar->widgetForAction(action);
                    // The button must be visible and lie wholly inside the toolbar; an action the
                    // toolbar cannot fit never counts as in sight.
                    seen << (button && button->isVisible()
                                     && toolbar->rect().contains(QRect(button->mapTo(toolbar, QPoint(0, 0)), button->size()))
                                 ? "Print in sight"
                                 : "Print hidden");
                }
            // Closing the dialog lets show return to the test.
            preview->reject();
        });
        DesktopPrintPreview().show(&window(), "Invoice", {595, 842}, [](QPagedPaintDevice&, const QSizeF&) {});
        // Exactly one entry is expected; an empty list means the dialog or its Print action was
        // never found.
        EXPECT_EQ(seen, QStringList({"Print in sight"})) << (dark ? "dark" : "light");
    }

    QList<Product> products;
    Staff member;
    AppTransaction stored;
};

} // namespace

TEST_F(ScreenTourTest, EveryScreenFitsTheSmallestWindowAndReadsInBothThemes)
{
    seed();
    // The smallest window the program allows.
    window().resize(1024, 600);
    showWindow();
    for (bool dark : {false, true}) {
        // The theme is applied before the shell is built, so each pass starts in that theme rather
        // than switching into it.
        AppTheme::apply(theme(dark), nullptr, 0);
        auto* shell = new MainShell(scope(), navigator());
        // Replaces the previous pass's shell and any screens above it.
        navigator().pushAndRemoveAll(shell);
        for (int page = 0; page < MainShell::PageCount; ++page) {
            shell->setCurrentIndex(page);
            settle(shell);
            // The home page first gets its dashboard checks and a failed scan, so the error line
            // is on screen when it is looked at.
            if (page == MainShell::HomePage) {
                lookAtDashboard(shell, dark);
                scanUnknownCode(shell);
            }
            // Names pages page00, page01 and so on.
            look(shell, QStringLiteral("page%1").arg(page, 2, 10, QLatin1Char('0')), dark);
        }
        lookAtPrintPreview(dark);

        // Pushes a screen, looks at it in both themes and pops it again.
        const auto pushed = [&](QWidget* screen, const QString& name) {
            navigator().push(screen);
            settle(screen);
            look(screen, name, dark);
            navigator().pop();
        };
        auto* invoice = new CreateInvoiceScreen(scope(), navigator(), {});
        navigator().push(invoice);
        // addProduct runs only after the products provider has a value loaded.
        ASSERT_TRUE(waitUntil([&] { return scope().productsProvider().state().value.has_value(); }));
        for (int i = 0; i < 3; ++i)
            invoice->addProduct(products[i]);
        // The paid field is filled with unreadable text only when it is shown, so that submit
        // brings up its error before the look.
        if (auto* paid = invoice->findChild<QLineEdit*>("paidAmountField"); paid && paid->isVisibleTo(&window())) {
            paid->setText(QStringLiteral("abc"));
            invoice->submit();
        }
        look(invoice, "create-invoice", dark);
        navigator().pop();
        auto* purchase = new CreatePurchaseScreen(scope(), navigator());
        navigator().push(purchase);
        settle(purchase);
        for (int i = 0; i < 3; ++i)
            purchase->addProduct(products[i]);
        // An amount it cannot read, so that the field's error shows.
        purchase->findChild<QLineEdit*>("paidNowField")->setText(QStringLiteral("abc"));
        // Submitting with the unreadable amount makes the error show for the look.
        purchase->submit();
        look(purchase, "create-purchase", dark);
        navigator().pop();
        pushed(new InvoiceDetailScreen(scope(), navigator(), stored.id), "invoice-detail");
        auto* items = new TransactionItemsScreen(scope(), navigator(), stored);
        navigator().push(items);
        // The refund history row comes from the refund marker seeded in the sale's notes, and the
        // test waits for it to be built.
        ASSERT_TRUE(waitUntil([&] { return items->findChild<QWidget*>("refundHistoryRow") != nullptr; }));
        settle(items);
        look(items, "transaction-items", dark);
        navigator().pop();
        // Both staff screens open the same seeded member.
        pushed(new StaffDetailScreen(scope(), navigator(), member), "staff-profile");
        pushed(new StaffAttendanceScreen(scope(), navigator(), member), "staff-attendance");
    }
}
