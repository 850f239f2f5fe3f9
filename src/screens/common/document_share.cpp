/*
 * Puts a "Share PDF" button with a hidden spinner in the page bar and shares the current
 * transaction as a PDF. share() chains two async reads, the business profile then the default
 * template, and then builds and shares the PDF. sharing_ blocks a second press while this runs,
 * and each path out of it calls setSharing(false) and emits finished. The object is parented to
 * the page, so it goes with it.
 */
#include "screens/common/document_share.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/page_bar.h"
#include "documents/pdf_generator.h"
#include "platform/share_service.h"
#include "providers/provider_scope.h"
#include "providers/invoice_template_book.h"
#include "providers/sales_documents_reads.h"
#include "ui/kit/material_icon.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QToolButton>

DocumentShare::DocumentShare(ProviderScope& scope, QWidget* page, PageBar* bar)
    : QObject(page)
    , scope(scope)
    , page_(page)
    , ownShare_(std::make_unique<DesktopShareService>())
    , share_(ownShare_.get())
{
    // The button and spinner share one holder, so they take a single action slot in the bar.
    auto* holder = new QWidget();
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    button_ = new QToolButton(holder);
    button_->setObjectName(QStringLiteral("sharePdfButton"));
    button_->setToolTip(QStringLiteral("Share PDF"));
    button_->setAccessibleName(QStringLiteral("Share PDF"));
    button_->setAutoRaise(true);
    button_->setIcon(MaterialIcon::icon(QStringLiteral("picture_as_pdf"), MaterialIcon::Variant::Outlined, 24, &ThemeData::topBarForeground));
    button_->setIconSize(QSize(24, 24));
    button_->setCursor(Qt::PointingHandCursor);
    row->addWidget(button_);
    spinner_ = new Spinner(holder, 20);
    spinner_->setObjectName(QStringLiteral("shareSpinner"));
    spinner_->hide();
    row->addWidget(spinner_);
    bar->addAction(holder);
    // Hidden until setTransaction gives a document.
    button_->setVisible(false);
    connect(button_, &QToolButton::clicked, this, &DocumentShare::share);
}

DocumentShare::~DocumentShare() = default;

void DocumentShare::setShareService(ShareService* share)
{
    share_ = share ? share : ownShare_.get();
}

void DocumentShare::setTransaction(const std::optional<AppTransaction>& transaction, const QList<AppTransaction>& linked)
{
    transaction_ = transaction;
    linked_ = linked;
    button_->setVisible(transaction.has_value() && !sharing_);
}

void DocumentShare::setSharing(bool sharing)
{
    // Notes the focus before the button hides, since hiding passes the focus elsewhere.
    if (sharing)
        focusBack = button_->window()->focusWidget() == button_;
    sharing_ = sharing;
    button_->setEnabled(!sharing);
    button_->setVisible(!sharing && transaction_.has_value());
    spinner_->setVisible(sharing);
    // The hidden button passed the focus on, and the save dialog gave the window back without it.
    if (!sharing && focusBack && button_->isVisible())
        button_->setFocus(Qt::OtherFocusReason);
    // Reset after each share, so a later share starts without an old focus note.
    if (!sharing)
        focusBack = false;
}

void DocumentShare::fail(const QString& error)
{
    qWarning().noquote() << "Share PDF failed:" << error;
    MessageBar::show(page_, QStringLiteral("Share PDF failed: ") + error);
    setSharing(false);
    emit finished();
}

void DocumentShare::share()
{
    if (sharing_ || !transaction_)
        return;
    // Copied now, so a setTransaction during the share does not change the document being built.
    const AppTransaction document = *transaction_;
    const QList<AppTransaction> linked = linked_;
    setSharing(true);
    SalesDocuments::Reads& reads = scope.extension<SalesDocuments::Reads>();
    whenReady(
        this, reads.businessProfile(),
        [this, document, linked](std::optional<BusinessProfile> profile) {
            // No profile ends the share quietly, with no message.
            if (!profile) {
                setSharing(false);
                emit finished();
                return;
            }
            whenReady(
                this, scope.extension<InvoiceTemplateBook>().defaultTemplate(),
                [this, document, linked, profile = *profile](std::optional<InvoiceTemplate> invoiceTemplate) {
                    // A throwing generator is caught and reported like any other failure, so the
                    // spinner never stays up.
                    try {
                        const ShareOutcome outcome = PdfGenerator::generateAndShareInvoice(
                            *share_, page_, profile, invoiceTemplate, document, linked);
                        if (outcome.failed()) {
                            fail(outcome.error);
                            return;
                        }
                    } catch (...) {
                        fail(errorMessage(std::current_exception()));
                        return;
                    }
                    // Reached only on success.
                    setSharing(false);
                    emit finished();
                },
                [this](const QString& error) { fail(error); });
        },
        [this](const QString& error) { fail(error); });
}
