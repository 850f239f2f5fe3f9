// What the customer and supplier screens share (the list, the editor and the page are one
// implementation each): every case runs for both kinds. What only one kind has stays in its own
// tests.
#include "ui/theme/app_theme.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/party_contact_card.h"
#include "ui/kit/party_editor_page.h"
#include "ui/kit/party_list_model.h"
#include "ui/kit/party_list_page.h"
#include "ui/kit/party_payment_dialog.h"
#include "ui/kit/party_summary_box.h"
#include "ui/kit/party_transaction_list.h"
#include "screens/common/party_detail_page.h"
#include "screens/customers/add_edit_customer_screen.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/customers/customers_screen.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "screens/suppliers/suppliers_screen.h"
#include "support/case_names.h"
#include "support/contrast_checks.h"
#include "support/control_checks.h"
#include "support/party_fixture.h"
#include "support/scope_internals.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Everything the shared tests differ by, one row per kind. customers picks the screen classes and
// repositories, and table names the SQL table queried directly.
struct PartyScreenKind {
    const char* label;
    bool customers;
    const char* table;
    const char* addButton;
    QString noneYet;    // the list's text while it holds no party
    QString notFound;   // the page's text for an id that is not stored
    QString updateText; // the editor's save button over a stored party
    // The supplier's page has a contact card (e-mail, address, GST number); the customer's shows
    // the name alone.
    bool contactShown;
    // The supplier's rows grow with a second line; the customer's are tiles of one height.
    bool rowsGrow;
    // The page's payment: its button, the dialog's title and due text, and how it is stored.
    const char* payButton;
    QString paymentTitle;
    QString dueText;
    const char* paymentPartyType;

    // Lets GoogleTest print the parameter by its label in failure messages.
    friend void PrintTo(const PartyScreenKind& kind, std::ostream* os) { *os << kind.label; }
};

// dueText's ₹300.00 follows from the document the payment test stores: 500 with 200 paid.
// paymentPartyType is what a payment's party_type column must hold.
const PartyScreenKind partyScreenKinds[] = {
    { "customers", true, "customers", "addCustomerFab", "No parties yet", "Customer not found", "Update Party",
      false, false, "recordPaymentButton", "Record Payment", "Outstanding: ₹300.00", "CUSTOMER" },
    { "suppliers", false, "vendors", "addSupplierFab", "No suppliers yet", "Supplier not found", "Update Supplier",
      true, true, "payButton", "Record Payment to Supplier", "Amount Due: ₹300.00", "VENDOR" },
};

// What both kinds keep, as entered.
PartyContact enteredContact(const QString& name, const QString& phone = {}, const QString& email = {},
                            const QString& address = {})
{
    PartyContact c;
    c.name = name;
    c.phone = phone;
    c.email = email;
    c.address = address;
    return c;
}

class PartyScreensTest : public PartyFixture, public ::testing::WithParamInterface<PartyScreenKind> {
protected:
    bool customers() const { return GetParam().customers; }

    // Customers are inserted through the repository on the database connection via runSync;
    // suppliers go through addVendor. Only a supplier keeps description. Returns the stored id.
    QString store(const PartyContact& contact, const QString& description = {})
    {
        if (customers()) {
            Customer customer;
            // Assigning through the PartyContact base sets only the shared fields and leaves the
            // rest of Customer as constructed.
            static_cast<PartyContact&>(customer) = contact;
            CustomerRepository& repository = internals(*scope).customerRepository();
            return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertCustomerOn(db, customer); }).id;
        }
        Vendor vendor;
        static_cast<PartyContact&>(vendor) = contact;
        vendor.description = description;
        return addVendor(vendor).id;
    }

    // The stored parties of the kind, as both kinds read them back.
    QList<PartyContact> stored()
    {
        QList<PartyContact> parties;
        if (customers()) {
            // QFuture::result waits for the read, so the list is complete when returned.
            for (const Customer& c : internals(*scope).customerRepository().getAllCustomers().result())
                parties << c;
        } else {
            for (const Vendor& v : internals(*scope).vendorRepository().getAllVendors().result())
                parties << v;
        }
        return parties;
    }

    // A document of the party's own kinds: a customer's payment is marked as one.
    void document(const QString& partyId, TransactionType type, double total, double paid, int lines = 0)
    {
        // Every supplier document is marked "VENDOR". A customer's is marked "CUSTOMER" only for a
        // payment and left empty otherwise.
        addPartyDocument(partyId, "Party", !customers() ? "VENDOR" : type == TransactionType::payment ? "CUSTOMER" : "",
                         type, total, paid, lines);
    }

    // A sale or a purchase of the kind, then a payment.
    TransactionType bought() const { return customers() ? TransactionType::sale : TransactionType::purchase; }

    PartyListPage* openList()
    {
        // The list is pushed, then the wait lasts until the kind's provider holds a value, so the
        // rows read afterwards come from storage.
        PartyListPage* list = customers() ? static_cast<PartyListPage*>(new CustomersScreen(*scope, navigator, false))
                                          : new SuppliersScreen(*scope, navigator);
        push(list);
        EXPECT_TRUE(waitUntil([&] {
            return customers() ? scope->customersProvider().state().value.has_value()
                               : scope->vendorsProvider().state().value.has_value();
        }));
        return list;
    }

    // Invalidating the provider makes the list read storage again. Callers wait for the expected
    // row count afterwards.
    void reloadList()
    {
        if (customers())
            scope->customersProvider().invalidate();
        else
            scope->vendorsProvider().invalidate();
    }

    // The wait ends once loading stops, whether the page then shows a party, "not found" or an
    // error.
    PartyDetailPage* openPage(const QString& id)
    {
        PartyDetailPage* page = customers() ? static_cast<PartyDetailPage*>(new CustomerDetailScreen(*scope, navigator, id))
                                            : new SupplierDetailScreen(*scope, navigator, id);
        push(page);
        EXPECT_TRUE(waitUntil([&] { return !page->isLoading(); }));
        return page;
    }

    // The editor over the stored party, or over a new one.
    PartyEditorPage* openEditor(const QString& id = {})
    {
        // Reset so a later wait on popped sees this editor's close rather than an earlier one.
        popped = false;
        if (customers()) {
            std::optional<Customer> customer;
            // An empty id leaves the optional empty, which opens the editor for a new party.
            if (!id.isEmpty())
                customer = internals(*scope).customerRepository().getCustomer(id).result();
            return push(new AddEditCustomerScreen(*scope, navigator, customer));
        }
        std::optional<Vendor> vendor;
        if (!id.isEmpty())
            vendor = internals(*scope).vendorRepository().getVendor(id).result();
        return push(new AddEditSupplierScreen(*scope, navigator, vendor));
    }

    // The record the editor handed back on close is read as a Customer or a Vendor, according to
    // the kind.
    QString handedBackId() const
    {
        return customers() ? result.value<Customer>().id : result.value<Vendor>().id;
    }

    static QStringList shownNames(PartyListPage* list)
    {
        QStringList names;
        // Names in the model's row order, so comparisons also check the order.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names << list->model()->rowAt(row).name;
        return names;
    }

    static PartyTransactionModel* cards(PartyDetailPage* page)
    {
        return page->findChild<PartyTransactionList*>()->transactionModel();
    }
};

TEST_P(PartyScreensTest, SearchKeepsNamesInAnyCaseAndPhonesAsTyped)
{
    // Five parties, one with no name and one with no phone. The expected full order matches a
    // plain code-point sort: the empty name first, and "SUNLIGHT Foods" ahead of "Sun Traders"
    // because 'U' sorts before 'u'.
    store(enteredContact("Sun Traders", "98450 11111", "sales@sun.example"));
    store(enteredContact("SUNLIGHT Foods", "080 98"));
    store(enteredContact("Metro Supplies", "99 98 77", "metro@example"));
    store(enteredContact("Blank Phone"));
    store(enteredContact("", "123"));
    PartyListPage* list = openList();
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 5; }));
    EXPECT_NE(list->findChild<QPushButton*>(GetParam().addButton), nullptr);

    const struct {
        QString search;
        QStringList shown;
    } cases[] = {
        { "", { "", "Blank Phone", "Metro Supplies", "SUNLIGHT Foods", "Sun Traders" } },
        { "sun", { "SUNLIGHT Foods", "Sun Traders" } },
        { "98", { "Metro Supplies", "SUNLIGHT Foods", "Sun Traders" } },
        { "98 ", { "Metro Supplies" } }, // the phone as typed, blanks and all
        { "0 9", { "SUNLIGHT Foods" } }, // a blank inside matches only phones holding it
        { "123", { "" } },
        { "metro@", {} }, // e-mail is not searched
        { "zzz", {} },
    };
    // "98" matches three phones by substring. "98 " matches only "99 98 77", because the search is
    // not trimmed. "0 9" matches only "080 98". "123" finds the nameless party by its phone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        list->searchField()->setText(c.search);
        EXPECT_EQ(shownNames(list), c.shown);
    }
    // After the last search ("zzz") finds nothing, the text differs from noneYet, which appears
    // only while no party is stored.
    EXPECT_EQ(list->emptyText(), "No results found");
}

TEST_P(PartyScreensTest, EmptyListAndRowsShowWhatIsSet)
{
    PartyListPage* list = openList();
    EXPECT_EQ(list->emptyText(), GetParam().noneYet);
    EXPECT_FALSE(list->list()->isVisible());

    store(enteredContact("", "123"));
    store(enteredContact("Only Name"));
    reloadList();
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 2; }));
    const QModelIndex noName = list->model()->index(0);
    // The nameless party sorts first, shows "?" as its initial and has an accessible text that
    // starts with an empty name: ", 123".
    EXPECT_EQ(noName.data(PartyListModel::InitialRole).toString(), "?");
    EXPECT_EQ(noName.data(Qt::AccessibleTextRole).toString(), ", 123");
    const QModelIndex named = list->model()->index(1);
    EXPECT_EQ(named.data(PartyListModel::InitialRole).toString(), "O");
    EXPECT_EQ(named.data(Qt::AccessibleTextRole).toString(), "Only Name");
    // A row with both lines is taller than one with the name alone.
    store(enteredContact("Both Lines", "1", "b@example"));
    reloadList();
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 3; }));
    // After "Both Lines" is stored the rows sort as "", "Both Lines", "Only Name". Index 1 has
    // phone and e-mail; index 2 has the name alone.
    if (GetParam().rowsGrow) {
        const auto* delegate = list->list()->itemDelegate();
        QStyleOptionViewItem option;
        option.initFrom(list->list());
        EXPECT_GT(delegate->sizeHint(option, list->model()->index(1)).height(),
                  delegate->sizeHint(option, list->model()->index(2)).height());
    }

    // Enter on a row opens the party's page.
    list->list()->setFocus();
    // Row 2 is "Only Name", whose id the opened page must carry.
    list->list()->setCurrentIndex(list->model()->index(2));
    QTest::keyClick(list->list(), Qt::Key_Return);
    auto* page = qobject_cast<PartyDetailPage*>(navigator.currentRoute());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->partyId(), list->model()->rowAt(2).id);
}

TEST_P(PartyScreensTest, TheEditorRefusesABlankNameSavesTrimmedAndAllowsTwins)
{
    PartyListPage* list = openList();
    // Two passes. Each first refuses a blank name with nothing stored (the count stays at i), then
    // saves the same padded entry. The first pass saves through the bar's action and the second
    // through the button under the fields.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QTest::mouseClick(list->findChild<QPushButton*>(GetParam().addButton), Qt::LeftButton);
        auto* editor = qobject_cast<PartyEditorPage*>(navigator.currentRoute());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(controlsWithoutAccessibleName(editor), QStringList());
        editor->findChild<QLineEdit*>("nameField")->setText("   ");
        editor->save();
        EXPECT_EQ(editor->findChild<QLabel*>("nameError")->text(), "Name is required");
        EXPECT_EQ(stored().size(), i);

        editor->findChild<QLineEdit*>("nameField")->setText("  Metro Supplies ");
        editor->findChild<QLineEdit*>("phoneField")->setText(" 98450 ");
        editor->findChild<QLineEdit*>("emailField")->setText(" metro@example ");
        editor->findChild<QPlainTextEdit*>("addressField")->setPlainText(" MG Road \n");
        // Lowercase letters typed into the GST field are shown uppercase.
        QTest::keyClicks(editor->findChild<QLineEdit*>("gstField"), "29abcde");
        EXPECT_EQ(editor->findChild<QLineEdit*>("gstField")->text(), "29ABCDE");
        // The bar's action and the button under the fields save alike.
        QTest::mouseClick(editor->findChild<QPushButton*>(i == 0 ? "saveActionButton" : "savePartyButton"),
                          Qt::LeftButton);
        // Saving closes the editor back to the list, which then gains a row.
        ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == list; }));
        // The list reloads once the editor closes.
        ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == i + 1; }));
    }
    const QList<PartyContact> parties = stored();
    ASSERT_EQ(parties.size(), 2);
    // Both copies are stored trimmed; the address loses its leading blank and trailing newline.
    // createdAt equals the fixture clock, which this test never moves.
    for (const PartyContact& party : parties) {
        EXPECT_EQ(party.name, "Metro Supplies");
        EXPECT_EQ(party.phone, "98450");
        EXPECT_EQ(party.email, "metro@example");
        EXPECT_EQ(party.address, "MG Road");
        EXPECT_EQ(party.gstNumber, "29ABCDE");
        EXPECT_EQ(party.createdAt, clock.now());
    }
    // The same entry saved twice gives two records with different ids.
    EXPECT_NE(parties[0].id, parties[1].id);
}

TEST_P(PartyScreensTest, NameIsRequiredClearsOnTheNextEdit)
{
    PartyEditorPage* editor = openEditor();
    auto* name = editor->findChild<QLineEdit*>("nameField");
    auto* error = editor->findChild<QLabel*>("nameError");
    // Saving with an empty name shows the error and sets the field's "error" property. One typed
    // key clears both, and nothing reaches the table.
    editor->save();
    ASSERT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Name is required");
    EXPECT_TRUE(name->property("error").toBool());
    QTest::keyClicks(name, "A");
    EXPECT_FALSE(error->isVisible());
    EXPECT_FALSE(name->property("error").toBool());
    EXPECT_TRUE(rows(QStringLiteral("SELECT id FROM %1").arg(GetParam().table)).isEmpty());
}

TEST_P(PartyScreensTest, EditingKeepsIdAndCreationTimeAndHandsTheRecordBack)
{
    const QString id = store(enteredContact("Metro", "98450"));
    const PartyContact original = stored().value(0);
    // The clock moves three days, so updatedAt must differ from the kept createdAt.
    clock.set(clock.now().addDays(3));
    PartyEditorPage* editor = openEditor(id);
    EXPECT_EQ(editor->findChild<QPushButton*>("savePartyButton")->text(), GetParam().updateText);
    editor->findChild<QLineEdit*>("gstField")->setText("27AAA");
    editor->save();
    ASSERT_TRUE(waitUntil([&] { return popped; }));
    const QList<PartyContact> parties = stored();
    ASSERT_EQ(parties.size(), 1);
    EXPECT_EQ(parties[0].id, id);
    EXPECT_EQ(parties[0].createdAt, original.createdAt);
    EXPECT_EQ(parties[0].updatedAt, clock.now());
    EXPECT_EQ(parties[0].gstNumber, "27AAA");
    // A field the editor did not touch keeps its stored value.
    EXPECT_EQ(parties[0].phone, "98450");
    EXPECT_EQ(handedBackId(), id);
}

TEST_P(PartyScreensTest, AnUnknownPartyAndAFailedLoadAreSaid)
{
    // An id with no stored party gives the kind's "not found" text.
    PartyDetailPage* page = openPage("no-such-id");
    EXPECT_EQ(page->statusText(), GetParam().notFound);
    const QString id = store(enteredContact("Metro"));
    document(id, bought(), 10, 10, 1);
    navigator.pop();
    // With transaction_items dropped, opening a party that has a document with a line makes the
    // page's load fail. The page then shows an "Error: " status and offers a refresh button.
    rows("DROP TABLE transaction_items");
    page = openPage(id);
    EXPECT_TRUE(page->statusText().startsWith("Error: ")) << page->statusText().toStdString();
    EXPECT_NE(page->findChild<QPushButton*>("refreshButton"), nullptr);
}

// The page's figures, contact card and transaction cards (a balance and lines folded out among
// them) read in either theme, as opened in it and after a switch to it.
TEST_P(PartyScreensTest, PageReadsInBothThemesAndAfterASwitch)
{
    const QString id = store(enteredContact("Kaveri Traders", "98450 12345", "kaveri@example.com", "12 MG Road, Bengaluru"));
    document(id, bought(), 1234.5, 200, 2);
    document(id, TransactionType::payment, 100, 100);
    // A supplier's page lists the purchase and the payment. A customer's page also lists the
    // return and the quotation, four cards in all.
    int shown = 2;
    if (customers()) {
        document(id, TransactionType::returnTx, 60, 60, 1);
        document(id, TransactionType::quotation, 90, 0);
        shown = 4;
    }
    navigator.resize(1024, 600);
    for (bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The theme is set before the page opens. Opening in each theme and switching from it
        // covers both cases the comment above names.
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
        PartyDetailPage* page = openPage(id);
        ASSERT_TRUE(waitUntil([&] { return cards(page)->rowCount() == shown; }));
        EXPECT_EQ(page->findChild<PartyContactCard*>()->isVisible(), GetParam().contactShown);
        // The last card is folded out so its lines are checked as well.
        cards(page)->toggleExpanded(shown - 1);
        EXPECT_TRUE(readsAcrossASwitch(page, &navigator));
        navigator.pop();
    }
    // Light is restored so later tests start in it.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// Stored texts that look like markup are shown as typed, on the page and in the editor.
TEST_P(PartyScreensTest, PageAndEditorShowStoredMarkupAsText)
{
    const QString markupName = "<b>Big</b> & Co";
    const QString markupEmail = "<i>x</i>@x.in";
    const QString markupAddress = "<a href=\"https://x.in\">link</a>";
    const QString id = store(enteredContact(markupName, "98450 11111", markupEmail, markupAddress), "<h1>Fresh</h1>");
    document(id, bought(), 100, 40);

    PartyDetailPage* page = openPage(id);
    // Only the supplier's page has a contact card, so only there do the e-mail and address appear
    // as well.
    const QStringList texts = GetParam().contactShown ? QStringList { markupName, markupEmail, markupAddress }
                                                      : QStringList { markupName };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        int shown = 0;
        // No label may draw the text as markup, and shown must count at least one label, so the
        // text is shown at all.
        EXPECT_EQ(labelsDrawingMarkup(page, text, &shown), QStringList());
        EXPECT_GT(shown, 0);
    }

    PartyEditorPage* editor = openEditor(id);
    drainEvents();
    EXPECT_EQ(labelsDrawingMarkup(editor, markupName), QStringList());
}

TEST_P(PartyScreensTest, APaymentIsStoredOnceEvenWhenPressedTwice)
{
    const QString id = store(enteredContact("Metro"));
    document(id, bought(), 500, 200, 1);
    PartyDetailPage* page = openPage(id);
    auto* pay = page->findChild<QPushButton*>(GetParam().payButton);
    ASSERT_TRUE(pay->isVisible());
    QTest::mouseClick(pay, Qt::LeftButton);
    // Due is 500 less 200, so the dialog opens at 300 with the amount filled in as "300.00".
    auto* dialog = modal<PartyPaymentDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), GetParam().paymentTitle);
    EXPECT_EQ(dialog->findChild<QLabel*>("amountDueLabel")->text(), GetParam().dueText);
    EXPECT_EQ(dialog->amountField()->text(), "300.00");
    const auto payments = [&] { return rows("SELECT * FROM transactions WHERE type = 'PAYMENT'"); };

    // Nothing readable above 0 is stored, the dialog stays and the field says why; the next
    // edit clears the word.
    auto* error = dialog->findChild<QLabel*>("paymentAmountError");
    // "1,00" and "₹ 3,50" are refused, while "₹ 1,300" below is read as 1300.
    const QPair<QString, QString> refused[] = { { "0", "Enter an amount above 0" },  { "-5", "Enter an amount above 0" },
                                                { "", "Enter an amount above 0" },   { "abc", "Enter a valid amount" },
                                                { "inf", "Enter a valid amount" },   { "1,00", "Enter a valid amount" },
                                                { "₹ 3,50", "Enter a valid amount" } };
    for (const auto& [typed, why] : refused) {
        SCOPED_TRACE(typed.toStdString());
        dialog->amountField()->setText(typed);
        dialog->record();
        // A refused amount leaves the record button idle and the dialog open.
        EXPECT_FALSE(dialog->recordButton()->isBusy());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), why);
    }
    EXPECT_TRUE(payments().isEmpty());
    QTest::keyClick(dialog->amountField(), Qt::Key_Backspace);
    EXPECT_FALSE(error->isVisible());

    // More than what is due is stored whole, typed grouped as people write it.
    dialog->amountField()->setText("₹ 1,300");
    dialog->methodBox()->setCurrentIndex(dialog->methodBox()->findText("UPI"));
    // The second click lands while the first is being recorded, and only one payment row may
    // result.
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // Once paid, the dialog is gone and the pay button is hidden.
    ASSERT_TRUE(waitUntil([&] { return !page->paymentDialog() && !pay->isVisible(); }));
    const QList<QVariantMap> stored = payments();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["status"].toString(), "COMPLETED");
    EXPECT_EQ(stored[0]["party_id"].toString(), id);
    EXPECT_EQ(stored[0]["party_name"].toString(), "Metro");
    EXPECT_EQ(stored[0]["party_type"].toString(), GetParam().paymentPartyType);
    EXPECT_EQ(stored[0]["total_amount"].toDouble(), 1300);
    EXPECT_EQ(stored[0]["paid_amount"].toDouble(), 1300);
    EXPECT_EQ(stored[0]["payment_method"].toString(), "UPI");
    // A payment is stored with no item rows, and its number starts "INV-".
    EXPECT_TRUE(stored[0]["invoice_number"].toString().startsWith("INV-"));
    EXPECT_TRUE(rows("SELECT * FROM transaction_items WHERE transaction_id = ?", { stored[0]["id"] }).isEmpty());
    // Pending shows ₹0 even though 1300 exceeds the 300 due.
    EXPECT_EQ(page->findChild<PartySummaryBox*>()->valueTexts().value(1), "₹0");
    ASSERT_EQ(cards(page)->rowCount(), 2);
    EXPECT_EQ(cards(page)->transactionAt(0).type, TransactionType::payment) << "listed first";
}

// Each case runs once per kind and is named from the kind's label.
INSTANTIATE_TEST_SUITE_P(Kinds, PartyScreensTest, ::testing::ValuesIn(partyScreenKinds), CaseNameFromLabel());

} // namespace
