/*
 * Tests the invoice detail screen through the shell fixture. Each test stores a transaction with
 * the repository, opens the screen on the navigator and waits for its first read. It then checks
 * widgets, found by object name, against what the database holds. Writes (a payment, a return, a
 * PDF share) are wrapped so the test waits for the screen's reloaded signal or the share's
 * finished signal before it reads rows again. Failures are forced by editing stored rows with SQL
 * or by a recording share service that answers as it is told.
 */
#include "screens/invoices/invoice_detail_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/page_bar.h"
#include "data/database/sql.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "rules/refund_markers.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "support/fake_share_service.h"
#include "support/on_screen.h"
#include "support/pdf_reading.h"
#include "support/scope_internals.h"
#include "support/shell_fixture.h"
#include "support/stored_rows.h"
#include "data/repositories/business_profile_repository.h"
#include "screens/common/document_share.h"

#include <QToolButton>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture helpers that build and read transactions straight through the repositories, and open
// detail screens with a home page beneath them so they can be popped.
class InvoiceDetailTest : public ShellFixture {
protected:
    // Inserts a transaction with a fixed party and UPI method and blocks on result(), so the row
    // and its generated id and invoice number exist before any screen reads it.
    AppTransaction store(TransactionType type, TransactionStatus status, double total, double paid,
                         QList<TransactionItem> items = {}, const QString& notes = {})
    {
        AppTransaction t;
        t.type = type;
        t.status = status;
        t.partyName = "Asha";
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        t.paymentMethod = PaymentMethod::upi;
        t.notes = notes;
        t.items = items;
        return internals(scope()).transactionRepository().insertTransaction(t).result();
    }

    // Builds a line whose total is quantity × price, for example 3 × 100 = 300. Every line is
    // named "Cup" whatever its product id.
    static TransactionItem line(const QString& productId, double quantity, double price)
    {
        TransactionItem item;
        item.productId = productId;
        item.productName = "Cup";
        item.quantity = quantity;
        item.price = Money::fromRupees(price);
        item.total = Money::fromRupees(quantity * price);
        return item;
    }

    // The shell's place at the bottom of the stack, so that detail screens can be popped.
    void pushHome()
    {
        if (navigator().depth() == 0)
            navigator().push(new QWidget());
    }

    // EXPECT rather than ASSERT, so a screen that never loads within 5 s is still returned and the
    // calling test goes on to report its own failures.
    InvoiceDetailScreen* openDetail(const QString& id)
    {
        pushHome();
        auto* screen = new InvoiceDetailScreen(scope(), navigator(), id);
        navigator().push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loaded().has_value(); }, 5000));
        return screen;
    }

    // Waits for the next read after an action.
    static bool reread(InvoiceDetailScreen* screen, const std::function<void()>& action)
    {
        // The connection is made before the action runs, so a reloaded signal emitted during the
        // action itself is not missed.
        bool done = false;
        auto connection = QObject::connect(screen, &InvoiceDetailScreen::reloaded, [&] { done = true; });
        action();
        const bool ok = QTest::qWaitFor([&] { return done; }, 5000);
        // Disconnecting stops the lambda from writing to the local flag after this function has
        // returned.
        QObject::disconnect(connection);
        return ok;
    }

    // Dereferences the optional without a check, so the id must name a stored transaction.
    AppTransaction stored(const QString& id) { return *internals(scope()).transactionRepository().getTransaction(id).result(); }
};

// Opens the screen once per theme and checks that the total, paid and balance values reach a
// contrast of at least 4.5:1 against the card fill, the WCAG AA minimum for normal text.
TEST_F(InvoiceDetailTest, AmountsReadOnTheirCardInBothThemes)
{
    const AppTransaction t = store(TransactionType::sale, TransactionStatus::pending, 100, 40);
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        AppTheme::apply(theme, nullptr, 0);
        InvoiceDetailScreen* screen = openDetail(t.id);
        for (const char* name : {"totalRowValue", "paidRowValue", "balanceDueRowValue"}) {
            auto* value = screen->findChild<QLabel*>(name);
            ASSERT_NE(value, nullptr) << name;
            // Polishing applies the style sheet, so the palette read below is the themed one
            // rather than the default.
            value->ensurePolished();
            EXPECT_GE(AppTheme::contrastRatio(value->palette().color(QPalette::WindowText), theme.cardFill), 4.5) << name;
        }
        navigator().pop();
    }
    // Light is restored so that later tests do not run under the dark theme.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

TEST_F(InvoiceDetailTest, ActionsFollowTypeStatusAndAmounts)
{
    // One row per type and status. The flags say whether the payment button, the return button and
    // the balance-due row are expected to be present.
    struct Case {
        TransactionType type;
        TransactionStatus status;
        double paid;
        bool payment;
        bool giveBack;
        bool balanceDue;
    };
    // All rows use a total of 100. The pending sale paid 40 owes 60 and offers both actions. The
    // refunded sale paid 40 still takes payments but gives nothing back. A purchase shows a
    // balance yet offers neither action.
    const Case cases[] = {
        {TransactionType::sale, TransactionStatus::pending, 40, true, true, true},
        {TransactionType::sale, TransactionStatus::completed, 100, false, true, false},
        {TransactionType::sale, TransactionStatus::refunded, 40, true, false, true},
        {TransactionType::sale, TransactionStatus::cancelled, 40, false, false, true},
        {TransactionType::sale, TransactionStatus::converted, 0, false, false, true},
        {TransactionType::payment, TransactionStatus::completed, 100, false, false, false},
        {TransactionType::purchase, TransactionStatus::pending, 10, false, false, true},
        {TransactionType::returnTx, TransactionStatus::completed, 100, false, false, false},
        // A return's paid amount is what went back from a part-paid sale: nothing is owed.
        {TransactionType::returnTx, TransactionStatus::completed, 40, false, false, false},
    };
    for (const Case& c : cases) {
        const AppTransaction t = store(c.type, c.status, 100, c.paid, {line("p", 1, 100)});
        InvoiceDetailScreen* screen = openDetail(t.id);
        const std::string name = (toText(c.type) + " " + toText(c.status)).toStdString();
        EXPECT_EQ(screen->findChild<QPushButton*>("recordPaymentButton") != nullptr, c.payment) << name;
        EXPECT_EQ(screen->findChild<QPushButton*>("returnButton") != nullptr, c.giveBack) << name;
        EXPECT_EQ(screen->findChild<QWidget*>("balanceDueRow") != nullptr, c.balanceDue) << name;
        // The first label in the paid row is its caption. A return calls the amount "Paid back",
        // every other type "Paid".
        const QList<QLabel*> paid = screen->findChild<QWidget*>("paidRow")->findChildren<QLabel*>();
        ASSERT_FALSE(paid.isEmpty()) << name;
        EXPECT_EQ(paid.first()->text(), c.type == TransactionType::returnTx ? "Paid back" : "Paid") << name;
        EXPECT_EQ(screen->findChild<QLabel*>("statusChip")->text(), toText(c.status)) << name;
        // The page bar's title is the invoice number the repository assigned on insert.
        EXPECT_EQ(screen->bar()->title(), t.invoiceNumber) << name;
        navigator().pop();
    }
}

TEST_F(InvoiceDetailTest, PaymentAndReturnStayInViewOfALongInvoiceAt1024x600)
{
    QList<TransactionItem> lines;
    // Twelve lines of 1 × 10 make the stored total of 120. Together with the notes they make the
    // page longer than a 600-pixel-high window.
    for (int i = 0; i < 12; ++i)
        lines << line(QStringLiteral("p%1").arg(i), 1, 10);
    const AppTransaction t = store(TransactionType::sale, TransactionStatus::pending, 120, 40, lines, "Deliver by Friday");
    window().resize(1024, 600);
    showWindow();
    InvoiceDetailScreen* screen = openDetail(t.id);
    // Lets the layout settle at the new size before widget geometry is measured against the
    // window.
    QCoreApplication::processEvents();
    for (const char* action : {"recordPaymentButton", "returnButton"})
        EXPECT_TRUE(shownWhole(screen->findChild<QPushButton*>(action), &window())) << action;
    // Reading the invoice again rebuilds the actions: once, and still in view.
    ASSERT_TRUE(reread(screen, [&] { screen->reload(); }));
    QCoreApplication::processEvents();
    // A count of exactly one shows that the reload replaced the payment button rather than adding
    // a second one.
    EXPECT_EQ(screen->findChildren<QPushButton*>("recordPaymentButton").size(), 1);
    EXPECT_TRUE(shownWhole(screen->findChild<QPushButton*>("recordPaymentButton"), &window()));
}

TEST_F(InvoiceDetailTest, NotesHideRefundMarkersAndListTheLinkedRefunds)
{
    // Notes made only of a refund marker leave no visible notes label, but the id in the marker is
    // still listed as a linked refund.
    const AppTransaction onlyMarker = store(TransactionType::sale, TransactionStatus::completed, 10, 10, {}, "[Refund: abc]");
    InvoiceDetailScreen* screen = openDetail(onlyMarker.id);
    EXPECT_EQ(screen->findChild<QLabel*>("notesText"), nullptr);
    ASSERT_NE(screen->findChild<QLabel*>("linkedRefundsLabel"), nullptr);
    const auto refunds = screen->findChildren<QLabel*>("linkedRefund");
    ASSERT_EQ(refunds.size(), 1);
    EXPECT_EQ(refunds[0]->text(), "• abc");
    navigator().pop();

    // Marker lines are stripped from the notes text, leaving "Gift wrap". Each of the two markers
    // becomes its own linked-refund line.
    const AppTransaction mixed = store(TransactionType::sale, TransactionStatus::completed, 10, 10, {},
                                       "Gift wrap\n[Refund: r1]\n[Refund: r2]");
    screen = openDetail(mixed.id);
    EXPECT_EQ(screen->findChild<QLabel*>("notesText")->text(), "Gift wrap");
    EXPECT_EQ(screen->findChildren<QLabel*>("linkedRefund").size(), 2);
    navigator().pop();

    // A stored refund shows its number; a record that is gone, the start of its id.
    const AppTransaction refund = store(TransactionType::returnTx, TransactionStatus::refunded, 10, 10);
    // An id with no stored record behind it. The line for it is expected to show the id's first
    // eight characters in upper case.
    const QString gone = "3f2a9c1e-8b7d-4e6f-9a0b-1c2d3e4f5a6b";
    const AppTransaction linked = store(TransactionType::sale, TransactionStatus::completed, 10, 0, {},
                                        "[Refund: " + refund.id + "]\n[Refund: " + gone + "]");
    screen = openDetail(linked.id);
    const auto lines = screen->findChildren<QLabel*>("linkedRefund");
    ASSERT_EQ(lines.size(), 2);
    // Lines keep the order of the markers in the notes: the stored refund first, shown by its
    // invoice number.
    EXPECT_EQ(lines[0]->text(), "• " + refund.invoiceNumber);
    EXPECT_EQ(lines[1]->text(), "• 3F2A9C1E");
}

TEST_F(InvoiceDetailTest, PaymentDialogRefusesBadAmountsAndPaysAtMostTheTotal)
{
    // A sale of 500 with 100 paid, so the dialog's amount field is expected to start at the
    // balance: 500 − 100 = 400.00.
    const AppTransaction sale = store(TransactionType::sale, TransactionStatus::pending, 500, 100, {line("p", 1, 500)});
    InvoiceDetailScreen* screen = openDetail(sale.id);
    // The keyboard lands on the first action.
    EXPECT_EQ(screen->focusWidget(), screen->findChild<QPushButton*>("recordPaymentButton"));
    QTest::mouseClick(screen->findChild<QPushButton*>("recordPaymentButton"), Qt::LeftButton);
    PaymentDialog* dialog = screen->paymentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->amountField()->text(), "400.00");

    // Each refusal says why at the field.
    auto* error = dialog->findChild<QLabel*>("paymentAmountError");
    ASSERT_NE(error, nullptr);
    // An empty field is refused with the same words as zero or a negative amount. Only text that
    // is not a number gets "Enter a valid amount".
    const std::pair<const char*, const char*> refused[] = {{"0", "Enter an amount above 0"},
                                                           {"-20", "Enter an amount above 0"},
                                                           {"abc", "Enter a valid amount"},
                                                           {"", "Enter an amount above 0"}};
    for (const auto& [bad, why] : refused) {
        dialog->amountField()->setText(bad);
        QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible()) << bad;
        EXPECT_TRUE(error->isVisibleTo(dialog)) << bad;
        EXPECT_EQ(error->text(), why) << bad;
        // After each refusal the stored paid amount is still 100, so nothing was written.
        EXPECT_DOUBLE_EQ(stored(sale.id).paidAmount.rupees(), 100) << bad;
    }

    // 900 is more than the 400 owed. The stored paid amount stops at the total of 500.
    dialog->amountField()->setText("900");
    ASSERT_TRUE(reread(screen, [&] { QTest::mouseClick(dialog->recordButton(), Qt::LeftButton); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->paymentDialog() == nullptr; }, 5000));
    const AppTransaction paid = stored(sale.id);
    EXPECT_DOUBLE_EQ(paid.paidAmount.rupees(), 500);
    // Payment alone does not move the sale out of pending. The balance row and the payment button
    // go because nothing is owed.
    EXPECT_EQ(paid.status, TransactionStatus::pending);
    EXPECT_EQ(screen->findChild<QWidget*>("balanceDueRow"), nullptr);
    EXPECT_EQ(screen->findChild<QPushButton*>("recordPaymentButton"), nullptr);
}

TEST_F(InvoiceDetailTest, ReturnSheetReadsQuantitiesOnCommitAndProcessesTheReturn)
{
    Product cup;
    cup.name = "Cup";
    // Stock starts at 2. Inserting the sale directly through the repository does not draw it down,
    // so the return of 1.5 below leads to 2 + 1.5 = 3.5.
    cup.stock = 2;
    const QString cupId = internals(scope()).productRepository().insertProduct(cup).result().id;
    const AppTransaction sale = store(TransactionType::sale, TransactionStatus::completed, 300, 300,
                                      {line(cupId, 3, 100)});
    InvoiceDetailScreen* screen = openDetail(sale.id);
    showWindow();
    QTest::mouseClick(screen->findChild<QPushButton*>("returnButton"), Qt::LeftButton);
    ReturnSheet* sheet = screen->returnSheetBody();
    ASSERT_NE(sheet, nullptr);
    QLineEdit* field = sheet->quantityFields().at(0);
    EXPECT_EQ(field->text(), "3");

    // Typed 5 of 3: the field shows what is stored once it commits.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "5");
    // Return commits the typed 5. The field goes back to 3, the quantity the sale holds.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "3");
    field->selectAll();
    // 1.5 is typed without Return; the process button is expected to commit it before the
    // quantities are read.
    QTest::keyClicks(field, "1.5");
    ASSERT_TRUE(reread(screen, [&] { QTest::mouseClick(sheet->processButton(), Qt::LeftButton); }));

    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->returnSheet() == nullptr; }, 5000));
    // Returning 1.5 of 3 cups at 100 takes 150 off the total of 300.
    EXPECT_DOUBLE_EQ(stored(sale.id).totalAmount.rupees(), 150);
    EXPECT_DOUBLE_EQ(storedStock(database.helper(), cupId), 3.5);
    ASSERT_NE(MessageBar::current(screen), nullptr);
    EXPECT_EQ(MessageBar::current(screen)->text(), "Return processed: ₹150.00");

    // The sheet opens again with what is left; Select All brings back the rest after a clear.
    QTest::mouseClick(screen->findChild<QPushButton*>("returnButton"), Qt::LeftButton);
    sheet = screen->returnSheetBody();
    field = sheet->quantityFields().at(0);
    EXPECT_EQ(field->text(), "1.5");
    // QLineEdit::setText clears the modified flag. Setting it again makes the cleared field count
    // as a user edit, which quantities() then reads as 0.
    field->setText("");
    field->setModified(true);
    EXPECT_EQ(sheet->quantities(), std::optional<QList<double>>(QList<double>({0})));
    QTest::mouseClick(sheet->findChild<QPushButton*>("selectAllButton"), Qt::LeftButton);
    EXPECT_EQ(field->text(), "1.5");
    ASSERT_TRUE(reread(screen, [&] { QTest::mouseClick(sheet->processButton(), Qt::LeftButton); }));
    // The second return takes the last 1.5, so the sale becomes refunded and loses its return
    // button. The notes now carry two refund markers, one per return.
    EXPECT_EQ(stored(sale.id).status, TransactionStatus::refunded);
    EXPECT_EQ(screen->findChild<QPushButton*>("returnButton"), nullptr);
    EXPECT_EQ(screen->findChildren<QLabel*>("linkedRefund").size(), 2);
}

TEST_F(InvoiceDetailTest, AReturnQuantityThatIsNoQuantityIsRefusedUnderItsRow)
{
    Product cup;
    cup.name = "Cup";
    cup.stock = 2;
    const QString cupId = internals(scope()).productRepository().insertProduct(cup).result().id;
    const AppTransaction sale = store(TransactionType::sale, TransactionStatus::completed, 300, 300,
                                      {line(cupId, 3, 100)});
    InvoiceDetailScreen* screen = openDetail(sale.id);
    showWindow();
    // Letters, a negative and a comma-separated string are each refused with the same message, and
    // the field keeps the text as typed.
    for (const QString typed : {"abc", "-1", "1,0,0"}) {
        SCOPED_TRACE(typed.toStdString());
        QTest::mouseClick(screen->findChild<QPushButton*>("returnButton"), Qt::LeftButton);
        ReturnSheet* sheet = screen->returnSheetBody();
        ASSERT_NE(sheet, nullptr);
        QLineEdit* field = sheet->quantityFields().at(0);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::mouseClick(sheet->processButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        // The sheet stays open with the text and a word under it; nothing is returned.
        EXPECT_NE(screen->returnSheet(), nullptr);
        EXPECT_EQ(field->text(), typed);
        auto* error = sheet->findChild<QLabel*>("returnQuantityError0");
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisibleTo(sheet));
        EXPECT_EQ(error->text(), "Enter a quantity of 0 or more");
        // The process button must not stay busy after a refusal, or a corrected quantity could not
        // be sent.
        EXPECT_FALSE(sheet->processButton()->isBusy());
        EXPECT_EQ(stored(sale.id).status, TransactionStatus::completed);
        EXPECT_DOUBLE_EQ(storedStock(database.helper(), cupId), 2);
        // The sheet is closed and the test waits for it to go, so the next iteration clicks the
        // return button into a fresh sheet.
        screen->returnSheet()->reject();
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->returnSheet() == nullptr; }, 5000));
    }
}

// A sale of 268.80 with 200.00 paid: returning one of its two pens takes 134.40 off the total
// and gives back in cash only what was paid beyond the 134.40 still due.
TEST_F(InvoiceDetailTest, ReturnOnAPartPaidSaleSaysWhatWentBack)
{
    // Due before the return: 268.80 − 200 = 68.80. Taking off one pen leaves a total of 134.40, so
    // the 200 paid is 200 − 134.40 = 65.60 over, and that is what goes back.
    const AppTransaction sale = store(TransactionType::sale, TransactionStatus::pending, 268.80, 200,
                                      {line("pen", 2, 134.40)});
    InvoiceDetailScreen* screen = openDetail(sale.id);
    QTest::mouseClick(screen->findChild<QPushButton*>("returnButton"), Qt::LeftButton);
    ReturnSheet* sheet = screen->returnSheetBody();
    ASSERT_NE(sheet, nullptr);
    QLineEdit* field = sheet->quantityFields().at(0);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "1");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(reread(screen, [&] { QTest::mouseClick(sheet->processButton(), Qt::LeftButton); }));
    ASSERT_NE(MessageBar::current(screen), nullptr);
    EXPECT_EQ(MessageBar::current(screen)->text(), "Return processed: ₹134.40; ₹65.60 paid back");
    // The return record is found through the first refund marker written into the sale's notes. It
    // stores the amount taken off as its total and the cash back as its paid amount.
    const AppTransaction record = stored(refundMarkerIds(stored(sale.id).notes).value(0));
    EXPECT_DOUBLE_EQ(record.totalAmount.rupees(), 134.40);
    EXPECT_DOUBLE_EQ(record.paidAmount.rupees(), 65.60);
}

TEST_F(InvoiceDetailTest, FailedReturnKeepsTheSheetOpenAndSaysWhy)
{
    const AppTransaction sale = store(TransactionType::sale, TransactionStatus::completed, 100, 100, {line("p", 1, 100)});
    InvoiceDetailScreen* screen = openDetail(sale.id);
    QTest::mouseClick(screen->findChild<QPushButton*>("returnButton"), Qt::LeftButton);
    // The trigger aborts every insert into transactions with the given message. It is created
    // after the sheet opens, so only the processing fails.
    storedRows(database.helper(), "CREATE TRIGGER no_returns BEFORE INSERT ON transactions "
                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    ReturnSheet* sheet = screen->returnSheetBody();
    QTest::mouseClick(sheet->processButton(), Qt::LeftButton);
    // Waits for the busy state to end, since a failed return gives no reloaded signal to wait on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->processButton()->isBusy(); }, 5000));
    EXPECT_NE(screen->returnSheet(), nullptr);
    ASSERT_NE(MessageBar::current(screen), nullptr);
    EXPECT_TRUE(MessageBar::current(screen)->text().startsWith("Process Return failed: "));
    EXPECT_NE(MessageBar::current(screen)->text().indexOf("disk is full"), -1);
    EXPECT_EQ(stored(sale.id).status, TransactionStatus::completed);
}

TEST_F(InvoiceDetailTest, SharePdfNeedsAProfileAndHandsOverTheDocument)
{
    const AppTransaction sale = store(TransactionType::sale, TransactionStatus::pending, 118, 0, {line("p", 1, 100)});
    InvoiceDetailScreen* screen = openDetail(sale.id);
    RecordingShareService share;
    screen->setShareService(&share);
    // Clicks share and waits up to 10 s for the share to finish. Waiting on finished rather than
    // on the outcome also covers the case where no share is made.
    auto shareOnce = [&] {
        bool done = false;
        auto connection = QObject::connect(screen->documentShare(), &DocumentShare::finished, [&] { done = true; });
        QTest::mouseClick(screen->findChild<QToolButton*>("sharePdfButton"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        QObject::disconnect(connection);
    };

    // With no business profile the share ends with no document handed over and no message shown.
    shareOnce(); // no business profile: nothing happens
    EXPECT_TRUE(share.shares.isEmpty());
    EXPECT_EQ(MessageBar::current(screen), nullptr);

    BusinessProfile profile;
    profile.id = 1;
    profile.name = "Kestova Stores";
    internals(scope()).businessProfileRepository().saveProfile(profile).waitForFinished();
    shareOnce();
    ASSERT_EQ(share.shares.size(), 1);
    // The file is named after the invoice number, and the bytes begin with the PDF header.
    EXPECT_EQ(share.shares[0].fileName, sale.invoiceNumber + ".pdf");
    EXPECT_TRUE(share.shares[0].bytes.startsWith("%PDF"));
    EXPECT_FALSE(screen->documentShare()->isSharing());

    // A failed outcome is reported on the message bar with the "Share PDF failed: " prefix.
    share.answer = ShareOutcome::Kind::Failed;
    shareOnce();
    ASSERT_NE(MessageBar::current(screen), nullptr);
    EXPECT_EQ(MessageBar::current(screen)->text(), "Share PDF failed: disk full");
}

// Sharing hides the button behind a spinner, which handed the focus on: after the save the focus
// was nowhere to be seen. It comes back to the button, whether the share went through or not.
TEST_F(InvoiceDetailTest, TheFocusComesBackToSharePdfAfterTheShare)
{
    BusinessProfile profile;
    profile.id = 1;
    profile.name = "Kestova Stores";
    internals(scope()).businessProfileRepository().saveProfile(profile).waitForFinished();
    const AppTransaction sale = store(TransactionType::sale, TransactionStatus::pending, 118, 0, {line("p", 1, 100)});
    showWindow();
    InvoiceDetailScreen* screen = openDetail(sale.id);
    RecordingShareService share;
    screen->setShareService(&share);
    auto* button = screen->findChild<QToolButton*>("sharePdfButton");
    // Runs once with a completed share and once with a cancelled one. Both must return the focus
    // to the share button.
    for (const auto answer : {ShareOutcome::Kind::Shared, ShareOutcome::Kind::Cancelled}) {
        share.answer = answer;
        bool done = false;
        auto connection = QObject::connect(screen->documentShare(), &DocumentShare::finished, [&] { done = true; });
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        // Space activates the focused tool button, the same path a keyboard user takes.
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        QObject::disconnect(connection);
        // The outcome is cast to int so gtest can print it when the check fails.
        EXPECT_EQ(QApplication::focusWidget(), button) << int(answer);
    }
    EXPECT_EQ(share.shares.size(), 2);
}

// A sale altered in the file opens with what cannot be read shown as such: no balance, no
// payment or return against it, and no PDF of figures it does not know.
TEST_F(InvoiceDetailTest, AnAlteredSaleShowsItsUnreadableAmountsAndTakesNothing)
{
    BusinessProfile profile;
    profile.id = 1;
    profile.name = "Kestova Stores";
    internals(scope()).businessProfileRepository().saveProfile(profile).waitForFinished();
    struct Case {
        const char* change;
        const char* total;
        const char* paid;
        const char* quantity;
        bool takesPayments;
    };
    // Each row breaks one stored column. 'abc' and an empty string are not numbers, and 1e400
    // overflows a double. When the total or paid amount is unreadable, nothing can be taken
    // against the sale. An unreadable quantity shows as "× Unreadable" while payments and returns
    // stay available.
    const Case cases[] = {
        {"UPDATE transactions SET total_amount = 'abc' WHERE id = ?1", "Unreadable", "₹40.00", "× 1", false},
        {"UPDATE transactions SET total_amount = 1e400 WHERE id = ?1", "Unreadable", "₹40.00", "× 1", false},
        {"UPDATE transactions SET paid_amount = '' WHERE id = ?1", "₹118.00", "Unreadable", "× 1", false},
        {"UPDATE transaction_items SET quantity = 'abc' WHERE transaction_id = ?1", "₹118.00", "₹40.00", "× Unreadable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const AppTransaction sale = store(TransactionType::sale, TransactionStatus::pending, 118, 40, {line("p", 1, 100)});
        // The SQL runs on the database helper's connection, with the sale's id bound to ?1, before
        // the screen reads the row.
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, QLatin1String(c.change), {sale.id}); });
        InvoiceDetailScreen* screen = openDetail(sale.id);
        ASSERT_TRUE(screen->isShowingContent());
        EXPECT_EQ(screen->findChild<QLabel*>("totalRowValue")->text(), c.total);
        EXPECT_EQ(screen->findChild<QLabel*>("paidRowValue")->text(), c.paid);
        bool quantityShown = false;
        // The quantity text may sit in any label on the screen, so every label is searched.
        for (const QLabel* label : screen->findChildren<QLabel*>())
            quantityShown = quantityShown || label->text() == c.quantity;
        EXPECT_TRUE(quantityShown);
        EXPECT_EQ(screen->findChild<QWidget*>("balanceDueRow") != nullptr, c.takesPayments);
        EXPECT_EQ(screen->findChild<QPushButton*>("recordPaymentButton") != nullptr, c.takesPayments);
        EXPECT_EQ(screen->findChild<QPushButton*>("returnButton") != nullptr, c.takesPayments);
        // The note that explains unreadable amounts appears exactly when payments and returns are
        // withheld.
        EXPECT_EQ(screen->findChild<QLabel*>("unreadableAmountsNote") != nullptr, !c.takesPayments);

        RecordingShareService share;
        screen->setShareService(&share);
        bool done = false;
        auto connection = QObject::connect(screen->documentShare(), &DocumentShare::finished, [&] { done = true; });
        QTest::mouseClick(screen->findChild<QToolButton*>("sharePdfButton"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        QObject::disconnect(connection);
        EXPECT_TRUE(share.shares.isEmpty());
        ASSERT_NE(MessageBar::current(screen), nullptr);
        EXPECT_EQ(MessageBar::current(screen)->text(),
                  "Share PDF failed: This document's figures cannot be read, so it cannot be made into a PDF.");
        navigator().pop();
    }
}

// The shared invoice lists as returned what its linked returns took off, and nothing when it has
// none: a total stored from unrounded GST (182.59 under lines of 182.60) is no return.
TEST_F(InvoiceDetailTest, SharedInvoiceListsOnlyWhatItsReturnsTookOff)
{
    BusinessProfile profile;
    profile.id = 1;
    profile.name = "Kestova Stores";
    internals(scope()).businessProfileRepository().saveProfile(profile).waitForFinished();
    // Each lamp line is 77.37 + 13.93 GST = 91.30, so the two lines add up to 182.60. The total is
    // stored as 182.59, and that one-paisa gap must not be listed as a return.
    TransactionItem lamp = line("lamp", 1, 77.37);
    lamp.gstPercent = 18;
    lamp.gstAmount = Money::fromRupees(13.93);
    const AppTransaction older = store(TransactionType::sale, TransactionStatus::completed, 182.59, 182.59, {lamp, lamp});
    const AppTransaction sale = store(TransactionType::sale, TransactionStatus::completed, 100, 100, {line("cup", 2, 50)});
    RecordingShareService share;
    const auto sharedText = [&](InvoiceDetailScreen* screen) {
        screen->setShareService(&share);
        bool done = false;
        auto connection = QObject::connect(screen->documentShare(), &DocumentShare::finished, [&] { done = true; });
        QTest::mouseClick(screen->findChild<QToolButton*>("sharePdfButton"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        QObject::disconnect(connection);
        // Returns the first page's text of the latest share, or an empty string when nothing was
        // shared.
        return share.shares.isEmpty() ? QString() : readPdf(share.shares.last().bytes).pageTexts.value(0);
    };

    const QString plain = sharedText(openDetail(older.id));
    EXPECT_TRUE(plain.contains("₹182.59"));
    EXPECT_FALSE(plain.contains("Less returns / refunds"));
    navigator().pop();

    InvoiceDetailScreen* screen = openDetail(sale.id);
    QTest::mouseClick(screen->findChild<QPushButton*>("returnButton"), Qt::LeftButton);
    ReturnSheet* sheet = screen->returnSheetBody();
    ASSERT_NE(sheet, nullptr);
    // setText clears the modified flag, so it is set again to make the 1 count as an edit.
    // Returning 1 of 2 cups at 50 must show as "- ₹50.00".
    sheet->quantityFields().at(0)->setText("1");
    sheet->quantityFields().at(0)->setModified(true);
    ASSERT_TRUE(reread(screen, [&] { QTest::mouseClick(sheet->processButton(), Qt::LeftButton); }));
    const QString returned = sharedText(screen);
    EXPECT_TRUE(returned.contains("Less returns / refunds")) << returned.toStdString();
    EXPECT_TRUE(returned.contains("- ₹50.00")) << returned.toStdString();
}

TEST_F(InvoiceDetailTest, UnknownTransactionKeepsTheSpinnerWithAWayBack)
{
    pushHome();
    // No stored transaction has the id "missing", so the read ends without content.
    auto* screen = new InvoiceDetailScreen(scope(), navigator(), "missing");
    navigator().push(screen);
    // The empty action only waits for the reloaded signal from the screen's first, failed read.
    ASSERT_TRUE(reread(screen, [] {}));
    EXPECT_FALSE(screen->isShowingContent());
    QTest::mouseClick(screen->findChild<QWidget*>("backButton"), Qt::LeftButton);
    // Back pops the detail screen and leaves the home placeholder from pushHome as the only page.
    EXPECT_EQ(navigator().depth(), 1);
}

} // namespace
