// The customer and supplier lists over rows altered in the file: the readable parties stay, a
// name that cannot be read shows "Unreadable" and opens empty and marked in the editor, and a
// party whose id cannot be read is counted, on both lists alike.
#include "support/party_fixture.h"

#include "core/ui/async_view.h"
#include "core/ui/left_out_note.h"
#include "data/database/sql.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/vendor_repository.h"
#include "screens/customers/add_edit_customer_screen.h"
#include "screens/customers/customers_screen.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/suppliers_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include <functional>

namespace {

class UnreadablePartiesTest : public PartyFixture {
public:
    QString customerNamed(const QString& name) { return addCustomer(name).id; }
    QString supplierNamed(const QString& name) { return addVendor(name).id; }

protected:
    void alter(const QString& statement, const QVariantList& values)
    {
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, statement, values); });
    }
};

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
              auto read = s.customerRepository().getCustomer(id);
              read.waitForFinished();
              return new AddEditCustomerScreen(s, n, read.result());
          } },
        { "suppliers", "vendors", [](UnreadablePartiesTest& t, const QString& name) { return t.supplierNamed(name); },
          [](ProviderScope& s, Navigator& n) -> PartyListPage* { return new SuppliersScreen(s, n); },
          [](ProviderScope& s, Navigator& n, const QString& id) -> QWidget* {
              auto read = s.vendorRepository().getVendor(id);
              read.waitForFinished();
              return new AddEditSupplierScreen(s, n, read.result());
          } },
    };
    for (const PartyCase& c : cases) {
        SCOPED_TRACE(c.kind);
        c.add(*this, "Asha");
        const QString bad = c.add(*this, "Ravi");
        const QString lost = c.add(*this, "Zoya");
        alter(QStringLiteral("UPDATE %1 SET name = ? WHERE id = ?").arg(c.table), { QByteArray("\x01", 1), bad });
        alter(QStringLiteral("UPDATE %1 SET id = NULL WHERE id = ?").arg(c.table), { lost });

        PartyListPage* page = c.list(*scope, navigator);
        navigator.replace(page);
        navigator.show();
        ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 2; }));
        QStringList names;
        for (int i = 0; i < page->model()->rowCount(); ++i)
            names << page->model()->index(i).data(Qt::DisplayRole).toString();
        names.sort();
        EXPECT_EQ(names, QStringList({ "Asha", "Unreadable" }));
        auto* note = page->findChild<LeftOutNote*>("leftOutNote");
        EXPECT_TRUE(note->isVisibleTo(page));
        EXPECT_EQ(note->text(), "1 record could not be read and is not shown");

        QWidget* editor = c.editor(*scope, navigator, bad);
        navigator.push(editor);
        auto* name = editor->findChild<QLineEdit*>("nameField");
        EXPECT_EQ(name->text(), "");
        EXPECT_TRUE(name->property("error").toBool());
        navigator.pop();
    }
}
