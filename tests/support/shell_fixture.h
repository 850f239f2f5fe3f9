#pragma once

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "ui/kit/navigator.h"
#include "providers/provider_scope.h"
#include "support/temp_database.h"

// A window holding a navigator, over a scope on a fresh temporary database (preferences in a
// file of their own), for the start-up, shell and onboarding screens.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override { makeWindowAndScope(); }

    // As the program starts again: a new database helper on the same file, a new scope, a new window.
    void restartProgram()
    {
        window_.reset();
        scope_.reset();
        database.reopen();
        makeWindowAndScope();
    }

    void makeWindowAndScope()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(1100, 800);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator_ = new Navigator(window_.get());
        layout->addWidget(navigator_);
        makeScope();
    }

    void TearDown() override
    {
        window_.reset();
        scope_.reset();
    }

    void makeScope()
    {
        ProviderScopeOptions options;
        const QString settingsFile = settingsDir.filePath("settings.ini");
        options.settings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
        scope_ = std::make_unique<ProviderScope>(database.helper(), options);
    }

    void showWindow()
    {
        window_->show();
        QApplication::setActiveWindow(window_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    ProviderScope& scope() { return *scope_; }
    Navigator& navigator() { return *navigator_; }
    QWidget& window() { return *window_; }

    TempDatabase database;
    QTemporaryDir settingsDir;
    std::unique_ptr<ProviderScope> scope_;
    std::unique_ptr<QWidget> window_;
    Navigator* navigator_ = nullptr;
};
