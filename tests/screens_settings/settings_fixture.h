#pragma once

// The settings screen as the counter opens it: a real scope over a fresh database and
// preferences file, the counter as the home route, and the settings screen pushed over it by the
// counter's settings button, with a fake picture picker and link opener.

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/kit/message_bar.h"
#include "data/repositories/business_profile_repository.h"
#include "screens/home/home_screen.h"
#include "screens/settings/settings_screen.h"
#include "support/fake_image_picker.h"
#include "support/fake_link_opener.h"
#include "support/shell_fixture.h"
#include "support/stored_rows.h"

class SettingsFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        window().resize(1200, 900);
    }

    // Builds the counter and opens the settings over it; waits until the profile has loaded
    // (or failed) when asked.
    SettingsScreen& open(bool waitForLoad = true)
    {
        home = new HomeScreen(scope(), navigator());
        navigator().push(home);
        showWindow();
        QTest::mouseClick(home->findChild<QAbstractButton*>("settingsButton"), Qt::LeftButton);
        screen = qobject_cast<SettingsScreen*>(navigator().currentRoute());
        EXPECT_NE(screen, nullptr);
        screen->setImagePicker(&picker);
        screen->setLinkOpener(&opener);
        if (waitForLoad) {
            EXPECT_TRUE(waitFor([this] { return !screen->isLoading(); }));
        }
        return *screen;
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    template <typename T = QWidget>
    T* find(const char* name)
    {
        T* widget = navigator().currentRoute()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Scrolls the control into view first: a click goes to whatever the window shows there.
    void click(const char* name) { clickOn(find<QWidget>(name)); }

    static void clickOn(QWidget* widget)
    {
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up))
                scroll->ensureWidgetVisible(widget);
        // Radio buttons and check boxes take clicks on their mark and text only.
        const bool marked = qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget);
        const QPoint at = marked ? QPoint(std::min(8, widget->width() / 2), widget->height() / 2) : QPoint();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }

    QString messageText() const
    {
        MessageBar* bar = MessageBar::current(navigator_);
        return bar ? bar->text() : QString();
    }

    void storeProfile(const BusinessProfile& profile)
    {
        BusinessProfileRepository(database.helper()).saveProfile(profile).waitForFinished();
    }

    QList<QVariantMap> rows(const QString& sql) { return storedRows(database.helper(), sql); }

    QVariant preference(const QString& key)
    {
        return QSettings(settingsDir.filePath("settings.ini"), QSettings::IniFormat).value(key);
    }

    void setPreference(const QString& key, const QVariant& value)
    {
        QSettings stored(settingsDir.filePath("settings.ini"), QSettings::IniFormat);
        stored.setValue(key, value);
        stored.sync();
    }

    QString writePicture(const QString& fileName)
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = pictures.filePath(fileName);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    FakeImagePicker picker;
    RecordingLinkOpener opener;
    QTemporaryDir pictures;
    HomeScreen* home = nullptr;
    SettingsScreen* screen = nullptr;
};
