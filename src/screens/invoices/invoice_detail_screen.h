#pragma once

#include "ui/kit/bottom_sheet.h"
#include "providers/sales_documents.h"
#include "ui/kit/payment_dialog.h"
#include "screens/invoices/return_sheet.h"
#include "ui/kit/transaction_detail_page.h"

#include <QPointer>
#include <optional>

class DocumentShare;
class FollowedRead;
class Navigator;
class ShareService;
class ProviderScope;
class QPushButton;

// One stored transaction (normally a sale) by its id: number, date, status, party, lines,
// amounts and notes (without the refund markers, which are listed by their records' numbers as
// "Linked Refunds"). An unpaid sale takes further payments; a sale gives goods back through the
// return sheet. The transaction is read again after every commit that wrote it, its lines or a
// record it links, this page's actions among them; while hidden, once it is shown again.
class InvoiceDetailScreen : public TransactionDetailPage {
    Q_OBJECT
public:
    InvoiceDetailScreen(ProviderScope& scope, Navigator& navigator, QString transactionId, QWidget* parent = nullptr);
    ~InvoiceDetailScreen() override;

    QString transactionId() const { return id_; }
    // The transaction as last read, with what its lines have given back.
    const std::optional<SaleWithReturns>& loaded() const { return loaded_; }

    // Reads the transaction again and redraws.
    void reload();
    // The share behind "Share PDF" (not owned); by default the desktop's save dialog.
    void setShareService(ShareService* share);
    DocumentShare* documentShare() const { return share_; }
    void showPaymentDialog();
    void showReturnSheet();

    PaymentDialog* paymentDialog() const { return paymentDialog_; }
    BottomSheet* returnSheet() const { return sheet_; }
    ReturnSheet* returnSheetBody() const { return sheetBody_; }

    // Which actions a transaction offers, by its type, status and amounts.
    static bool offersPayment(const AppTransaction& transaction);
    static bool offersReturn(const AppTransaction& transaction);

signals:
    // Each finished read (for tests and openers that wait for the page).
    void reloaded();

private:
    void show(const SaleWithReturns& loaded);
    QWidget* buildBody(const AppTransaction& transaction);
    // "Record Payment" and "Return" as the transaction offers them; null when it offers neither.
    QWidget* buildActions(const AppTransaction& transaction);
    void processReturn();
    void fail(const QString& operation, const QString& error);

    ProviderScope& scope;
    Navigator& navigator_;
    DocumentShare* share_ = nullptr;
    FollowedRead* reads_ = nullptr;
    QString id_;
    std::optional<SaleWithReturns> loaded_;
    quint64 readGeneration_ = 0;
    QPointer<PaymentDialog> paymentDialog_;
    QPointer<BottomSheet> sheet_;
    QPointer<ReturnSheet> sheetBody_;
    bool returning_ = false;
};
