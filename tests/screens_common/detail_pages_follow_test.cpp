// The detail pages follow what is stored: a write made elsewhere to what a page shows is shown by
// the page; a page's own write reaches it the same way, read as often as the same write made
// elsewhere (not once more by hand).
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/comments_section.h"
#include "ui/kit/party_payment_dialog.h"
#include "ui/kit/party_summary_box.h"
#include "data/database/sql.h"
#include "data/repositories/amc_repository.h"
#include "data/repositories/followup_repository.h"
#include "providers/amc_book.h"
#include "providers/change_feed.h"
#include "providers/followup_book.h"
#include "providers/party_accounts.h"
#include "providers/sales_documents.h"
#include "screens/amc/amc_detail_screen.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/followup/followup_detail_screen.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "screens/quotations/quotation_detail_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "support/party_fixture.h"
#include "support/queued_work.h"
#include "support/scope_internals.h"

#include <QLabel>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

// The reads the database runs that name a record (its id bound), for as long as it lives.
class RecordReads {
public:
    explicit RecordReads(DatabaseHelper& helper)
        : helper(helper)
    {
        // SQLITE_TRACE_STMT calls trace as each statement starts to run, with this object as its
        // context. The hook is set on the connection that runSync hands over, so it sees the
        // statements the pages' reads run there.
        helper.runSync([this](QSqlDatabase& db) {
            sqlite3_trace_v2(Sql::handleOf(db), SQLITE_TRACE_STMT, &RecordReads::trace, this);
        });
    }
    // Clearing the trace (mask 0, no callback) before the object goes keeps SQLite from calling
    // trace with a freed pointer. The test therefore builds one RecordReads inside each loop pass
    // and lets it end with the pass.
    ~RecordReads()
    {
        helper.runSync([](QSqlDatabase& db) { sqlite3_trace_v2(Sql::handleOf(db), 0, nullptr, nullptr); });
    }
    // The reads naming id since the last take.
    int take(const QString& id)
    {
        // trace appends under the same mutex, so a statement traced while take runs is neither
        // lost nor counted twice.
        QMutexLocker lock(&mutex);
        const int named = int(std::count_if(statements.begin(), statements.end(), [&](const QString& sql) {
            return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && sql.contains(id);
        }));
        statements.clear();
        return named;
    }

private:
    // For SQLITE_TRACE_STMT the third argument is the prepared statement; the fourth, its
    // unexpanded text, is left unused.
    static int trace(unsigned, void* self, void* statement, void*)
    {
        auto* reads = static_cast<RecordReads*>(self);
        // The expanded text has bound values written in place of their placeholders, which is what
        // lets take find an id bound with "?". The buffer belongs to the caller and is released
        // with sqlite3_free below. If it comes back null, fromUtf8 yields an empty string, which
        // take never counts.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        QMutexLocker lock(&reads->mutex);
        reads->statements << QString::fromUtf8(sql);
        sqlite3_free(sql);
        return 0;
    }

    // Held by reference and used again in the destructor, so the helper must outlive this object.
    DatabaseHelper& helper;
    QMutex mutex;
    // Grows with every statement the connection runs until take clears it.
    QStringList statements;
};

class DetailPagesFollowTest : public PartyFixture {
protected:
    // Each document is pending at 500 with 200 paid, or 0 paid for a quotation, so a sale or
    // purchase leaves 300 outstanding. Only a purchase is marked "SUPPLIER". The stored record
    // that addTransaction returns is what the cases take their ids from.
    AppTransaction document(TransactionType type, const QString& partyId, const QString& partyName)
    {
        AppTransaction t;
        t.type = type;
        t.status = TransactionStatus::pending;
        t.partyId = partyId;
        t.partyName = partyName;
        t.partyType = type == TransactionType::purchase ? "SUPPLIER" : "";
        t.totalAmount = Money::fromRupees(500);
        t.paidAmount = Money::fromRupees(type == TransactionType::quotation ? 0 : 200);
        return addTransaction(t);
    }

    // The page pushed and read, with the count of the reads it has shown since.
    struct Opened {
        // A QPointer turns null once the page is deleted, which the loops wait for after each pop.
        QPointer<QWidget> page;
        // The counter is shared, so the lambda connected in open keeps it alive and the copy of
        // Opened each case returns sees the same count. Tests reset it through the pointer.
        std::shared_ptr<int> reads = std::make_shared<int>(0);
    };

    // The page is pushed, then the test waits for its first load and settles queued work before
    // the counter is connected. Connecting earlier would count that first load, and every "read
    // once" check would be off by one.
    template <typename Page, typename Signal>
    Opened open(Page* page, Signal readDone, std::function<bool()> ready)
    {
        Opened opened;
        opened.page = page;
        push(page);
        EXPECT_TRUE(waitUntil(ready));
        EXPECT_TRUE(settleQueuedWork(database.helper()));
        // With the page as the context object, the connection ends when the page is deleted.
        QObject::connect(page, readDone, page, [reads = opened.reads] { ++*reads; });
        return opened;
    }

    // The second figure of the summary box, which these tests read as what is still owed. value(1)
    // gives an empty string if the box shows fewer than two figures.
    static QString pending(QWidget* page) { return page->findChild<PartySummaryBox*>()->valueTexts().value(1); }

    static QStringList comments(QWidget* page)
    {
        auto* section = page->findChild<CommentsSection*>();
        // A page without a comments section reads as showing no comments, so showsIt fails rather
        // than crashing.
        return section ? section->shownComments() : QStringList();
    }

    static void addComment(QWidget* page, const QString& text)
    {
        auto* section = page->findChild<CommentsSection*>();
        // ASSERT_NE returns from this helper on failure, so nothing is typed or clicked on a page
        // without a comments section.
        ASSERT_NE(section, nullptr);
        section->field()->setPlainText(text);
        section->addButton()->click();
    }

    // Whether the write settled in time.
    static bool written(QFuture<void> write) { return waitUntil([&] { return write.isFinished(); }); }
};

} // namespace

TEST_F(DetailPagesFollowTest, AWriteElsewhereOrOnThePageIsShownAndReadOnce)
{
    // Asha's sale and Ravi's purchase each leave 300 owed (500 less 200). The customer and
    // supplier cases below expect ₹200 and ₹250 after payments of 100 and 50.
    const Customer asha = addCustomer("Asha");
    const Vendor ravi = addVendor("Ravi Traders");
    document(TransactionType::sale, asha.id, asha.name);
    document(TransactionType::purchase, ravi.id, ravi.name);
    // The documents' own pages are of another customer, whose figures they change.
    const Customer bina = addCustomer("Bina");
    // Bina's sale has 200 paid; a payment of 50 made elsewhere makes its paid row ₹250.00.
    const AppTransaction sale = document(TransactionType::sale, bina.id, bina.name);
    const AppTransaction quotation = document(TransactionType::quotation, bina.id, bina.name);
    // The contract is tied to Asha by name and ends a year after the fixture clock's now.
    const AmcContract contract = AmcContract::create(asha.name, clock.now().addYears(1), "AC service", clock.now(), clock.clock());
    // The contract and the follow-up are stored through their repositories' saveOn inside runSync,
    // before any page is opened.
    database.helper().runSync([&](QSqlDatabase& d) { internals(*scope).extension<AmcRepository>().saveOn(d, contract); });
    const Followup followup = Followup::create(asha.name, clock.now().addDays(2), "Call back", clock.clock());
    database.helper().runSync([&](QSqlDatabase& d) { internals(*scope).extension<FollowupRepository>().saveOn(d, followup); });

    ProviderScope& s = *scope;
    PartyAccounts& accounts = s.extension<PartyAccounts>();
    // The page's own write: ₹10 typed into the page's payment dialog and recorded. It is a
    // different amount from the write made elsewhere, but the check below compares only how often
    // the record is read.
    const auto payOnPage = [](auto* page) {
        page->paymentDialog()->amountField()->setText("10");
        page->paymentDialog()->record();
    };
    // One page under test. id is matched against the expanded SQL to count reads of that record;
    // showsIt is polled until the write made elsewhere appears.
    struct Case {
        const char* page;
        QString id; // what the page reads
        std::function<Opened()> open;
        // Through the scope, beside the page.
        std::function<QFuture<void>()> writeElsewhere;
        std::function<bool(QWidget*)> showsIt;
        // The same write through the page's own controls; none where the write leaves the page.
        std::function<void(QWidget*)> ownWrite;
    };
    // Six pages. Only the quotation has no own write, because converting it leaves the page.
    const Case cases[] = {
        {"invoice", sale.id,
         [&] {
             auto* page = new InvoiceDetailScreen(s, navigator, sale.id);
             return open(page, &InvoiceDetailScreen::reloaded, [page] { return page->loaded().has_value(); });
         },
         [&] { return s.extension<SalesDocuments>().recordPayment(sale, Money::fromRupees(50)); },
         [](QWidget* page) { return page->findChild<QLabel*>("paidRowValue")->text() == "₹250.00"; },
         [&](QWidget* page) {
             auto* invoice = qobject_cast<InvoiceDetailScreen*>(page);
             invoice->showPaymentDialog();
             payOnPage(invoice);
         }},
        {"quotation", quotation.id,
         [&] {
             auto* page = new QuotationDetailScreen(s, navigator, quotation.id);
             return open(page, &QuotationDetailScreen::reloaded, [page] { return page->loaded().has_value(); });
         },
         [&] { return QFuture<void>(s.extension<SalesDocuments>().convertQuotation(quotation.id, PaymentMethod::cash, Money::fromRupees(0))); },
         [](QWidget* page) {
             // Once converted, the badge shows the converted status and the convert button is
             // gone, since findChild returns null when no such button exists.
             return page->findChild<QLabel*>("statusBadge")->text() == toText(TransactionStatus::converted)
                 && !page->findChild<QPushButton*>("convertToInvoiceButton");
         },
         {}},
        {"customer", asha.id,
         [&] {
             auto* page = new CustomerDetailScreen(s, navigator, asha.id);
             return open(page, &CustomerDetailScreen::loaded, [page] { return !page->isLoading(); });
         },
         [&] {
             // Asha owes 300; paying 100 leaves ₹200 in the summary box.
             return QFuture<void>(accounts.recordPayment(PartyKind::customer, asha.id, asha.name, Money::fromRupees(100), PaymentMethod::cash));
         },
         [](QWidget* page) { return pending(page) == "₹200"; },
         [&](QWidget* page) {
             auto* customer = qobject_cast<CustomerDetailScreen*>(page);
             customer->showRecordPaymentDialog();
             payOnPage(customer);
         }},
        {"supplier", ravi.id,
         [&] {
             auto* page = new SupplierDetailScreen(s, navigator, ravi.id);
             return open(page, &SupplierDetailScreen::loaded, [page] { return !page->isLoading(); });
         },
         [&] {
             // Ravi is owed 300; paying 50 leaves ₹250.
             return QFuture<void>(accounts.recordPayment(PartyKind::supplier, ravi.id, ravi.name, Money::fromRupees(50), PaymentMethod::cash));
         },
         [](QWidget* page) { return pending(page) == "₹250"; },
         [&](QWidget* page) {
             auto* supplier = qobject_cast<SupplierDetailScreen*>(page);
             supplier->showRecordPaymentDialog();
             payOnPage(supplier);
         }},
        {"contract", contract.id,
         [&] {
             AmcDetailScreen::Callbacks callbacks;
             // The page's status callback goes through AmcBook, the same path as the cancellation
             // made elsewhere. The reactivate click below is therefore a write of the same kind.
             callbacks.setStatus = [&](const QString& id, AmcStatus status) { return s.extension<AmcBook>().setStatus(id, status); };
             auto* page = new AmcDetailScreen(s, navigator, contract.id, callbacks);
             return open(page, &AmcDetailScreen::reloaded, [page] { return page->contract().has_value(); });
         },
         [&] { return s.extension<AmcBook>().setStatus(contract.id, AmcStatus::cancelled); },
         [](QWidget* page) { return page->findChild<QPushButton*>("reactivateButton") != nullptr; },
         [](QWidget* page) {
             auto* reactivate = page->findChild<QPushButton*>("reactivateButton");
             ASSERT_NE(reactivate, nullptr);
             reactivate->click();
         }},
        {"follow-up", followup.id,
         [&] {
             // No callbacks are given; the comment this page adds goes through its own comments
             // section.
             auto* page = new FollowupDetailScreen(s, navigator, followup.id, {});
             return open(page, &FollowupDetailScreen::reloaded, [page] { return page->followup().has_value(); });
         },
         [&] { return s.extension<FollowupBook>().addComment(followup.id, "Asked for a quote"); },
         [](QWidget* page) { return comments(page).join('\n').contains("Asked for a quote"); },
         [](QWidget* page) { addComment(page, "Sent the quote"); }},
    };
    // For each page: open it, start tracing, write elsewhere, wait until the page shows the write,
    // expect one reload signal, then note how many SELECTs named the record. The page's own write
    // must then give one reload and the same count of reads, so the page takes nothing beyond what
    // the change feed already brings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const Opened opened = c.open();
        ASSERT_TRUE(opened.page);
        // Tracing starts only after the first load has settled, so the reads counted are those the
        // write caused.
        RecordReads reads(database.helper());
        ASSERT_TRUE(written(c.writeElsewhere()));
        EXPECT_TRUE(waitUntil([&] { return c.showsIt(opened.page); })) << "not shown";
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        // More than one signal would mean the page reloaded twice for a single commit.
        EXPECT_EQ(*opened.reads, 1) << "shown once";
        // Kept as the measure the page's own write is held to.
        const int readElsewhere = reads.take(c.id);
        if (c.ownWrite) {
            *opened.reads = 0;
            c.ownWrite(opened.page);
            // Waiting for the first reload before settling means the count below covers every read
            // that write brought on.
            ASSERT_TRUE(waitUntil([&] { return *opened.reads > 0; }));
            ASSERT_TRUE(settleQueuedWork(database.helper()));
            EXPECT_EQ(*opened.reads, 1);
            EXPECT_EQ(reads.take(c.id), readElsewhere) << "its own write read as one made elsewhere";
        }
        // The page is popped and its deletion awaited, so it cannot react to the next case's
        // writes. RecordReads ends with this pass and removes its trace.
        navigator.pop();
        ASSERT_TRUE(waitUntil([&] { return opened.page.isNull(); }));
    }
}

// A page reads again only for a commit that wrote what it shows (a sale of another customer
// is not), and a page under another or in a hidden window reads nothing: it reads once when
// shown again, after as many commits as came. A commit that did not keep which rows it wrote
// reads as before.
TEST_F(DetailPagesFollowTest, APageReadsForItsOwnRowsOnlyAndWhileCoveredOnceUncovered)
{
    // Asha gets two sales of 500 with 200 paid, 300 owed on each. The invoice case runs first and
    // pays 50 on the second, leaving 250, which the customer case's ₹650 relies on.
    const Customer asha = addCustomer("Asha");
    const Customer bina = addCustomer("Bina");
    document(TransactionType::sale, asha.id, asha.name);
    const AppTransaction sale = document(TransactionType::sale, asha.id, asha.name);
    ProviderScope& s = *scope;
    // A counter sale with one line, as the counter stores it.
    const auto saleFor = [&](const Customer& c, double total) {
        AppTransaction t;
        t.type = TransactionType::sale;
        t.status = TransactionStatus::pending;
        t.partyId = c.id;
        t.partyName = c.name;
        t.totalAmount = Money::fromRupees(total);
        TransactionItem line;
        line.productId = "p1";
        line.productName = "Bolt";
        line.quantity = 1;
        line.price = Money::fromRupees(total);
        line.total = Money::fromRupees(total);
        t.items.append(line);
        return QFuture<void>(s.extension<SalesDocuments>().saveInvoice(t, {}));
    };
    struct Case {
        const char* page;
        QString id;
        std::function<Opened()> open;
        std::function<QFuture<void>()> ownWrite;
        std::function<bool(QWidget*)> showsIt;
    };
    const Case cases[] = {
        {"invoice", sale.id,
         [&] {
             auto* page = new InvoiceDetailScreen(s, navigator, sale.id);
             return open(page, &InvoiceDetailScreen::reloaded, [page] { return page->loaded().has_value(); });
         },
         [&] { return s.extension<SalesDocuments>().recordPayment(sale, Money::fromRupees(50)); },
         [](QWidget* page) { return page->findChild<QLabel*>("paidRowValue")->text() == "₹250.00"; }},
        // Asha owes 300 and 250 after the payment above; her own sale adds 100.
        {"customer", asha.id,
         [&] {
             auto* page = new CustomerDetailScreen(s, navigator, asha.id);
             return open(page, &CustomerDetailScreen::loaded, [page] { return !page->isLoading(); });
         },
         [&] { return saleFor(asha, 100); },
         [](QWidget* page) { return pending(page) == "₹650"; }},
    };
    // A change to the transactions table that names no rows, delivered straight to the change feed
    // with no commit behind it. A page cannot rule it out, so a shown page must read again for it.
    DatabaseChanges unkept; // the table, without which rows
    unkept.recordWrite(QStringLiteral("transactions"), 1, false);
    // Each page is checked in view, covered by another route, after being uncovered, and with its
    // window hidden and shown. The read count must reach 1, then 2, then 3, while every write made
    // meanwhile is held back until the page can be seen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const Opened opened = c.open();
        ASSERT_TRUE(opened.page);
        // Tracing starts after the first load, so the zero below counts only reads caused by
        // Bina's sale.
        RecordReads reads(database.helper());
        ASSERT_TRUE(written(saleFor(bina, 70)));
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(*opened.reads, 0) << "in view, read again for another customer's sale";
        EXPECT_EQ(reads.take(c.id), 0);

        // A bare widget pushed over the page hides it. Popping it later uncovers the page.
        auto* cover = new QWidget();
        navigator.push(cover);
        ASSERT_TRUE(waitUntil([&] { return !opened.page->isVisible(); }));
        // A commit that touches only Bina's rows, made while covered, must bring neither a signal
        // nor a SELECT naming the record.
        ASSERT_TRUE(written(saleFor(bina, 80)));
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(reads.take(c.id), 0) << "covered, read again for another customer's sale";
        // Its own record written (the write itself reads it), and a commit without its rows.
        ASSERT_TRUE(written(c.ownWrite()));
        s.changes().deliver(unkept);
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(*opened.reads, 0) << "covered, read at once";
        // The page still shows the old figure, proving nothing was read while it was covered.
        EXPECT_FALSE(c.showsIt(opened.page));

        navigator.pop();
        // Uncovering brings one read that takes in both the page's own write and the commit
        // without rows.
        EXPECT_TRUE(waitUntil([&] { return c.showsIt(opened.page); })) << "not shown once uncovered";
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(*opened.reads, 1) << "uncovered, read once";

        s.changes().deliver(unkept);
        // In view, a commit that names no rows is read at once, since the page cannot tell it is
        // not its own.
        EXPECT_TRUE(waitUntil([&] { return *opened.reads == 2; })) << "a commit without its rows not read in view";
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(*opened.reads, 2);

        // Its window hidden, as covered.
        navigator.hide();
        // A hidden window defers the read as covering does, and showing the window brings a single
        // read.
        s.changes().deliver(unkept);
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(*opened.reads, 2) << "its window hidden, read at once";
        navigator.show();
        EXPECT_TRUE(waitUntil([&] { return *opened.reads == 3; })) << "not read once its window is shown";
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(*opened.reads, 3);
        navigator.pop();
        ASSERT_TRUE(waitUntil([&] { return opened.page.isNull(); }));
    }
}
