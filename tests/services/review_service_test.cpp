/*
 * Checks ReviewService, which counts launches in a settings file and, from the fifth launch on,
 * may ask for a review through a prompt and act on the answer through an app store interface.
 * Every launch builds a fresh service over the same INI file, with a clock that reads the
 * fixture's time, so stored keys carry state from launch to launch as they would from run to run.
 * The cases cover when the prompt appears, how the done, never and later choices stop or delay it,
 * and how store failures come out in the returned future.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QFuture>
#include <gtest/gtest.h>

#include "services/review_service.h"
#include "support/fake_app_store.h"

namespace {

// Answers with a scripted choice and counts how often it was asked.
class FakeReviewPrompt : public ReviewPrompt {
public:
    // The defaults allow the prompt and answer with a dismissal.
    ReviewChoice answer = ReviewChoice::Dismissed;
    bool screenShown = true;
    int asked = 0;

    bool canShowOver(QObject*) override { return screenShown; }
    QFuture<ReviewChoice> ask(QObject*) override
    {
        ++asked;
        return QtFuture::makeReadyFuture(answer);
    }
};

class ReviewServiceTest : public ::testing::Test {
protected:
    ReviewService makeService()
    {
        // The settings factory opens a new QSettings on each call, so each service reads what
        // earlier launches wrote; the clock lambda reads now, so tests can move time between
        // launches.
        return ReviewService(store, prompt, [path = path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); },
                             [this] { return now; });
    }
    // One launch: runs the service and waits for it.
    void launch()
    {
        ReviewService service = makeService();
        QFuture<void> done = service.incrementLaunchAndMaybeReview(&screen);
        // The event loop is waited on so queued continuations run; processEvents flushes any left
        // before waitForFinished, which rethrows a stored exception.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 2000));
        QCoreApplication::processEvents();
        done.waitForFinished();
    }
    // Every read and write uses its own QSettings, which writes to the file when it is destroyed,
    // so values cross launches at once.
    QVariant stored(const QString& key) { return QSettings(path, QSettings::IniFormat).value(key); }
    void store_(const QString& key, const QVariant& value) { QSettings(path, QSettings::IniFormat).setValue(key, value); }

    QTemporaryDir dir;
    QString path = dir.filePath("prefs.ini");
    FakeAppStore store;
    FakeReviewPrompt prompt;
    QObject screen;
    QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
};

} // namespace

TEST_F(ReviewServiceTest, PromptsFromTheFifthLaunch)
{
    prompt.answer = ReviewChoice::Dismissed;
    for (int launchNo = 1; launchNo <= 6; ++launchNo) {
        launch();
        EXPECT_EQ(stored(ReviewService::launchCountKey).toInt(), launchNo);
        // Launches 1 to 4 do not prompt; from launch 5 on, every launch prompts once while the
        // answer is Dismissed.
        EXPECT_EQ(prompt.asked, std::max(0, launchNo - 4)) << "launch " << launchNo;
    }
}

TEST_F(ReviewServiceTest, FinishedChoicesStopTheCounting)
{
    struct Case { const char* key; };
    for (const Case c : {Case{"review_done"}, Case{"review_never"}}) {
        QFile::remove(path);
        // The count is preset to 100, so any increment would show; a finished choice must leave
        // both the count and the prompt untouched.
        store_(ReviewService::launchCountKey, 100);
        store_(c.key, true);
        launch();
        EXPECT_EQ(stored(ReviewService::launchCountKey).toInt(), 100) << c.key;
        EXPECT_EQ(prompt.asked, 0) << c.key;
    }
}

TEST_F(ReviewServiceTest, LaterSnoozesForSevenDays)
{
    store_(ReviewService::launchCountKey, 4);
    prompt.answer = ReviewChoice::Later;
    launch();
    ASSERT_EQ(prompt.asked, 1);
    // Later stores the moment it was chosen, in ms since the epoch.
    EXPECT_EQ(stored(ReviewService::laterKey).toLongLong(), now.toMSecsSinceEpoch());

    const QDateTime chosen = now;
    struct Case { qint64 afterMs; bool prompts; };
    // Six days, one ms short of the snooze, and exactly the snooze: the prompt comes back only
    // once snoozeMs has passed.
    const Case cases[] = {
        {6LL * 24 * 3600 * 1000, false},
        {ReviewService::snoozeMs - 1, false},
        {ReviewService::snoozeMs, true},
    };
    prompt.answer = ReviewChoice::Dismissed;
    for (const Case& c : cases) {
        const int before = prompt.asked;
        now = chosen.addMSecs(c.afterMs);
        launch();
        EXPECT_EQ(prompt.asked - before, c.prompts ? 1 : 0) << c.afterMs;
    }
    // The stored 4 plus four launches gives 8.
    EXPECT_EQ(stored(ReviewService::launchCountKey).toInt(), 8) << "launches keep counting while snoozed";
}

TEST_F(ReviewServiceTest, AnswersAreStoredAndRateNowOpensTheStore)
{
    struct Case { const char* name; ReviewChoice answer; bool inApp; const char* key; QStringList calls; };
    const Case cases[] = {
        {"never", ReviewChoice::Never, false, "review_never", {}},
        {"rate, store page", ReviewChoice::RateNow, false, "review_done", {"openStorePage"}},
        {"rate, in-app review", ReviewChoice::RateNow, true, "review_done", {"requestInAppReview"}},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        store.calls.clear();
        // inAppReview decides which store call RateNow makes.
        store.inAppReview = c.inApp;
        store_(ReviewService::launchCountKey, 4);
        prompt.answer = c.answer;
        launch();
        EXPECT_TRUE(stored(c.key).toBool()) << c.name;
        EXPECT_EQ(store.calls, c.calls) << c.name;
        const int asked = prompt.asked;
        launch();
        EXPECT_EQ(prompt.asked, asked) << c.name << ": never asked again";
        // Only the first launch counts, 4 to 5; once the answer is stored, the second launch
        // leaves the count alone.
        EXPECT_EQ(stored(ReviewService::launchCountKey).toInt(), 5) << c.name;
    }
}

TEST_F(ReviewServiceTest, NoPromptWithoutARatingOrAScreen)
{
    struct Case { const char* name; bool rateable; bool shown; };
    const Case cases[] = {{"store offers no rating", false, true}, {"screen gone", true, false}};
    for (const Case& c : cases) {
        QFile::remove(path);
        store.rateable = c.rateable;
        prompt.screenShown = c.shown;
        // 9 becomes 10: launches are counted even when no prompt can be shown.
        store_(ReviewService::launchCountKey, 9);
        launch();
        EXPECT_EQ(prompt.asked, 0) << c.name;
        EXPECT_EQ(stored(ReviewService::launchCountKey).toInt(), 10) << c.name << ": still counted";
    }
}

TEST_F(ReviewServiceTest, StoreFailuresReachTheCaller)
{
    store_(ReviewService::launchCountKey, 4);
    store.failStorePage = true;
    prompt.answer = ReviewChoice::RateNow;
    ReviewService service = makeService();
    QFuture<void> done = service.incrementLaunchAndMaybeReview(&screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 2000));
    EXPECT_THROW(done.waitForFinished(), OperationError);
    // The done key is written before the store call, so a failing store still stops later prompts.
    EXPECT_TRUE(stored(ReviewService::doneKey).toBool()) << "the choice is stored before the store is asked";
}
