// The expense dialogs on a 1024 x 600 display: with "Recurring" on, the expense form is taller
// than the screen, yet "Save" and "Cancel" stay wholly on it.
#include "screens_expenses/expense_screen_fixture.h"

#include "ui/theme/app_theme.h"
#include "screens/expenses/expense_form_dialog.h"
#include "support/on_screen.h"
#include "support/two_display_run.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>

namespace {

// Name of the environment variable whose presence marks the run that has the 1024 x 600 display.
const char* const kChild = "KESTOVA_EXPENSE_SMALL_DISPLAY_CHILD";

class ExpenseDialogsSmallDisplay : public ExpenseScreenFixture {};

} // namespace

TEST_F(ExpenseDialogsSmallDisplay, RecurringExpenseFormKeepsItsButtonsOnScreen)
{
    // Skipped in ordinary runs; this test only does its work where kChild is set.
    if (qEnvironmentVariableIsEmpty(kChild))
        GTEST_SKIP() << "runs inside ExpenseDialogs.OnTheSmallestDisplay";
    // Guards the premise of the test: everything below assumes a 1024 x 600 primary screen.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 600));
    addCategory("Rent", 0);
    open();
    navigator.resize(1024, 600);
    // When KESTOVA_SCREENSHOTS names a folder, each theme's form is saved there as an image; when
    // it is empty, no images are written.
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0); // the program's fields and spacing
        QTest::mouseClick(find<QPushButton>(screen, "addExpenseButton"), Qt::LeftButton);
        auto* dialog = modal<ExpenseFormDialog>();
        ASSERT_NE(dialog, nullptr);
        const QStringList buttons{"cancelButton", "saveExpenseButton"};
        // The buttons are checked both before and after the switch, because turning on Recurring
        // makes the form taller.
        EXPECT_TRUE(controlsOffScreen(dialog, buttons).isEmpty()) << controlsOffScreen(dialog, buttons).join("; ").toStdString();
        find<QCheckBox>(dialog, "expenseRecurringSwitch")->setChecked(true);
        EXPECT_TRUE(waitFor([&] { return controlsOffScreen(dialog, buttons).isEmpty(); }))
            << controlsOffScreen(dialog, buttons).join("; ").toStdString();
        // QRect::bottom() is top + height - 1, so 599 is the last pixel row of a 600-pixel screen.
        EXPECT_LE(dialog->frameGeometry().bottom(), 599);
        if (!folder.isEmpty()) {
            QImage image(dialog->size(), QImage::Format_ARGB32);
            dialog->render(&image);
            image.save(QStringLiteral("%1/expense-form-recurring-%2.png").arg(folder, dark ? "dark" : "light"));
        }
        // Waits until the dialog is gone so that the next theme opens a new one.
        dialog->reject();
        EXPECT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

TEST(ExpenseDialogs, OnTheSmallestDisplay)
{
    // In the marked run this test skips itself so it does not start again. In the ordinary run it
    // hands kChild and the test filter to expectPassesOnSmallDisplay.
    if (!qEnvironmentVariableIsEmpty(kChild))
        GTEST_SKIP();
    expectPassesOnSmallDisplay(kChild, "ExpenseDialogsSmallDisplay.*");
}
