// Pictures of the contract and follow-up screens in both themes, small and large, for looking
// at by hand: `cmake --build build --target screenshots` writes them to build/screenshots.
#include "support/record_screens_fixture.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "data/repositories/amc_repository.h"
#include "data/repositories/followup_repository.h"
#include "screens/amc/amc_detail_screen.h"
#include "providers/amc_providers.h"
#include "screens/amc/amc_screen.h"
#include "screens/followup/followup_detail_screen.h"
#include "providers/followup_providers.h"
#include "screens/followup/followup_screen.h"
#include "support/recording_reminders.h"
#include "support/scope_internals.h"

#include <QImage>
#include <QTabBar>

namespace {

// Seeds contracts and follow-ups once, then walks each list, detail and editor route in both
// themes and at two sizes, rendering each to a PNG. amcId, followupId and theme carry state from
// seed() and the test body into shoot().
class RecordScreenshots : public RecordScreensFixture {
protected:
    // Days and hours count from clock.now(). For example, Ravi Stores at -3 days gets a first date
    // three days back and a second date 368 days back. The list mixes past, present and future
    // dates with several statuses.
    void seed()
    {
        const QDateTime now = clock.now();
        AmcRepository& amc = internals(*scope).extension<AmcRepository>();
        FollowupRepository& followups = internals(*scope).extension<FollowupRepository>();
        // Every write goes through the repositories' ...On methods on the one db handed to this
        // lambda, so seeding finishes before seed() returns.
        database.helper().runSync([&](QSqlDatabase& db) {
            const struct {
                const char* customer;
                int days;
                AmcStatus status;
                double amount;
            } contracts[] = {{"Asha Traders", 0, AmcStatus::active, 4500},
                             {"Ravi Stores", -3, AmcStatus::active, 0},
                             {"Meena Electricals", 12, AmcStatus::active, 12000},
                             {"Kumar & Sons", 20, AmcStatus::cancelled, 2500},
                             {"Sunrise Clinic", 200, AmcStatus::active, 18000}};
            for (const auto& c : contracts) {
                // The second date always lies 365 days before the first. For Meena Electricals at
                // +12 days, that is 12 - 365 = -353 days from now.
                AmcContract contract = AmcContract::create(c.customer, now.addDays(c.days), "Water purifier service",
                                                           now.addDays(c.days - 365), clock.clock());
                contract.status = c.status;
                contract.amount = Money::fromRupees(c.amount);
                // Every contract shares the same number, notes and comment; only customer, dates,
                // status and amount differ between rows.
                contract.contractNumber = "AMC-0042";
                contract.notes = "Quarterly visit; filter included";
                amc.saveOn(db, contract);
                // This is overwritten on each pass, so amcId ends as the id of the last contract,
                // Sunrise Clinic, which is the one the detail shot opens.
                amcId = contract.id;
                amc.addCommentOn(db, contract.id, "Customer asked for a Saturday visit");
            }
            const struct {
                const char* title;
                const char* customer;
                qint64 hours;
                FollowupStatus status;
                FollowupPriority priority;
            } items[] = {{"Call about renewal", "Asha Traders", -2, FollowupStatus::pending, FollowupPriority::high},
                         {"Send quotation", "", 3, FollowupStatus::pending, FollowupPriority::medium},
                         {"Collect payment", "Ravi Stores", -30, FollowupStatus::completed, FollowupPriority::low},
                         {"Demo visit", "Meena Electricals", 50, FollowupStatus::cancelled, FollowupPriority::medium},
                         {"Check installation", "Sunrise Clinic", 80, FollowupStatus::pending, FollowupPriority::low}};
            for (const auto& i : items) {
                // Hours are turned into seconds here. For example, -30 hours becomes -108000
                // seconds, a day and a quarter before now.
                Followup f = Followup::create(i.customer, now.addSecs(i.hours * 3600), i.title, clock.clock());
                f.status = i.status;
                f.priority = i.priority;
                f.description = "Bring the updated price list";
                followups.saveOn(db, f);
                // Like amcId, this keeps only the last id, that of "Check installation".
                followupId = f.id;
                followups.addCommentOn(db, f.id, "Left a voice message");
            }
        });
    }

    // The picture is named folder/name_theme_WxH.png, for example amc_detail_dark_1920x1200.png.
    // theme must already be set, or that part of the name is empty.
    void shoot(const QString& folder, const QString& name, QSize size)
    {
        navigator.resize(size);
        navigator.show();
        // Until nothing on the route is still loading.
        waitUntil([&] {
            // The route counts as ready only when no visible AsyncView under it is Loading and no
            // widget named "commentsLoading" is left. Hidden AsyncViews do not hold up the shot.
            QWidget* route = navigator.currentRoute();
            for (AsyncView* view : route->findChildren<AsyncView*>())
                if (view->isVisible() && view->state() == AsyncView::State::Loading)
                    return false;
            return route->findChildren<QWidget*>("commentsLoading").isEmpty();
        });
        // One more event pass, so work queued by the last state change is handled before the
        // render.
        QCoreApplication::processEvents();
        QImage image(size, QImage::Format_ARGB32);
        navigator.render(&image);
        // A failed save fails the test instead of silently leaving a picture out.
        EXPECT_TRUE(image.save(QString("%1/%2_%3_%4x%5.png").arg(folder, name, theme).arg(size.width()).arg(size.height())));
    }

    QString amcId;
    QString followupId;
    // Set by the test body on each theme pass and used only in the file names.
    QString theme;
};

TEST_F(RecordScreenshots, Screenshots)
{
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    // Without the folder, the test stops here before seeding anything.
    ASSERT_FALSE(folder.isEmpty()) << "set KESTOVA_SCREENSHOTS to a folder to write them";
    seed();
    RecordingReminders reminders;
    // Two themes by two sizes by six shots gives 24 pictures.
    for (bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        theme = dark ? "dark" : "light";
        for (QSize size : {QSize(1024, 600), QSize(1920, 1200)}) {
            // Each pop follows one opened route: the detail, then the editor, then the list
            // itself. The navigator is therefore back where it started before the next size.
            auto* amcPage = push(new AmcScreen(*scope, navigator));
            amcPage->findChild<QTabBar*>("amcTabs")->setCurrentIndex(AmcScreen::AllTab);
            shoot(folder, "amc_list", size);
            amcPage->openDetail(amcId);
            shoot(folder, "amc_detail", size);
            navigator.pop();
            amcPage->openEditor();
            shoot(folder, "amc_editor", size);
            navigator.pop();
            navigator.pop();

            auto* followupPage = push(new FollowupScreen(*scope, navigator));
            // One RecordingReminders outlives every follow-up screen that is given a pointer to
            // it.
            followupPage->setReminders(&reminders);
            followupPage->findChild<QTabBar*>("followupTabs")->setCurrentIndex(FollowupScreen::AllTab);
            shoot(folder, "followup_list", size);
            followupPage->openDetail(followupId);
            shoot(folder, "followup_detail", size);
            navigator.pop();
            followupPage->openEditor();
            shoot(folder, "followup_editor", size);
            navigator.pop();
            navigator.pop();
        }
    }
    // Puts the light theme back, so tests run after this one do not start in dark.
    AppTheme::apply(AppTheme::lightTheme());
}

} // namespace
