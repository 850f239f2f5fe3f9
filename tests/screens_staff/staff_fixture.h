#pragma once

#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "data/repositories/staff_repository.h"
#include "providers/provider_scope.h"
#include "providers/staff_providers.h"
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

// A navigator over a home route and a scope on a fresh database with a fixed clock, with the
// image picker the staff screens take and a folder for pictures to pick.
class StaffFixture : public ::testing::Test {
protected:
    StaffFixture()
    {
        ProviderScopeOptions options;
        const QString settingsFile = settingsDir.filePath("settings.ini");
        options.settings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
        options.clock = clock.clock();
        scope = std::make_unique<ProviderScope>(database.helper(), options);
        navigator.resize(1000, 780);
        navigator.push(new QWidget);
    }

    ~StaffFixture() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &navigator && w->isVisible())
                w->close();
    }

    StaffProviders& staff() { return scope->extension<StaffProviders>(); }

    Staff addStaff(Staff member)
    {
        StaffRepository& repository = staff().staffRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertStaffOn(db, member); });
    }

    Staff addStaff(const QString& name, const QString& role = {}, const QString& phone = {})
    {
        Staff member;
        member.name = name;
        member.role = role;
        member.phone = phone;
        return addStaff(member);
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

    // A small picture file in the pick folder.
    QString picture(const QString& name, const char* format = "PNG")
    {
        const QString path = pictures.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    template <typename Screen>
    Screen* push(Screen* screen)
    {
        navigator.push(screen, &navigator, [this](const QVariant&) { popped = true; });
        navigator.show();
        return screen;
    }

    template <typename Dialog>
    Dialog* modal()
    {
        Dialog* dialog = nullptr;
        waitUntil([&] { return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) != nullptr; });
        return dialog;
    }

    ManualClock clock { QDateTime(QDate(2025, 3, 14), QTime(11, 0)) };
    TempDatabase database;
    QTemporaryDir settingsDir;
    QTemporaryDir pictures;
    std::unique_ptr<ProviderScope> scope;
    Navigator navigator;
    FakeImagePicker picker;
    bool popped = false;
};
