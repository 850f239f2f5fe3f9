// The items of a transaction: what it shows by type, the refunded marks, choosing lines, the
// links to refunds and sources, repeating an order, sharing the PDF and issuing a refund.
#include "screens/transactions/transaction_items_screen.h"

#include "ui/kit/card.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/page_bar.h"
#include "data/database/sql.h"
#include "rules/refund_markers.h"
#include "rules/refund_records.h"
#include "data/repositories/transaction_repository.h"
#include "ui/kit/busy_button.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/common/photo_thumbnail.h"
#include "screens/common/refund_dialog.h"
#include "screens/transactions/transaction_line_delegate.h"
#include "screens/transactions/transaction_lines_model.h"
#include "support/control_checks.h"
#include "support/fake_image_picker.h"
#include "support/fake_share_service.h"
#include "support/list_fit_checks.h"
#include "support/on_screen.h"
#include "support/own_pictures.h"
#include "support/picture_files.h"
#include "support/pixel_checks.h"
#include "support/queued_work.h"
#include "support/scope_internals.h"
#include "support/shell_fixture.h"
#include "support/stored_rows.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class TransactionItemsTest : public ShellFixture {
protected:
    // A plain widget goes under each screen before the window is shown, so the tests' screens are
    // pushed above it and popping one never empties the navigator.
    void SetUp() override
    {
        ShellFixture::SetUp();
        navigator().push(new QWidget()); // the shell's place
        showWindow();
    }

    // The line's total is quantity × price, with the GST kept apart; line("Pen", 3, 10) totals 30.
    static TransactionItem line(const QString& name, double quantity, double price, double gst = 0)
    {
        TransactionItem item;
        item.productId = "id-" + name;
        item.productName = name;
        item.quantity = quantity;
        item.price = Money::fromRupees(price);
        item.total = Money::fromRupees(quantity * price);
        item.gstAmount = Money::fromRupees(gst);
        return item;
    }

    // Sales get no party id and every other type the party "v1"; the transaction is inserted
    // through the repository, and the stored copy, with its id and invoice number, is returned.
    AppTransaction store(TransactionType type, QList<TransactionItem> items, double total, double paid,
                         const QString& notes = {}, const QString& reference = {})
    {
        AppTransaction t;
        t.type = type;
        t.partyId = type == TransactionType::sale ? "" : "v1";
        t.partyName = "Asha";
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        t.notes = notes;
        t.referenceId = reference;
        t.items = std::move(items);
        return internals(scope()).transactionRepository().insertTransaction(t).result();
    }

    // Dereferences the read without a check, so the id must be stored.
    AppTransaction reread(const QString& id) { return *internals(scope()).transactionRepository().getTransaction(id).result(); }

    TransactionItemsScreen* open(const AppTransaction& t, std::function<void()> callback = {})
    {
        auto* screen = new TransactionItemsScreen(scope(), navigator(), t, std::move(callback));
        screen->setShareService(&share);
        screen->setImagePicker(&picker);
        navigator().push(screen);
        // Refund markers in the notes make the screen load its refund history; the wait, up to
        // five seconds, lets tests see the history rows.
        if (!refundMarkerIds(t.notes).isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return screen->isHistoryLoaded(); }, 5000));
        }
        return screen;
    }

    template <typename T>
    static T* child(QWidget* root, const QString& name)
    {
        T* found = root->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Clicks the centre of the row's rect in the viewport, the way a tap chooses a line.
    static void clickRow(TransactionItemsScreen* screen, int row)
    {
        auto* list = screen->findChild<QListView*>("transactionLinesList");
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The returned dialog is null if the button opened none.
    RefundDialog* openRefundDialog(TransactionItemsScreen* screen)
    {
        QTest::mouseClick(child<QPushButton>(screen, "refundSelectedButton"), Qt::LeftButton);
        EXPECT_NE(screen->refundDialog(), nullptr);
        return screen->refundDialog();
    }

    // Accepts the dialog and waits for the screen to close or to give up.
    bool issue(TransactionItemsScreen* screen)
    {
        // The screen may delete itself once the refund is issued, so the wait ends when either the
        // QPointer is null or refundEnded has fired.
        QPointer<TransactionItemsScreen> alive(screen);
        bool ended = false;
        QObject::connect(screen, &TransactionItemsScreen::refundEnded, [&] { ended = true; });
        QTest::mouseClick(child<QPushButton>(screen->refundDialog(), "issueRefundButton"), Qt::LeftButton);
        return QTest::qWaitFor([&] { return !alive || ended; }, 5000);
    }

    QString barText(const QWidget* in = nullptr) const
    {
        // Reads the message bar for the given widget, or for the window when none is given; an
        // empty text means no bar.
        MessageBar* bar = MessageBar::current(in ? in : window_.get());
        return bar ? bar->text() : QString();
    }

    // The fakes record what the screen shares and asks for; share.answer chooses how a share ends.
    RecordingShareService share;
    FakeImagePicker picker;
};

// Sales and purchases can choose lines and be repeated; returns and quotations show their lines
// without either; a payment has no lines.
TEST_F(TransactionItemsTest, WhatEachTypeShows)
{
    const struct {
        TransactionType type;
        bool withLines;
        bool checkboxes; // select-all enabled, rows choosable
        bool repeat;
    } cases[] = {
        {TransactionType::sale, true, true, true},       {TransactionType::purchase, true, true, true},
        {TransactionType::returnTx, true, false, false}, {TransactionType::quotation, true, false, false},
        {TransactionType::payment, false, false, false},
    };
    for (const auto& c : cases) {
        const AppTransaction t = store(c.type, c.withLines ? QList<TransactionItem>{line("Pen", 2, 10)} : QList<TransactionItem>{},
                                       20, 5);
        TransactionItemsScreen* screen = open(t);
        const std::string name = toText(c.type).toStdString();
        EXPECT_EQ(screen->bar()->title(), t.invoiceNumber) << name;
        EXPECT_NE(screen->findChild<QToolButton*>("sharePdfButton"), nullptr) << name;
        EXPECT_EQ(screen->findChild<QToolButton*>("repeatButton") != nullptr, c.repeat) << name;
        if (!c.withLines) {
            EXPECT_EQ(child<QLabel>(screen, "noItemsLabel")->text(), "No items in this transaction.");
            EXPECT_EQ(screen->findChild<QPushButton*>("repeatOrderButton"), nullptr);
            EXPECT_EQ(screen->findChild<QCheckBox*>("selectAllBox"), nullptr);
        } else {
            EXPECT_EQ(child<QCheckBox>(screen, "selectAllBox")->isEnabled(), c.checkboxes) << name;
            EXPECT_EQ(screen->findChild<QPushButton*>("refundSelectedButton") != nullptr, c.checkboxes) << name;
            EXPECT_EQ(screen->findChild<QPushButton*>("repeatOrderButton") != nullptr, c.repeat) << name;
            EXPECT_EQ(child<QLabel>(screen, "paidAmount")->text(), "Paid: ₹5.00") << name;
            clickRow(screen, 0);
            // A click chooses the line only where rows are choosable.
            EXPECT_EQ(screen->linesModel()->selection().size(), c.checkboxes ? 1 : 0) << name;
        }
        navigator().pop();
    }
    AppTransaction unnumbered;
    unnumbered.type = TransactionType::payment;
    // With no invoice number the title falls back to the type's name.
    EXPECT_EQ(TransactionItemsScreen::titleFor(unnumbered), "Payment");
}

TEST_F(TransactionItemsTest, SelectAllCycleOverAPurchaseWithOneLineRefundedInFull)
{
    // The return of one Ink at 40 is linked to the purchase through a refund marker in its notes,
    // which makes the Ink line fully refunded.
    const AppTransaction refund = store(TransactionType::returnTx, {line("Ink", 1, 40)}, 40, 40);
    const AppTransaction purchase = store(TransactionType::purchase,
                                          {line("Pen", 3, 10), line("Ink", 1, 40), line("Cap", 2, 5)}, 80, 80,
                                          refundMarker(refund.id));
    TransactionItemsScreen* screen = open(purchase);
    TransactionLinesModel* model = screen->linesModel();
    auto* box = child<QCheckBox>(screen, "selectAllBox");
    auto* label = child<QLabel>(screen, "selectAllLabel");
    EXPECT_TRUE(model->isFullyRefunded(1));
    // The count covers all three lines, the refunded one included.
    EXPECT_EQ(label->text(), "Select all  (0/3)");
    EXPECT_EQ(box->checkState(), Qt::Unchecked);

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(model->selection(), QList<int>({0, 2}));
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(label->text(), "Select all  (2/3)");
    // The chosen lines total 3 × 10 + 2 × 5 = 40.
    EXPECT_EQ(child<QLabel>(screen, "selectedTotalLabel")->text(), "= ₹40.00");
    EXPECT_TRUE(child<QPushButton>(screen, "refundSelectedButton")->isEnabled());

    // A click on a partly checked box clears the choice instead of adding the rest.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(model->selection().isEmpty());
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_FALSE(child<QPushButton>(screen, "refundSelectedButton")->isEnabled());

    // Taps: the refunded line ignores them; lines join the selection in the order tapped.
    clickRow(screen, 1);
    clickRow(screen, 2);
    clickRow(screen, 0);
    EXPECT_EQ(model->selection(), QList<int>({2, 0}));
    clickRow(screen, 2);
    EXPECT_EQ(model->selection(), QList<int>({0}));
    // The keyboard toggles the current line as a tap does.
    auto* list = child<QListView>(screen, "transactionLinesList");
    list->setFocus();
    list->setCurrentIndex(model->index(2));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(model->selection(), QList<int>({0, 2}));

    // Every line chosen checks the box.
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 1, 10), line("Cap", 1, 5)}, 15, 15);
    TransactionItemsScreen* second = open(sale);
    QTest::mouseClick(child<QCheckBox>(second, "selectAllBox"), Qt::LeftButton);
    // Both lines of this sale can be chosen, so select all takes every line and checks the box
    // fully.
    EXPECT_EQ(child<QCheckBox>(second, "selectAllBox")->checkState(), Qt::Checked);
}

TEST_F(TransactionItemsTest, RefundedQuantitiesShowAsBadgesAndKeepPartLinesChoosable)
{
    // One pen of three was refunded earlier, so 3 − 1 = 2 remain to give back and the line stays
    // choosable.
    const AppTransaction earlier = store(TransactionType::returnTx, {line("Pen", 1, 10)}, 10, 10);
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 3, 10)}, 30, 30, refundMarker(earlier.id));
    TransactionItemsScreen* screen = open(sale);
    TransactionLinesModel* model = screen->linesModel();
    EXPECT_DOUBLE_EQ(model->refundedAt(0), 1);
    EXPECT_DOUBLE_EQ(model->refundableAt(0), 2);
    EXPECT_FALSE(model->isFullyRefunded(0));
    EXPECT_TRUE(model->data(model->index(0), Qt::AccessibleTextRole).toString().contains("refunded 1"));
    clickRow(screen, 0);
    EXPECT_EQ(model->selection(), QList<int>({0}));
}

TEST_F(TransactionItemsTest, ReturnShowsItsPhotosItsSourceAndHistoryRowsOpenTheirRecords)
{
    // The folder is made from the template for pictures the program keeps as its own.
    QTemporaryDir dir{ownPicturesTemplate()}; // where the program keeps refund photos
    const QString photo = dir.filePath("crack.png");
    ASSERT_TRUE(writePicture(photo, QSize(120, 90), Qt::darkRed));
    const QString unreadable = dir.filePath("note.png");
    ASSERT_TRUE(writeNotAPicture(unreadable));

    // An id with no stored record; its history row is titled with the first eight characters in
    // upper case, as the check below expects.
    const QString gone = "3f2a9c1e-8b7d-4e6f-9a0b-1c2d3e4f5a6b";
    AppTransaction sale = store(TransactionType::sale, {line("Pen", 3, 10)}, 30, 30);
    // Three photo markers: a real picture, a file that does not exist and a file that is no
    // picture; the refund's reference points at the sale.
    const AppTransaction refund = store(TransactionType::returnTx, {line("Pen", 1, 10)}, 10, 10,
                                        "Refund for x — " + photoMarker(photo) + " — " + photoMarker(dir.filePath("gone.jpg"))
                                            + " — " + photoMarker(unreadable),
                                        sale.id);
    // The sale's notes are written straight to its row only after the refund exists, since the
    // refund's id is needed for the marker.
    sale.notes = refundMarker(gone) + "\n" + refundMarker(refund.id);
    storedRows(internals(scope()).database(), "UPDATE transactions SET notes = ? WHERE id = ?", {sale.notes, sale.id});

    TransactionItemsScreen* source = open(sale);
    const auto rows = source->findChildren<Card*>("refundHistoryRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->findChild<QLabel*>("linkTitle")->text(), "3F2A9C1E");
    EXPECT_EQ(rows[1]->findChild<QLabel*>("linkTitle")->text(), refund.invoiceNumber);
    // A link whose record is gone does nothing.
    const int depth = navigator().depth();
    QTest::mouseClick(rows[0], Qt::LeftButton);
    // settleQueuedWork lets the lookup of the missing record finish, so the unchanged depth means
    // nothing opened, not that nothing had happened yet.
    ASSERT_TRUE(settleQueuedWork(internals(scope()).database()));
    EXPECT_EQ(navigator().depth(), depth);

    QTest::mouseClick(rows[1], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator().depth() == depth + 1; }, 5000));
    auto* record = qobject_cast<TransactionItemsScreen*>(navigator().currentRoute());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->transaction().id, refund.id);
    const auto thumbs = record->findChildren<PhotoThumbnail*>();
    ASSERT_EQ(thumbs.size(), 3);
    // Every thumbnail must finish loading before broken is checked, or a still-loading one could
    // pass for either state.
    ASSERT_TRUE(waitUntil([&] { return std::none_of(thumbs.begin(), thumbs.end(), [](auto* t) { return t->isLoading(); }); }));
    EXPECT_FALSE(thumbs[0]->isBroken());
    // The missing file and the text file both show as broken thumbnails.
    EXPECT_TRUE(thumbs[1]->isBroken());
    EXPECT_TRUE(thumbs[2]->isBroken());
    EXPECT_EQ(child<QLabel>(record, "damagePhotosHeading")->text(), "Damage Photos");
    // A return's lines cannot be chosen, so select all is disabled.
    EXPECT_FALSE(child<QCheckBox>(record, "selectAllBox")->isEnabled());

    QTest::mouseClick(thumbs[0], Qt::LeftButton);
    auto* viewer = record->findChild<PhotoViewerDialog*>("photoViewer");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !viewer->image().isNull(); }));
    EXPECT_EQ(viewer->image().size(), QSize(120, 90));
    // A click on the viewer closes it.
    QTest::mouseClick(viewer, Qt::LeftButton);
    EXPECT_FALSE(viewer->isVisible());

    // The return's link to its source opens the sale above it, two routes above the first screen.
    QTest::mouseClick(child<Card>(record, "originalTransactionRow"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator().depth() == depth + 2; }, 5000));
    auto* original = qobject_cast<TransactionItemsScreen*>(navigator().currentRoute());
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->transaction().id, sale.id);
}

TEST_F(TransactionItemsTest, RepeatOrderOpensTheEditorForASaleAndPurchaseEntryForAPurchase)
{
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 3, 10), line("Ink", 1, 40)}, 70, 70);
    TransactionItemsScreen* screen = open(sale);
    QTest::mouseClick(child<QPushButton>(screen, "repeatOrderButton"), Qt::LeftButton);
    auto* editor = qobject_cast<CreateInvoiceScreen*>(navigator().currentRoute());
    ASSERT_NE(editor, nullptr);
    // A sale is repeated in the invoice editor, not as a quotation.
    EXPECT_FALSE(editor->isQuotation());
    // The cart is filled asynchronously, so its size is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->cartLines().size() == 2; }, 5000));
    EXPECT_EQ(editor->cartLines()[0].product.name, "Pen");
    EXPECT_DOUBLE_EQ(editor->cartLines()[0].quantity, 3);
    navigator().pop();

    const AppTransaction purchase = store(TransactionType::purchase, {line("Pen", 3, 10)}, 30, 30);
    screen = open(purchase);
    QTest::mouseClick(child<QToolButton>(screen, "repeatButton"), Qt::LeftButton);
    auto* entry = qobject_cast<CreatePurchaseScreen*>(navigator().currentRoute());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry->cartLines().size() == 1; }, 5000));
    EXPECT_EQ(entry->cartLines()[0].product.name, "Pen");
    EXPECT_DOUBLE_EQ(entry->cartLines()[0].quantity, 3);
    // The unit cost comes from the line's price, and the amount paid now starts at "0" even though
    // the stored purchase was paid in full.
    EXPECT_DOUBLE_EQ(entry->cartLines()[0].unitCost.rupees(), 10);
    EXPECT_EQ(entry->paidNowText(), "0");
}

// The blue texts (the total, the chosen total and line, "Repeat", "Repeat Order") read at about
// 2.6:1 on the dark page and cards when they took the brand blue itself.
TEST_F(TransactionItemsTest, BlueTextsReadInBothThemes)
{
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 3, 10), line("Ink", 1, 40)}, 70, 70);
    // The hue of the brand blue picks out the blue ink in each area; its contrast with the area's
    // commonest colour, taken as the background, must reach 4.5:1.
    const int blueHue = QColor(0x15, 0x65, 0xC0).hslHue();
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        TransactionItemsScreen* screen = open(sale);
        // Choosing row 0 fills the chosen total and marks the chosen line, so both can be
        // measured.
        clickRow(screen, 0);
        auto* list = child<QListView>(screen, "transactionLinesList");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !child<QLabel>(screen, "selectedTotalLabel")->text().isEmpty(); }));
        const QImage image = rendered(&window());
        const auto areaOf = [&](QWidget* w, QRect r = {}) {
            // Maps a widget, or a rect inside it, into window coordinates; a null rect means the
            // whole widget.
            return QRect(w->mapTo(&window(), r.isNull() ? QPoint() : r.topLeft()), r.isNull() ? w->size() : r.size());
        };
        const std::pair<const char*, QRect> texts[] = {
            {"total", areaOf(child<QLabel>(screen, "transactionTotal"))},
            {"chosen total", areaOf(child<QLabel>(screen, "selectedTotalLabel"))},
            // inside the focus ring
            {"chosen line", areaOf(list->viewport(), list->visualRect(list->model()->index(0, 0)).adjusted(3, 3, -3, -3))},
            {"Repeat", areaOf(child<QToolButton>(screen, "repeatButton"))},
            {"Repeat Order", areaOf(child<QPushButton>(screen, "repeatOrderButton"))},
        };
        for (const auto& [name, area] : texts) {
            SCOPED_TRACE(std::string(name) + (theme.dark ? " dark" : " light"));
            ASSERT_FALSE(area.isEmpty());
            EXPECT_GE(hueContrast(image, area, blueHue, commonestColour(image, area)), 4.5);
        }
        navigator().pop();
    }
    // The light theme is applied again so later tests start from it.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// Lines given back in full are drawn faded and their "RF-n" badges red; at 30 % of the text
// colour they read at under 2:1, and the red badge at under 3:1 on the dark list.
TEST_F(TransactionItemsTest, FadedLinesAndBadgesReadInBothThemes)
{
    // The earlier return gives back all 3 pens but only 1 of the 2 inks, so row 0 is fully
    // refunded and row 1 only in part.
    const AppTransaction earlier = store(TransactionType::returnTx, {line("Pen", 3, 10), line("Ink", 1, 40)}, 70, 70);
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 3, 10), line("Ink", 2, 40)}, 110, 110,
                                      refundMarker(earlier.id));
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        TransactionItemsScreen* screen = open(sale);
        ASSERT_TRUE(screen->linesModel()->isFullyRefunded(0));
        ASSERT_FALSE(screen->linesModel()->isFullyRefunded(1));
        auto* list = child<QListView>(screen, "transactionLinesList");
        // Focus and the current row are cleared so no highlight or focus ring alters the colours
        // measured.
        list->clearFocus();
        list->setCurrentIndex({});
        const QImage image = rendered(list->viewport());
        for (int row : {0, 1}) {
            const QRect item = list->visualRect(list->model()->index(row, 0));
            // The commonest colour of each row is taken as its background.
            const QColor background = commonestColour(image, item);
            const int textLeft = 48; // after the box
            const std::pair<const char*, QRect> texts[] = {
                {"name", QRect(textLeft, item.top() + 12, 60, 20)},
                {"price and quantity", QRect(textLeft, item.top() + 34, 40, 18)},
                {"line total", QRect(item.right() - 100, item.top() + 8, 84, item.height() - 16)},
            };
            for (const auto& [name, area] : texts) {
                SCOPED_TRACE(std::string(name) + " of row " + std::to_string(row) + (theme.dark ? " dark" : " light"));
                EXPECT_GE(strongestContrast(image, area, background), 4.4); // antialiased: about the ink itself
            }
            SCOPED_TRACE(std::string("badge of row ") + std::to_string(row) + (theme.dark ? " dark" : " light"));
            // The badge follows the price and quantity text, so its left edge is that text's width
            // in the small body font plus 8 from the text's start.
            const QString detail = TransactionLineDelegate::priceTimesQuantity(Money::fromRupees(row == 0 ? 10 : 40), row == 0 ? 3 : 2);
            const int badgeLeft = textLeft + QFontMetrics(theme.font(TextStyle::BodySmall)).horizontalAdvance(detail) + 8;
            const QRect badge(badgeLeft, item.top() + 34, 60, 18);
            EXPECT_GE(strongestContrast(image, badge, background), 4.5);
            if (row == 1) { // drawn in red
                EXPECT_GE(hueContrast(image, badge, 0, background), 4.5);
            }
        }
        navigator().pop();
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// A sale altered in the file, as the transactions list passes it: what cannot be read shows as
// such, nothing can be refunded against unreadable amounts, and no PDF is made of them.
TEST_F(TransactionItemsTest, AnAlteredSaleShowsUnreadableFiguresAndIsNeitherRefundedNorPrinted)
{
    struct Case {
        const char* change;
        const char* total;
        const char* line;
        bool refunds;
    };
    // A total that cannot be read, a paid amount that is empty and a quantity that cannot be read;
    // only the last still offers the refund button.
    const Case cases[] = {
        {"UPDATE transactions SET total_amount = 'abc' WHERE id = ?1", "Unreadable", "₹10.00 × 3", false},
        {"UPDATE transactions SET paid_amount = '' WHERE id = ?1", "₹30.00", "₹10.00 × 3", false},
        {"UPDATE transaction_items SET quantity = 'abc' WHERE transaction_id = ?1", "₹30.00", "₹10.00 × Unreadable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const AppTransaction stored = store(TransactionType::sale, {line("Pen", 3, 10)}, 30, 20);
        // ?1 is bound to the stored sale's id.
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, QLatin1String(c.change), {stored.id}); });
        // The screen gets the sale as read back from the altered rows, as the transactions list
        // would pass it.
        TransactionItemsScreen* screen = open(reread(stored.id));
        EXPECT_EQ(child<QLabel>(screen, "transactionTotal")->text(), c.total);
        EXPECT_EQ(TransactionLineDelegate::priceTimesQuantity(screen->linesModel()->lineAt(0)), c.line);
        EXPECT_EQ(screen->findChild<QPushButton*>("refundSelectedButton") != nullptr, c.refunds);
        // The line that cannot be read is never chosen for a refund.
        EXPECT_FALSE(screen->linesModel()->isSelectable(0));
        // Sharing is refused in every case: nothing reaches the share service and the bar explains
        // why.
        QTest::mouseClick(child<QToolButton>(screen, "sharePdfButton"), Qt::LeftButton);
        EXPECT_TRUE(share.shares.isEmpty());
        EXPECT_EQ(barText(), "PDF error: This document's figures cannot be read, so it cannot be made into a PDF.");
        navigator().pop();
    }
}

TEST_F(TransactionItemsTest, ShareAsPdfHandsTheDocumentOverAndReportsAFailure)
{
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 3, 10)}, 30, 30);
    TransactionItemsScreen* screen = open(sale);
    QTest::mouseClick(child<QToolButton>(screen, "sharePdfButton"), Qt::LeftButton);
    ASSERT_EQ(share.shares.size(), 1);
    // The file is named by the invoice number, and its bytes start with "%PDF", the header every
    // PDF file begins with.
    EXPECT_EQ(share.shares[0].fileName, sale.invoiceNumber + ".pdf");
    EXPECT_TRUE(share.shares[0].bytes.startsWith("%PDF"));

    // From here the fake share service reports failure, and the bar must carry its message behind
    // "PDF error: ".
    share.answer = ShareOutcome::Kind::Failed;
    QTest::mouseClick(child<QToolButton>(screen, "sharePdfButton"), Qt::LeftButton);
    EXPECT_EQ(barText(), "PDF error: disk full");
}

TEST_F(TransactionItemsTest, RefundThroughTheDialogStoresTheRecordRunsTheCallbackAndCloses)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("crack.png");
    // A picture 1200 wide shows whether the gallery limits width; the text file shows how a file
    // that is no picture is refused.
    QImage picture(1200, 600, QImage::Format_ARGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(photo));
    const QString text = dir.filePath("readme.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    file.close();

    // Pens 3 × 30 = 90 plus Ink 40 makes the total of 130.
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 3, 30), line("Ink", 1, 40)}, 130, 130, "Gift");
    int called = 0;
    TransactionItemsScreen* screen = open(sale, [&] { ++called; });
    QPointer<TransactionItemsScreen> alive(screen);
    // Ink is tapped first, then the pen.
    clickRow(screen, 1);
    clickRow(screen, 0);
    EXPECT_EQ(controlsWithoutAccessibleName(screen).join("; ").toStdString(), "");
    RefundDialog* dialog = openRefundDialog(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controlsWithoutAccessibleName(dialog).join("; ").toStdString(), "");
    EXPECT_EQ(child<QLabel>(dialog, "itemsSelectedLabel")->text(), "Items selected: 2");
    auto* amount = child<QLineEdit>(dialog, "refundAmountField");
    // The amount starts at the chosen lines' total, 90 + 40 = 130.
    EXPECT_EQ(amount->text(), "130.00");
    // Only the pen line can give back more than one: one stepper, in the order chosen.
    ASSERT_EQ(dialog->findChildren<QPushButton*>("refundMinusButton").size(), 1);
    amount->setText("50");
    QTest::mouseClick(child<QPushButton>(dialog, "refundMinusButton"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(dialog, "refundQuantityLabel")->text(), "2/3");
    // One pen fewer gives 2 × 30 + 40 = 100, which replaces the typed 50.
    EXPECT_EQ(amount->text(), "100.00"); // the typed amount gives way to the lines' total
    QTest::keyClicks(child<QLineEdit>(dialog, "refundReasonField"), "Damaged");

    // Gallery: five at most per pick; a file that is no picture is refused by name.
    picker.multiAnswers = {{photo, text}};
    QTest::mouseClick(child<QPushButton>(dialog, "refundGalleryButton"), Qt::LeftButton);
    EXPECT_EQ(picker.multiLimits, QList<int>({5}));
    EXPECT_EQ(picker.requests.last().quality, 70);
    ASSERT_EQ(dialog->photos().size(), 1);
    const QString stored = dialog->photos().first();
    // The kept photo is copied as a JPEG into the images folder under the writable documents
    // location.
    EXPECT_TRUE(stored.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/images/"));
    EXPECT_TRUE(stored.endsWith(".jpg"));
    EXPECT_EQ(QImageReader(stored).format(), "jpeg");
    EXPECT_EQ(QImage(stored).width(), 1200); // no width limit from the gallery
    EXPECT_EQ(barText(dialog), "readme.txt is not a readable image");
    // No camera: a message, no pick.
    QTest::mouseClick(child<QPushButton>(dialog, "refundCameraButton"), Qt::LeftButton);
    EXPECT_EQ(barText(dialog), "No camera found on this computer.");
    // A camera still is kept at most 800 wide.
    picker.camera = true;
    picker.answers = {photo};
    QTest::mouseClick(child<QPushButton>(dialog, "refundCameraButton"), Qt::LeftButton);
    ASSERT_EQ(dialog->photos().size(), 2);
    EXPECT_EQ(picker.requests.last().maxWidth, 800);
    EXPECT_EQ(QImage(dialog->photos()[1]).width(), 800);
    // The second remove button drops the camera photo and leaves the gallery one.
    QTest::mouseClick(dialog->findChildren<QToolButton*>("removePhotoButton").value(1), Qt::LeftButton);
    EXPECT_EQ(dialog->photos(), QStringList({stored}));

    ASSERT_TRUE(issue(screen));
    EXPECT_TRUE(alive.isNull() || navigator().currentRoute() != alive);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(barText(), "Refund of ₹100.00 issued.");

    const AppTransaction source = reread(sale.id);
    // The sale's total drops by the refund, 130 − 100 = 30, and its paid amount follows to 30.
    EXPECT_DOUBLE_EQ(source.totalAmount.rupees(), 30);
    EXPECT_DOUBLE_EQ(source.paidAmount.rupees(), 30);
    const QStringList links = refundMarkerIds(source.notes);
    ASSERT_EQ(links.size(), 1);
    const AppTransaction record = reread(links.first());
    EXPECT_EQ(record.status, TransactionStatus::refunded);
    EXPECT_EQ(record.referenceId, sale.id);
    // The refund's notes name the sale, the items given back, the reason typed and the kept
    // photo's marker.
    EXPECT_EQ(record.notes, QString("Refund for %1 — Items: Ink x1, Pen x2 — Damaged — [photo:%2]")
                                .arg(sale.invoiceNumber, stored));
    ASSERT_EQ(record.items.size(), 2);
    EXPECT_EQ(record.items[0].productName, "Ink");
    // items[1] is the pen line: 2 given back at 30 makes 60.
    EXPECT_DOUBLE_EQ(record.items[1].quantity, 2);
    EXPECT_DOUBLE_EQ(record.items[1].total.rupees(), 60);

    // Opened again, the source shows the refund in its history and as badges.
    TransactionItemsScreen* again = open(source);
    EXPECT_EQ(again->findChildren<Card*>("refundHistoryRow").size(), 1);
    // Reopened, the sale shows 2 pens refunded and the ink given back in full.
    EXPECT_DOUBLE_EQ(again->linesModel()->refundedAt(0), 2);
    EXPECT_TRUE(again->linesModel()->isFullyRefunded(1));
}

TEST_F(TransactionItemsTest, StepperFollowsWhatIsLeftToGiveBack)
{
    // The amount starts at what is left × 10: 3 − 1 = 2 gives 20.00, 2 − 1 = 1 gives 10.00, 3 −
    // 2.5 = 0.5 gives 5.00 and 3 − 0.5 = 2.5 gives 25.00; the stepper appears only where at least
    // two whole units are left, and counts whole units down from there.
    const struct {
        double sold;
        double refunded;
        bool stepper;
        QStringList counts; // start, after each minus press
        const char* amount;   // at the start
    } cases[] = {
        {3, 1, true, {"2/2", "1/2"}, "20.00"},
        {2, 1, false, {}, "10.00"},
        {3, 2.5, false, {}, "5.00"},
        {3, 0.5, true, {"2/2", "1/2", "0/2"}, "25.00"},
    };
    for (const auto& c : cases) {
        QString notes;
        if (c.refunded > 0)
            notes = refundMarker(store(TransactionType::returnTx, {line("Pen", c.refunded, 10)}, 0, 0).id);
        const AppTransaction sale = store(TransactionType::sale, {line("Pen", c.sold, 10)}, c.sold * 10, 0, notes);
        TransactionItemsScreen* screen = open(sale);
        clickRow(screen, 0);
        RefundDialog* dialog = openRefundDialog(screen);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(child<QLineEdit>(dialog, "refundAmountField")->text(), c.amount) << c.refunded;
        EXPECT_EQ(dialog->findChild<QPushButton*>("refundMinusButton") != nullptr, c.stepper) << c.refunded;
        for (int i = 0; i < c.counts.size(); ++i) {
            EXPECT_EQ(child<QLabel>(dialog, "refundQuantityLabel")->text(), c.counts[i]) << c.refunded << " " << i;
            if (i + 1 < c.counts.size())
                QTest::mouseClick(child<QPushButton>(dialog, "refundMinusButton"), Qt::LeftButton);
        }
        if (c.stepper) {
            // At the last count minus is disabled, and one press of plus enables it again.
            EXPECT_FALSE(child<QPushButton>(dialog, "refundMinusButton")->isEnabled()) << c.refunded;
            QTest::mouseClick(child<QPushButton>(dialog, "refundPlusButton"), Qt::LeftButton);
            EXPECT_TRUE(child<QPushButton>(dialog, "refundMinusButton")->isEnabled()) << c.refunded;
        }
        dialog->reject();
        navigator().pop();
    }

    // The GST goes back with the goods.
    const AppTransaction taxed = store(TransactionType::sale, {line("Pen", 2, 100, 36)}, 236, 236);
    TransactionItemsScreen* screen = open(taxed);
    clickRow(screen, 0);
    EXPECT_EQ(child<QLineEdit>(openRefundDialog(screen), "refundAmountField")->text(), "236.00");
}

TEST_F(TransactionItemsTest, AmountsThatIssueNothingOrHitTheCap)
{
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 1, 50), line("Ink", 1, 50)}, 100, 100);
    TransactionItemsScreen* screen = open(sale);
    // Nothing to refund is refused at the field with a word, and the dialog stays.
    clickRow(screen, 0);
    RefundDialog* dialog = openRefundDialog(screen);
    ASSERT_NE(dialog, nullptr);
    // An empty field, zero, a negative amount and 0.001, which is less than one paisa, are all
    // refused.
    for (const char* typed : {"0", "-5", "", "0.001"}) {
        child<QLineEdit>(dialog, "refundAmountField")->setText(typed);
        QTest::mouseClick(child<QPushButton>(dialog, "issueRefundButton"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible()) << typed;
        EXPECT_TRUE(child<QLabel>(dialog, "refundAmountError")->isVisibleTo(dialog)) << typed;
        EXPECT_EQ(child<QLabel>(dialog, "refundAmountError")->text(), "Enter an amount above 0") << typed;
    }
    EXPECT_EQ(navigator().currentRoute(), screen);
    // No RETURN row was stored by the refused attempts.
    EXPECT_EQ(storedRows(internals(scope()).database(), "SELECT id FROM transactions WHERE type = 'RETURN'").size(), 0);

    // More than the sale holds: the sale's total is refunded.
    child<QLineEdit>(openRefundDialog(screen), "refundAmountField")->setText("150");
    ASSERT_TRUE(issue(screen));
    EXPECT_EQ(barText(), "Refund of ₹100.00 issued.");
    // After a refund of its whole total the sale's total is 0.
    EXPECT_DOUBLE_EQ(reread(sale.id).totalAmount.rupees(), 0);

    // A screen still showing the old sale finds nothing left of its total for the ink, and then
    // shows the sale as stored.
    TransactionItemsScreen* stale = open(sale);
    clickRow(stale, 1);
    openRefundDialog(stale);
    ASSERT_TRUE(issue(stale));
    // The refund is refused with a message, the screen stays, no second RETURN is stored, and the
    // screen shows the stored total of 0.
    EXPECT_EQ(barText(), "Nothing left to refund");
    EXPECT_EQ(navigator().currentRoute(), stale);
    EXPECT_EQ(storedRows(internals(scope()).database(), "SELECT id FROM transactions WHERE type = 'RETURN'").size(), 1);
    EXPECT_EQ(child<QLabel>(stale, "transactionTotal")->text(), "₹0.00");
    EXPECT_TRUE(stale->linesModel()->isFullyRefunded(0));
}

// Two screens on one sale, as "Refund History" then "Original Transaction" open a second copy:
// the pens refunded on one are refused on the other, which stores nothing and then shows the
// sale as stored.
TEST_F(TransactionItemsTest, GoodsRefundedOnAnotherScreenAreRefusedAndTheStaleScreenReloads)
{
    // Pens 5 × 10 = 50 plus Ink 40 makes 90.
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 5, 10), line("Ink", 1, 40)}, 90, 90);
    TransactionItemsScreen* stale = open(sale);
    // The second screen sits above the first; issuing its refund closes it and leaves the stale
    // one current.
    TransactionItemsScreen* fresh = open(sale);
    clickRow(fresh, 0);
    openRefundDialog(fresh);
    ASSERT_TRUE(issue(fresh));
    EXPECT_EQ(barText(), "Refund of ₹50.00 issued.");
    ASSERT_EQ(navigator().currentRoute(), stale);

    clickRow(stale, 0);
    RefundDialog* dialog = openRefundDialog(stale);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QLabel>(dialog, "refundQuantityLabel")->text(), "5/5"); // what the old copy believes
    ASSERT_TRUE(issue(stale));
    EXPECT_EQ(barText(), "Refund failed: Pen has already been refunded");
    EXPECT_EQ(navigator().currentRoute(), stale);
    EXPECT_EQ(storedRows(internals(scope()).database(), "SELECT id FROM transactions WHERE type = 'RETURN'").size(), 1);
    const AppTransaction stored = reread(sale.id);
    // The stored total is 90 − 50 = 40, and the sale still carries only one refund marker.
    EXPECT_DOUBLE_EQ(stored.totalAmount.rupees(), 40);
    EXPECT_EQ(refundMarkerIds(stored.notes).size(), 1);

    // Reloaded: the pens are given back, the refund is listed and the total is the stored one.
    EXPECT_TRUE(stale->linesModel()->isFullyRefunded(0));
    EXPECT_TRUE(stale->linesModel()->selection().isEmpty());
    EXPECT_EQ(stale->findChildren<Card*>("refundHistoryRow").size(), 1);
    EXPECT_EQ(child<QLabel>(stale, "transactionTotal")->text(), "₹40.00");
    EXPECT_FALSE(stale->isRefunding());
    // What is left still goes through.
    clickRow(stale, 1);
    openRefundDialog(stale);
    ASSERT_TRUE(issue(stale));
    EXPECT_EQ(barText(), "Refund of ₹40.00 issued.");
}

// The sale of 268.80 had 200.00 paid: a cashier who hands back the refund must hand back 200.00.
TEST_F(TransactionItemsTest, RefundOfAPartlyPaidSaleSaysWhatIsPaidBack)
{
    // Only 200 of the 268.80 was paid, so the refund record's paid amount and the message say
    // 200.00 is paid back.
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 2, 134.40)}, 268.80, 200);
    TransactionItemsScreen* screen = open(sale);
    clickRow(screen, 0);
    EXPECT_EQ(child<QLineEdit>(openRefundDialog(screen), "refundAmountField")->text(), "268.80");
    ASSERT_TRUE(issue(screen));
    EXPECT_EQ(barText(), "Refund of ₹268.80 issued; ₹200.00 paid back");
    const AppTransaction record = reread(refundMarkerIds(reread(sale.id).notes).value(0));
    EXPECT_DOUBLE_EQ(record.totalAmount.rupees(), 268.80);
    EXPECT_DOUBLE_EQ(record.paidAmount.rupees(), 200);
}

TEST_F(TransactionItemsTest, FailedRefundKeepsTheScreenAndRefusesASecondPressWhileItRuns)
{
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 2, 50)}, 100, 100, "Gift");
    // The trigger aborts any change to the notes column; the checks below show that none of the
    // refund is kept when that step fails.
    storedRows(internals(scope()).database(), "CREATE TRIGGER no_notes BEFORE UPDATE OF notes ON transactions "
                                   "BEGIN SELECT RAISE(ABORT, 'notes are locked'); END");
    int called = 0;
    TransactionItemsScreen* screen = open(sale, [&] { ++called; });
    clickRow(screen, 0);
    openRefundDialog(screen);
    bool ended = false;
    QObject::connect(screen, &TransactionItemsScreen::refundEnded, [&] { ended = true; });
    QTest::mouseClick(child<QPushButton>(screen->refundDialog(), "issueRefundButton"), Qt::LeftButton);
    // While the refund runs the screen reports refunding, the button is disabled and
    // showRefundDialog opens no visible dialog.
    EXPECT_TRUE(screen->isRefunding());
    EXPECT_FALSE(child<QPushButton>(screen, "refundSelectedButton")->isEnabled());
    screen->showRefundDialog();
    const auto dialogs = screen->findChildren<RefundDialog*>();
    EXPECT_TRUE(std::none_of(dialogs.begin(), dialogs.end(), [](RefundDialog* d) { return d->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_TRUE(barText().startsWith("Refund failed: ")) << barText().toStdString();
    EXPECT_TRUE(barText().contains("notes are locked"));
    EXPECT_EQ(navigator().currentRoute(), screen);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(screen->isRefunding());
    EXPECT_TRUE(child<QPushButton>(screen, "refundSelectedButton")->isEnabled());
    const AppTransaction source = reread(sale.id);
    EXPECT_DOUBLE_EQ(source.totalAmount.rupees(), 100);
    EXPECT_EQ(source.notes, "Gift");
    EXPECT_EQ(storedRows(internals(scope()).database(), "SELECT id FROM transactions WHERE type = 'RETURN'").size(), 0);
}

} // namespace

TEST_F(TransactionItemsTest, FiveRefundsLeaveTheItemsMostOfA1024x600Window)
{
    // Six lines of 4 × 10 make the 240 total; five returns of half a pen each, referencing the
    // sale, give five history rows.
    QList<TransactionItem> lines;
    for (const char* name : {"Pen", "Ink", "Pad", "Cap", "Clip", "Tape"})
        lines << line(name, 4, 10);
    AppTransaction sale = store(TransactionType::sale, lines, 240, 240);
    QStringList markers;
    for (int i = 0; i < 5; ++i)
        markers << refundMarker(store(TransactionType::returnTx, {line("Pen", 0.5, 10)}, 5, 5, {}, sale.id).id);
    sale.notes = markers.join("\n");
    storedRows(internals(scope()).database(), "UPDATE transactions SET notes = ? WHERE id = ?", {sale.notes, sale.id});
    window().resize(1024, 600);
    TransactionItemsScreen* screen = open(sale);
    QCoreApplication::processEvents();
    ASSERT_EQ(screen->findChildren<Card*>("refundHistoryRow").size(), 5);

    auto* list = child<QListView>(screen, "transactionLinesList");
    int whole = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        whole += list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0))) ? 1 : 0;
    EXPECT_GE(whole, 4) << "items wholly in view";
    EXPECT_TRUE(shownWhole(child<QWidget>(screen, "refundSelectedButton"), &window()));
    // The history scrolls within its share instead.
    EXPECT_TRUE(child<QScrollArea>(screen, "extrasScroller")->isVisible());
}

// A change of theme made while the screen was covered laid the lines out again at the list's
// whole width, its scroll bar included: back on the screen the list scrolled sideways.
TEST_F(TransactionItemsTest, LinesFitTheListWidthAfterAChangeOfThemeWhileCovered)
{
    QList<TransactionItem> lines;
    // Sixteen lines are more than the list shows at once, so it needs its vertical scroll bar.
    for (int i = 0; i < 16; ++i)
        lines << line("Line " + QString::number(i), 2, 125);
    const AppTransaction sale = store(TransactionType::sale, lines, 4000, 4000);
    window().resize(1024, 600);
    for (const ThemeData& theme : {AppTheme::darkTheme(), AppTheme::lightTheme()}) {
        SCOPED_TRACE(theme.dark ? "into dark" : "into light");
        TransactionItemsScreen* screen = open(sale);
        auto* list = child<QListView>(screen, "transactionLinesList");
        EXPECT_TRUE(fitsItsWidth(list));
        // The screen is covered, the theme is changed while it is hidden, and it is uncovered
        // before the width is checked again.
        navigator().push(new QWidget());
        QCoreApplication::processEvents();
        AppTheme::apply(theme, nullptr, 0);
        navigator().pop();
        EXPECT_TRUE(fitsItsWidth(list));
        navigator().pop();
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

TEST_F(TransactionItemsTest, AnAmountThatCannotBeReadIsRefusedAtTheField)
{
    const AppTransaction sale = store(TransactionType::sale, {line("Pen", 1, 100)}, 100, 100);
    TransactionItemsScreen* screen = open(sale);
    clickRow(screen, 0);
    RefundDialog* dialog = openRefundDialog(screen);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    // Letters, "nan" and a comma that matches no grouping are all refused as unreadable.
    for (const char* typed : {"abc", "nan", "1,00"}) {
        child<QLineEdit>(dialog, "refundAmountField")->setText(typed);
        QTest::mouseClick(child<QPushButton>(dialog, "issueRefundButton"), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << typed;
        EXPECT_EQ(child<QLabel>(dialog, "refundAmountError")->text(), "Enter a valid amount") << typed;
    }
    EXPECT_EQ(storedRows(internals(scope()).database(), "SELECT id FROM transactions WHERE type = 'RETURN'").size(), 0);
    // Grouped as people write it, the amount is refunded.
    child<QLineEdit>(dialog, "refundAmountField")->setText("₹ 1,00,000");
    ASSERT_TRUE(issue(screen));
    EXPECT_EQ(barText(), "Refund of ₹100.00 issued.");
}
