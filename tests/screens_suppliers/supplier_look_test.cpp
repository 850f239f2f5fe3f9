// The supplier screens and purchase entry at the smallest and a large window in both themes:
// no control is crushed. With KESTOVA_SCREENSHOTS naming a folder, each face is also written
// there as a PNG.
#include "support/party_fixture.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/party_transaction_list.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "screens/suppliers/suppliers_screen.h"
#include "support/control_checks.h"

namespace {

// Renders each screen in both themes at two window sizes and lists crushed controls; the
// destructor applies the light theme again so the tests that follow do not start in the dark one.
class SupplierLookTest : public PartyFixture {
protected:
    ~SupplierLookTest() override { AppTheme::apply(AppTheme::lightTheme(), nullptr, 0); }

    void check(QWidget* screen, const QString& name)
    {
        // With the variable unset or empty no file is written and only the crushed-control check
        // runs.
        const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
        for (bool dark : {false, true}) {
            AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
            for (QSize size : {QSize(1024, 600), QSize(1600, 1000)}) {
                // Resizing and then processing events lets the layouts settle before any control
                // is measured.
                navigator.resize(size);
                QCoreApplication::processEvents();
                const QStringList crushed = crushedControls(screen);
                EXPECT_TRUE(crushed.isEmpty()) << name.toStdString() << " " << size.width()
                                               << (dark ? " dark: " : " light: ") << crushed.join("; ").toStdString();
                if (folder.isEmpty())
                    continue;
                // The image is filled white before rendering, so areas the widgets leave unpainted
                // come out white instead of holding whatever the buffer held.
                QImage image(navigator.size(), QImage::Format_ARGB32);
                image.fill(Qt::white);
                navigator.render(&image);
                // Each face is named by screen, theme and width, for example
                // supplier-page-dark-1024.png.
                image.save(QString("%1/%2-%3-%4.png").arg(folder, name, dark ? "dark" : "light").arg(size.width()));
            }
        }
    }
};

TEST_F(SupplierLookTest, ListEditorPageAndPurchaseEntryFitAtEverySize)
{
    // Every contact field and a logo are filled in, so the list, editor and page show all their
    // parts at once.
    Vendor metro;
    metro.name = "Metro Supplies";
    metro.phone = "98450 12345";
    metro.email = "orders@metro.example";
    metro.address = "12 MG Road, Bengaluru";
    metro.gstNumber = "29ABCDE1234F1Z5";
    metro.logoPath = picture("metro.png");
    metro = addVendor(metro);
    addVendor("Anand Traders", "080 2222");
    addVendor("Sun Wholesale", {}, "sun@example");
    // A name long enough to need cutting checks that the entry's lines shorten it rather than
    // widen.
    const Product bolt = addProduct("Steel bolt M8 with a long name that needs cutting", 40, 12, "BLT-8");
    const Product nut = addProduct("Nut", 2.5, 0);
    AppTransaction bought;
    bought.type = TransactionType::purchase;
    bought.status = TransactionStatus::pending;
    bought.partyId = metro.id;
    bought.partyName = metro.name;
    bought.partyType = "VENDOR";
    bought.totalAmount = Money::fromRupees(500);
    bought.paidAmount = Money::fromRupees(200);
    TransactionItem line;
    line.productId = bolt.id;
    line.productName = bolt.name;
    line.quantity = 12.5;
    line.price = Money::fromRupees(40);
    line.total = Money::fromRupees(500);
    bought.items = {line};
    addTransaction(bought);
    AppTransaction paid;
    paid.type = TransactionType::payment;
    paid.partyId = metro.id;
    paid.partyName = metro.name;
    paid.partyType = "VENDOR";
    paid.totalAmount = paid.paidAmount = Money::fromRupees(100);
    // The payment comes a minute later, so it is the newest card and the purchase with its line
    // sits at row 1, which is folded out below.
    clock.set(clock.now().addSecs(60));
    addTransaction(paid);

    auto* list = new SuppliersScreen(*scope, navigator);
    // The list replaces the root route, and the navigator is shown so the widgets get real
    // geometry to measure.
    navigator.replace(list);
    navigator.show();
    ASSERT_TRUE(waitUntil([&] { return scope->vendorsProvider().state().isLoaded(); }));
    check(list, "supplier-list");

    auto* editor = new AddEditSupplierScreen(*scope, navigator, metro);
    navigator.push(editor);
    check(editor, "supplier-editor");
    navigator.pop();

    auto* page = new SupplierDetailScreen(*scope, navigator, metro.id);
    navigator.push(page);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    auto* cards = page->findChild<PartyTransactionList*>();
    cards->toggleExpanded(1);
    check(page, "supplier-page");

    // Metro's id is handed to the entry; waiting for selectedSupplier lets that choice load before
    // products are added.
    auto* entry = new CreatePurchaseScreen(*scope, navigator, {metro.id, {}});
    navigator.push(entry);
    ASSERT_TRUE(waitUntil([&] { return entry->selectedSupplier().has_value(); }));
    entry->addProduct(bolt);
    entry->addProduct(nut);
    check(entry, "purchase-entry");
}

} // namespace
