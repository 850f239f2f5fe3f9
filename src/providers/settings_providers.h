#pragma once

// The four settings kept in the preferences store rather than the database. Each is a loaded
// value (loading until the first read of the store finishes, failed when the store cannot be
// read) whose notifier writes the key and then publishes the new value directly.

#include "core/state/loaded_provider.h"

#include <QSettings>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

enum class ThemeMode { System, Light, Dark };

// "system", "light", "dark".
QString themeModeToText(ThemeMode mode);
// "dark" and "light" as named; any other text, or none, is System.
ThemeMode themeModeFromText(const QString& text);

// Where the settings live. All reads and writes run one after another on one thread of its own,
// so the UI thread never waits on the file and two quick writes of a key land in order.
class PreferencesStore {
public:
    using SettingsFactory = std::function<std::unique_ptr<QSettings>()>;

    // The default opens the application's QSettings (organisation and application names).
    explicit PreferencesStore(SettingsFactory factory = {});
    ~PreferencesStore();

    // Reads key; the future fails when the store cannot be read.
    QFuture<QVariant> read(const QString& key);
    // Writes key and syncs; the future fails with OperationError when the store is not writable
    // or reports an error after the sync.
    QFuture<void> write(const QString& key, const QVariant& value);

private:
    SettingsFactory factory_;
    QThreadPool pool_;
};

// A setting held by a loaded value: converts the stored QVariant (invalid when the key is absent)
// into the value, and back for writing.
template <typename T>
class PreferenceNotifier : public LoadedProvider<T> {
public:
    using FromStored = std::function<T(const QVariant&)>;
    using ToStored = std::function<QVariant(const T&)>;

    PreferenceNotifier(PreferencesStore& store, QString key, FromStored fromStored, ToStored toStored,
                       QObject* parent = nullptr)
        : LoadedProvider<T>(parent)
        , store_(store)
        , key_(std::move(key))
        , toStored_(std::move(toStored))
    {
        this->setLoader([this, fromStored = std::move(fromStored)] {
            return store_.read(key_).then([fromStored](const QVariant& stored) { return fromStored(stored); });
        });
    }

    QString key() const { return key_; }

protected:
    // Writes the value; once the store has it, the value is published as loaded. A failed write
    // reaches the caller and the published value stays as it was.
    QFuture<void> store(T value)
    {
        return afterSuccess(this, store_.write(key_, toStored_(value)), [this, value] { this->setValue(value); });
    }

private:
    PreferencesStore& store_;
    QString key_;
    ToStored toStored_;
};

// "theme_mode": the mode's name; absent or unknown: system.
class ThemeModeNotifier : public PreferenceNotifier<ThemeMode> {
public:
    explicit ThemeModeNotifier(PreferencesStore& store, QObject* parent = nullptr);
    QFuture<void> setMode(ThemeMode mode);
};

// "tablet_mode_enabled": a boolean; absent: true.
class TabletModeNotifier : public PreferenceNotifier<bool> {
public:
    explicit TabletModeNotifier(PreferencesStore& store, QObject* parent = nullptr);
    QFuture<void> setEnabled(bool enabled);
};

// "landscape_preferred": a boolean; absent: true.
class LandscapePreferenceNotifier : public PreferenceNotifier<bool> {
public:
    explicit LandscapePreferenceNotifier(PreferencesStore& store, QObject* parent = nullptr);
    QFuture<void> setPreferred(bool preferred);
};

// "default_category_id": a product category id, "" for none (stored as "", not removed); absent: "".
class DefaultCategoryNotifier : public PreferenceNotifier<QString> {
public:
    explicit DefaultCategoryNotifier(PreferencesStore& store, QObject* parent = nullptr);
    QFuture<void> setDefault(const QString& categoryId);
};
