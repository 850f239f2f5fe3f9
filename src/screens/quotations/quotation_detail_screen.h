#pragma once

#include "data/models/app_transaction.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/transaction_detail_page.h"
#include "screens/quotations/convert_dialog.h"

#include <QPointer>
#include <optional>

class DocumentShare;
class FollowedRead;
class Navigator;
class ShareService;
class ProviderScope;

// One stored quotation by its id: number, date, status, party, lines and total. A PENDING
// quotation converts into a sale ("Convert to Invoice"), after which invoice detail of the new
// sale takes this screen's place.
class QuotationDetailScreen : public TransactionDetailPage {
    Q_OBJECT
public:
    QuotationDetailScreen(ProviderScope& scope, Navigator& navigator, QString quotationId, QWidget* parent = nullptr);

    QString quotationId() const { return id_; }
    const std::optional<AppTransaction>& loaded() const { return loaded_; }
    bool isConverting() const { return converting_; }
    ConvertDialog* convertDialog() const { return dialog_; }

    void reload();
    // The share behind "Share PDF" (not owned); by default the desktop's save dialog.
    void setShareService(ShareService* share);
    DocumentShare* documentShare() const { return share_; }
    void showConvertDialog();

signals:
    void reloaded();

private:
    QWidget* buildBody(const AppTransaction& quotation);
    void convert(PaymentMethod method, Money amountPaid);

    ProviderScope& scope;
    Navigator& navigator_;
    DocumentShare* share_ = nullptr;
    FollowedRead* reads_ = nullptr;
    QString id_;
    std::optional<AppTransaction> loaded_;
    quint64 readGeneration_ = 0;
    bool converting_ = false;
    QPointer<BusyButton> convertButton_;
    QPointer<ConvertDialog> dialog_;
};
