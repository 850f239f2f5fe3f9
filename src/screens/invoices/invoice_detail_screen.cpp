/*
 * Shows one sales document with its linked records and returns, and offers recording a payment or
 * a return against it. The constructor registers a followed read whose ids are the document plus,
 * once read, its linked records, with a callback that reloads the page. Each reload numbers its
 * request, and only the reply to the latest request is shown. show stores the read and rebuilds
 * the body and the footer from it each time, putting focus back on the control of the same object
 * name. The payment dialog and the return sheet call SalesDocuments and do not change the shown
 * content themselves; the page changes only through reload.
 */
#include "screens/invoices/invoice_detail_screen.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/card.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/page_bar.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "core/utils/shown_text.h"
#include "core/utils/unreadable_text.h"
#include "rules/refund_markers.h"
#include "rules/refund_messages.h"
#include "rules/refund_records.h"
#include "rules/sale_returns.h"
#include "rules/unreadable_document.h"
#include "providers/followed_read.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents_reads.h"
#include "ui/kit/busy_button.h"
#include "screens/common/document_share.h"
#include "ui/kit/invoice_style.h"
#include "ui/kit/payment_dialog.h"
#include "screens/invoices/return_sheet.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor& red = AppTheme::active().accents.outgoing;
const QColor& green = AppTheme::active().accents.settled;

// Each status maps to a theme accent; a value outside the switch falls back to the settled green.
QColor statusColor(TransactionStatus status)
{
    switch (status) {
    case TransactionStatus::completed: return green;
    case TransactionStatus::pending: return AppTheme::active().accents.caution;
    case TransactionStatus::cancelled: return AppTheme::active().accents.cancelledInk;
    case TransactionStatus::refunded: return AppTheme::active().accents.brand;
    case TransactionStatus::converted: return AppTheme::active().accents.convertedStatus;
    }
    return green;
}

QLabel* statusChip(TransactionStatus status, QWidget* parent)
{
    // The chip's text uses the full status colour, its fill that colour at 12 % opacity and its
    // border at 30 %.
    const QColor strong = statusColor(status);
    QColor fill = strong;
    fill.setAlphaF(0.12);
    QColor border = strong;
    border.setAlphaF(0.30);
    QLabel* chip = DetailWidgets::pill(toText(status), strong, fill, border, parent);
    chip->setObjectName(QStringLiteral("statusChip"));
    return chip;
}

QLabel* headerCell(const QString& text, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600;"));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

InvoiceDetailScreen::InvoiceDetailScreen(ProviderScope& scope, Navigator& navigator, QString transactionId,
                                         QWidget* parent)
    : TransactionDetailPage(parent)
    , scope(scope)
    , navigator_(navigator)
    , id_(std::move(transactionId))
{
    setObjectName(QStringLiteral("invoiceDetailScreen"));
    connect(bar(), &PageBar::backRequested, this, [this] { navigator_.pop(); });
    share_ = new DocumentShare(scope, this, bar());
    showLoading();
    // The follower calls this id list lambda itself, so it is recomputed from loaded_: before the
    // first read it holds only this document's id, afterwards also every linked record's id.
    reads_ = scope.extension<SalesDocuments::Reads>().followDocuments(
        this,
        [this] {
            QStringList shown { id_ };
            if (loaded_) {
                for (const AppTransaction& record : loaded_->linked)
                    shown.append(record.id);
            }
            return shown;
        },
        [this] { reload(); });
    // Each reload starts with began, and reloaded, emitted when a shown reply has been handled,
    // tells the follow that the read arrived.
    connect(this, &InvoiceDetailScreen::reloaded, reads_, &FollowedRead::arrived);
    reload();
}

InvoiceDetailScreen::~InvoiceDetailScreen()
{
    if (sheet_)
        sheet_->deleteLater();
}

bool InvoiceDetailScreen::offersPayment(const AppTransaction& t)
{
    // Payment is offered only for a sale whose document takes payments, that is neither cancelled
    // nor converted, and that is not fully paid; total 100 with 100 paid offers none.
    return UnreadableDocument::takesPayments(t) && t.type == TransactionType::sale && t.status != TransactionStatus::cancelled
        && t.status != TransactionStatus::converted && t.paidAmount < t.totalAmount;
}

bool InvoiceDetailScreen::offersReturn(const AppTransaction& t)
{
    // Unlike payment, a return does not depend on the balance: a fully paid sale can still be
    // returned unless it is refunded, cancelled or converted.
    return UnreadableDocument::takesPayments(t) && t.type == TransactionType::sale && t.status != TransactionStatus::refunded
        && t.status != TransactionStatus::cancelled && t.status != TransactionStatus::converted;
}

void InvoiceDetailScreen::setShareService(ShareService* share)
{
    share_->setShareService(share);
}

void InvoiceDetailScreen::reload()
{
    reads_->began();
    // A reply whose number is no longer the latest is dropped, so if reloads 3 and 4 are both in
    // flight and reply 3 arrives last, it cannot overwrite 4; a dropped reply emits no reloaded
    // signal.
    const quint64 generation = ++readGeneration_;
    whenReady(
        this, scope.extension<SalesDocuments>().loadWithReturns(id_),
        [this, generation](std::optional<SaleWithReturns> read) {
            if (generation != readGeneration_)
                return;
            // An empty read leaves whatever is on screen but still signals that the read arrived.
            if (read)
                show(*read);
            emit reloaded();
        },
        [this, generation](const QString& error) {
            if (generation != readGeneration_)
                return;
            qWarning() << "Reading transaction failed:" << error;
            // A failure after content was shown keeps that content and is only logged; a failure
            // of the first read replaces the loading view with the error.
            if (!loaded_)
                showError(error);
            emit reloaded();
        });
}

void InvoiceDetailScreen::show(const SaleWithReturns& read)
{
    loaded_ = read;
    share_->setTransaction(read.transaction, read.linked);
    // The focused child is remembered by object name before the body and footer are rebuilt; the
    // page itself and widgets outside it are not recorded.
    QWidget* had = focusWidget();
    const QString focused = had && had != this && isAncestorOf(had) ? had->objectName() : QString();
    bar()->setTitle(read.transaction.invoiceNumber);
    showContent(buildBody(read.transaction));
    setFooter(buildActions(read.transaction));
    // Focus stays on the control that had it, else goes to the first action.
    QWidget* target = focused.isEmpty() ? nullptr : findChild<QWidget*>(focused);
    // A restored control that is missing or disabled is replaced by the payment button, and that
    // in turn by the return button if it is missing or disabled too.
    for (const char* action : {"recordPaymentButton", "returnButton"}) {
        if (!target || !target->isEnabled())
            target = findChild<QPushButton*>(QLatin1String(action));
    }
    // Focus moves only when restoring a control, or when the page itself or nothing inside it
    // holds focus, so a rebuild does not pull focus away from elsewhere.
    if (target && target->isEnabled() && (!focused.isEmpty() || focusWidget() == this || !focusWidget()))
        target->setFocus();
}

QWidget* InvoiceDetailScreen::buildBody(const AppTransaction& t)
{
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    // Number, date and status; party and payment method.
    auto* head = new Card(body);
    head->setObjectName(QStringLiteral("invoiceHeaderCard"));
    auto* headRow = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    QLabel* number = DetailWidgets::text(t.invoiceNumber, int(TextStyle::HeadlineSmall), head, 700);
    number->setObjectName(QStringLiteral("documentNumber"));
    // Lets the document number be selected with the mouse, for copying.
    number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titles->addWidget(number);
    QLabel* date = DetailWidgets::text(formatDateTime(t.createdAt), int(TextStyle::BodySmall), head);
    date->setObjectName(QStringLiteral("documentDate"));
    titles->addWidget(date);
    headRow->addLayout(titles, 1);
    headRow->addWidget(statusChip(t.status, head), 0, Qt::AlignTop);
    head->contentLayout()->addLayout(headRow);
    head->contentLayout()->addSpacing(4);
    head->contentLayout()->addWidget(new Divider(Qt::Horizontal, head));
    // The party and payment method rows appear only when the document has them.
    if (!t.partyName.isEmpty())
        head->contentLayout()->addWidget(DetailWidgets::infoRow(QStringLiteral("person"), t.partyName, head));
    if (t.paymentMethod)
        head->contentLayout()->addWidget(DetailWidgets::infoRow(QStringLiteral("credit_card"), label(*t.paymentMethod), head));
    layout->addWidget(head);

    // Lines.
    Card* items = DetailWidgets::titledCard(QStringLiteral("Items"), false, body);
    items->setObjectName(QStringLiteral("itemsCard"));
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 60);
    grid->setColumnMinimumWidth(2, 80);
    grid->setColumnMinimumWidth(3, 80);
    grid->addWidget(headerCell(QStringLiteral("Item"), Qt::AlignLeft, items), 0, 0);
    grid->addWidget(headerCell(QStringLiteral("Qty"), Qt::AlignHCenter, items), 0, 1);
    grid->addWidget(headerCell(QStringLiteral("Price"), Qt::AlignRight, items), 0, 2);
    grid->addWidget(headerCell(QStringLiteral("Total"), Qt::AlignRight, items), 0, 3);
    grid->addWidget(new Divider(Qt::Horizontal, items), 1, 0, 1, 4);
    // Item rows start at grid row 2, after the header in row 0 and the divider in row 1.
    int row = 2;
    for (const TransactionItem& item : t.items) {
        auto* name = new QLabel(shownBlock(item.productName), items);
        name->setWordWrap(true);
        name->setStyleSheet(QStringLiteral("font-size: 13px;"));
        grid->addWidget(name, row, 0);
        // Each value goes through UnreadableText with its column name, which is checked against
        // the columns the item lists as marked.
        const QStringList& marked = item.unreadableColumns;
        auto* quantity = new QLabel(QStringLiteral("× ") + UnreadableText::quantity(item.quantity, marked, QStringLiteral("quantity")), items);
        quantity->setAlignment(Qt::AlignCenter);
        grid->addWidget(quantity, row, 1);
        auto* price = new QLabel(UnreadableText::amount(item.price, marked, QStringLiteral("price")), items);
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(price, row, 2);
        auto* total = new QLabel(UnreadableText::amount(item.total, marked, QStringLiteral("total")), items);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setStyleSheet(QStringLiteral("font-weight: 600;"));
        grid->addWidget(total, row, 3);
        ++row;
    }
    items->contentLayout()->addLayout(grid);
    layout->addWidget(items);

    // Amounts.
    auto* amounts = new Card(body);
    amounts->setObjectName(QStringLiteral("amountsCard"));
    const QStringList& marked = t.unreadableColumns;
    amounts->contentLayout()->addWidget(DetailWidgets::amountRow(
        QStringLiteral("Total"), UnreadableText::amount(t.totalAmount, marked, QStringLiteral("total_amount")), true, {},
        amounts, QStringLiteral("totalRow")));
    // A return's paid amount is what went back: nobody owes the rest.
    const bool paidBack = t.type == TransactionType::returnTx;
    amounts->contentLayout()->addWidget(DetailWidgets::amountRow(
        paidBack ? QStringLiteral("Paid back") : QStringLiteral("Paid"),
        UnreadableText::amount(t.paidAmount, marked, QStringLiteral("paid_amount")), false, green, amounts,
        QStringLiteral("paidRow")));
    // A document that takes no payments gets the explanatory note and no balance; otherwise a sale
    // paid below its total shows Balance Due from balanceDue(), so total 500 with 200 paid shows
    // that row and total 500 with 500 paid does not.
    if (!UnreadableDocument::takesPayments(t)) {
        // No balance, and no action against it: the page says why.
        QLabel* note = DetailWidgets::text(UnreadableDocument::unpayableMessage(), int(TextStyle::BodySmall), amounts);
        note->setObjectName(QStringLiteral("unreadableAmountsNote"));
        note->setWordWrap(true);
        note->setProperty("role", "secondaryText");
        amounts->contentLayout()->addWidget(note);
    } else if (!paidBack && t.paidAmount < t.totalAmount) {
        amounts->contentLayout()->addWidget(DetailWidgets::amountRow(QStringLiteral("Balance Due"), t.balanceDue(), true, red, amounts,
                                                      QStringLiteral("balanceDueRow")));
    }
    layout->addWidget(amounts);

    // Notes without the refund markers, then the linked refunds.
    if (!t.notes.isEmpty()) {
        Card* notes = DetailWidgets::titledCard(QStringLiteral("Notes"), true, body);
        notes->setObjectName(QStringLiteral("notesCard"));
        notes->contentLayout()->setSpacing(4);
        const QString shown = notesWithoutRefundMarkers(t.notes);
        if (!shown.isEmpty()) {
            QLabel* notesText = DetailWidgets::text(shown, int(TextStyle::BodyMedium), notes);
            notesText->setObjectName(QStringLiteral("notesText"));
            notesText->setWordWrap(true);
            notesText->setTextInteractionFlags(Qt::TextSelectableByMouse);
            notes->contentLayout()->addWidget(notesText);
        }
        // Each refund id is looked up among the linked records of the current read; loaded_ is set
        // in show before the body is built, so the lookup uses this read. An id with no match gets
        // an empty record and refundHistoryLabel has only the id to work with.
        const QStringList refunds = refundMarkerIds(t.notes);
        if (!refunds.isEmpty()) {
            if (!shown.isEmpty())
                notes->contentLayout()->addSpacing(8);
            auto* caption = new QLabel(QStringLiteral("Linked Refunds"), notes);
            caption->setObjectName(QStringLiteral("linkedRefundsLabel"));
            const QColor refundedInk = AppTheme::active().accents.outgoing;
            // followSheet rebuilds the style sheet when the theme changes, mapping the captured
            // refund colour to a readable ink for each theme.
            AppTheme::followSheet(caption, [refundedInk](const ThemeData& theme) {
                return QStringLiteral("color: %1; font-weight: 700; font-size: 11px;")
                    .arg(AppTheme::readableInk(theme, refundedInk).name());
            });
            notes->contentLayout()->addWidget(caption);
            for (const QString& refund : refunds) {
                // Shown by the record's number, as the items of a transaction show it.
                std::optional<AppTransaction> record;
                if (loaded_) {
                    for (const AppTransaction& linked : loaded_->linked) {
                        if (linked.id == refund)
                            record = linked;
                    }
                }
                auto* line = new QLabel(QStringLiteral("• ") + refundHistoryLabel(refund, record), notes);
                line->setObjectName(QStringLiteral("linkedRefund"));
                AppTheme::followSheet(line, [refundedInk](const ThemeData& theme) {
                    return QStringLiteral("color: %1; font-size: 12px; padding-top: 2px;")
                        .arg(AppTheme::readableInk(theme, refundedInk).name());
                });
                line->setTextInteractionFlags(Qt::TextSelectableByMouse);
                notes->contentLayout()->addWidget(line);
            }
        }
        layout->addWidget(notes);
    }

    layout->addSpacing(24);
    layout->addStretch(1);
    return body;
}

QWidget* InvoiceDetailScreen::buildActions(const AppTransaction& t)
{
    // Actions by type and status, under the body and always in view.
    if (t.status == TransactionStatus::cancelled || t.status == TransactionStatus::converted)
        return nullptr;
    // No footer is built when neither action applies, for example a fully paid sale that was
    // already refunded.
    if (!offersPayment(t) && !offersReturn(t))
        return nullptr;
    auto* footer = new QWidget();
    auto* actions = new QHBoxLayout(footer);
    actions->setContentsMargins(16, 8, 16, 12);
    actions->setSpacing(8);
    if (offersPayment(t)) {
        auto* pay = new QPushButton(QStringLiteral("Record Payment"), footer);
        pay->setObjectName(QStringLiteral("recordPaymentButton"));
        pay->setProperty("variant", "outlined");
        pay->setIcon(InvoiceStyle::icon(QStringLiteral("credit_card"), &ThemeData::primaryInk, 18));
        pay->setMinimumHeight(44);
        actions->addWidget(pay, 1);
        connect(pay, &QPushButton::clicked, this, &InvoiceDetailScreen::showPaymentDialog);
    }
    if (offersReturn(t)) {
        auto* giveBack = new QPushButton(QStringLiteral("Return"), footer);
        giveBack->setObjectName(QStringLiteral("returnButton"));
        giveBack->setProperty("variant", "outlined");
        AppTheme::followSheet(giveBack, [](const ThemeData& theme) {
            return QStringLiteral("QPushButton { color: %1; border-color: %1; }").arg(AppTheme::readableInk(theme, red).name());
        });
        giveBack->setIcon(InvoiceStyle::icon(QStringLiteral("undo"), ThemeInk::readable(red), 18));
        giveBack->setMinimumHeight(44);
        actions->addWidget(giveBack, 1);
        connect(giveBack, &QPushButton::clicked, this, &InvoiceDetailScreen::showReturnSheet);
    }
    return footer;
}

void InvoiceDetailScreen::showPaymentDialog()
{
    // Does nothing before the first read, when the loaded sale no longer takes a payment, or while
    // a dialog is already recorded in paymentDialog_.
    if (!loaded_ || !offersPayment(loaded_->transaction) || paymentDialog_)
        return;
    // The sale is copied into the callback, so a payment is recorded against the document as it
    // was when the dialog opened, even if a reload replaces loaded_ meanwhile.
    const AppTransaction sale = loaded_->transaction;
    auto* dialog = new PaymentDialog(
        sale.balanceDue(),
        [this, sale](const PaymentValues& values, std::function<void(const QString&)> done) {
            // Success calls done with an empty message; a failure is shown on the page and its
            // message is also passed to done.
            whenReady(
                this, scope.extension<SalesDocuments>().recordPayment(sale, values.amount),
                [done] { done({}); },
                [this, done](const QString& error) {
                    fail(QStringLiteral("Record Payment"), error);
                    done(error);
                });
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    paymentDialog_ = dialog;
    dialog->open();
}

void InvoiceDetailScreen::showReturnSheet()
{
    // The same guards as for payment, plus at most one return sheet at a time.
    if (!loaded_ || !offersReturn(loaded_->transaction) || sheet_)
        return;
    auto* sheet = new BottomSheet(this);
    sheet->setObjectName(QStringLiteral("returnBottomSheet"));
    sheet->setMaximumHeightFraction(0.7);
    // The sheet offers only what can still be returned, worked out from the sale and what has been
    // given back so far.
    auto* body = new ReturnSheet(loaded_->transaction, returnableQuantities(loaded_->transaction, loaded_->givenBack));
    sheet->setContent(body);
    sheet_ = sheet;
    sheetBody_ = body;
    connect(body, &ReturnSheet::processRequested, this, &InvoiceDetailScreen::processReturn);
    // The sheet deletes itself once it finishes, whether accepted or dismissed.
    connect(sheet, &BottomSheet::finished, sheet, [sheet] { sheet->deleteLater(); });
    sheet->open();
}

void InvoiceDetailScreen::processReturn()
{
    // returning_ stops a second request while one is running, and nothing happens once the sheet's
    // body is gone.
    if (returning_ || !sheetBody_ || !loaded_)
        return;
    // A quantity the sheet refused is shown there; nothing is returned until it is mended.
    const std::optional<QList<double>> quantities = sheetBody_->quantities();
    if (!quantities)
        return;
    returning_ = true;
    sheetBody_->processButton()->setBusy(true);
    whenReady(
        this, scope.extension<SalesDocuments>().recordReturn(loaded_->transaction.id, *quantities),
        [this](std::optional<ReturnPlan> plan) {
            returning_ = false;
            // On success the sheet is accepted and so closes; the confirmation, built from the
            // returned amount and the new record's paid amount, appears only when a plan came
            // back.
            if (sheet_)
                sheet_->accept();
            if (plan) {
                MessageBar* bar = MessageBar::show(this, returnProcessedMessage(plan->amount, plan->record.paidAmount));
                if (bar)
                    bar->setStyleSheet(QStringLiteral("MessageBar { background-color: %1; }"
                                                      " QLabel { color: %2; }").arg(AppTheme::active().accents.brand.name(), AppTheme::css(AppTheme::active().accents.onAccent)));
            }
        },
        [this](const QString& error) {
            returning_ = false;
            // The sheet may have closed while the request ran, so the busy state is cleared only
            // if its body still exists.
            if (sheetBody_)
                sheetBody_->processButton()->setBusy(false);
            fail(QStringLiteral("Process Return"), error);
        });
}

void InvoiceDetailScreen::fail(const QString& operation, const QString& error)
{
    // Every failure is logged and also shown on the page as "<operation> failed: <error>".
    qWarning().noquote() << operation << "failed:" << error;
    MessageBar::show(this, operation + QStringLiteral(" failed: ") + error);
}
