/*
 * Tests the preference notifiers (theme, tablet mode, landscape, default category) that share one
 * PreferencesStore. The store builds a QSettings from a factory. The checks cover first-start
 * defaults, writing and reading back, how stored theme texts map to modes, and failures to save or
 * read. Most tests point the factory at an INI file in a temporary folder. The failure tests
 * instead use a file path blocked by a plain file, or a custom QSettings format whose read and
 * write callbacks always report failure. Values are taken only after settled or finish has let the
 * provider's asynchronous work finish.
 */
#include "providers/settings_providers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Read callback for a registered custom format. Returning false makes QSettings treat any file it
// reads as unreadable.
bool readFails(QIODevice&, QSettings::SettingsMap&)
{
    return false;
}

// Write callback. Returning false makes every sync of that format fail.
bool writeFails(QIODevice&, const QSettings::SettingsMap&)
{
    return false;
}

struct SettingsProvidersTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("prefs.ini");
    // Owner passed to observe().
    QObject context;

    // Returns a factory, not a QSettings, so the store can open fresh settings on the file
    // whenever it calls it.
    PreferencesStore::SettingsFactory fileAt(const QString& file)
    {
        return [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
    }

    template <typename P>
    auto settled(P& provider)
    {
        // Holds an observer while waiting, so the provider is watched and loads. Then returns the
        // state once loading has ended, whether loaded or failed.
        Observer observer = provider.observe(&context);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !provider.state().isLoading(); }, 3000));
        return provider.state();
    }

    template <typename T>
    FutureOutcome<T> finish(QFuture<T> future)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 3000));
        // Delivers queued events after the future ends, so the state checked next is the one the
        // provider published.
        QCoreApplication::processEvents();
        return takeOutcome(future);
    }

    QVariant storedValue(const QString& key) { return QSettings(path, QSettings::IniFormat).value(key); }
};

TEST_F(SettingsProvidersTest, FirstStartGivesTheDefaults)
{
    PreferencesStore store(fileAt(path));
    ThemeModeNotifier theme(store);
    TabletModeNotifier tablet(store);
    LandscapePreferenceNotifier landscape(store);
    DefaultCategoryNotifier category(store);

    EXPECT_EQ(settled(theme).value, ThemeMode::System);
    EXPECT_EQ(settled(tablet).value, true);
    EXPECT_EQ(settled(landscape).value, true);
    // No category stored reads as an empty string.
    EXPECT_EQ(settled(category).value, QString(""));
    // Reading the defaults writes nothing, so the INI file is never created.
    EXPECT_FALSE(QFile::exists(path)) << "reading writes nothing";
}

TEST_F(SettingsProvidersTest, SettersStoreTheFormsAndPublishAtOnce)
{
    {
        PreferencesStore store(fileAt(path));
        ThemeModeNotifier theme(store);
        TabletModeNotifier tablet(store);
        LandscapePreferenceNotifier landscape(store);
        DefaultCategoryNotifier category(store);
        Observer watching = theme.observe(&context);

        EXPECT_TRUE(finish(theme.setMode(ThemeMode::Dark)).ok());
        // The new mode is already published by the time the setter's future finishes.
        EXPECT_EQ(theme.state().value, ThemeMode::Dark);
        EXPECT_TRUE(finish(tablet.setEnabled(false)).ok());
        EXPECT_TRUE(finish(landscape.setPreferred(false)).ok());
        EXPECT_TRUE(finish(category.setDefault("cat-7")).ok());
        EXPECT_EQ(category.state().value, QString("cat-7"));
        EXPECT_EQ(storedValue("theme_mode").toString(), "dark");

        EXPECT_TRUE(finish(category.setDefault("")).ok());
        // An empty default category is stored as an empty value, not removed. The key stays
        // present.
        EXPECT_TRUE(QSettings(path, QSettings::IniFormat).contains("default_category_id")) << "cleared, not removed";
        EXPECT_EQ(storedValue("default_category_id").toString(), "");
    }

    // The first store is gone at this point. Fresh notifiers on the same file load what it saved.
    PreferencesStore reopened(fileAt(path));
    ThemeModeNotifier theme(reopened);
    TabletModeNotifier tablet(reopened);
    LandscapePreferenceNotifier landscape(reopened);
    DefaultCategoryNotifier category(reopened);
    EXPECT_EQ(settled(theme).value, ThemeMode::Dark);
    EXPECT_EQ(settled(tablet).value, false);
    EXPECT_EQ(settled(landscape).value, false);
    EXPECT_EQ(settled(category).value, QString(""));

    EXPECT_TRUE(finish(theme.setMode(ThemeMode::System)).ok());
    // System is written as the text "system" rather than by removing the key.
    EXPECT_EQ(storedValue("theme_mode").toString(), "system");
}

TEST_F(SettingsProvidersTest, ThemeTextsReadAsTheirModeAndEverythingElseAsSystem)
{
    // Only the exact lower-case texts map to their mode. "Dark", unknown or empty texts, and a
    // missing key (invalid QVariant) all read as System.
    const std::vector<std::pair<QVariant, ThemeMode>> cases = {
        {"dark", ThemeMode::Dark},     {"light", ThemeMode::Light}, {"system", ThemeMode::System},
        {"Dark", ThemeMode::System},   {"auto", ThemeMode::System}, {"", ThemeMode::System},
        {QVariant(), ThemeMode::System},
    };
    for (const auto& [stored, expected] : cases) {
        // Each case starts from no file, so one case's value cannot leak into the next.
        QFile::remove(path);
        if (stored.isValid())
            QSettings(path, QSettings::IniFormat).setValue("theme_mode", stored);
        PreferencesStore store(fileAt(path));
        ThemeModeNotifier theme(store);
        EXPECT_EQ(settled(theme).value, expected) << stored.toString().toStdString();
    }
}

TEST_F(SettingsProvidersTest, WriteTheStoreCannotMakeReachesTheCaller)
{
    // A regular file named blocker, so a path under blocker/ cannot be created.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QSettings::Format refusing = QSettings::registerFormat("refuse", readFails, writeFails);
    const QString refusingPath = dir.filePath("refusing.refuse");
    QFile seed(refusingPath);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    // Left empty, unlike the unreadable-store test which writes a byte to its file. This provider
    // must still finish loading, as asserted below, so only the save can fail.
    seed.close();

    const std::vector<std::pair<const char*, PreferencesStore::SettingsFactory>> stores = {
        {"folder is a file", fileAt(dir.filePath("blocker/prefs.ini"))},
        {"sync fails", [refusing, refusingPath] { return std::make_unique<QSettings>(refusingPath, refusing); }},
    };
    for (const auto& [name, factory] : stores) {
        PreferencesStore store(factory);
        TabletModeNotifier tablet(store);
        Observer observer = tablet.observe(&context);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tablet.state().isLoading(); }, 3000)) << name;
        const LoadState<bool> before = tablet.state();

        FutureOutcome<void> outcome = finish(tablet.setEnabled(false));
        ASSERT_FALSE(outcome.ok()) << name;
        EXPECT_TRUE(errorMessage(outcome.error).startsWith("Preferences could not be saved")) << name;
        EXPECT_EQ(tablet.state().status, before.status) << name;
        // A failed save leaves both the published status and the published value as they were.
        EXPECT_EQ(tablet.state().value, before.value) << name << ": the published value stays";
    }
}

TEST_F(SettingsProvidersTest, UnreadableStoreLeavesTheProviderFailed)
{
    const QSettings::Format unreadable = QSettings::registerFormat("unreadable", readFails, writeFails);
    const QString unreadablePath = dir.filePath("prefs.unreadable");
    QFile seed(unreadablePath);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    // Non-empty, so the failing read callback is actually reached.
    seed.write("x");
    seed.close();
    PreferencesStore store([unreadable, unreadablePath] { return std::make_unique<QSettings>(unreadablePath, unreadable); });
    ThemeModeNotifier theme(store);
    const LoadState<ThemeMode> state = settled(theme);
    EXPECT_TRUE(state.isFailed());
    // A read failure ends the load as failed, with an error text, rather than falling back to the
    // defaults.
    EXPECT_TRUE(state.error.startsWith("Preferences could not be read"));
}

} // namespace
