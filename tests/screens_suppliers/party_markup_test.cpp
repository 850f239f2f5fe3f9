// Stored party texts that look like markup are shown as typed on every screen that shows them.
#include "screens/customers/add_edit_customer_screen.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "support/control_checks.h"
#include "support/party_fixture.h"
#include "support/scope_internals.h"

#include <QTest>

namespace {

// Each stored text below wraps words in tags, and the name also holds an ampersand; a label that
// drew them as rich text would swallow the tags, so every check compares against the exact
// characters stored.
const QString markupName = "<b>Big</b> & Co";
const QString markupEmail = "<i>x</i>@x.in";
const QString markupAddress = "<a href=\"https://x.in\">link</a>";
const QString markupDescription = "<h1>Fresh</h1>";

class PartyMarkupTest : public PartyFixture {
protected:
    // Every stored text the screen shows is shown, and none as markup.
    void expectPlain(QWidget* screen, const QStringList& texts)
    {
        // Each text is checked under its own trace, so a failure names the text that was drawn as
        // markup or not shown at all.
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            int shown = 0;
            // An empty list means no label draws this text as markup, and shown must come back
            // above zero, so the text must also appear somewhere on the screen.
            EXPECT_EQ(labelsDrawingMarkup(screen, text, &shown), QStringList());
            EXPECT_GT(shown, 0);
        }
    }

    // Stores a purchase of 100 with 40 paid for the vendor, so the supplier page has a transaction
    // with money still owed to list besides the vendor's own details.
    AppTransaction purchaseFrom(const Vendor& v)
    {
        AppTransaction t;
        t.type = TransactionType::purchase;
        t.partyId = v.id;
        t.partyName = v.name;
        t.partyType = "VENDOR";
        t.totalAmount = 100;
        t.paidAmount = 40;
        return addTransaction(t);
    }
};

} // namespace

TEST_F(PartyMarkupTest, SupplierPageAndEditorShowStoredMarkupAsText)
{
    Vendor v;
    v.name = markupName;
    v.phone = "98450 11111";
    v.email = markupEmail;
    v.address = markupAddress;
    v.description = markupDescription;
    const Vendor vendor = addVendor(v);
    purchaseFrom(vendor);

    // The page reads the vendor asynchronously, so the check waits until loading ends; checking
    // earlier would look at labels that do not yet hold the stored texts.
    auto* page = push(new SupplierDetailScreen(*scope, navigator, vendor.id));
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    // The description is stored but not in this list, so the page is not required to show it.
    expectPlain(page, {markupName, markupEmail, markupAddress});

    // The editor puts stored texts into entry boxes, so only the name is checked, and only that no
    // label draws it as markup; it need not be counted as shown.
    auto* editor = push(new AddEditSupplierScreen(*scope, navigator, vendor));
    drainEvents();
    int shown = 0;
    EXPECT_EQ(labelsDrawingMarkup(editor, markupName, &shown), QStringList());
}

TEST_F(PartyMarkupTest, CustomerPageAndEditorShowStoredMarkupAsText)
{
    Customer c;
    c.name = markupName;
    c.phone = "98450 22222";
    c.email = markupEmail;
    c.address = markupAddress;
    // The customer is inserted through the repository on the database connection runSync provides,
    // and the returned row, which carries the id, is what both screens open.
    CustomerRepository& repository = internals(*scope).customerRepository();
    const Customer customer
        = database.helper().runSync([&](QSqlDatabase& db) { return repository.insertCustomerOn(db, c); });

    auto* page = push(new CustomerDetailScreen(*scope, navigator, customer.id));
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    expectPlain(page, {markupName});

    auto* editor = push(new AddEditCustomerScreen(*scope, navigator, customer));
    drainEvents();
    // No count is asked for here, so this only forbids markup and does not require the name to
    // appear in a label.
    EXPECT_EQ(labelsDrawingMarkup(editor, markupName), QStringList());
}
