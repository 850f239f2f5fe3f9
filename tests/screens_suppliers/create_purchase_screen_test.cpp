// Purchase entry: "Paid Now" through the cart's changes, the line editor's fields, scans, the
// picker in its purchase mode, the supplier chosen at the start, and what saving stores.
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/confirm_dialog.h"
#include "data/database/sql.h"
#include "screens/common/product_list.h"
#include "screens/common/product_picker.h"
#include "ui/kit/quantity_stepper.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/suppliers/purchase_line_editor.h"
#include "support/control_checks.h"
#include "support/party_fixture.h"
#include "support/scope_internals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class CreatePurchaseTest : public PartyFixture {
protected:
    CreatePurchaseScreen* open(CreatePurchaseScreen::Options options = {})
    {
        screen = new CreatePurchaseScreen(*scope, navigator, std::move(options));
        screen->setBarcodeScanner(&scanner);
        push(screen.data());
        EXPECT_TRUE(waitUntil([&] {
            return scope->productsProvider().state().value && scope->vendorsProvider().state().value;
        }));
        return screen;
    }

    template <typename W>
    W* find(const QString& name)
    {
        W* w = screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QList<PurchaseLineEditor*> editors() { return screen->findChildren<PurchaseLineEditor*>(); }
    QString paid() { return screen->paidNowText(); }

    void commit(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QList<QVariantMap> purchases() { return rows("SELECT * FROM transactions WHERE type = 'PURCHASE'"); }

    bool saveAndWait()
    {
        screen->submit();
        return waitUntil([&] { return popped; });
    }

    QPointer<CreatePurchaseScreen> screen;
};

TEST_F(CreatePurchaseTest, PaidNowFollowsTheCartButNotARemovedLine)
{
    const Product a = addProduct("Bolt", 100, 5);
    const Product b = addProduct("Nut", 50, 5);
    open();
    EXPECT_EQ(paid(), "0");
    screen->addProduct(a);
    screen->addProduct(b);
    EXPECT_EQ(paid(), "150.00");

    // Typed text stays until the cart changes; supplier, method, switch and notes leave it.
    find<QLineEdit>("paidNowField")->setText("90");
    find<QComboBox>("paymentMethodBox")->setCurrentIndex(2);
    find<QCheckBox>("updateStockSwitch")->setChecked(false);
    find<QPlainTextEdit>("notesField")->setPlainText("bill 7");
    EXPECT_EQ(paid(), "90");
    QTest::mouseClick(editors()[1]->stepper()->findChild<QToolButton*>("quantityPlus"), Qt::LeftButton);
    EXPECT_EQ(paid(), "200.00");
    commit(editors()[1]->costField(), "25");
    EXPECT_EQ(paid(), "150.00");

    QTest::mouseClick(editors()[1]->findChild<QToolButton*>("removeLineButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().size() == 1; }));
    EXPECT_EQ(paid(), "150.00");
    EXPECT_EQ(find<QLabel>("subtotalValue")->text(), "₹100.00");
    EXPECT_EQ(find<QPushButton>("recordPurchaseButton")->text(), "Record Purchase  ·  ₹100.00");

    ASSERT_TRUE(saveAndWait());
    const QList<QVariantMap> stored = purchases();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["paid_amount"].toDouble(), 150);
    EXPECT_EQ(stored[0]["total_amount"].toDouble(), 100);
    EXPECT_EQ(stored[0]["status"].toString(), "COMPLETED");
    EXPECT_EQ(stored[0]["payment_method"].toString(), "UPI");
    EXPECT_EQ(stored[0]["notes"].toString(), "bill 7");
    EXPECT_EQ(messageText(&navigator), "Purchase recorded successfully");
}

TEST_F(CreatePurchaseTest, QuantityAndCostFieldsTakeOnlyWhatTheyCanHold)
{
    open();
    screen->addProduct(addProduct("Bolt", 40, 0));
    PurchaseLineEditor* line = editors().first();
    QLineEdit* quantity = line->stepper()->findChild<QLineEdit*>("quantityField");
    auto* minus = line->stepper()->findChild<QToolButton*>("quantityMinus");
    EXPECT_FALSE(minus->isEnabled()) << "quantity 1";

    struct QuantityCase {
        QString typed;
        QString shown;
        double quantity;
    };
    const QuantityCase quantities[] = {
        {"0", "1", 1}, {"-2", "1", 1}, {"abc", "1", 1}, {"2.5", "2.5", 2.5},
        {"3.0", "3", 3}, {"3.25", "3.25", 3.25}, {"1.5", "1.5", 1.5},
    };
    for (const QuantityCase& c : quantities) {
        commit(quantity, c.typed);
        EXPECT_EQ(quantity->text(), c.shown) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(screen->cartLines()[0].quantity, c.quantity) << c.typed.toStdString();
    }
    EXPECT_TRUE(minus->isEnabled());
    QTest::mouseClick(minus, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(screen->cartLines()[0].quantity, 0.5);
    EXPECT_EQ(quantity->text(), "0.5");
    EXPECT_FALSE(minus->isEnabled());
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(line->stepper()->findChild<QToolButton*>("quantityPlus"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(screen->cartLines()[0].quantity, 3.5) << "no stock limit when buying";

    struct CostCase {
        QString typed;
        QString shown;
        double cost;
    };
    const CostCase costs[] = {
        {"12.5", "12.50", 12.5}, {"-1", "-1", 12.5}, {"abc", "abc", 12.5}, {"0", "0.00", 0},
    };
    for (const CostCase& c : costs) {
        commit(line->costField(), c.typed);
        EXPECT_EQ(line->costField()->text(), c.shown) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(screen->cartLines()[0].unitCost.rupees(), c.cost) << c.typed.toStdString();
    }
    EXPECT_EQ(line->findChild<QLabel*>("lineTotal")->text(), "₹0.00");
}

TEST_F(CreatePurchaseTest, ACostTheLineDidNotTakeIsRefusedAtItsFieldAndNothingIsRecorded)
{
    open();
    screen->addProduct(addProduct("Bolt", 120, 0));
    PurchaseLineEditor* line = editors().first();
    for (const QString typed : {"1,0,0", "abc", "-5"}) {
        SCOPED_TRACE(typed.toStdString());
        commit(line->costField(), typed);
        EXPECT_EQ(line->costField()->text(), typed);
        screen->submit();
        QCoreApplication::processEvents();
        EXPECT_FALSE(popped);
        EXPECT_TRUE(purchases().isEmpty());
        EXPECT_NE(messageText(&navigator), "Purchase recorded successfully");
        EXPECT_TRUE(line->costField()->property("error").toBool());
        auto* reason = line->findChild<QLabel*>("lineError");
        ASSERT_NE(reason, nullptr);
        EXPECT_TRUE(reason->isVisibleTo(screen));
        EXPECT_EQ(reason->text(), "Enter a valid unit price");
    }
    commit(line->costField(), "100");
    EXPECT_FALSE(line->costField()->property("error").toBool());
    ASSERT_TRUE(saveAndWait());
    const auto items = rows("SELECT price FROM transaction_items");
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]["price"].toDouble(), 100);
}

TEST_F(CreatePurchaseTest, ScansFindProductsByTheirCodesAndRaiseTheirLine)
{
    const Product bolt = addProduct("Bolt", 40, 2, "BLT-1", "8901234");
    addProduct("Nut", 10, 0, "NUT-1", "555");
    scanner.script = {"BLT-1", "8901234", "NUT-1 / 555", "blt-1", ""};
    open();
    QToolButton* scan = find<QToolButton>("scanButton");
    QTest::mouseClick(scan, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().size() == 1; }));
    EXPECT_EQ(messageText(screen), "Bolt added");
    EXPECT_EQ(paid(), "40.00");

    QTest::mouseClick(scan, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines()[0].quantity == 2; }));
    EXPECT_EQ(messageText(screen), "Bolt qty increased");
    EXPECT_EQ(editors()[0]->stepper()->findChild<QLineEdit*>("quantityField")->text(), "2");
    EXPECT_EQ(paid(), "80.00");

    QTest::mouseClick(scan, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().size() == 2; }));
    EXPECT_EQ(screen->cartLines()[1].product.name, "Nut") << "a product's own QR text";

    QTest::mouseClick(scan, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messageText(screen) == "No product found for: blt-1"; }));
    QTest::mouseClick(scan, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return scanner.scans == 5; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->cartLines().size(), 2);
    EXPECT_EQ(screen->cartLines()[0].product.id, bolt.id);
}

TEST_F(CreatePurchaseTest, ThePickerOffersEveryProductOnceAtItsSellingPrice)
{
    Product idle = addProduct("Idle", 40, 12);
    idle.isActive = false;
    internals(*scope).productRepository().updateProduct(idle).waitForFinished();
    const Product empty = addProduct("Empty", 250, 0);
    open();
    screen->addProduct(idle);
    ASSERT_TRUE(waitUntil([&] { return scope->categoriesProvider().state().value.has_value(); }));
    screen->showProductPicker();
    auto* sheet = screen->window()->findChild<BottomSheet*>("productPickerBottomSheet");
    ASSERT_NE(sheet, nullptr);
    auto* picker = sheet->findChild<ProductPicker*>();
    ProductListModel* model = picker->list()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0).data(ProductListModel::SubtitleRole).toString(), "₹250.00 · Stock: 0 pcs");
    EXPECT_EQ(model->index(1).data(ProductListModel::SubtitleRole).toString(), "₹40.00 · Stock: 12 pcs");
    EXPECT_TRUE(model->choosable(0)) << "out of stock can be bought";
    EXPECT_FALSE(model->choosable(1)) << "already in the cart";
    EXPECT_EQ(picker->categoryBox()->itemText(0), "All") << "then the seeded categories";
    EXPECT_EQ(dropDownsNotNamedByLabelAndEntry(picker), QStringList());

    picker->searchField()->setText("zzz");
    EXPECT_EQ(picker->list()->emptyText(), "No products found");
    picker->searchField()->clear();
    emit picker->list()->productChosen(empty);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().size() == 2; }));
    EXPECT_DOUBLE_EQ(screen->cartLines()[1].unitCost.rupees(), 250);
    EXPECT_EQ(paid(), "290.00");
}

TEST_F(CreatePurchaseTest, TheSupplierIsChosenOnceTheListHasLoaded)
{
    const Vendor b = addVendor("B Traders");
    addVendor("A Traders");
    struct Case {
        std::optional<QString> id;
        QString chosen;
    };
    const Case cases[] = {{b.id, "B Traders"}, {QString("missing"), "A Traders"}, {QString(), "A Traders"},
                          {std::nullopt, "A Traders"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.value_or("none").toStdString());
        // A fresh scope: the supplier list starts loading only when the screen opens.
        scope = std::make_unique<ProviderScope>(database.helper(), ProviderScopeOptions{{}, clock.clock()});
        CreatePurchaseScreen::Options options;
        options.supplierId = c.id;
        screen = new CreatePurchaseScreen(*scope, navigator, options);
        navigator.push(screen.data());
        ASSERT_TRUE(waitUntil([&] { return screen->selectedSupplier().has_value(); }));
        EXPECT_EQ(screen->selectedSupplier()->name, c.chosen);
        EXPECT_EQ(find<QComboBox>("supplierBox")->currentText(), c.chosen);
        navigator.pop();
    }
}

TEST_F(CreatePurchaseTest, WithoutSuppliersThePurchaseIsACashSuppliersAndRepeatsStartUnpaid)
{
    const Product bolt = addProduct("Bolt", 99, 1);
    TransactionItem known;
    known.productId = bolt.id;
    known.productName = "Bolt";
    known.quantity = 3;
    known.price = Money::fromRupees(40);
    TransactionItem gone;
    gone.productId = "deleted-product";
    gone.productName = "Washer";
    gone.quantity = 2;
    gone.price = Money::fromRupees(10);
    CreatePurchaseScreen::Options options;
    options.supplierId = QString();
    options.items = QList<TransactionItem>{known, gone};
    open(options);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().size() == 2; }));
    EXPECT_FALSE(screen->selectedSupplier().has_value());
    EXPECT_EQ(find<QComboBox>("supplierBox")->currentText(), "Unknown / Cash Supplier");
    EXPECT_EQ(screen->cartLines()[1].product.name, "Washer");
    EXPECT_DOUBLE_EQ(screen->totalAmount().rupees(), 140);
    EXPECT_EQ(paid(), "0");
    EXPECT_EQ(controlsWithoutAccessibleName(screen), QStringList());
    EXPECT_EQ(dropDownsNotNamedByLabelAndEntry(screen), QStringList());

    ASSERT_TRUE(saveAndWait());
    const QList<QVariantMap> stored = purchases();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["party_id"].toString(), "");
    EXPECT_EQ(stored[0]["party_type"].toString(), "VENDOR");
    EXPECT_EQ(stored[0]["status"].toString(), "PENDING");
    EXPECT_TRUE(stored[0]["invoice_number"].toString().startsWith("INV-"));
    EXPECT_EQ(stockOf(bolt.id), 4.0);
}

TEST_F(CreatePurchaseTest, StockIsRaisedFromWhatIsStoredWhenTheSwitchIsOn)
{
    const Product bolt = addProduct("Bolt", 40, 7);
    open();
    screen->addProduct(bolt);
    commit(editors()[0]->stepper()->findChild<QLineEdit*>("quantityField"), "5");
    // A sale elsewhere changed the stock after the line was added.
    internals(*scope).productRepository().updateStock(bolt.id, 10).waitForFinished();
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(stockOf(bolt.id), 15.0);

    popped = false;
    open();
    screen->addProduct(bolt);
    find<QCheckBox>("updateStockSwitch")->setChecked(false);
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(stockOf(bolt.id), 15.0);
    EXPECT_EQ(purchases().size(), 2);
}

TEST_F(CreatePurchaseTest, CtrlReturnSavesFromAField)
{
    const Product bolt = addProduct("Bolt", 40, 7);
    open();
    screen->addProduct(bolt);
    EXPECT_EQ(find<QPushButton>("appBarSaveButton")->toolTip(), "Save (Ctrl+Return)");
    navigator.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
    auto* notes = find<QPlainTextEdit>("notesField");
    notes->setFocus();
    ASSERT_TRUE(waitUntil([&] { return notes->hasFocus(); }));
    QTest::keyClick(notes, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return purchases().size() == 1; }));
    EXPECT_EQ(stockOf(bolt.id), 8.0);
}

TEST_F(CreatePurchaseTest, AFailedSaveStoresNothingKeepsTheCartAndARetryStoresOnce)
{
    const Product bolt = addProduct("Bolt", 40, 7);
    open();
    screen->submit();
    EXPECT_EQ(messageText(screen), "Please add at least one item");
    screen->addProduct(bolt);
    rows("CREATE TRIGGER no_stock BEFORE UPDATE OF stock ON products BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    // A second press while storing is refused.
    QTest::mouseClick(find<QPushButton>("recordPurchaseButton"), Qt::LeftButton);
    EXPECT_TRUE(screen->isSaving());
    EXPECT_FALSE(find<QPushButton>("appBarSaveButton")->isEnabled());
    screen->submit();
    ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
    EXPECT_TRUE(messageText(screen).startsWith("Purchase failed: ")) << messageText(screen).toStdString();
    EXPECT_TRUE(messageText(screen).contains("disk is full"));
    EXPECT_TRUE(purchases().isEmpty());
    EXPECT_EQ(stockOf(bolt.id), 7.0);
    EXPECT_EQ(screen->cartLines().size(), 1);
    EXPECT_EQ(navigator.currentRoute(), screen.data());

    rows("DROP TRIGGER no_stock");
    QTest::mouseClick(find<QPushButton>("recordPurchaseButton"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("recordPurchaseButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return popped; }));
    EXPECT_EQ(purchases().size(), 1);
    EXPECT_EQ(stockOf(bolt.id), 8.0);
}

} // namespace

TEST_F(CreatePurchaseTest, BackAsksBeforeDiscardingLinesAndEscapeClosesOnlyThePicker)
{
    const Product rice = addProduct("Rice", 40, 12);
    open();
    QApplication::setActiveWindow(&navigator);

    // Escape in the open picker closes the picker, not the purchase.
    ASSERT_TRUE(waitUntil([&] { return scope->categoriesProvider().state().value.has_value(); }));
    screen->showProductPicker();
    // A closed sheet deletes itself: it is watched through a guard.
    QPointer<BottomSheet> sheet = screen->window()->findChild<BottomSheet*>("productPickerBottomSheet");
    ASSERT_FALSE(sheet.isNull());
    ASSERT_TRUE(waitUntil([&] { return sheet->isOpen() && sheet->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !sheet || !sheet->isOpen(); }));
    EXPECT_FALSE(popped);
    EXPECT_EQ(navigator.currentRoute(), screen.data());

    // With a line, Back asks; "Cancel" keeps the purchase, "Discard" leaves it unstored.
    screen->addProduct(rice);
    auto* back = find<QPushButton>("backButton");
    for (bool discard : {false, true}) {
        QTest::mouseClick(back, Qt::LeftButton);
        auto* question = modal<ConfirmDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->windowTitle(), "Discard Purchase?");
        QTest::mouseClick(discard ? question->confirmButton() : question->cancelButton(), Qt::LeftButton);
        if (!discard) {
            QCoreApplication::processEvents();
            EXPECT_FALSE(popped);
            EXPECT_EQ(screen->cartLines().size(), 1);
        }
    }
    EXPECT_TRUE(waitUntil([&] { return popped; }));
    EXPECT_TRUE(purchases().isEmpty());
}

TEST_F(CreatePurchaseTest, BackWithoutLinesLeavesAtOnce)
{
    open();
    QApplication::setActiveWindow(&navigator);
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return popped; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CreatePurchaseTest, PaidNowReadsGroupedAmountsAndRefusesWhatItCannotRead)
{
    const Product bolt = addProduct("Bolt", 2000, 5);
    open();
    screen->addProduct(bolt);
    QCoreApplication::processEvents(); // the new line shows
    auto* field = find<QLineEdit>("paidNowField");
    auto* error = find<QLabel>("paidNowError");
    for (const QString typed : {"abc", "1,00", "28,50"}) {
        SCOPED_TRACE(typed.toStdString());
        field->setText(typed);
        screen->submit();
        QCoreApplication::processEvents();
        EXPECT_FALSE(popped);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), "Enter a valid amount");
        EXPECT_TRUE(purchases().isEmpty());
    }
    // A negative amount is never recorded as nothing paid either.
    field->setText("-5");
    screen->submit();
    QCoreApplication::processEvents();
    EXPECT_FALSE(popped);
    EXPECT_EQ(error->text(), "Amount cannot be negative");
    EXPECT_TRUE(purchases().isEmpty());
    // The next edit clears the message; an amount grouped as people write it is stored.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "1,000");
    EXPECT_FALSE(error->isVisible());
    field->setText("₹ " + field->text()); // as pasted: a key press carries no "₹"
    ASSERT_TRUE(saveAndWait());
    const QList<QVariantMap> stored = purchases();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["paid_amount"].toDouble(), 1000);
    EXPECT_EQ(stored[0]["status"].toString(), "PENDING");
}

TEST_F(CreatePurchaseTest, CodesTypedByAScannerAddOneAfterAnotherFromTheFieldThatOpensFocused)
{
    const Product bolt = addProduct("Bolt", 40, 2, "BLT-1", "8901234");
    addProduct("Nut", 10, 0, "NUT-1", "555");
    open();
    auto* field = find<QLineEdit>("scanCodeField");
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }))
        << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");

    struct Step {
        const char* code;
        int lines;
        double boltQuantity;
        const char* message;
    };
    const Step steps[] = {
        {"8901234", 1, 1, "Bolt added"},
        {"NUT-1", 2, 1, "Nut added"},
        {"BLT-1", 2, 2, "Bolt qty increased"},
        {"NOPE-9", 2, 2, "No product found for: NOPE-9"},
        {"555", 2, 2, "Nut qty increased"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        QTest::keyClicks(QApplication::focusWidget(), s.code, Qt::NoModifier, 8);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(screen->cartLines().size(), s.lines);
        EXPECT_EQ(screen->cartLines()[0].product.id, bolt.id);
        EXPECT_EQ(screen->cartLines()[0].quantity, s.boltQuantity);
        EXPECT_EQ(messageText(screen), s.message);
        EXPECT_EQ(field->text(), "") << "the field is ready for the next code";
        EXPECT_EQ(QApplication::focusWidget(), field) << "the field keeps the focus";
    }
    EXPECT_EQ(scanner.scans, 0) << "no scanner screen was needed";
    EXPECT_EQ(navigator.currentRoute(), screen.data()) << "no Return reached Back";
}

TEST_F(CreatePurchaseTest, TabFollowsTheFormWithTheLinesBeforeRecordPurchase)
{
    const Product bolt = addProduct("Bolt", 40, 2, "BLT-1", "8901234");
    open();
    screen->addProduct(bolt);
    QCoreApplication::processEvents(); // the new line shows
    auto* field = find<QLineEdit>("scanCodeField");
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
    find<QComboBox>("supplierBox")->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == find<QComboBox>("supplierBox"); }));
    QStringList visited;
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The minus button is off at quantity 1.
    EXPECT_EQ(visited, QStringList({"scanButton", "addItemButton", "scanCodeField", "quantityField", "quantityPlus",
                                    "unitCostField", "removeLineButton", "paidNowField", "paymentMethodBox",
                                    "updateStockSwitch", "notesField", "recordPurchaseButton", "backButton"}));
}
