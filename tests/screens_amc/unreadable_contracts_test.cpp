// The contract pages over a row altered in the file: the readable contracts stay, the one whose
// end date cannot be read is listed with "End Date: Unreadable" (never as expiring), its detail
// shows "Unreadable" and its editor opens with the date empty and marked.
#include "support/record_screens_fixture.h"

#include "ui/kit/detail_card.h"
#include "data/database/sql.h"
#include "data/repositories/amc_repository.h"
#include "providers/amc_providers.h"
#include "screens/amc/amc_detail_screen.h"
#include "screens/amc/amc_editor_screen.h"
#include "screens/amc/amc_list_model.h"
#include "screens/amc/amc_screen.h"
#include "ui/kit/date_field.h"
#include "ui/kit/list_page_frame.h"
#include "support/scope_internals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

class UnreadableContractsTest : public RecordScreensFixture {
protected:
    // Saves a contract for the customer through the scope's repository on the database thread and
    // returns its id. The end date is six months after the test clock's now and the start a year
    // before that end, so a readable contract stays on the Active tab.
    QString addContract(const QString& customer, double amount)
    {
        const QDateTime end = clock.clock()().addMonths(6);
        AmcContract c = AmcContract::create(customer, end, "AC service", end.addYears(-1), clock.clock());
        c.amount = Money::fromRupees(amount);
        AmcRepository& repository = internals(*scope).extension<AmcRepository>();
        database.helper().runSync([&](QSqlDatabase& db) { repository.saveOn(db, c); });
        return c.id;
    }

    // Runs a raw statement with bound values around the repository, so a row can hold values the
    // app itself would not write.
    void alter(const QString& statement, const QVariantList& values)
    {
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, statement, values); });
    }

    // Scans the list model for the row that carries the contract id, or returns -1 when it is
    // absent. model->index(-1) is then an invalid index whose data reads empty, so the
    // expectations fail instead of crashing.
    static int rowOf(AmcListModel* model, const QString& id)
    {
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->index(i).data(AmcListModel::ContractIdRole).toString() == id)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(UnreadableContractsTest, AContractWhoseEndDateCannotBeReadIsListedMarkedAndOpensMarked)
{
    addContract("Asha", 500);
    const QString bad = addContract("Ravi", 700);
    // February 31 is no date and 'abc' is no number, so both columns of Ravi's row become
    // unreadable while the row itself still loads.
    alter("UPDATE amc_contracts SET end_date = '2027-02-31T10:00:00.000', amount = 'abc' WHERE id = ?", { bad });

    auto* screen = push(new AmcScreen(*scope, navigator));
    AmcListModel* model = screen->model();
    // The model fills asynchronously, so the count is polled rather than read at once.
    ASSERT_TRUE(waitUntil([&] { return model->rowCount() == 2; })) << "the Active tab keeps both";
    const QModelIndex row = model->index(rowOf(model, bad));
    EXPECT_EQ(row.data(AmcListModel::BadgeTextRole).toString(), "End Date: Unreadable");
    EXPECT_EQ(row.data(AmcListModel::AmountTextRole).toString(), "Amount: Unreadable");
    screen->frame()->tabBar()->setCurrentIndex(1); // Expiring: no day count from an unreadable date
    // The Expiring tab must come up empty; the readable contract, six months out, is outside it
    // too.
    ASSERT_TRUE(waitUntil([&] { return model->rowCount() == 0; }));

    screen->openDetail(bad);
    auto* detail = top<AmcDetailScreen>();
    ASSERT_NE(detail, nullptr);
    DetailCard* card = nullptr;
    // The detail card is built once the contract has loaded, so the named child is polled for and
    // kept for the checks below.
    ASSERT_TRUE(waitUntil([&] { return (card = detail->findChild<DetailCard*>("contractDetails")) != nullptr; }));
    EXPECT_EQ(card->valueOf("End Date"), "Unreadable");
    EXPECT_EQ(card->valueOf("Amount"), "Unreadable");
    EXPECT_EQ(card->valueOf("Customer"), "Ravi");

    // Back on the list, the contract is taken as the provider holds it, the same value the list
    // rows come from, and handed to the editor.
    navigator.pop();
    std::optional<AmcContract> listed;
    for (const AmcContract& c : *scope->extension<AmcProviders>().amcContractsProvider().state().value)
        if (c.id == bad)
            listed = c;
    ASSERT_TRUE(listed);
    screen->openEditor(listed);
    auto* editor = top<AmcEditorScreen>();
    ASSERT_NE(editor, nullptr);
    // Starts from the first date field found and switches to the one whose button is named for the
    // end date when there is one.
    auto* end = editor->findChild<DateField*>();
    for (DateField* field : editor->findChildren<DateField*>())
        if (field->button()->objectName() == "endDateField")
            end = field;
    // An empty button text together with the error property and the error label is how the editor
    // marks a date it could not read.
    EXPECT_EQ(end->button()->text(), "");
    EXPECT_EQ(editor->findChild<QLabel*>("endDateFieldError")->text(), "Unreadable");
    EXPECT_TRUE(end->button()->property("error").toBool());
    auto* amount = editor->findChild<QLineEdit*>("amountField");
    EXPECT_EQ(amount->text(), "");
    EXPECT_EQ(editor->findChild<QLabel*>("amountError")->text(), "Unreadable");
}
