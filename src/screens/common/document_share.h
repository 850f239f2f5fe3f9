#pragma once

#include "data/models/app_transaction.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class PageBar;
class ProviderScope;
class QToolButton;
class ShareService;
class Spinner;

// "Share PDF" in the top bar of invoice and quotation detail: reads the business profile and
// the default template, builds the template-driven PDF of the transaction as the page loaded it
// and hands it to the share. Without a profile nothing happens. While it runs the button shows
// a small spinner and takes no press; a failure shows "Share PDF failed: <error>".
class DocumentShare : public QObject {
    Q_OBJECT
public:
    DocumentShare(ProviderScope& scope, QWidget* page, PageBar* bar);
    ~DocumentShare() override;

    // The share used (not owned); by default the desktop's save dialog.
    void setShareService(ShareService* share);
    // The document to share, with the records its refund markers link (what the printed total
    // lists as returned); none hides the button.
    void setTransaction(const std::optional<AppTransaction>& transaction, const QList<AppTransaction>& linked = {});

    QToolButton* button() const { return button_; }
    bool isSharing() const { return sharing_; }
    void share();

signals:
    void finished();

private:
    void setSharing(bool sharing);
    void fail(const QString& error);

    ProviderScope& scope;
    QWidget* page_;
    std::unique_ptr<ShareService> ownShare_;
    ShareService* share_ = nullptr;
    QToolButton* button_ = nullptr;
    Spinner* spinner_ = nullptr;
    std::optional<AppTransaction> transaction_;
    QList<AppTransaction> linked_;
    bool sharing_ = false;
    // The button held the focus when sharing began: hidden meanwhile, it takes it back after.
    bool focusBack = false;
};
