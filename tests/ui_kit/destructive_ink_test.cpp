// The red of destructive actions reads (4.5:1) in both themes: the confirming button of a
// question and the "Delete" entry of a menu, drawn in red as text and not only as an icon.
#include "ui/theme/app_theme.h"
#include "ui/kit/app_menu.h"
#include "ui/kit/confirm_dialog.h"
#include "support/pixel_checks.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor kRed(0xB0, 0x00, 0x20);
const int kRedHue = kRed.hsvHue();

class DestructiveInk : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { AppTheme::apply(GetParam() ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0); }
    void TearDown() override { AppTheme::apply(AppTheme::lightTheme(), nullptr, 0); }
};

} // namespace

TEST_P(DestructiveInk, ConfirmingButtonReads)
{
    ConfirmDialog dialog("Remove Staff", "Remove Asha Rao?", "Remove", kRed, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = rendered(&dialog);
    QPushButton* remove = dialog.confirmButton();
    const QRect area(remove->mapTo(&dialog, QPoint(0, 0)), remove->size());
    EXPECT_GE(hueContrast(image, area, kRedHue, commonestColour(image, area)), 4.5);
}

TEST_P(DestructiveInk, MenuEntryTextIsRedAndReads)
{
    AppMenu menu;
    menu.addAction("Edit");
    QAction* remove = menu.addDestructiveAction("Delete"); // no icon: only the letters are red
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QImage image = rendered(&menu);
    const QRect entry = menu.actionGeometry(remove);
    EXPECT_GE(hueContrast(image, entry, kRedHue, commonestColour(image, entry)), 4.5);
    EXPECT_EQ(hueContrast(image, menu.actionGeometry(menu.actions().first()), kRedHue, commonestColour(image, entry)), 0)
        << "other entries keep the text colour";
    // Chosen with the keyboard, the entry still reads on the highlight.
    menu.setActiveAction(remove);
    const QImage chosen = rendered(&menu);
    EXPECT_GE(hueContrast(chosen, entry, kRedHue, commonestColour(chosen, entry)), 4.5);
    menu.close();
}

INSTANTIATE_TEST_SUITE_P(Themes, DestructiveInk, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "dark" : "light"; });
