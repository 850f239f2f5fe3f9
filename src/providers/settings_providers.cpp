/*
 * Implements the preferences store and the four setting notifiers over it. Each read or write
 * opens a fresh QSettings from the factory on the store's one-thread pool, so calls run in the
 * order made, and a bad status becomes an OperationError in the returned future. The notifiers
 * differ only in their key and their pair of conversions between the stored QVariant and the
 * value.
 */
#include "providers/settings_providers.h"

#include "core/state/operation_error.h"

#include <QtConcurrent>

namespace {

QString statusText(QSettings::Status status)
{
    switch (status) {
    case QSettings::AccessError:
        return QStringLiteral("access denied");
    case QSettings::FormatError:
        return QStringLiteral("unreadable file");
    case QSettings::NoError:
        break;
    }
    return QStringLiteral("no error");
}

bool boolOr(const QVariant& stored, bool fallback)
{
    // An invalid QVariant means the key is absent, so the fallback applies; a stored string
    // "false" goes through toBool and gives false.
    return stored.isValid() ? stored.toBool() : fallback;
}

} // namespace

QString themeModeToText(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

ThemeMode themeModeFromText(const QString& text)
{
    if (text == QLatin1String("dark"))
        return ThemeMode::Dark;
    if (text == QLatin1String("light"))
        return ThemeMode::Light;
    return ThemeMode::System;
}

PreferencesStore::PreferencesStore(SettingsFactory factory)
    : factory_(std::move(factory))
{
    // An empty factory would throw when called on the pool thread, so it is replaced by one that
    // opens the default QSettings.
    if (!factory_)
        factory_ = [] { return std::make_unique<QSettings>(); };
    // With one thread, queued reads and writes run one at a time, so a read made after a write
    // sees that write.
    pool_.setMaxThreadCount(1);
}

PreferencesStore::~PreferencesStore()
{
    // Waits for queued tasks so that none is still running when the pool is destroyed.
    pool_.waitForDone();
}

QFuture<QVariant> PreferencesStore::read(const QString& key)
{
    // The factory is copied into the task, so each call opens its own QSettings on the pool thread
    // and drops it when the task ends.
    return QtConcurrent::run(&pool_, [factory = factory_, key] {
        std::unique_ptr<QSettings> settings = factory();
        if (settings->status() != QSettings::NoError)
            throw OperationError(QStringLiteral("Preferences could not be read: %1").arg(statusText(settings->status())));
        return settings->value(key);
    });
}

QFuture<void> PreferencesStore::write(const QString& key, const QVariant& value)
{
    return QtConcurrent::run(&pool_, [factory = factory_, key, value] {
        std::unique_ptr<QSettings> settings = factory();
        if (!settings->isWritable())
            throw OperationError(QStringLiteral("Preferences could not be saved: the store is not writable"));
        settings->setValue(key, value);
        // The sync flushes the value to storage, so a failure while writing shows in the status
        // before the future completes.
        settings->sync();
        if (settings->status() != QSettings::NoError)
            throw OperationError(QStringLiteral("Preferences could not be saved: %1").arg(statusText(settings->status())));
    });
}

ThemeModeNotifier::ThemeModeNotifier(PreferencesStore& store, QObject* parent)
    : PreferenceNotifier<ThemeMode>(
          store, QStringLiteral("theme_mode"), [](const QVariant& stored) { return themeModeFromText(stored.toString()); },
          [](const ThemeMode& mode) { return QVariant(themeModeToText(mode)); }, parent)
{
}

QFuture<void> ThemeModeNotifier::setMode(ThemeMode mode)
{
    return store(mode);
}

TabletModeNotifier::TabletModeNotifier(PreferencesStore& store, QObject* parent)
    : PreferenceNotifier<bool>(
          store, QStringLiteral("tablet_mode_enabled"), [](const QVariant& stored) { return boolOr(stored, true); },
          [](const bool& enabled) { return QVariant(enabled); }, parent)
{
}

QFuture<void> TabletModeNotifier::setEnabled(bool enabled)
{
    return store(enabled);
}

LandscapePreferenceNotifier::LandscapePreferenceNotifier(PreferencesStore& store, QObject* parent)
    : PreferenceNotifier<bool>(
          store, QStringLiteral("landscape_preferred"), [](const QVariant& stored) { return boolOr(stored, true); },
          [](const bool& preferred) { return QVariant(preferred); }, parent)
{
}

QFuture<void> LandscapePreferenceNotifier::setPreferred(bool preferred)
{
    return store(preferred);
}

DefaultCategoryNotifier::DefaultCategoryNotifier(PreferencesStore& store, QObject* parent)
    : PreferenceNotifier<QString>(
          store, QStringLiteral("default_category_id"), [](const QVariant& stored) { return stored.toString(); },
          [](const QString& categoryId) { return QVariant(categoryId); }, parent)
{
}

QFuture<void> DefaultCategoryNotifier::setDefault(const QString& categoryId)
{
    return store(categoryId);
}
