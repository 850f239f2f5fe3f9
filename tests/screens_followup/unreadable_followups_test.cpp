// The follow-up pages over a row altered in the file: the readable follow-ups stay, the one whose
// date cannot be read is listed "Date: Unreadable" (never overdue), its detail shows "Unreadable"
// and its editor opens with the date marked; one whose id cannot be read is counted.
#include "support/record_screens_fixture.h"

#include "ui/kit/detail_card.h"
#include "ui/kit/left_out_note.h"
#include "data/database/sql.h"
#include "data/repositories/followup_repository.h"
#include "providers/followup_providers.h"
#include "screens/followup/followup_detail_screen.h"
#include "screens/followup/followup_list_model.h"
#include "screens/followup/followup_screen.h"
#include "ui/kit/list_page_frame.h"
#include "support/scope_internals.h"

#include <QLabel>

namespace {

// Follow-ups are saved through the repository and then damaged with raw SQL, so the screens meet
// rows the repository itself would not write.
class UnreadableFollowupsTest : public RecordScreensFixture {
protected:
    QString addFollowup(const QString& title)
    {
        // Each follow-up is for "Asha" and due two days after the clock's current time, so none is
        // overdue before its date is damaged.
        const Followup f = Followup::create("Asha", clock.clock()().addDays(2), title, clock.clock());
        FollowupRepository& repository = internals(*scope).extension<FollowupRepository>();
        database.helper().runSync([&](QSqlDatabase& db) { repository.saveOn(db, f); });
        return f.id;
    }

    // Runs any statement with bound values directly on the database, bypassing the repository.
    void alter(const QString& statement, const QVariantList& values)
    {
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, statement, values); });
    }
};

} // namespace

TEST_F(UnreadableFollowupsTest, AFollowupWhoseDateCannotBeReadIsListedMarkedAndOpensMarked)
{
    addFollowup("Call back");
    const QString bad = addFollowup("Visit");
    const QString lost = addFollowup("Lost");
    // February has no 31st, so this stored date cannot be parsed even though its text is well
    // formed.
    alter("UPDATE followups SET follow_up_date = '2027-02-31T10:00:00.000' WHERE id = ?", { bad });
    alter("UPDATE followups SET id = NULL WHERE id = ?", { lost });

    auto* screen = push(new FollowupScreen(*scope, navigator));
    FollowupListModel* model = screen->model();
    // Three rows were saved. Two are expected: the row with the NULL id is left out, while the one
    // with the bad date stays.
    ASSERT_TRUE(waitUntil([&] { return model->rowCount() == 2; }));
    int row = -1;
    // The row is found by id, because list order is not assumed.
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->index(i).data(FollowupListModel::FollowupIdRole).toString() == bad)
            row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(model->index(row).data(FollowupListModel::DateTextRole).toString(), "Date: Unreadable");
    EXPECT_FALSE(model->index(row).data(FollowupListModel::OverdueRole).toBool());
    auto* note = screen->frame()->leftOutNote();
    EXPECT_TRUE(note->isVisibleTo(screen));
    EXPECT_EQ(note->text(), "1 record could not be read and is not shown");

    screen->openDetail(bad);
    auto* detail = top<FollowupDetailScreen>();
    ASSERT_NE(detail, nullptr);
    DetailCard* card = nullptr;
    // The card is looked up until it exists, since it may only appear once the detail has loaded.
    ASSERT_TRUE(waitUntil([&] { return (card = detail->findChild<DetailCard*>("followupDetails")) != nullptr; }));
    EXPECT_EQ(card->valueOf("Date & Time"), "Unreadable");
    EXPECT_EQ(card->valueOf("Title"), "Visit");
}
