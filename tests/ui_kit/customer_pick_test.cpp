// The one customer picker of the sale screens and the records: its rows for each place's
// configuration, what a pick hands back, the keyboard in a dialog and in a bottom sheet, rows
// that fit the list, and rows legible in both themes.
#include "ui/theme/app_theme.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/customer_pick_delegate.h"
#include "ui/kit/customer_pick_dialog.h"
#include "ui/kit/customer_pick_list.h"
#include "ui/kit/customer_pick_sheet.h"
#include "support/list_fit_checks.h"
#include "support/pixel_checks.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills only id, name, phone and email; phone and email default to empty, as for "bala".
Customer pickCustomer(const QString& id, const QString& name, const QString& phone = {}, const QString& email = {})
{
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = phone;
    c.email = email;
    return c;
}

const QList<Customer>& threeCustomers()
{
    // A function-local static builds the list once and shares it by reference. It holds a customer
    // with a phone and a mixed-case e-mail, a lower-case name with neither, and one with a phone
    // only.
    static const QList<Customer> all{pickCustomer("a", "Asha Rao", "98450 11111", "Asha@Shop.in"),
                                     pickCustomer("b", "bala"),
                                     pickCustomer("r", "Ravi Stores", "98450 22222")};
    return all;
}

// A row as a person reads it: its kind, its text, "| second line", "[initial]", "*" when chosen.
QStringList describedRows(const CustomerPickModel& model)
{
    // The value of KindRole is used as an index into this array, so its order has to match the
    // kinds the model returns.
    static const char* const kinds[] = {"walk-in", "add", "customer", "empty"};
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        // data() with no role gives the display text.
        QString text = QString::fromLatin1(kinds[index.data(CustomerPickModel::KindRole).toInt()]) + ": "
            + index.data().toString();
        if (const QString subtitle = index.data(CustomerPickModel::SubtitleRole).toString(); !subtitle.isEmpty())
            text += " | " + subtitle;
        // InitialRole is tested for validity, not emptiness, so rows with no initial return an
        // invalid QVariant and get no bracket.
        if (const QVariant initial = index.data(CustomerPickModel::InitialRole); initial.isValid())
            text += " [" + initial.toString() + "]";
        if (index.data(CustomerPickModel::ChosenRole).toBool())
            text += " *";
        rows << text;
    }
    return rows;
}

// A sale offers a walk-in row, a contract an add row ending in " as new customer", and a follow-up
// an add row with no suffix.
const CustomerPickConfig saleConfig = CustomerPickConfig::customerOrWalkIn();
const CustomerPickConfig contractConfig = CustomerPickConfig::nameOrTyped(" as new customer");
const CustomerPickConfig followupConfig = CustomerPickConfig::nameOrTyped({});

TEST(CustomerPickModel, RowsOfEachPlace)
{
    struct Case {
        const char* label;
        // Held by reference to the configurations at namespace scope, which outlive every case.
        const CustomerPickConfig& config;
        QList<Customer> customers;
        std::optional<QString> chosenId;
        QString search;
        QStringList rows;
    };
    // In a sale the walk-in row comes first and is marked chosen unless a customer id is given,
    // and an empty row follows when nothing matches. The search matches name, phone and e-mail
    // regardless of case, with "450 2" matching "98450 22222" as stored. In a contract only names
    // are searched, rows carry no initial or e-mail, and any typed text puts an add row first,
    // quoting the text untrimmed.
    const Case cases[] = {
        {"sale, no customers", saleConfig, {}, {}, "", {"walk-in: Walk-in Customer *", "empty: No customers found"}},
        {"sale, all", saleConfig, threeCustomers(), {}, "",
         {"walk-in: Walk-in Customer *", "customer: Asha Rao | 98450 11111 · Asha@Shop.in [A]", "customer: bala [B]",
          "customer: Ravi Stores | 98450 22222 [R]"}},
        {"sale, one chosen", saleConfig, threeCustomers(), "b", "",
         {"walk-in: Walk-in Customer", "customer: Asha Rao | 98450 11111 · Asha@Shop.in [A]", "customer: bala [B] *",
          "customer: Ravi Stores | 98450 22222 [R]"}},
        {"sale, e-mail in another case", saleConfig, threeCustomers(), {}, "shop.IN",
         {"walk-in: Walk-in Customer *", "customer: Asha Rao | 98450 11111 · Asha@Shop.in [A]"}},
        {"sale, phone as stored", saleConfig, threeCustomers(), {}, "450 2",
         {"walk-in: Walk-in Customer *", "customer: Ravi Stores | 98450 22222 [R]"}},
        {"sale, name in any case", saleConfig, threeCustomers(), {}, "BAL",
         {"walk-in: Walk-in Customer *", "customer: bala [B]"}},
        {"sale, none found", saleConfig, threeCustomers(), "a", "zzz",
         {"walk-in: Walk-in Customer", "empty: No customers found"}},
        {"contract, nothing typed", contractConfig, threeCustomers(), {}, "",
         {"customer: Asha Rao | 98450 11111", "customer: bala", "customer: Ravi Stores | 98450 22222"}},
        {"contract, phones are not searched", contractConfig, threeCustomers(), {}, "98450",
         {"add: Add \"98450\" as new customer"}},
        {"contract, names in any case", contractConfig, threeCustomers(), {}, "RAVI",
         {"add: Add \"RAVI\" as new customer", "customer: Ravi Stores | 98450 22222"}},
        {"follow-up, typed as is", followupConfig, threeCustomers(), {}, "  a ",
         {"add: Add \"  a \""}},
        {"follow-up, none loaded", followupConfig, {}, {}, "Meena", {"add: Add \"Meena\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CustomerPickModel model(c.config);
        // setCustomers comes before setSearch in every case, so the filter runs over the loaded
        // list.
        model.setCustomers(c.customers, c.chosenId);
        model.setSearch(c.search);
        EXPECT_EQ(describedRows(model), c.rows);
    }
}

TEST(CustomerPickModel, WhatAPickHandsBack)
{
    struct Case {
        const char* label;
        const CustomerPickConfig& config;
        QString search;
        int row;
        std::optional<QString> customerId; // none: no customer
        QString name;
        bool picks = true;
    };
    // Rows count from the top and include the walk-in or add row: in a sale row 0 is the walk-in
    // and row 2 is "bala", and under "ravi" row 1 is Ravi Stores. The empty row and a row past the
    // end pick nothing. A typed name is trimmed when picked, so spaces alone give a pick with an
    // empty name and no customer.
    const Case cases[] = {
        {"walk-in", saleConfig, "", 0, {}, ""},
        {"a customer of a sale", saleConfig, "", 2, "b", "bala"},
        {"a customer under a search", saleConfig, "ravi", 1, "r", "Ravi Stores"},
        {"the empty text", saleConfig, "zzz", 1, {}, "", false},
        {"past the rows", saleConfig, "", 4, {}, "", false},
        {"a customer's name", contractConfig, "a", 1, "a", "Asha Rao"},
        {"a typed name, trimmed", contractConfig, "  New Shop ", 0, {}, "New Shop"},
        {"spaces only", followupConfig, "   ", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CustomerPickModel model(c.config);
        model.setCustomers(threeCustomers());
        model.setSearch(c.search);
        const std::optional<CustomerPick> pick = model.pickAt(c.row);
        ASSERT_EQ(pick.has_value(), c.picks);
        if (!pick)
            continue;
        EXPECT_EQ(pick->customer.has_value(), c.customerId.has_value());
        if (pick->customer && c.customerId) {
            EXPECT_EQ(pick->customer->id, *c.customerId);
        }
        EXPECT_EQ(pick->name, c.name);
        // A row that yields a pick must also carry some item flags.
        EXPECT_FALSE(model.flags(model.index(c.row)) == Qt::NoItemFlags);
    }
}

// Where a typed name can be handed back, Enter in the search takes the only customer shown, else
// the typed name; elsewhere it picks nothing.
TEST(CustomerPickList, EnterInTheSearch)
{
    struct Case { const char* label; const CustomerPickConfig& config; QString typed; QStringList picked; };
    const Case cases[] = {
        {"one customer shown", contractConfig, "ravi", {"r Ravi Stores"}},
        {"several shown", contractConfig, "a", {"- a"}},
        {"none shown", followupConfig, " Meena ", {"- Meena"}},
        {"nothing typed", contractConfig, "", {}},
        {"a sale, one customer shown", saleConfig, "ravi", {"r Ravi Stores"}},
        {"a sale, several shown", saleConfig, "a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CustomerPickList picker(c.config, threeCustomers());
        QStringList picked;
        QObject::connect(&picker, &CustomerPickList::picked, [&](const CustomerPick& pick) {
            // Each pick is recorded as id then name, with "-" marking a pick with no customer; "
            // Meena " comes back trimmed as "- Meena".
            picked << (pick.customer ? pick.customer->id : QStringLiteral("-")) + " " + pick.name;
        });
        QTest::keyClicks(picker.searchField(), c.typed);
        QTest::keyClick(picker.searchField(), Qt::Key_Return);
        EXPECT_EQ(picked, c.picked);
    }
}

// The picker as each place opens it: a dialog for a sale, a bottom sheet for a record.
class CustomerPickerTest : public ::testing::Test, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The window is 1024 by 600, the size the dialog_frame tests call the smallest display.
        window.resize(1024, 600);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override
    {
        // Both are QPointers, so deleting one whose object is already gone deletes null and does
        // nothing.
        delete dialog.data();
        delete sheet.data();
        // Puts the light theme back, since some tests switch to dark.
        AppTheme::apply(AppTheme::lightTheme());
    }

    // The parameter chooses the host: false gives a dialog with the sale configuration, true a
    // bottom sheet with the contract configuration.
    bool inSheet() const { return GetParam(); }

    // Opens the picker over the window; every pick is kept in picks.
    CustomerPickList* open(const QList<Customer>& customers)
    {
        const auto keep = [this](const CustomerPick& pick) { picks << pick; };
        if (inSheet()) {
            sheet = CustomerPickSheet::open(&window, contractConfig, customers, keep);
            // qobject_cast gives null if the sheet's content is some other widget, and the
            // callers' ASSERT_NE then stops the test.
            return qobject_cast<CustomerPickList*>(sheet->content());
        }
        dialog = CustomerPickDialog::pick(&window, saleConfig, customers, std::nullopt, keep);
        // Returns null when the dialog never becomes active, so the test stops rather than typing
        // into an inactive window.
        if (!QTest::qWaitForWindowActive(dialog))
            return nullptr;
        return dialog->body();
    }

    // A QPointer turns null once its object is deleted, so a host that deleted itself on closing
    // also counts as not open.
    bool isOpen() const { return inSheet() ? sheet && sheet->isOpen() : dialog && dialog->isVisible(); }

    QWidget window;
    QPointer<CustomerPickDialog> dialog;
    QPointer<BottomSheet> sheet;
    QList<CustomerPick> picks;
};

TEST_P(CustomerPickerTest, SearchTakesTheKeysDownMovesIntoTheListEnterPicks)
{
    CustomerPickList* picker = open(threeCustomers());
    ASSERT_NE(picker, nullptr);
    // The dialog takes the keyboard once the window system has made it active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->searchField()->hasFocus(); }));
    // "ra" matches Asha Rao and Ravi Stores by name, regardless of case.
    QTest::keyClicks(picker->searchField(), "ra");
    QTest::keyClick(picker->searchField(), Qt::Key_Down);
    QListView* list = picker->list();
    EXPECT_TRUE(list->hasFocus());
    // The first row a pick can take for a typed name: the first match in a sale (past the
    // walk-in row), the add row in a record.
    if (inSheet()) {
        EXPECT_EQ(list->currentIndex().row(), 0);
        // One more Down moves from the add row to Asha Rao, the first name to match.
        QTest::keyClick(list, Qt::Key_Down);
    }
    EXPECT_EQ(list->currentIndex().data().toString(), "Asha Rao");

    // The current row of the focused list is drawn apart from the same row unfocused.
    const QRect row = list->visualRect(list->currentIndex());
    // Both images are cut to the same row rectangle, so only the drawing of that row is compared.
    const QImage focused = rendered(list->viewport()).copy(row);
    picker->searchField()->setFocus();
    const QImage unfocused = rendered(list->viewport()).copy(row);
    EXPECT_FALSE(focused == unfocused) << "the focused row looks like any other";

    // Focus goes back to the list so that Return picks its current row.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(picks.size(), 1);
    ASSERT_TRUE(picks[0].customer.has_value());
    EXPECT_EQ(picks[0].customer->id, "a");
    EXPECT_EQ(picks[0].name, "Asha Rao");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }));
}

TEST_P(CustomerPickerTest, EscapeClosesWithoutAPick)
{
    // Each pass opens a fresh picker, because the one from the previous pass was closed.
    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "from the list" : "from the search");
        CustomerPickList* picker = open(threeCustomers());
        ASSERT_NE(picker, nullptr);
        QWidget* target = picker->searchField();
        if (fromList) {
            // Down in the search moves focus into the list, so Escape is then sent from the list.
            QTest::keyClick(target, Qt::Key_Down);
            target = picker->list();
        }
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }));
        EXPECT_TRUE(picks.isEmpty());
    }
}

// A search that left too few rows to scroll hid the list's scroll bar; clearing it laid the
// rows out as wide as the list, and once the bar showed the list scrolled sideways.
TEST_P(CustomerPickerTest, RowsFitTheListWidthAfterANarrowSearch)
{
    // Twenty customers give more rows than fit, so the list scrolls. Odd-numbered customers get a
    // phone, such as "98450 11001" for i = 1, which adds a second line to their rows.
    QList<Customer> many;
    for (int i = 0; i < 20; ++i)
        many << pickCustomer(QString::number(i), "Customer " + QString::number(i),
                             i % 2 ? "98450 1" + QString::number(1000 + i) : QString());
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        CustomerPickList* picker = open(many);
        ASSERT_NE(picker, nullptr);
        const int allRows = picker->model()->rowCount();
        EXPECT_TRUE(fitsItsWidth(picker->list()));
        // Of customers 0 to 19, only "Customer 7" contains "customer 7", which leaves it and the
        // walk-in or add row: two rows.
        QTest::keyClicks(picker->searchField(), "customer 7");
        ASSERT_LT(picker->model()->rowCount(), 3);
        // Events are processed so that the short list is laid out before the search is cleared.
        QCoreApplication::processEvents(); // a row or two, laid out with no scroll bar
        picker->searchField()->clear();
        ASSERT_EQ(picker->model()->rowCount(), allRows);
        EXPECT_TRUE(fitsItsWidth(picker->list()));
        // Escape closes this picker before the next theme opens a new one.
        QTest::keyClick(picker->searchField(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(DialogAndSheet, CustomerPickerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two instances Dialog and Sheet in the test output.
                             return std::string(info.param ? "Sheet" : "Dialog");
                         });

// Each row's text reads on its own background in both themes, one delegate drawing before and
// after the switch.
TEST(CustomerPickDelegate, RowsReadInBothThemes)
{
    // The sale has "a" chosen. The contract, filtered by "r", begins with its add row and holds
    // Asha Rao and Ravi Stores. With no customers, the third model's row 1 is the empty text.
    CustomerPickModel sale(saleConfig);
    sale.setCustomers(threeCustomers(), "a");
    CustomerPickModel contract(contractConfig);
    contract.setCustomers(threeCustomers());
    contract.setSearch("r");
    CustomerPickModel none(saleConfig);
    none.setCustomers({});
    struct Case { const char* label; const CustomerPickModel& model; int row; };
    const Case cases[] = {
        {"walk-in", sale, 0},      {"chosen customer", sale, 1}, {"customer", sale, 3},
        {"add row", contract, 0},  {"name only", contract, 2},   {"empty text", none, 1},
    };
    CustomerPickDelegate delegate;
    for (const bool dark : {false, true}) {
        const ThemeData theme = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
        AppTheme::apply(theme);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dark ? "dark " : "light ") + c.label);
            const QModelIndex index = c.model.index(c.row);
            ASSERT_TRUE(index.isValid());
            // The width is fixed at 420 and the height is what the delegate asks for, given a
            // default style option.
            const QSize size(420, delegate.sizeHint({}, index).height());
            const QImage image = paintedItem(delegate, index, size, theme.dialogBackground);
            // The text's area, right of the leading icon or badge and left of the check mark.
            const QRect text(56, 4, 300, size.height() - 8);
            // The commonest colour in the text area is taken as the row's background, and the
            // strongest contrast against it as the text's.
            const QColor background = commonestColour(image, text);
            EXPECT_GE(strongestContrast(image, text, background), 4.5);
            for (const QStyle::StateFlag state : {QStyle::State_HasFocus, QStyle::State_MouseOver}) {
                // Rows that carry no flags skip the focus and hover states.
                if (index.flags() == Qt::NoItemFlags)
                    continue;
                const QImage marked = paintedItem(delegate, index, size, theme.dialogBackground,
                                                  QStyle::State_Enabled | state);
                EXPECT_GE(strongestContrast(marked, text, commonestColour(marked, text)), 4.5);
            }
        }
    }
    // Puts back the light theme that the loop left dark.
    AppTheme::apply(AppTheme::lightTheme());
}

} // namespace
