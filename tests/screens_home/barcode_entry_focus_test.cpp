// Where the code entry puts the keyboard: into its field, with a code left there selected, and
// never into a field that is not shown.
#include "screens/home/desktop_barcode_entry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class BarcodeEntryFocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        other->setObjectName("otherField");
        layout->addWidget(other);
        page = new QWidget(&window);
        auto* pageLayout = new QVBoxLayout(page);
        entry = new DesktopBarcodeEntry([](const QString&) { return CounterCodeResult{false, "No product found"}; }, page);
        pageLayout->addWidget(entry);
        layout->addWidget(page);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit* other = nullptr;
    QWidget* page = nullptr;
    DesktopBarcodeEntry* entry = nullptr;
};

TEST_F(BarcodeEntryFocusTest, AListThatLoadsWhileThePageIsHiddenTakesNoFocus)
{
    // Shown while the list loads: the field is wanted as soon as it shows.
    entry->focusField();
    page->hide();
    other->setFocus();
    entry->showReady();
    EXPECT_EQ(QApplication::focusWidget(), other);

    page->show();
    entry->focusField();
    EXPECT_EQ(QApplication::focusWidget(), entry->field());
}

TEST_F(BarcodeEntryFocusTest, FocusGivenToTheEntryLandsInTheFieldWithItsCodeSelected)
{
    entry->showReady();
    entry->field()->setFocus();
    QTest::keyClicks(entry->field(), "8900009999994");
    QTest::keyClick(entry->field(), Qt::Key_Return);
    ASSERT_EQ(entry->errorText(), "No product found");
    other->setFocus();
    ASSERT_FALSE(entry->field()->hasSelectedText()); // leaving the field dropped the selection

    entry->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), entry->field());
    EXPECT_EQ(entry->field()->selectedText(), "8900009999994");
}

} // namespace
