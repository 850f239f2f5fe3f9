// The customer and supplier lists over rows altered in the file: the readable parties stay, a
// name that cannot be read shows "Unreadable" and opens empty and marked in the editor, and a
// party whose id cannot be read is counted, on both lists alike; the detail pages and editors
// over such rows and over stored texts of any length.
#include "support/party_fixture.h"
#include "support/scope_internals.h"

#include "ui/kit/async_view.h"
#include "ui/kit/left_out_note.h"
#include "ui/kit/top_bar.h"
#include "core/utils/shown_text.h"
#include "data/database/sql.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/vendor_repository.h"
#include "screens/customers/add_edit_customer_screen.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/customers/customers_screen.h"
#include "ui/kit/party_contact_card.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "screens/suppliers/suppliers_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string_view>

namespace {

class UnreadablePartiesTest : public PartyFixture {
public:
    // Public so the PartyCase lambdas, which take the fixture by reference from outside the class,
    // can store parties through it.
    QString customerNamed(const QString& name) { return addCustomer(name).id; }
    QString supplierNamed(const QString& name) { return addVendor(name).id; }

protected:
    // Runs a raw statement on the connection runSync provides, bypassing the repositories, so rows
    // can hold values the program itself would not write.
    void alter(const QString& statement, const QVariantList& values)
    {
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, statement, values); });
    }
};

// One entry per kind of party: the SQL table to alter, how to store a party and get its id, and
// how to build its list screen and its editor.
struct PartyCase {
    const char* kind;
    const char* table;
    std::function<QString(UnreadablePartiesTest&, const QString&)> add;
    std::function<PartyListPage*(ProviderScope&, Navigator&)> list;
    // The editor over the party as its detail page reads it.
    std::function<QWidget*(ProviderScope&, Navigator&, const QString&)> editor;
};

} // namespace

TEST_F(UnreadablePartiesTest, BothListsMarkANameTheyCannotReadAndCountAPartyTheyCannotShow)
{
    const PartyCase cases[] = {
        { "customers", "customers", [](UnreadablePartiesTest& t, const QString& name) { return t.customerNamed(name); },
          [](ProviderScope& s, Navigator& n) -> PartyListPage* { return new CustomersScreen(s, n, false); },
          [](ProviderScope& s, Navigator& n, const QString& id) -> QWidget* {
              auto read = internals(s).customerRepository().getCustomer(id);
              // waitForFinished blocks until the read completes, so result() holds the party
              // before the editor is built.
              read.waitForFinished();
              return new AddEditCustomerScreen(s, n, read.result());
          } },
        { "suppliers", "vendors", [](UnreadablePartiesTest& t, const QString& name) { return t.supplierNamed(name); },
          [](ProviderScope& s, Navigator& n) -> PartyListPage* { return new SuppliersScreen(s, n); },
          [](ProviderScope& s, Navigator& n, const QString& id) -> QWidget* {
              auto read = internals(s).vendorRepository().getVendor(id);
              read.waitForFinished();
              return new AddEditSupplierScreen(s, n, read.result());
          } },
    };
    for (const PartyCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Three parties per kind: Asha stays readable, Ravi's name is replaced and Zoya's id is
        // set to null.
        c.add(*this, "Asha");
        const QString bad = c.add(*this, "Ravi");
        const QString lost = c.add(*this, "Zoya");
        // The name becomes a one-byte blob, which the list cannot read as a text.
        alter(QStringLiteral("UPDATE %1 SET name = ? WHERE id = ?").arg(c.table), { QByteArray("\x01", 1), bad });
        // With a null id the row cannot be shown, so the list leaves it out and counts it in the
        // note.
        alter(QStringLiteral("UPDATE %1 SET id = NULL WHERE id = ?").arg(c.table), { lost });

        PartyListPage* page = c.list(*scope, navigator);
        navigator.replace(page);
        navigator.show();
        // Of the three rows two are listed, Asha and the marked one.
        ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 2; }));
        QStringList names;
        for (int i = 0; i < page->model()->rowCount(); ++i)
            names << page->model()->index(i).data(Qt::DisplayRole).toString();
        // Sorted, so the comparison does not depend on the list's order.
        names.sort();
        EXPECT_EQ(names, QStringList({ "Asha", "Unreadable" }));
        auto* note = page->findChild<LeftOutNote*>("leftOutNote");
        EXPECT_TRUE(note->isVisibleTo(page));
        EXPECT_EQ(note->text(), "1 record could not be read and is not shown");

        QWidget* editor = c.editor(*scope, navigator, bad);
        navigator.push(editor);
        auto* name = editor->findChild<QLineEdit*>("nameField");
        // The unreadable name opens as an empty box with its error property set, rather than as
        // the blob's text.
        EXPECT_EQ(name->text(), "");
        EXPECT_TRUE(name->property("error").toBool());
        navigator.pop();
    }
}

TEST_F(UnreadablePartiesTest, BothDetailPagesShowAValueTheyCannotReadAsUnreadable)
{
    // A one-byte blob written into text columns, which the screens cannot read as text.
    const QByteArray blob("\x01", 1);
    const QString asha = customerNamed("Asha");
    Vendor metro;
    metro.name = "Metro";
    metro.phone = "98450";
    metro.gstNumber = "29ABC";
    const QString metroId = addVendor(metro).id;
    alter("UPDATE customers SET name = ? WHERE id = ?", { blob, asha });
    // The phone stays readable while the name, address and GST number are replaced.
    alter("UPDATE vendors SET name = ?, address = ?, gst_number = ? WHERE id = ?", { blob, blob, blob, metroId });

    auto* customer = new CustomerDetailScreen(*scope, navigator, asha);
    push(customer);
    ASSERT_TRUE(waitUntil([&] { return !customer->isLoading(); }));
    // An empty status means the page loaded rather than failing over the altered row.
    EXPECT_EQ(customer->statusText(), "");
    EXPECT_EQ(customer->findChild<TopBar*>()->title(), "Unreadable");

    auto* supplier = new SupplierDetailScreen(*scope, navigator, metroId);
    push(supplier);
    ASSERT_TRUE(waitUntil([&] { return !supplier->isLoading(); }));
    EXPECT_EQ(supplier->findChild<TopBar*>()->title(), "Unreadable");
    // The phone shows as stored, while the address and the GST number show the word, the latter
    // behind its prefix; no email was set, so it has no line.
    EXPECT_EQ(supplier->findChild<PartyContactCard*>()->texts(),
              QStringList({ "98450", "Unreadable", "GST: Unreadable" }));
}

TEST_F(UnreadablePartiesTest, BothEditorsShowALongStoredTextCutAndSaveItWholeWhenLeftAsShown)
{
    // Three whole blocks of letters after a short prefix make the text longer than one shown
    // block, so the editors show only a cut of it.
    const QString longText = QStringLiteral("12 MG Road ") + QString(3 * shownBlockLength, QLatin1Char('a'));
    Customer asha;
    asha.name = "Asha";
    asha.address = longText;
    // The returned copy, which carries the stored id, replaces asha before the editors open it.
    asha = database.helper().runSync([&](QSqlDatabase& db) { return internals(*scope).customerRepository().insertCustomerOn(db, asha); });
    Vendor metro;
    metro.name = "Metro";
    metro.address = longText;
    metro.description = longText;
    metro = addVendor(metro);
    const struct {
        const char* kind;
        const char* table;
        const char* field; // the one text box the second save changes
        std::function<PartyEditorPage*()> editor;
        QStringList columns;
    } cases[] = {
        { "customer", "customers", "addressField", [&] { return new AddEditCustomerScreen(*scope, navigator, asha); },
          { "address" } },
        { "supplier", "vendors", "descriptionField", [&] { return new AddEditSupplierScreen(*scope, navigator, metro); },
          { "address", "description" } },
    };
    // Each kind is saved twice from a fresh editor: once untouched and once with one box changed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Saved untouched, then with one box changed: only what was typed replaces the stored text.
        for (const bool edit : { false, true }) {
            PartyEditorPage* editor = push(c.editor());
            for (const QString& column : c.columns)
                EXPECT_TRUE(editor->findChild<QPlainTextEdit*>(column + "Field")->toPlainText() == shownBlock(longText))
                    << column.toStdString();
            if (edit)
                editor->findChild<QPlainTextEdit*>(c.field)->setPlainText("Sadar Bazar");
            QTest::mouseClick(editor->findChild<QPushButton*>("savePartyButton"), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() != editor; }));
            // The row is found by the party's name; value(0) gives an empty map if there is none,
            // and then every comparison fails.
            const QVariantMap stored = rows(QStringLiteral("SELECT * FROM %1 WHERE name = ?").arg(c.table),
                                            { c.kind == std::string_view("customer") ? "Asha" : "Metro" }).value(0);
            for (const QString& column : c.columns) {
                // typed is true only on the edit pass and only for the column whose box was
                // changed.
                const bool typed = edit && column + "Field" == QLatin1String(c.field);
                // Compared whole, not printed: the stored text is some pages long.
                EXPECT_TRUE(stored.value(column).toString() == (typed ? QStringLiteral("Sadar Bazar") : longText))
                    << column.toStdString() << (edit ? " after an edit" : " untouched");
            }
        }
    }
}
