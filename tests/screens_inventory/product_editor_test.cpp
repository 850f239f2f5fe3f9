// The product editor against the stored rows: checks, generated codes, units, photos, the
// delete-or-disable choice and the scanner.
#include "inventory_fixture.h"

#include "ui/kit/bottom_sheet.h"
#include "ui/kit/confirm_dialog.h"
#include "core/state/when_ready.h"
#include "services/picture_store.h"
#include "data/repositories/transaction_repository.h"
#include "screens/inventory/add_edit_product_screen.h"
#include "support/queued_work.h"
#include "support/scope_internals.h"
#include "support/wheel_input.h"
#include "providers/sales_documents.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>

namespace {

class ProductEditorTest : public InventoryFixture {
protected:
    // Passing nullopt opens a new product and passing a product edits it. `popped` is cleared so
    // each open starts a fresh check of whether the editor closed. The wait for categories ensures
    // the category box is filled.
    AddEditProductScreen* open(std::optional<Product> product = std::nullopt)
    {
        popped = false;
        auto* screen = new AddEditProductScreen(*scope, navigator, std::move(product));
        screen->setShareService(&share);
        screen->setImagePicker(&picker);
        screen->setBarcodeScanner(&scanner);
        editor = push(screen);
        EXPECT_TRUE(waitUntil([&] { return scope->categoriesProvider().state().isLoaded(); }));
        return screen;
    }

    QLineEdit* field(const char* name) { return editor->findChild<QLineEdit*>(name); }

    // The field is cleared first so the text replaces rather than appends. keyClicks sends real
    // key events, so the editor's edit handlers run as they would for a user.
    void type(const char* name, const QString& text)
    {
        QLineEdit* f = field(name);
        f->clear();
        QTest::keyClicks(f, text);
    }

    // Presses "Save" and waits until the editor closed or gave up.
    bool saveAndWait()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("saveProductButton"), Qt::LeftButton);
        // Returns false only on timeout. Callers tell a completed save from a refused one by
        // `popped`.
        return waitUntil([&] { return popped || !editor || !editor->isSaving(); });
    }

    QVariantMap storedProduct(const QString& name)
    {
        const auto found = rows("SELECT * FROM products WHERE name = ?", {name});
        // Matches the exact stored name and returns an empty map when there is no such row.
        return found.isEmpty() ? QVariantMap() : found.first();
    }

    ConfirmDialog* openConfirm()
    {
        ConfirmDialog* dialog = nullptr;
        // Polls for a ConfirmDialog as the active modal widget. On timeout the null result is what
        // callers assert on.
        waitUntil([&] { return (dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget())) != nullptr; });
        return dialog;
    }

    QString imagePicture(const QString& name, const char* format = "PNG")
    {
        // Writes a 40×30 filled image into the temporary folder in the given format and returns
        // its path.
        const QString path = pictures.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Runs "Add Photo" through the sheet's "Choose from Gallery".
    void addPhoto()
    {
        QTest::mouseClick(editor->findChild<QToolButton*>("addPhotoButton"), Qt::LeftButton);
        QPushButton* gallery = nullptr;
        // The gallery button lives in a bottom sheet on the editor's window, so the search starts
        // there. An ASSERT failure here returns only from this helper.
        ASSERT_TRUE(waitUntil([&] { return (gallery = editor->window()->findChild<QPushButton*>("chooseFromGalleryButton")) && gallery->isVisible(); }));
        QTest::mouseClick(gallery, Qt::LeftButton);
        // Waits for the sheet to close so the next call finds a fresh one.
        waitUntil([&] { return !editor->window()->findChild<BottomSheet*>(); });
    }

    QPointer<AddEditProductScreen> editor;
    QTemporaryDir pictures;
};

} // namespace

TEST_F(ProductEditorTest, NewProductGetsGeneratedCodesShownInItsFields)
{
    open();
    EXPECT_EQ(editor->findChild<QPushButton*>("saveProductButton")->text(), "Add Product");
    // The padded name is stored trimmed, which is why the row is found as "Masala Chai".
    type("nameField", "  Masala Chai  ");
    type("priceField", "12.5");
    type("stockField", "");
    QString shownSku, shownBarcode;
    // Connected before saving to capture the last text each code field showed, which is compared
    // with the stored values below.
    QObject::connect(field("skuField"), &QLineEdit::textChanged, [&](const QString& t) { shownSku = t; });
    QObject::connect(field("barcodeField"), &QLineEdit::textChanged, [&](const QString& t) { shownBarcode = t; });
    ASSERT_TRUE(saveAndWait());
    ASSERT_TRUE(popped);
    const QVariantMap row = storedProduct("Masala Chai");
    ASSERT_FALSE(row.isEmpty());
    // A generated SKU is the name's first three letters in capitals, a dash and four digits, e.g.
    // "MAS-1234". A generated barcode is 13 digits.
    EXPECT_TRUE(QRegularExpression("^MAS-\\d{4}$").match(row["sku"].toString()).hasMatch()) << row["sku"].toString().toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d{13}$").match(row["barcode"].toString()).hasMatch());
    EXPECT_EQ(row["price"].toDouble(), 12.5);
    EXPECT_EQ(row["stock"].toDouble(), 0);  // an empty stock stores 0
    EXPECT_EQ(row["unit"].toString(), "pcs");
    // A new product is stored with unit "pcs" and as active.
    EXPECT_EQ(row["is_active"].toInt(), 1);
    // The fields showed what was stored before the editor closed.
    EXPECT_EQ(shownSku, row["sku"].toString());
    EXPECT_EQ(shownBarcode, row["barcode"].toString());
    // The list reloaded and the low-stock count followed.
    EXPECT_TRUE(waitUntil([&] { return scope->productsProvider().valueOr({}).size() == 1; }));
}

TEST_F(ProductEditorTest, PriceAndNameChecksStoreNothing)
{
    open();
    // The window must be active for the name field to take focus.
    QApplication::setActiveWindow(&navigator);
    EXPECT_TRUE(waitUntil([&] { return field("nameField")->hasFocus(); }));  // where typing begins
    struct Case { const char* name; const char* price; const char* nameError; const char* priceError; };
    const Case cases[] = {
        {"", "10", "Name is required", ""},
        {"Pen", "", "", "Required"},
        {"Pen", "   ", "", "Required"},
        {"Pen", "abc", "", "Invalid"},
        {"Pen", "nan", "", "Invalid"},
        {"Pen", "inf", "", "Invalid"},
        {"Pen", "-5", "", "Cannot be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.price);
        type("nameField", c.name);
        type("priceField", c.price);
        // save() is called directly. isSaving staying false right after shows the checks refuse
        // before any database work starts.
        editor->save();
        EXPECT_FALSE(editor->isSaving());
        auto* nameError = editor->findChild<QLabel*>("nameError");
        auto* priceError = editor->findChild<QLabel*>("priceError");
        // A hidden label counts as no error, so each case compares only the errors actually shown.
        EXPECT_EQ(nameError->isVisible() ? nameError->text() : QString(), QString(c.nameError));
        EXPECT_EQ(priceError->isVisible() ? priceError->text() : QString(), QString(c.priceError));
    }
    // Lets any queued database work finish, so the empty table proves nothing was stored.
    ASSERT_TRUE(settleQueuedWork(database.helper()));
    EXPECT_TRUE(rows("SELECT id FROM products").isEmpty());
    EXPECT_FALSE(popped);
}

TEST_F(ProductEditorTest, DuplicatesAreRefusedButAProductsOwnValuesAreNot)
{
    // Judging by the later tests' fields, the arguments after the name are price, stock, SKU and
    // barcode.
    addProduct("Green Tea", 10, 5, "TEA-1001", "8901234567890");
    const Product own = addProduct("Sugar", 5, 2, "SUG-1", "111");
    struct Case { const char* name; const char* sku; const char* barcode; const char* message; };
    const Case cases[] = {
        {"GREEN TEA", "", "", "A product with this name already exists"},
        {"Salt", "TEA-1001", "", "This SKU is already used by another product"},
        {"Salt", "SALT-1", "8901234567890", "This barcode is already used by another product"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        type("nameField", c.name);
        type("priceField", "1");
        type("skuField", c.sku);
        type("barcodeField", c.barcode);
        ASSERT_TRUE(saveAndWait());
        ASSERT_FALSE(popped);
        EXPECT_EQ(messageText(editor), QString(c.message));
        // The duplicate message stays up for 4000 ms.
        EXPECT_EQ(MessageBar::current(editor)->durationMs(), 4000);
        // Each refused editor is popped so the next case opens a fresh one.
        navigator.pop();
    }
    EXPECT_EQ(rows("SELECT id FROM products").size(), 2);

    // Its own name (in another case too: no other product has it), SKU and barcode pass; Ctrl+S
    // saves like the button.
    open(own);
    // An edited product may keep its own name in another case, SKU and barcode, since the only
    // product holding them is itself.
    type("nameField", "SUGAR");
    QTest::keyClick(field("nameField"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return popped; }));
    EXPECT_TRUE(popped);
    const QVariantMap row = storedProduct("SUGAR");
    EXPECT_EQ(row["id"].toString(), own.id);
    EXPECT_EQ(row["sku"].toString(), "SUG-1");
    EXPECT_EQ(row["barcode"].toString(), "111");
}

TEST_F(ProductEditorTest, FieldsReadBackWhatIsStoredAndUnitsRoundTrip)
{
    Product p;
    p.name = "Box Tape";
    p.price = Money::fromRupees(12.5);
    p.stock = 10.375;
    p.minStock = 5;
    p.maxStock = 0;
    p.buyPrice = Money::fromRupees(0);
    p.gstPercent = 18;
    p.unit = "carton";
    p.isActive = false;
    p.sku = "BOX-1";
    p.barcode = "222";
    const Product stored = addProduct(p);
    open(stored);
    EXPECT_EQ(field("priceField")->text(), "12.50");
    EXPECT_EQ(field("stockField")->text(), "10.375");
    EXPECT_EQ(field("minStockField")->text(), "5");  // a quantity reads the same everywhere
    // A maximum stock of 0 and a buy price of 0 show as empty fields.
    EXPECT_EQ(field("maxStockField")->text(), "");
    EXPECT_EQ(field("buyPriceField")->text(), "");
    // The GST rate is shown with two decimals.
    EXPECT_EQ(field("gstField")->text(), "18.00");
    // A stored unit that is not among the offered ones selects "Custom" and puts the unit text in
    // the custom field.
    EXPECT_EQ(editor->findChild<QComboBox*>("unitBox")->currentText(), "Custom");
    EXPECT_EQ(field("customUnitField")->text(), "carton");
    ASSERT_TRUE(saveAndWait());
    ASSERT_TRUE(popped);
    QVariantMap row = storedProduct("Box Tape");
    EXPECT_EQ(row["stock"].toDouble(), 10.375);  // unchanged, not rounded to 10.38
    EXPECT_EQ(row["unit"].toString(), "carton");
    EXPECT_EQ(row["is_active"].toInt(), 1);      // saving makes a disabled product active
    EXPECT_EQ(row["min_stock"].toDouble(), 5);

    // "Custom" with an empty custom unit stores "pcs"; an offered unit is stored as chosen.
    struct Case { const char* entry; const char* custom; const char* unit; };
    // Each case gives the unit entry to pick, the custom text to type, and the unit expected in
    // storage.
    const Case cases[] = {{"Custom", "", "pcs"}, {"Custom", " tin ", "tin"}, {"kg", "ignored", "kg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The product is reread every time, so each case starts from the previous case's save.
        Product current = Product::fromMap(storedProduct("Box Tape"));
        open(current);
        auto* units = editor->findChild<QComboBox*>("unitBox");
        const int index = units->findText(c.entry);
        units->setCurrentIndex(index);
        // As with the category filter, activated is emitted by hand, since setCurrentIndex does
        // not send it.
        emit units->activated(index);
        // The custom text is typed in every case, to show it is ignored when an offered unit is
        // chosen.
        type("customUnitField", c.custom);
        ASSERT_TRUE(saveAndWait());
        ASSERT_TRUE(popped);
        EXPECT_EQ(storedProduct("Box Tape")["unit"].toString(), QString(c.unit));
    }
}

// A sale stored while the editor is open (at the counter, or from another window) is kept when
// the owner changes something else; a stock the owner typed is stored as typed.
TEST_F(ProductEditorTest, UpdateWritesTheStockOnlyWhenItsFieldWasChanged)
{
    struct Case { const char* name; const char* typedStock; double storedStock; };
    const Case cases[] = {
        {"left as loaded", nullptr, 99996},
        {"typed", "250", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own product name so rows from earlier cases do not interfere.
        const Product loaded = addProduct(QString("Bulb ") + c.name, 40, 100000);
        open(loaded);
        ASSERT_EQ(field("stockField")->text(), "100000");

        AppTransaction sale;
        sale.type = TransactionType::sale;
        sale.status = TransactionStatus::completed;
        sale.partyName = "Walk-in";
        sale.totalAmount = sale.paidAmount = Money::fromRupees(160);
        sale.paymentMethod = PaymentMethod::cash;
        TransactionItem line;
        line.productId = loaded.id;
        line.productName = loaded.name;
        line.quantity = 4;
        line.price = Money::fromRupees(40);
        line.total = Money::fromRupees(160);
        sale.items = {line};
        bool sold = false;
        // The invoice lowers the product's stock by 4 while the editor still shows the loaded
        // 100000. whenReady sets `sold` once the save completes.
        whenReady(&navigator, scope->extension<SalesDocuments>().saveInvoice(sale, {{loaded.id, 4}}), [&](const AppTransaction&) { sold = true; });
        ASSERT_TRUE(waitUntil([&] { return sold; }));
        ASSERT_EQ(storedProduct(loaded.name)["stock"].toDouble(), 99996);

        type("priceField", "45");
        if (c.typedStock)
            type("stockField", c.typedStock);
        // An existing product's button reads "Update Product".
        ASSERT_EQ(editor->findChild<QPushButton*>("saveProductButton")->text(), "Update Product");
        ASSERT_TRUE(saveAndWait());
        ASSERT_TRUE(popped) << messageText(editor).toStdString();
        const QVariantMap row = storedProduct(loaded.name);
        EXPECT_EQ(row["price"].toDouble(), 45);
        // Left as loaded, the stock keeps the sale (100000 − 4 = 99996). Typed, it is stored as
        // 250.
        EXPECT_EQ(row["stock"].toDouble(), c.storedStock);
    }
}

TEST_F(ProductEditorTest, NewProductStartsInTheDefaultCategory)
{
    const auto categories = rows("SELECT id FROM categories ORDER BY id");
    ASSERT_FALSE(categories.isEmpty());
    const QString id = categories.first()["id"].toString();
    bool set = false;
    // The new editor's category box should select this default.
    whenReady(&navigator, scope->defaultCategoryProvider().setDefault(id), [&] { set = true; });
    ASSERT_TRUE(waitUntil([&] { return set; }));
    open();
    auto* box = editor->findChild<QComboBox*>("categoryBox");
    // This is a wait because the box may be filled after the editor opens.
    EXPECT_TRUE(waitUntil([&] { return box->currentData().toString() == id; }));
    type("nameField", "Chalk");
    type("priceField", "2");
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(storedProduct("Chalk")["category_id"].toString(), id);
}

TEST_F(ProductEditorTest, DeleteWhenUnlinkedDisableWhenLinked)
{
    const Product loose = addProduct("Loose", 1, 1, "L-1", "1");
    const Product sold = addProduct("Sold", 1, 1, "S-1", "2");
    AppTransaction sale;
    sale.type = TransactionType::sale;
    sale.status = TransactionStatus::completed;
    sale.totalAmount = sale.paidAmount = Money::fromRupees(1);
    TransactionItem line;
    line.productId = sold.id;
    line.productName = sold.name;
    line.quantity = 1;
    line.price = line.total = Money::fromRupees(1);
    sale.items = {line};
    // The sale goes straight into the transaction repository, linking "Sold" to an invoice line,
    // so its editor offers Disable instead of Delete.
    TransactionRepository& transactions = internals(*scope).transactionRepository();
    database.helper().runSync([&](QSqlDatabase& db) { return transactions.insertTransactionOn(db, sale); });

    // Each case gives the product, the confirm button label, the dialog text, and whether the row
    // survives the confirmation.
    struct Case { Product product; const char* button; const char* text; bool rowLeft; };
    const Case cases[] = {
        {loose, "Delete", "Permanently delete \"Loose\"? This cannot be undone.", false},
        {sold, "Disable",
         "\"Sold\" is used in invoices and cannot be permanently deleted.\n\n"
         "Disable it instead? Disabled products won't appear in new invoices.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open(c.product);
        auto* action = editor->findChild<QToolButton*>("deleteProductButton");
        // Cancel changes nothing.
        QTest::mouseClick(action, Qt::LeftButton);
        ConfirmDialog* dialog = openConfirm();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text(), QString(c.text));
        EXPECT_EQ(dialog->confirmButton()->text(), QString(c.button));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        // After a cancel the editor leaves its deleting state and the row is still there and
        // active.
        ASSERT_TRUE(waitUntil([&] { return !editor->isDeleting(); }));
        EXPECT_EQ(rows("SELECT is_active FROM products WHERE id = ?", {c.product.id}).value(0)["is_active"].toInt(), 1);

        // A second press while the first one's dialog is open does nothing.
        QTest::mouseClick(action, Qt::LeftButton);
        dialog = openConfirm();
        ASSERT_NE(dialog, nullptr);
        // This second call while the first dialog is open must not open another. Confirming the
        // first dialog then closes the editor and leaves no modal widget.
        editor->deleteOrDisable();
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return popped; }));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const auto left = rows("SELECT is_active FROM products WHERE id = ?", {c.product.id});
        // "Loose" is removed outright; "Sold" stays with is_active set to 0.
        ASSERT_EQ(!left.isEmpty(), c.rowLeft);
        if (c.rowLeft) {
            EXPECT_EQ(left.first()["is_active"].toInt(), 0);
        }
    }
}

TEST_F(ProductEditorTest, PhotosAreCopiedRemovedAndRefused)
{
    open();
    // Three pictures are queued, the second saved as JPG, one answer per "Add Photo".
    picker.answers = {imagePicture("a.png"), imagePicture("b.jpg", "JPG"), imagePicture("c.png")};
    for (int i = 0; i < 3; ++i)
        addPhoto();
    ASSERT_EQ(picker.requests.size(), 3);
    // The picker is asked for quality 70 and a maximum width of 600.
    EXPECT_EQ(picker.requests[0].quality, 70);
    EXPECT_EQ(picker.requests[0].maxWidth, 600);
    ProductForm form = editor->form();
    ASSERT_EQ(form.photos.size(), 3);
    for (const QString& path : form.photos) {
        // Picked files are copied into the picture store's folder rather than kept at their
        // temporary paths.
        EXPECT_TRUE(path.startsWith(PictureStore::imagesFolder())) << path.toStdString();
        EXPECT_TRUE(QFile::exists(path));
    }
    // A copy keeps its source's extension, and the first photo added becomes the primary one.
    EXPECT_TRUE(form.photos[1].endsWith(".jpg"));
    EXPECT_EQ(form.primaryPhoto, form.photos[0]);
    auto* caption = editor->findChild<QLabel*>("photoCaption");
    EXPECT_EQ(caption->text(), "3 photos added. Tap × to remove.");

    // A text file is no picture: named in the message, nothing copied.
    const QString notes = pictures.filePath("notes.txt");
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    picker.answers = {notes};
    addPhoto();
    // A non-picture is refused with a message naming the file, and the photo list is unchanged.
    EXPECT_TRUE(messageText(editor).contains("notes.txt")) << messageText(editor).toStdString();
    EXPECT_EQ(editor->form().photos, form.photos);
    EXPECT_EQ(QDir(PictureStore::imagesFolder()).entryList(QDir::Files).size() >= 3, true);

    // Removing the first of three makes the second the primary photo; the file stays.
    const QStringList before = form.photos;
    // There is one remove button per photo, in photo order.
    auto removes = editor->findChildren<QToolButton*>("removePhotoButton");
    ASSERT_EQ(removes.size(), 3);
    QTest::mouseClick(removes.first(), Qt::LeftButton);
    form = editor->form();
    EXPECT_EQ(form.photos, (QStringList{before[1], before[2]}));
    EXPECT_EQ(form.primaryPhoto, before[1]);
    // Removing a photo drops it from the form but leaves its copied file on disk.
    EXPECT_TRUE(QFile::exists(before[0]));
    EXPECT_FALSE(caption->isVisible() && form.photos.size() < 2);

    type("nameField", "Photo Frame");
    type("priceField", "99");
    ASSERT_TRUE(saveAndWait());
    const QVariantMap row = storedProduct("Photo Frame");
    // image_path holds the primary photo, and the product's image paths hold every remaining photo
    // in order.
    EXPECT_EQ(row["image_path"].toString(), before[1]);
    EXPECT_EQ(Product::fromMap(row).imagePaths, (QStringList{before[1], before[2]}));
}

TEST_F(ProductEditorTest, ScannerFillsTheFieldAndBackLeavesIt)
{
    open();
    type("skuField", "OLD-1");
    // The first scan answers "SCAN-42". The second answers empty, like backing out of the scanner,
    // and leaves the field as it was. `answers` counts the scans answered.
    scanner.script = {"SCAN-42", ""};
    QTest::mouseClick(editor->findChild<QToolButton*>("scanSkuButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return field("skuField")->text() == "SCAN-42"; }));
    QTest::mouseClick(editor->findChild<QToolButton*>("scanSkuButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return scanner.answers == 2; }));
    EXPECT_EQ(field("skuField")->text(), "SCAN-42");
    scanner.script = {"4006381333931"};
    QTest::mouseClick(editor->findChild<QToolButton*>("scanBarcodeButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return field("barcodeField")->text() == "4006381333931"; }));
    // A barcode scan fills only the barcode field.
    EXPECT_EQ(field("skuField")->text(), "SCAN-42");
}

TEST_F(ProductEditorTest, TheWheelScrollsThePageOverUnitAndCategoryWithoutChangingThem)
{
    const auto categories = rows("SELECT id FROM categories ORDER BY id");
    ASSERT_GE(categories.size(), 2);
    Product p;
    p.name = "Tea";
    p.price = Money::fromRupees(10);
    p.unit = "pcs";
    p.categoryId = categories[1]["id"].toString();
    open(addProduct(p));
    // The window is sized so the editor page has room to scroll.
    navigator.resize(1024, 600);
    auto* unit = editor->findChild<QComboBox*>("unitBox");
    auto* category = editor->findChild<QComboBox*>("categoryBox");
    ASSERT_TRUE(waitUntil([&] { return category->isVisible() && category->currentData().toString() == p.categoryId; }));
    field("nameField")->setFocus();
    // Notches are tried in both directions. Neither box's selection moves.
    for (int notches : {-5, -5, 4}) {
        EXPECT_FALSE(rollWheel(unit, notches)) << "the wheel is left for the page";
        EXPECT_FALSE(rollWheel(category, notches)) << "the wheel is left for the page";
    }
    EXPECT_EQ(unit->currentText(), "pcs");
    EXPECT_EQ(category->currentData().toString(), p.categoryId);

    // Unit chosen by keyboard, then the wheel turned to scroll down to Save: the page scrolls
    // and the unit it brings under the pointer keeps what was chosen.
    unit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(unit, Qt::Key_Down);
    // Down moves from "pcs" to the next offered unit, "kg".
    ASSERT_EQ(unit->currentText(), "kg");
    for (int notch = 0; notch < 6; ++notch)
        EXPECT_FALSE(rollWheel(unit, -1)) << "the wheel is left for the page";
    EXPECT_EQ(unit->currentText(), "kg");
    ASSERT_TRUE(saveAndWait());
    const QVariantMap row = storedProduct("Tea");
    EXPECT_EQ(row["unit"].toString(), "kg");
    EXPECT_EQ(row["category_id"].toString(), p.categoryId);
}

TEST_F(ProductEditorTest, NameAndPriceErrorsClearOnTheNextEdit)
{
    open();
    type("priceField", "abc");
    ASSERT_TRUE(saveAndWait());
    auto* nameError = editor->findChild<QLabel*>("nameError");
    auto* priceError = editor->findChild<QLabel*>("priceError");
    ASSERT_TRUE(nameError->isVisible());
    ASSERT_TRUE(priceError->isVisible());
    EXPECT_EQ(nameError->text(), "Name is required");
    // One typed character clears only the name's error and its "error" property. The price error
    // stays until the price field itself is edited.
    QTest::keyClicks(field("nameField"), "T");
    EXPECT_FALSE(nameError->isVisible());
    EXPECT_FALSE(field("nameField")->property("error").toBool());
    EXPECT_TRUE(priceError->isVisible());
    QTest::keyClick(field("priceField"), Qt::Key_Backspace);
    EXPECT_FALSE(priceError->isVisible());
}

TEST_F(ProductEditorTest, PricesReadGroupedAmountsAndAnUnreadableBuyPriceIsRefused)
{
    open();
    type("nameField", "Rice Bag");
    field("priceField")->setText("₹ 1,250.50"); // as pasted: a key press carries no "₹"
    // "9,00" is refused as invalid, while "1,100" is later read as 1100 and "₹ 1,250.50" as
    // 1250.5.
    type("buyPriceField", "9,00");
    ASSERT_TRUE(saveAndWait());
    ASSERT_FALSE(popped);
    auto* error = editor->findChild<QLabel*>("buyPriceError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Invalid");
    EXPECT_TRUE(storedProduct("Rice Bag").isEmpty());
    type("buyPriceField", "-1");
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(error->isVisible() ? error->text() : QString(), "Cannot be negative");
    EXPECT_TRUE(storedProduct("Rice Bag").isEmpty());
    type("buyPriceField", "1,100");
    // The error clears on the edit itself, before any save.
    EXPECT_FALSE(error->isVisible());
    ASSERT_TRUE(saveAndWait());
    ASSERT_TRUE(popped);
    const QVariantMap row = storedProduct("Rice Bag");
    EXPECT_EQ(row["price"].toDouble(), 1250.5);
    EXPECT_EQ(row["buy_price"].toDouble(), 1100);
}

TEST_F(ProductEditorTest, StockAndGstAreRefusedAtTheFieldUnlessTheyReadAsWhatWasMeant)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* error;   // "" when stored
        const char* column;
        double stored;
    };
    // Stock must be a non-negative number, and "1,0,0" is refused. GST must be 0 to 100, with an
    // optional "%" and space.
    const Case cases[] = {
        {"stockField", "abc", "Invalid", "stock", 0},
        {"stockField", "1,0,0", "Invalid", "stock", 0},
        {"stockField", "-5", "Cannot be negative", "stock", 0},
        {"stockField", "2.5", "", "stock", 2.5},
        {"gstField", "180", "Enter a rate from 0 to 100", "gst_percent", 0},
        {"gstField", "-5", "Enter a rate from 0 to 100", "gst_percent", 0},
        {"gstField", "abc", "Enter a rate from 0 to 100", "gst_percent", 0},
        {"gstField", "18%", "", "gst_percent", 18},
        {"gstField", "12.5 %", "", "gst_percent", 12.5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        // Each case uses a fresh name ("Item 1", "Item 2", …) because accepted saves leave their
        // rows behind.
        const QString name = QString("Item %1").arg(++n);
        open();
        type("nameField", name);
        type("priceField", "50");
        type(c.field, c.typed);
        ASSERT_TRUE(saveAndWait());
        if (QString(c.error).isEmpty()) {
            EXPECT_TRUE(popped);
            EXPECT_EQ(storedProduct(name)[c.column].toDouble(), c.stored);
            continue;
        }
        ASSERT_FALSE(popped);
        // The label name comes from the field name, e.g. "stockField" gives "stockError".
        auto* error = editor->findChild<QLabel*>(QString(c.field).replace("Field", "Error"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(storedProduct(name).isEmpty());
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), c.error);
        EXPECT_TRUE(field(c.field)->property("error").toBool());
        // A refused save moves focus to the offending field.
        EXPECT_EQ(editor->window()->focusWidget(), field(c.field));
        navigator.pop();
    }
}

// Tab reads the form as laid out: each scan button right after its code field, "Add Product" last.
TEST_F(ProductEditorTest, TabFollowsTheFormEachScanButtonAfterItsField)
{
    open();
    QLineEdit* name = field("nameField");
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == name; }));
    QStringList visited;
    // The loop is capped at 30 presses so a focus chain that never reaches Save still ends.
    while (visited.size() < 30 && QApplication::focusWidget()->objectName() != "saveProductButton") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // The category's typing field is the editable box's own.
        visited << (focused->objectName().isEmpty() ? focused->parentWidget()->objectName() : focused->objectName());
    }
    EXPECT_EQ(visited, QStringList({"priceField", "buyPriceField", "stockField", "dimensionsField", "gstField",
                                    "descriptionField", "warrantyField", "unitBox", "categoryBox", "skuField",
                                    "scanSkuButton", "barcodeField", "scanBarcodeButton", "minStockField",
                                    "maxStockField", "saveProductButton"}));
}
