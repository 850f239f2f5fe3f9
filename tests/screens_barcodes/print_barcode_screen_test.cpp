// The label screen: choosing products and copies, the search, page sizes, and the sheet handed
// to the print dialog and laid out through its callback.
#include "screens/barcodes/print_barcode_screen.h"

#include "ui/theme/app_theme.h"
#include "data/repositories/product_repository.h"
#include "platform/print_preview.h"
#include "screens/barcodes/barcode_product_model.h"
#include "screens/barcodes/label_page_size.h"
#include "screens/inventory/inventory_screen.h"
#include "support/altered_products.h"
#include "support/contrast_checks.h"
#include "support/control_checks.h"
#include "support/pdf_reading.h"
#include "support/print_dialogs.h"
#include "support/recording_print_preview.h"
#include "support/scope_internals.h"
#include "support/shell_fixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class PrintBarcodeTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        navigator().push(new QWidget());
        pen = add("Gel pen", "GEL-1", "8901234567890");
        sun = add("SUNLIGHT soap", "", "4000000000017");
        ink = add("Ink pot", "INK-7", "", false);
        showWindow();
        screen = new PrintBarcodeScreen(scope(), navigator());
        screen->setPrintPreview(&preview);
        navigator().push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 3; }, 5000));
    }

    QString add(const QString& name, const QString& sku, const QString& barcode, bool active = true)
    {
        Product p;
        p.name = name;
        p.sku = sku;
        p.barcode = barcode;
        p.isActive = active;
        return internals(scope()).productRepository().insertProduct(p).result().id;
    }

    template <typename T>
    T* child(const QString& name)
    {
        T* found = screen->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QLineEdit* copiesField(const QString& productId)
    {
        for (QLineEdit* field : screen->findChildren<QLineEdit*>("copiesField")) {
            if (field->parentWidget()->property("productId").toString() == productId)
                return field;
        }
        return nullptr;
    }

    RecordingPrintPreview preview;
    PrintBarcodeScreen* screen = nullptr;
    QString pen, sun, ink;
};

TEST_F(PrintBarcodeTest, ChoosingProductsShowsTheCountsAndTheirCopiesFields)
{
    EXPECT_FALSE(child<QPushButton>("pdfActionButton")->isVisible());
    EXPECT_FALSE(child<QPushButton>("generatePdfButton")->isVisible());
    EXPECT_EQ(copiesField(pen), nullptr);

    // A tap on the row chooses it; the disabled product can be chosen like any other.
    auto* list = child<QListView>("barcodeProductList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(screen->model()->index(0)).center());
    EXPECT_TRUE(screen->model()->isSelected(pen));
    EXPECT_EQ(child<QPushButton>("pdfActionButton")->text(), "PDF (1)");
    EXPECT_EQ(child<QPushButton>("generatePdfButton")->text(), "Generate PDF (1 product)");
    EXPECT_EQ(child<QLabel>("selectedCountLabel")->text(), "1 product(s) selected");
    ASSERT_NE(copiesField(pen), nullptr);
    EXPECT_EQ(copiesField(pen)->text(), "1");
    screen->toggleProduct(ink);
    EXPECT_EQ(child<QPushButton>("generatePdfButton")->text(), "Generate PDF (2 products)");
    EXPECT_EQ(controlsWithoutAccessibleName(screen).join("; ").toStdString(), "");

    // Copies: whole numbers above 0 only; anything else keeps the last value.
    const struct {
        const char* typed;
        int copies;
    } typing[] = {{"5", 5}, {"0", 5}, {"-2", 5}, {"abc", 5}, {"", 5}, {"5000", 5000}};
    for (const auto& t : typing) {
        QLineEdit* field = copiesField(pen);
        field->clear();
        QTest::keyClicks(field, t.typed);
        EXPECT_EQ(screen->model()->copies(pen), t.copies) << t.typed;
    }

    // Choosing again forgets the copies; choosing anew starts at 1.
    screen->toggleProduct(pen);
    EXPECT_EQ(copiesField(pen), nullptr);
    screen->toggleProduct(pen);
    EXPECT_EQ(screen->model()->copies(pen), 1);
    EXPECT_EQ(copiesField(pen)->text(), "1");

    QTest::mouseClick(child<QPushButton>("clearAllButton"), Qt::LeftButton);
    EXPECT_EQ(screen->model()->selectedCount(), 0);
    EXPECT_FALSE(child<QPushButton>("generatePdfButton")->isVisible());
    EXPECT_EQ(copiesField(pen), nullptr);
}

// Rows stay under the pointer: ticking three rows one after the other where they were first shown
// ticks all three, and no tick moves a row (the count's row is there from the start, and a ticked
// row keeps its height with its copies field inside it).
TEST_F(PrintBarcodeTest, TicksMoveNoRows)
{
    auto* list = child<QListView>("barcodeProductList");
    QCoreApplication::processEvents();
    EXPECT_EQ(child<QLabel>("selectedCountLabel")->text(), "No products selected");
    const auto rowsInWindow = [&] {
        QList<QRect> rows;
        for (int row = 0; row < 3; ++row) {
            const QRect rect = list->visualRect(screen->model()->index(row));
            rows.append(QRect(list->viewport()->mapTo(&window(), rect.topLeft()), rect.size()));
        }
        return rows;
    };
    const QList<QRect> before = rowsInWindow();
    for (int row = 0; row < 3; ++row) {
        const QPoint point = before[row].center();
        QWidget* under = window().childAt(point);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window(), point));
        QCoreApplication::processEvents();
        EXPECT_EQ(rowsInWindow(), before) << "after ticking row " << row;
    }
    EXPECT_EQ(screen->model()->selectedCount(), 3);
    // The copies field stands inside its row, clear of the name.
    for (const QString& id : {pen, ink}) {
        QLineEdit* field = copiesField(id);
        ASSERT_NE(field, nullptr);
        const QRect inWindow(field->mapTo(&window(), QPoint()), field->size());
        const int row = id == pen ? 0 : 1;
        EXPECT_TRUE(before[row].contains(inWindow));
        EXPECT_GT(inWindow.left(), before[row].center().x());
    }
}

TEST_F(PrintBarcodeTest, SearchReadsNameSkuAndBarcodeAndKeepsHiddenChoices)
{
    const struct {
        const char* query;
        QStringList names;
    } cases[] = {
        {"", {"Gel pen", "Ink pot", "SUNLIGHT soap"}},
        {"sun", {"SUNLIGHT soap"}},
        {"gel-", {"Gel pen"}},
        {"40000", {"SUNLIGHT soap"}},
        {"89", {"Gel pen"}},
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        child<QLineEdit>("barcodeSearchField")->setText(c.query);
        QStringList names;
        for (int row = 0; row < screen->model()->rowCount(); ++row)
            names.append(screen->model()->productAt(row).name);
        EXPECT_EQ(names, c.names) << c.query;
    }
    child<QLineEdit>("barcodeSearchField")->clear();
    screen->toggleProduct(sun);
    screen->toggleProduct(pen);
    child<QLineEdit>("barcodeSearchField")->setText("ink");
    // Printed in the list's order (by name), whatever the search shows.
    QStringList printed;
    for (const LabelProduct& label : screen->labelProducts())
        printed.append(label.name);
    EXPECT_EQ(printed, QStringList({"Gel pen", "SUNLIGHT soap"}));
    EXPECT_EQ(screen->labelProducts()[1].codeValue, " / 4000000000017");
    EXPECT_EQ(screen->labelProducts()[1].barText, "4000000000017");
}

TEST_F(PrintBarcodeTest, PageSizesAndTheSheetHandedToThePrintDialog)
{
    const struct {
        int index;
        const char* width;
        const char* height;
        QSizeF points;
    } sizes[] = {
        {0, "", "", {LabelPageSize::points(210), LabelPageSize::points(297)}},
        {2, "", "", {LabelPageSize::points(40), LabelPageSize::points(30)}},
        {5, "150", "100", {LabelPageSize::points(150), LabelPageSize::points(100)}},
        {5, "abc", "0", {LabelPageSize::points(100), LabelPageSize::points(70)}},
        {5, "-5", "inf", {LabelPageSize::points(100), LabelPageSize::points(70)}},
    };
    auto* box = child<QComboBox>("pageSizeBox");
    EXPECT_EQ(box->count(), 6);
    for (const auto& s : sizes) {
        box->setCurrentIndex(s.index);
        EXPECT_EQ(child<QWidget>("customSizeRow")->isVisible(), s.index == 5);
        if (s.index == 5) {
            child<QLineEdit>("customWidthField")->setText(s.width);
            child<QLineEdit>("customHeightField")->setText(s.height);
        }
        EXPECT_EQ(screen->effectivePageSize(), s.points) << s.index << " " << s.width;
    }

    // Nothing chosen: no dialog.
    screen->generateAndPrint();
    EXPECT_EQ(preview.shown, 0);

    box->setCurrentIndex(1);
    screen->toggleProduct(pen);
    copiesField(pen)->setText("13");
    QTest::keyClicks(copiesField(pen), "");
    screen->model()->setCopiesText(pen, "13");
    QTest::mouseClick(child<QPushButton>("generatePdfButton"), Qt::LeftButton);
    ASSERT_EQ(preview.shown, 1);
    EXPECT_EQ(preview.documentName, "Barcodes");
    EXPECT_EQ(preview.initialSize, LabelPageSize::pageSize(1));
    // A5 takes the grid: 13 labels on two pages; a label page one label each.
    EXPECT_EQ(preview.print(LabelPageSize::pageSize(1)).pageCount, 2);
    EXPECT_EQ(preview.print(LabelPageSize::pageSize(2)).pageCount, 13);
    const ReadPdf sheet = preview.print(LabelPageSize::pageSize(0));
    EXPECT_TRUE(sheet.pageTexts.value(0).contains("Gel pen"));
    EXPECT_TRUE(sheet.pageTexts.value(0).contains("GEL-1 / 8901234567890"));
}

// A long SKU on a small label draws bars thinner than a 203 dpi printer's dots: before anything
// is printed the screen names the product and says that its QR code still carries the code.
TEST_F(PrintBarcodeTest, BarsTooFineToScanAreNamedBeforePrinting)
{
    const QString widget = add("Widget blue large", "WIDGET-BLUE-LARGE-2026-000123", "");
    scope().productsProvider().invalidate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 4; }, 5000));
    QLabel* warning = child<QLabel>("barsTooFineLabel");
    auto* box = child<QComboBox>("pageSizeBox");
    box->setCurrentIndex(2); // Label 4x3 cm
    screen->toggleProduct(pen);
    EXPECT_FALSE(warning->isVisible()); // 13 digits still print wide enough

    screen->toggleProduct(widget);
    ASSERT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), "The bar code of Widget blue large prints too fine to scan on this page size; its QR "
                               "code still carries the code.");
    EXPECT_EQ(warning->accessibleName(), warning->text());
    screen->toggleProduct(sun);
    EXPECT_FALSE(warning->text().contains("SUNLIGHT"));

    // A page whose labels give the bars room ends the warning; a small custom one brings it back.
    box->setCurrentIndex(4); // Label 10x5 cm
    EXPECT_FALSE(warning->isVisible());
    box->setCurrentIndex(5);
    child<QLineEdit>("customWidthField")->setText("40");
    child<QLineEdit>("customHeightField")->setText("30");
    EXPECT_TRUE(warning->isVisible());
    screen->toggleProduct(widget);
    EXPECT_FALSE(warning->isVisible());
}

// The screen with its warning about bars too fine reads in either theme, as opened in it and after
// a switch to it while open.
TEST_F(PrintBarcodeTest, ReadsWithTheWarningInBothThemesAndAfterASwitch)
{
    const QString widget = add("Widget blue large", "WIDGET-BLUE-LARGE-2026-000123", "");
    scope().productsProvider().invalidate();
    navigator().pop();
    window().resize(1024, 600);
    for (bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
        screen = new PrintBarcodeScreen(scope(), navigator());
        navigator().push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 4; }, 5000));
        child<QComboBox>("pageSizeBox")->setCurrentIndex(2); // Label 4x3 cm
        screen->toggleProduct(pen);
        screen->toggleProduct(widget);
        QLabel* warning = child<QLabel>("barsTooFineLabel");
        QCoreApplication::processEvents();
        ASSERT_TRUE(warning->isVisible() && !warning->visibleRegion().isEmpty());
        EXPECT_TRUE(readsAcrossASwitch(screen, &window()));
        navigator().pop();
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

TEST_F(PrintBarcodeTest, PrintedThroughTheDesktopDialogsOnTheChosenLabelSize)
{
    screen->setPrintPreview(nullptr); // the screen's own: Qt's preview and print dialogs
    screen->toggleProduct(pen);
    screen->model()->setCopiesText(pen, "3");
    const struct {
        int index;
        const char* width;
        const char* height;
        int pages;
    } cases[] = { { 2, "", "", 3 }, { 4, "", "", 3 }, { 5, "150", "100", 1 }, { 5, "60", "40", 3 } };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        child<QComboBox>("pageSizeBox")->setCurrentIndex(c.index);
        child<QLineEdit>("customWidthField")->setText(c.width);
        child<QLineEdit>("customHeightField")->setText(c.height);
        const QSizeF page = screen->effectivePageSize();
        const ReadPdf read = readPdf(printThroughDialogs(dir.filePath("labels.pdf"), [&] {
            QTest::mouseClick(child<QPushButton>("generatePdfButton"), Qt::LeftButton);
        }));
        ASSERT_EQ(read.pageCount, c.pages) << c.index << " " << c.width;
        EXPECT_NEAR(read.pageSizes[0].width(), page.width(), 1.5) << c.index << " " << c.width;
        EXPECT_NEAR(read.pageSizes[0].height(), page.height(), 1.5) << c.index << " " << c.width;
        EXPECT_TRUE(read.pageTexts[0].contains("Gel pen"));
    }
}

TEST_F(PrintBarcodeTest, InventoryPrintBarcodesOpensTheLabelScreen)
{
    navigator().pop();
    auto* inventory = new InventoryScreen(scope(), navigator());
    navigator().push(inventory);
    auto* print = inventory->findChild<QToolButton*>("printBarcodesButton");
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_NE(qobject_cast<PrintBarcodeScreen*>(navigator().currentRoute()), nullptr);
}

} // namespace

// A stored product whose price cannot be read is still listed for labels; one without a readable
// id is left out, and the page says so.
TEST_F(PrintBarcodeTest, UnreadableProductsAreListedAndRowsWithoutAnIdCounted)
{
    const QString lost = add("Lost row", "", "111");
    alterStoredProduct(internals(scope()).database(), sun, "price", "'abc'");
    alterStoredProduct(internals(scope()).database(), lost, "id", "NULL");
    scope().productsProvider().invalidate();
    auto* note = child<QLabel>("leftOutProductsNote");
    ASSERT_TRUE(QTest::qWaitFor([&] { return note->isVisibleTo(screen); }, 5000));
    EXPECT_EQ(note->text(), "1 product could not be read and is not shown");
    ASSERT_EQ(screen->model()->rowCount(), 3);
    EXPECT_EQ(screen->model()->index(2).data().toString(), "SUNLIGHT soap");
}
