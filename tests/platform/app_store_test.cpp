/*
 * Tests LinuxAppStore, which reports no update and no in-app review and can rate with an http or
 * https address but not with an empty, blank, file or malformed one. It also tests
 * DialogReviewPrompt, which shows a modal ReviewPromptDialog over a shown widget and resolves a
 * future with the choice made. The store is built from a settings factory and a link-opening
 * function, so the tests point it at a temporary INI file and record or refuse the links it opens.
 */
#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "core/state/operation_error.h"
#include "platform/linux_app_store.h"
#include "platform/review_prompt_dialog.h"

TEST(LinuxAppStore, NoUpdatesAndRatingOnlyWithAWebAddress)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.ini");
    QList<QUrl> opened;
    // A factory rather than one QSettings, so the value each case writes through a separate
    // QSettings on the same file reaches the store.
    LinuxAppStore store([path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); },
                        [&](const QUrl& url) { opened << url; return true; });
    // The future comes back already finished, holding false.
    QFuture<bool> update = store.isUpdateAvailable();
    ASSERT_TRUE(update.isFinished());
    EXPECT_FALSE(update.result());
    EXPECT_FALSE(store.isInAppReviewAvailable());

    struct Case { QString stored; bool rateable; };
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
        {"https://example.com/kestova/rate", true},
        {" http://example.com/r ", true},
    };
    for (const Case& c : cases) {
        QSettings(path, QSettings::IniFormat).setValue(LinuxAppStore::ratingUrlKey, c.stored);
        // Surrounding spaces are trimmed before the check, and the trimmed text is what gets
        // opened.
        EXPECT_EQ(store.canRate(), c.rateable) << c.stored.toStdString();
        opened.clear();
        if (c.rateable) {
            store.openStorePage();
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.first().toString(), c.stored.trimmed());
        } else {
            // When it cannot rate, openStorePage throws OperationError and opens nothing.
            EXPECT_THROW(store.openStorePage(), OperationError);
            EXPECT_TRUE(opened.isEmpty());
        }
    }

    LinuxAppStore refusing([path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); },
                           [](const QUrl&) { return false; });
    // An opener that returns false makes openStorePage throw as well.
    EXPECT_THROW(refusing.openStorePage(), OperationError) << "a desktop that cannot open it is a failure";
}

TEST(ReviewPromptDialog, OffersThreeChoicesInOrder)
{
    QWidget screen;
    screen.resize(800, 600);
    DialogReviewPrompt prompt;
    // canShowOver needs the widget shown and exposed on screen.
    EXPECT_FALSE(prompt.canShowOver(&screen)) << "not shown yet";
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_TRUE(prompt.canShowOver(&screen));

    struct Case { const char* button; ReviewChoice choice; };
    const Case cases[] = {{"reviewNeverButton", ReviewChoice::Never},
                          {"reviewLaterButton", ReviewChoice::Later},
                          {"reviewRateNowButton", ReviewChoice::RateNow}};
    for (const Case& c : cases) {
        QFuture<ReviewChoice> answer = prompt.ask(&screen);
        // Each ask puts a modal ReviewPromptDialog among the screen's children. After a click the
        // future resolves with that button's choice, and the dialog leaves the children within two
        // seconds.
        auto* dialog = screen.findChild<ReviewPromptDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->findChild<QLabel*>("reviewPromptTitle")->text(), "Enjoying Kestova?");
        EXPECT_EQ(dialog->findChild<QLabel*>("reviewPromptText")->text(),
                  "If you find Kestova useful, please take a moment to rate us. It helps us grow!");
        QStringList order;
        for (auto* b : dialog->findChildren<QPushButton*>())
            order << b->text();
        // findChildren returns the buttons in creation order, which is the order checked here.
        EXPECT_EQ(order, QStringList({"Never", "Later", "Rate Now"}));
        QTest::mouseClick(dialog->findChild<QPushButton*>(c.button), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.isFinished(); }, 2000));
        EXPECT_EQ(answer.result(), c.choice) << c.button;
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen.findChild<ReviewPromptDialog*>() == nullptr; }, 2000));
    }

    QFuture<ReviewChoice> escaped = prompt.ask(&screen);
    auto* dialog = screen.findChild<ReviewPromptDialog*>();
    // Escape closes the dialog with Dismissed, a choice that no button gives.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return escaped.isFinished(); }, 2000));
    EXPECT_EQ(escaped.result(), ReviewChoice::Dismissed);
}
