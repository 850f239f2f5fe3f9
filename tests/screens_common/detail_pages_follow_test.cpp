// The detail pages follow what is stored: a write made elsewhere to what a page shows is shown by
// the page, which reads it once; a page's own write is read once too, through the same road.
#include "core/ui/affix_line_edit.h"
#include "core/ui/comments_section.h"
#include "core/ui/detail_card.h"
#include "core/ui/party_payment_dialog.h"
#include "core/ui/party_summary_box.h"
#include "core/ui/top_bar.h"
#include "data/repositories/amc_repository.h"
#include "data/repositories/followup_repository.h"
#include "providers/amc_book.h"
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

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

class DetailPagesFollowTest : public PartyFixture {
protected:
    AppTransaction document(TransactionType type, const QString& partyId, const QString& partyName)
    {
        AppTransaction t;
        t.type = type;
        t.status = TransactionStatus::pending;
        t.partyId = partyId;
        t.partyName = partyName;
        t.partyType = type == TransactionType::purchase ? "SUPPLIER" : "";
        t.totalAmount = 500;
        t.paidAmount = type == TransactionType::quotation ? 0 : 200;
        return addTransaction(t);
    }

    // The page pushed and read, with the count of its reads from then on.
    struct Opened {
        QPointer<QWidget> page;
        std::shared_ptr<int> reads = std::make_shared<int>(0);
    };

    template <typename Page, typename Signal>
    Opened open(Page* page, Signal readDone, std::function<bool()> ready)
    {
        Opened opened;
        opened.page = page;
        push(page);
        EXPECT_TRUE(waitUntil(ready));
        EXPECT_TRUE(settleQueuedWork(database.helper()));
        QObject::connect(page, readDone, page, [reads = opened.reads] { ++*reads; });
        return opened;
    }

    template <typename Page>
    Page* shown(const Opened& opened)
    {
        return qobject_cast<Page*>(opened.page.data());
    }

    QString pending(QWidget* page) { return page->findChild<PartySummaryBox*>()->valueTexts().value(1); }

    static QStringList comments(QWidget* page)
    {
        auto* section = page->findChild<CommentsSection*>();
        return section ? section->shownComments() : QStringList();
    }

    static void addComment(QWidget* page, const QString& text)
    {
        auto* section = page->findChild<CommentsSection*>();
        ASSERT_NE(section, nullptr);
        section->field()->setPlainText(text);
        section->addButton()->click();
    }

    // Settles once every continuation of the write has run.
    static bool written(QFuture<void> write) { return waitUntil([&] { return write.isFinished(); }); }
};

} // namespace

TEST_F(DetailPagesFollowTest, AWriteElsewhereOrOnThePageIsShownAndReadOnce)
{
    const Customer asha = addCustomer("Asha");
    const Vendor ravi = addVendor("Ravi Traders");
    document(TransactionType::sale, asha.id, asha.name);
    // The documents' own pages are of another customer, whose figures they change.
    const Customer bina = addCustomer("Bina");
    const AppTransaction sale = document(TransactionType::sale, bina.id, bina.name);
    const AppTransaction quotation = document(TransactionType::quotation, bina.id, bina.name);
    document(TransactionType::purchase, ravi.id, ravi.name);
    const AmcContract contract = AmcContract::create(asha.name, clock.now().addYears(1), "AC service", clock.now(), clock.clock());
    database.helper().runSync([&](QSqlDatabase& d) { scope->extension<AmcRepository>().saveOn(d, contract); });
    const Followup followup = Followup::create(asha.name, clock.now().addDays(2), "Call back", clock.clock());
    database.helper().runSync([&](QSqlDatabase& d) { scope->extension<FollowupRepository>().saveOn(d, followup); });

    ProviderScope& s = *scope;
    PartyAccounts& accounts = s.extension<PartyAccounts>();
    struct Case {
        const char* page;
        std::function<Opened()> open;
        // Through the scope, beside the page.
        std::function<QFuture<void>()> writeElsewhere;
        std::function<bool(QWidget*)> showsIt;
        // Through the page's own controls; none where the page's write leaves it.
        std::function<void(QWidget*)> ownWrite;
    };
    const Case cases[] = {
        {"invoice",
         [&] {
             auto* page = new InvoiceDetailScreen(s, navigator, sale.id);
             return open(page, &InvoiceDetailScreen::reloaded, [page] { return page->loaded().has_value(); });
         },
         [&] {
             const AppTransaction stored = *s.transactionRepository().getTransaction(sale.id).result();
             return s.extension<SalesDocuments>().recordPayment(stored, 50);
         },
         [](QWidget* page) { return page->findChild<QLabel*>("paidRowValue")->text() == "₹260.00"; },
         [](QWidget* page) {
             auto* invoice = qobject_cast<InvoiceDetailScreen*>(page);
             invoice->showPaymentDialog();
             invoice->paymentDialog()->amountField()->setText("10");
             invoice->paymentDialog()->record();
         }},
        {"quotation",
         [&] {
             auto* page = new QuotationDetailScreen(s, navigator, quotation.id);
             return open(page, &QuotationDetailScreen::reloaded, [page] { return page->loaded().has_value(); });
         },
         [&] { return QFuture<void>(s.extension<SalesDocuments>().convertQuotation(quotation.id, PaymentMethod::cash, 0)); },
         [](QWidget* page) {
             return page->findChild<QLabel*>("statusBadge")->text() == toText(TransactionStatus::converted)
                 && !page->findChild<QPushButton*>("convertToInvoiceButton");
         },
         {}},
        {"customer",
         [&] {
             auto* page = new CustomerDetailScreen(s, navigator, asha.id);
             return open(page, &CustomerDetailScreen::loaded, [page] { return !page->isLoading(); });
         },
         [&] {
             return QFuture<void>(accounts.recordPayment(PartyKind::customer, asha.id, asha.name, 100, PaymentMethod::cash));
         },
         [this](QWidget* page) { return pending(page) == "₹190"; },
         [](QWidget* page) {
             auto* customer = qobject_cast<CustomerDetailScreen*>(page);
             customer->showRecordPaymentDialog();
             customer->paymentDialog()->amountField()->setText("10");
             customer->paymentDialog()->record();
         }},
        {"supplier",
         [&] {
             auto* page = new SupplierDetailScreen(s, navigator, ravi.id);
             return open(page, &SupplierDetailScreen::loaded, [page] { return !page->isLoading(); });
         },
         [&] {
             Vendor renamed = ravi;
             PartyEntry entry;
             entry.name = "Ravi & Sons";
             return QFuture<void>(accounts.saveSupplier(renamed, entry));
         },
         [](QWidget* page) { return page->findChild<TopBar*>()->title() == "Ravi & Sons"; },
         [](QWidget* page) {
             auto* supplier = qobject_cast<SupplierDetailScreen*>(page);
             supplier->showRecordPaymentDialog();
             supplier->paymentDialog()->amountField()->setText("10");
             supplier->paymentDialog()->record();
         }},
        {"contract",
         [&] {
             auto* page = new AmcDetailScreen(s, navigator, contract.id, {});
             return open(page, &AmcDetailScreen::reloaded, [page] { return page->contract().has_value(); });
         },
         [&] { return s.extension<AmcBook>().setStatus(contract.id, AmcStatus::cancelled); },
         [](QWidget* page) { return page->findChild<QPushButton*>("reactivateButton") != nullptr; },
         [](QWidget* page) { addComment(page, "Filter cleaned"); }},
        {"follow-up",
         [&] {
             auto* page = new FollowupDetailScreen(s, navigator, followup.id, {});
             return open(page, &FollowupDetailScreen::reloaded, [page] { return page->followup().has_value(); });
         },
         [&] { return s.extension<FollowupBook>().addComment(followup.id, "Asked for a quote"); },
         [](QWidget* page) { return comments(page).join('\n').contains("Asked for a quote"); },
         [](QWidget* page) { addComment(page, "Sent the quote"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const Opened opened = c.open();
        ASSERT_TRUE(opened.page);
        if (c.ownWrite) {
            c.ownWrite(opened.page);
            ASSERT_TRUE(waitUntil([&] { return *opened.reads > 0; }));
            ASSERT_TRUE(settleQueuedWork(database.helper()));
            EXPECT_EQ(*opened.reads, 1) << "its own write read once";
            *opened.reads = 0;
        }
        ASSERT_TRUE(written(c.writeElsewhere()));
        EXPECT_TRUE(waitUntil([&] { return c.showsIt(opened.page); })) << "not shown";
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(*opened.reads, 1) << "the write elsewhere read once";
        navigator.pop();
        ASSERT_TRUE(waitUntil([&] { return opened.page.isNull(); }));
    }
}
