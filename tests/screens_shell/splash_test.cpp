#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/ui/navigator.h"
#include "data/database/database_error.h"
#include "screens/backup/backup_screen.h"
#include "core/ui/progress_panel.h"
#include "data/database/sql.h"
#include "data/repositories/business_profile_repository.h"
#include "screens/main_shell/main_shell.h"
#include "screens/onboarding/onboarding_screen.h"
#include "core/ui/spinner_widget.h"
#include "screens/splash/splash_screen.h"
#include "support/file_growth_limit.h"
#include "support/wait_until.h"
#include "support/read_only_files.h"
#include "support/shell_fixture.h"
#include "support/wait_until.h"

namespace {

// Collects the debug lines written while it lives.
class DebugLines {
public:
    DebugLines()
    {
        active = this;
        previous = qInstallMessageHandler(&DebugLines::handle);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(previous);
        active = nullptr;
    }
    QStringList splashLines() const { return lines.filter(QRegularExpression("^\\[SPLASH\\]")); }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (active)
            active->lines << message;
    }
    static inline DebugLines* active = nullptr;
    QtMessageHandler previous = nullptr;
    QStringList lines;
};

enum class Stored { Nothing, Incomplete, Complete, Unreadable };

class SplashTest : public ShellFixture {
protected:
    void store(Stored what)
    {
        database.helper().runSync([](QSqlDatabase& db) {
            if (db.tables().contains("business_profile_away"))
                Sql::exec(db, "ALTER TABLE business_profile_away RENAME TO business_profile");
            Sql::exec(db, "DELETE FROM business_profile");
        });
        if (what == Stored::Incomplete || what == Stored::Complete) {
            BusinessProfile profile;
            profile.name = "Sharma Stores";
            profile.onboardingComplete = what == Stored::Complete;
            BusinessProfileRepository(database.helper()).saveProfile(profile).waitForFinished();
        }
        if (what == Stored::Unreadable)
            database.helper().runSync([](QSqlDatabase& db) { Sql::exec(db, "ALTER TABLE business_profile RENAME TO business_profile_away"); });
    }

    // Start-up services that record when they run; the update check finishes when the test says.
    SplashScreen::Options recordingOptions(int delayMs = 20)
    {
        SplashScreen::Options options;
        options.minimumDelayMs = delayMs;
        options.fadeMs = 0;
        options.checkForUpdate = [this] {
            calls << "update";
            updatePromise = std::make_shared<QPromise<void>>();
            updatePromise->start();
            if (updateFinishesAtOnce)
                updatePromise->finish();
            return updatePromise->future();
        };
        options.incrementLaunchAndMaybeReview = [this](QWidget* context) {
            calls << "review";
            reviewContext = context;
            return QtFuture::makeReadyFuture();
        };
        return options;
    }

    SplashScreen* start(SplashScreen::Options options)
    {
        auto* splash = new SplashScreen(scope(), navigator(), std::move(options));
        navigator().push(splash);
        showWindow();
        return splash;
    }

    bool waitForRoute(const std::function<bool(QWidget*)>& is, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return is(navigator().currentRoute()); }, ms);
    }
    static bool isShell(QWidget* w) { return qobject_cast<MainShell*>(w); }
    static bool isOnboarding(QWidget* w) { return qobject_cast<OnboardingScreen*>(w); }

    QStringList calls;
    QWidget* reviewContext = nullptr;
    bool updateFinishesAtOnce = true;
    std::shared_ptr<QPromise<void>> updatePromise;
};

TEST_F(SplashTest, RoutesByTheStoredProfile)
{
    struct Row {
        Stored stored;
        bool toShell;
        const char* profileLine;
    };
    const Row rows[] = {
        {Stored::Nothing, false, "^\\[SPLASH\\] profile loaded in \\d+ms — onboardingComplete=null$"},
        {Stored::Incomplete, false, "^\\[SPLASH\\] profile loaded in \\d+ms — onboardingComplete=false$"},
        {Stored::Complete, true, "^\\[SPLASH\\] profile loaded in \\d+ms — onboardingComplete=true$"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.stored));
        restartProgram();
        calls.clear();
        store(row.stored);
        DebugLines log;
        SplashScreen* splash = start(recordingOptions());
        QPointer<SplashScreen> alive(splash);
        ASSERT_TRUE(waitForRoute(row.toShell ? isShell : isOnboarding));
        EXPECT_EQ(navigator().depth(), 1);  // the splash route is gone, not under the new screen
        EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
        QTest::qWait(20); // no further prompt follows within a while: a fixed wait is the check
        EXPECT_EQ(calls, row.toShell ? QStringList{"update"} : QStringList{});

        const QStringList lines = log.splashLines();
        ASSERT_EQ(lines.size(), 5) << lines.join("\n").toStdString();
        EXPECT_EQ(lines[0], "[SPLASH] build called");
        EXPECT_EQ(lines[1], "[SPLASH] initState called");
        EXPECT_EQ(lines[2], "[SPLASH] _init started");
        const QRegularExpression profileLine(row.profileLine);
        ASSERT_TRUE(profileLine.isValid());
        EXPECT_TRUE(profileLine.match(lines[3]).hasMatch()) << lines[3].toStdString();
        EXPECT_TRUE(QRegularExpression("^\\[SPLASH\\] delay done at \\d+ms — navigating$").match(lines[4]).hasMatch())
            << lines[4].toStdString();
    }
}

// A profile that cannot be read is not a missing one: onboarding would overwrite the shop.
TEST_F(SplashTest, AnUnreadableProfileShowsItsErrorWithRetryInsteadOfOnboarding)
{
    store(Stored::Unreadable);
    DebugLines log;
    SplashScreen* splash = start(recordingOptions());
    auto* retry = splash->findChild<QPushButton*>("splashRetryButton");
    auto* error = splash->findChild<QLabel*>("splashProfileError");
    ASSERT_TRUE(retry && error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return retry->isVisible(); }, 5000));
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains("business_profile")) << error->text().toStdString();
    EXPECT_EQ(retry->text(), "Retry");
    EXPECT_TRUE(retry->hasFocus());
    EXPECT_TRUE(QRegularExpression("^\\[SPLASH\\] profile error: .*business_profile.*$")
                    .match(log.splashLines().value(3))
                    .hasMatch())
        << log.splashLines().join("\n").toStdString();
    QTest::qWait(60); // well past the minimum delay, the route must not have moved on: the check is the wait
    EXPECT_EQ(navigator().currentRoute(), splash);
    EXPECT_TRUE(calls.isEmpty());

    // Still unreadable: the error comes back; readable: the stored profile decides the route.
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_FALSE(retry->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return retry->isVisible(); }, 5000));
    store(Stored::Complete);
    QTest::keyClick(retry, Qt::Key_Space);
    ASSERT_TRUE(waitForRoute(isShell));
    EXPECT_EQ(navigator().depth(), 1);
}

// A file made before the kept report sums fills them on its first open; a disk with no room for
// them is named, not blamed on the profile, and Retry goes on once there is room.
TEST_F(SplashTest, AFullDiskWhilePreparingTheReportsSaysSoAndRetryGoesOn)
{
    store(Stored::Complete);
    database.helper().runSync([](QSqlDatabase& db) {
        QSqlQuery kept = Sql::exec(db, "SELECT type, name FROM sqlite_master WHERE name LIKE 'kept\\_%' ESCAPE '\\' "
                                       "AND type IN ('table', 'trigger') ORDER BY type = 'table'");
        QStringList drops;
        while (kept.next())
            drops << QStringLiteral("DROP %1 %2").arg(kept.value(0).toString(), kept.value(1).toString());
        ASSERT_FALSE(drops.isEmpty());
        for (const QString& drop : drops)
            Sql::exec(db, drop);
        Sql::exec(db, "VACUUM");
    });
    restartProgram();
    auto limit = std::make_unique<FileGrowthLimit>();
    SplashScreen* splash = start(recordingOptions());
    auto* retry = splash->findChild<QPushButton*>("splashRetryButton");
    auto* error = splash->findChild<QLabel*>("splashProfileError");
    ASSERT_TRUE(retry && error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return retry->isVisible(); }, 5000));
    EXPECT_EQ(error->text(), "The disk is full: preparing the reports needs free space. Free some space and press Retry.");

    limit.reset();
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitForRoute(isShell));
}

TEST_F(SplashTest, OnTheWayToTheShellTheRatingPromptFollowsTheUpdateCheckWhileTheSplashFades)
{
    store(Stored::Complete);
    updateFinishesAtOnce = false;
    SplashScreen::Options options = recordingOptions();
    options.fadeMs = 2000;
    start(std::move(options));
    ASSERT_TRUE(waitForRoute(isShell));
    ASSERT_EQ(calls, QStringList{"update"});
    QTest::qWait(30); // no prompt within a while before the check ends: a fixed wait is the check
    EXPECT_EQ(calls, QStringList{"update"});  // the prompt waits for the update check
    updatePromise->finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 2; }, 2000));
    EXPECT_EQ(calls, (QStringList{"update", "review"}));
    EXPECT_EQ(reviewContext, navigator().currentRoute());
}

TEST_F(SplashTest, AnUpdateCheckThatOutlastsTheSplashSkipsTheRatingPrompt)
{
    store(Stored::Complete);
    updateFinishesAtOnce = false;
    SplashScreen::Options options = recordingOptions();
    options.fadeMs = 30;
    start(std::move(options));
    ASSERT_TRUE(waitForRoute(isShell));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator().findChild<QWidget*>("splashFade"); }, 2000));
    updatePromise->finish();
    QTest::qWait(50); // no prompt comes after the late check: a fixed wait is the check
    EXPECT_EQ(calls, QStringList{"update"});
}

TEST_F(SplashTest, StaysForTheMinimumDelayWhenTheProfileIsQuick)
{
    store(Stored::Complete);
    QElapsedTimer clock;
    clock.start();
    start(recordingOptions(400));
    ASSERT_TRUE(waitForRoute(isShell));
    EXPECT_GE(clock.elapsed(), 400);
}

TEST_F(SplashTest, ASlowProfileLoadIsNotFollowedByTheWholeDelay)
{
    store(Stored::Complete);
    // The database is busy until the delay has run out; then the profile is read, and the shell
    // follows it at once: in the same delivery of events, not the whole delay later.
    constexpr int delayMs = 1000;
    std::atomic<bool> busy { true };
    struct Release {
        std::atomic<bool>& busy;
        ~Release() { busy = false; }
    } release { busy }; // the database thread goes on whatever this test's outcome
    database.helper().run([&busy](QSqlDatabase&) {
        while (busy)
            QThread::msleep(1);
    });
    DebugLines log;
    start(recordingOptions(delayMs));
    ASSERT_TRUE(waitUntil([&] { return log.splashLines().contains("[SPLASH] _init started"); }, 10000));
    QElapsedTimer clock; // started after the delay's own
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() > delayMs; }, 10000));
    drainEvents(); // the delay's timer, due by now
    ASSERT_FALSE(isShell(navigator().currentRoute())) << "the shell came before the profile";
    const auto profileRead = scope().businessProfileProvider().future();
    busy = false;
    ASSERT_TRUE(waitUntil([&] { return profileRead.isFinished(); }, 10000));
    drainEvents();
    EXPECT_TRUE(isShell(navigator().currentRoute()));
}

TEST_F(SplashTest, ShowsTheAppIconOrTheFallbackBox)
{
    ASSERT_TRUE(QFileInfo::exists(SplashScreen::defaultIconPath())) << SplashScreen::defaultIconPath().toStdString();
    {
        DebugLines log;
        SplashScreen splash(scope(), navigator(), recordingOptions(60000));
        EXPECT_FALSE(splash.usesIconFallback());
        EXPECT_FALSE(log.splashLines().contains("[SPLASH] image load failed, using icon fallback"));
    }
    DebugLines log;
    SplashScreen::Options options = recordingOptions();
    options.iconPath = "/nonexistent/app_icon.png";
    SplashScreen* splash = start(std::move(options));
    EXPECT_TRUE(splash->usesIconFallback());
    EXPECT_TRUE(log.splashLines().contains("[SPLASH] image load failed, using icon fallback"));
    EXPECT_TRUE(waitForRoute(isOnboarding));  // start-up goes on
}

// A new installation started twice: set up on the first start, straight to the shell on the second.
TEST_F(SplashTest, ANewInstallationIsSetUpOnceAndThenStartsInTheShell)
{
    SplashScreen::Options quick;
    quick.minimumDelayMs = 10;
    start(quick);
    ASSERT_TRUE(waitForRoute(isOnboarding));
    auto* onboarding = qobject_cast<OnboardingScreen*>(navigator().currentRoute());
    QTest::mouseClick(onboarding->findChild<QPushButton*>("freshSetupButton"), Qt::LeftButton);
    QTest::keyClicks(onboarding->findChild<QLineEdit*>("businessNameField"), "Sharma Stores");
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(onboarding->findChild<QPushButton*>("nextButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForRoute(isShell));

    restartProgram();
    start(quick);
    ASSERT_TRUE(waitForRoute([](QWidget* w) { return isShell(w) || isOnboarding(w); }));
    EXPECT_TRUE(isShell(navigator().currentRoute()));
    ASSERT_TRUE(scope().businessProfileProvider().state().value.has_value());
    EXPECT_EQ((*scope().businessProfileProvider().state().value)->name, "Sharma Stores");
}


// A file made before the kept sums existed fills them from every row as it opens (about a
// minute for a large one): the splash says so meanwhile and the start-up then goes on.
TEST_F(SplashTest, SaysSoWhileAnOldFileIsPreparedForReports)
{
    store(Stored::Complete);
    for (const char* missing : {"kept_day_sums", "kept_party_sums"}) {
        SCOPED_TRACE(missing);
        database.helper().runSync([missing](QSqlDatabase& db) { Sql::exec(db, QStringLiteral("DROP TABLE %1").arg(missing)); });
        restartProgram();
        // A second program holds the write lock, so the filling waits where it can be seen.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(database.filePath().toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        QList<double> shares;
        QObject listener;
        database.helper().onPreparingReportsProgress(&listener, [&shares](const WorkProgress& p) {
            EXPECT_FALSE(p.step.isEmpty());
            shares.append(p.fraction);
        });
        SplashScreen* splash = start(recordingOptions(60000));
        auto* note = splash->findChild<QLabel*>("splashPreparing");
        ASSERT_TRUE(note);
        EXPECT_TRUE(QTest::qWaitFor([&] { return note->isVisible(); }, 3000));
        EXPECT_EQ(note->text(), "Preparing reports for a large file…");
        // A bar beneath it in place of the spinner, filling as the parts are done: filled and on
        // its first step from the start, while the fill still waits for the file.
        auto* bar = splash->findChild<ProgressPanel*>("splashPreparingProgress");
        ASSERT_TRUE(bar);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->filledPermille(), 0);
        EXPECT_EQ(bar->stepText(), "Rounding the stored amounts");
        EXPECT_FALSE(splash->findChild<SpinnerWidget*>()->isVisible());
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        EXPECT_TRUE(QTest::qWaitFor([&] { return scope().businessProfileProvider().state().isLoaded(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shares.isEmpty() && shares.last() == 1.0; }, 3000));
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
        EXPECT_GT(shares.size(), 2) << "a report for each part filled";
        EXPECT_FALSE(note->isVisible());
        EXPECT_FALSE(bar->isVisible());
        EXPECT_TRUE(database.helper().runSync([missing](QSqlDatabase& db) { return db.tables().contains(missing); }));
    }
}

}

namespace {

// A file that lost its profile row but holds a shop opens as that shop; the setup would start
// it afresh. Nothing is written in its place: Settings shows the profile to fill in.
TEST_F(SplashTest, AFileHoldingAShopWithoutItsProfileOpensAsThatShop)
{
    const char* const records[] = {
        "INSERT INTO products (id, name, price, stock, created_at, updated_at) VALUES ('p1', 'Rice', 50, 3, '2025-01-10T10:00:00.000', '2025-01-10T10:00:00.000')",
        "INSERT INTO customers (id, name, created_at, updated_at) VALUES ('c1', 'Asha', '2025-01-10T10:00:00.000', '2025-01-10T10:00:00.000')",
        "INSERT INTO transactions (id, type, created_at, updated_at) VALUES ('t1', 'SALE', '2025-01-10T10:00:00.000', '2025-01-10T10:00:00.000')",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        restartProgram();
        store(Stored::Complete);
        database.helper().runSync([record](QSqlDatabase& db) {
            Sql::exec(db, "DELETE FROM products");
            Sql::exec(db, "DELETE FROM customers");
            Sql::exec(db, "DELETE FROM transactions");
            Sql::exec(db, record);
        });
        store(Stored::Nothing);
        restartProgram();
        start(recordingOptions());
        ASSERT_TRUE(waitForRoute(isShell));
        EXPECT_TRUE(BusinessProfileRepository(database.helper()).getProfile().result() == std::nullopt);
    }
}

// A file the program may not write says so on the splash, in the owner's words, before any sale;
// once it is writable, Retry opens the shop.
TEST_F(SplashTest, AReadOnlyFileIsToldOnTheSplashAndRetryGoesOnOnceWritable)
{
    store(Stored::Complete);
    auto readOnly = std::make_unique<ReadOnlyFiles>();
    restartProgram();
    SplashScreen* splash = start(recordingOptions());
    auto* retry = splash->findChild<QPushButton*>("splashRetryButton");
    auto* error = splash->findChild<QLabel*>("splashProfileError");
    ASSERT_TRUE(retry && error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return retry->isVisible() || isShell(navigator().currentRoute()); }, 5000));
    ASSERT_EQ(navigator().currentRoute(), splash);
    EXPECT_TRUE(error->text().startsWith(DatabaseError::ownerMessage(DatabaseError::Fault::readOnly)))
        << error->text().toStdString();
    EXPECT_FALSE(splash->findChild<QPushButton*>("splashRestoreButton")->isVisible());

    readOnly.reset();
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitForRoute(isShell));
}

// A file that is not (or no longer) a database: the damage is said whole, also in a small window,
// and "Restore from a backup" leads to the backup screen's restore.
TEST_F(SplashTest, ADamagedFileIsSaidWholeAndLeadsToTheRestore)
{
    database.helper().shutdown();
    {
        QFile file(database.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, '\x5a'));
    }
    restartProgram();
    window().resize(1024, 600);
    SplashScreen* splash = start(recordingOptions());
    auto* restore = splash->findChild<QPushButton*>("splashRestoreButton");
    auto* error = splash->findChild<QLabel*>("splashProfileError");
    ASSERT_TRUE(restore && error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return restore->isVisible(); }, 5000));
    EXPECT_TRUE(error->text().startsWith(DatabaseError::ownerMessage(DatabaseError::Fault::damaged)))
        << error->text().toStdString();
    EXPECT_TRUE(error->text().contains(database.filePath()));
    drainEvents();
    // Every line shows: the label is as tall as its wrapped text and lies inside the window.
    EXPECT_GE(error->height(), error->heightForWidth(error->width()));
    const QRect shown(error->mapTo(&window(), QPoint(0, 0)), error->size());
    EXPECT_TRUE(window().rect().contains(shown)) << shown.width() << "x" << shown.height();
    EXPECT_TRUE(restore->hasFocus());

    QTest::mouseClick(restore, Qt::LeftButton);
    auto* backup = qobject_cast<BackupScreen*>(navigator().currentRoute());
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->restoreOnly());
}

} // namespace
