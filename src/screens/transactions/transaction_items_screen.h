#pragma once

#include "data/models/app_transaction.h"
#include "providers/sales_documents_refunds.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class BarcodeScanner;
class BusyButton;
class ImagePicker;
class Navigator;
class PageBar;
class ProviderScope;
class QCheckBox;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class RefundDialog;
class ShareService;
class TransactionLinesModel;

// The lines of one transaction of any type, as its opener passes it (read again only after a
// refused refund, which may come from a refund made meanwhile on another screen). On a
// sale or a purchase lines are chosen and refunded through the refund dialog; lines already
// given back carry an "RF-<n>" badge and, once given back in full, are faded and cannot be
// chosen. A refund record shows its damage photos and a way back to its source; a transaction
// whose notes link refunds lists them under "Refund History". "Repeat Order" opens the editor
// of a sale or a purchase with the lines; "Share as PDF" hands the transaction document to the
// share. After a refund the screen runs the opener's callback and closes.
class TransactionItemsScreen : public QWidget {
    Q_OBJECT
public:
    TransactionItemsScreen(ProviderScope& scope, Navigator& navigator, AppTransaction transaction,
                           std::function<void()> onRefunded = {}, QWidget* parent = nullptr);
    ~TransactionItemsScreen() override;

    // The platform layers (not owned), passed on to the screens this one opens; by default the
    // desktop's save dialog, picture dialog and camera, and the invoice editor's own scanner.
    void setShareService(ShareService* share);
    void setImagePicker(ImagePicker* picker);
    void setBarcodeScanner(BarcodeScanner* scanner);

    const AppTransaction& transaction() const { return transaction_; }
    TransactionLinesModel* linesModel() const { return model_; }
    // The linked refunds, once read.
    bool isHistoryLoaded() const { return historyLoaded_; }
    const RefundHistory& history() const { return history_; }
    PageBar* bar() const { return bar_; }
    RefundDialog* refundDialog() const { return dialog_; }
    bool isRefunding() const { return refunding_; }

    // Sales and purchases can be refunded, unless their amounts cannot be read.
    static bool canRefund(const AppTransaction& transaction);
    // Sales and purchases can be ordered again.
    static bool canRepeat(const AppTransaction& transaction);
    // The number, else the type's word ("Payment").
    static QString titleFor(const AppTransaction& transaction);

    // The operations behind the controls, for tests.
    void repeatOrder();
    void shareAsPdf();
    void showRefundDialog();

signals:
    void historyLoaded();
    // A refund finished without closing the screen (nothing issued, nothing left, or failed).
    void refundEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The share of the height the photos, the original and the refund history may take below
    // the items (they scroll within it), so the items keep most of a small screen.
    void fitExtras();
    static constexpr int keptItemRows = 4;
    static constexpr int minExtrasHeight = 96;
    void buildEmpty(QVBoxLayout* layout);
    void buildContent(QVBoxLayout* layout);
    QWidget* buildSummary();
    QWidget* buildSelectionRow();
    QWidget* buildBottomBar();
    void rebuildExtras();
    void addDamagePhotos(QVBoxLayout* layout);
    void addOriginalTransaction(QVBoxLayout* layout);
    void addRefundHistory(QVBoxLayout* layout);
    void loadRefundData();
    void selectionChanged();
    void openTransaction(const QString& id);
    void push(TransactionItemsScreen* screen);
    void issueRefund();
    void refundFailed(const QString& error);
    // The refund ended without closing the screen: the button takes presses again.
    void finishRefund();
    // Reads the transaction and its refunds again (a refund made elsewhere shows), then runs done.
    void reloadTransaction(std::function<void()> done);
    void showHistory(RefundHistory history);

    ProviderScope& scope;
    Navigator& navigator_;
    AppTransaction transaction_;
    std::function<void()> onRefunded_;
    std::unique_ptr<ShareService> ownShare_;
    ShareService* share_ = nullptr;
    std::unique_ptr<ImagePicker> ownPicker_;
    ImagePicker* picker_ = nullptr;
    BarcodeScanner* scanner_ = nullptr;

    RefundHistory history_;
    bool historyLoaded_ = false;
    bool refunding_ = false;

    PageBar* bar_ = nullptr;
    QWidget* summaryHolder_ = nullptr;
    QWidget* summaryCard_ = nullptr;
    TransactionLinesModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    QLabel* selectAllLabel_ = nullptr;
    QLabel* selectedTotal_ = nullptr;
    QScrollArea* extrasScroll_ = nullptr;
    QWidget* extras_ = nullptr;
    QPushButton* repeatOrder_ = nullptr;
    BusyButton* refundSelected_ = nullptr;
    QPointer<RefundDialog> dialog_;
};
