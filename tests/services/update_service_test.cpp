/*
 * Checks UpdateService::checkForUpdate against a fake store in five outcomes. The update is
 * started only after a check that reports one, and a check that fails or throws, or a start that
 * fails, still ends the future normally, neither cancelled nor carrying an exception.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "services/update_service.h"
#include "support/fake_app_store.h"

TEST(UpdateService, StartsTheUpdateOnlyWhenOneIsAvailableAndNeverFails)
{
    struct Case { const char* name; bool available; bool failCheck; bool throwCheck; bool failStart; QStringList calls; };
    const Case cases[] = {
        {"no update", false, false, false, false, {"isUpdateAvailable"}},
        {"update", true, false, false, false, {"isUpdateAvailable", "startImmediateUpdate"}},
        {"check fails", true, true, false, false, {"isUpdateAvailable"}},
        {"check throws", true, false, true, false, {"isUpdateAvailable"}},
        {"update fails", true, false, false, true, {"isUpdateAvailable", "startImmediateUpdate"}},
    };
    for (const Case& c : cases) {
        FakeAppStore store;
        store.updateAvailable = c.available;
        store.failUpdateCheck = c.failCheck;
        store.throwOnUpdateCheck = c.throwCheck;
        store.failUpdateStart = c.failStart;
        UpdateService service(store);
        QFuture<void> done = service.checkForUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 2000)) << c.name;
        EXPECT_NO_THROW(done.waitForFinished()) << c.name;
        EXPECT_FALSE(done.isCanceled()) << c.name;
        // The call log shows that startImmediateUpdate is skipped when the check fails or throws.
        EXPECT_EQ(store.calls, c.calls) << c.name;
    }
}
