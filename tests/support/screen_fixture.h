#pragma once

#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "providers/provider_scope.h"
#include "support/fake_image_picker.h"
#include "support/manual_clock.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A navigator over a home route and a scope on a fresh database (preferences in a file of their
// own) with a clock the test sets, an image picker and a folder for pictures to pick. Windows
// left open by a test are closed after it.
class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture(const QDateTime& now, int navigatorWidth)
        : clock(now)
    {
        ProviderScopeOptions options;
        const QString settingsFile = settingsDir.filePath("settings.ini");
        options.settings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
        options.clock = clock.clock();
        scope = std::make_unique<ProviderScope>(database.helper(), options);
        navigator.resize(navigatorWidth, 780);
        home = new QWidget;
        navigator.push(home);
    }

    ~ScreenFixture() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &navigator && w->isVisible())
                w->close();
    }

    QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {})
    {
        return storedRows(database.helper(), sql, values);
    }

    QString messageText(QWidget* within)
    {
        MessageBar* bar = MessageBar::current(within);
        return bar ? bar->text() : QString();
    }

    template <typename Dialog>
    Dialog* modal()
    {
        Dialog* dialog = nullptr;
        waitUntil([&] { return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) != nullptr; });
        return dialog;
    }

    // A small picture file in the pick folder.
    QString picture(const QString& name, const char* format = "PNG")
    {
        const QString path = pictures.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    ManualClock clock;
    TempDatabase database;
    QTemporaryDir settingsDir;
    QTemporaryDir pictures;
    std::unique_ptr<ProviderScope> scope;
    Navigator navigator;
    QWidget* home = nullptr;
    FakeImagePicker picker;
};
