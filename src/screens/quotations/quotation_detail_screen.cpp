/*
 * Shows one quotation read by its id and lets a pending one be converted into a sale. The
 * constructor shows a loading state, follows this id so that a change calls reload, and loads
 * once. Each reload takes a new generation number, so only the newest read's result or error is
 * applied, and the reloaded signal tells the followed read that the read arrived. Every successful
 * read rebuilds the whole body, adding a convert button when the status is pending. The button
 * opens ConvertDialog; accepting it runs convert, which keeps the screen busy and on success puts
 * invoice detail of the new sale in this screen's place.
 */
#include "screens/quotations/quotation_detail_screen.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/page_bar.h"
#include "core/utils/formatters.h"
#include "core/utils/unreadable_text.h"
#include "core/utils/window_placement.h"
#include "providers/followed_read.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents_reads.h"
#include "providers/sales_documents.h"
#include "ui/kit/busy_button.h"
#include "screens/common/document_share.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "ui/kit/invoice_style.h"
#include "screens/quotations/convert_dialog.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds the coloured status pill for the header card; the object name lets the badge be found by
// name.
QLabel* statusBadge(TransactionStatus status, QWidget* parent)
{
    // Settled colours are the fallback that the switch's default keeps for any status it does not
    // name.
    QColor text = AppTheme::active().accents.settled, fill = AppTheme::active().accents.settledTint;
    switch (status) {
    case TransactionStatus::pending: text = AppTheme::active().accents.caution, fill = AppTheme::active().accents.pendingTint; break;
    case TransactionStatus::converted: text = AppTheme::active().accents.brand, fill = AppTheme::active().accents.brandTint; break;
    case TransactionStatus::cancelled: text = AppTheme::active().accents.cancelledInk, fill = AppTheme::active().accents.cancelledTint; break;
    default: break;
    }
    QLabel* badge = DetailWidgets::pill(toText(status), text, fill, QColor(), parent);
    badge->setObjectName(QStringLiteral("statusBadge"));
    return badge;
}

} // namespace

QuotationDetailScreen::QuotationDetailScreen(ProviderScope& scope, Navigator& navigator, QString quotationId,
                                             QWidget* parent)
    : TransactionDetailPage(parent)
    , scope(scope)
    , navigator_(navigator)
    , id_(std::move(quotationId))
{
    setObjectName(QStringLiteral("quotationDetailScreen"));
    connect(bar(), &PageBar::backRequested, this, [this] { navigator_.pop(); });
    // The share is built once on the page bar, and each successful read hands it the quotation
    // through setTransaction.
    share_ = new DocumentShare(scope, this, bar());
    showLoading();
    // The first lambda gives the ids to follow (only this quotation's), and the second reloads
    // when they change; connecting reloaded to arrived closes each read that reload opens with
    // began.
    reads_ = scope.extension<SalesDocuments::Reads>().followDocuments(this, [this] { return QStringList { id_ }; },
                                                                   [this] { reload(); });
    connect(this, &QuotationDetailScreen::reloaded, reads_, &FollowedRead::arrived);
    // The first read; later reads come from the followed read or from callers of the public
    // reload.
    reload();
}

void QuotationDetailScreen::setShareService(ShareService* share)
{
    share_->setShareService(share);
}

void QuotationDetailScreen::reload()
{
    // Marks a read as under way; both reply handlers below end it by emitting reloaded.
    reads_->began();
    // Example: reloads A and B take generations 1 and 2; if A's reply lands after B started, 1 !=
    // 2 and it is dropped whole, reloaded included, so an older read can never overwrite a newer
    // one.
    const quint64 generation = ++readGeneration_;
    whenReady(
        this, scope.extension<SalesDocuments::Reads>().load(id_),
        [this, generation](std::optional<AppTransaction> read) {
            if (generation != readGeneration_)
                return;
            // An empty optional (no quotation under this id) changes nothing shown, whether that
            // is the loading state or the last body, but still emits reloaded.
            if (read) {
                loaded_ = *read;
                share_->setTransaction(*read);
                bar()->setTitle(read->invoiceNumber);
                // The body is rebuilt from scratch on every read; focus then goes to the convert
                // button when there is one, so a keyboard user can act at once.
                showContent(buildBody(*read));
                if (convertButton_)
                    convertButton_->setFocus();
            }
            emit reloaded();
        },
        [this, generation](const QString& error) {
            if (generation != readGeneration_)
                return;
            qWarning() << "Reading quotation failed:" << error;
            // A failed read replaces the screen with the error only before anything has loaded;
            // once a quotation is shown it stays and the failure is only logged.
            if (!loaded_)
                showError(error);
            emit reloaded();
        });
}

// Builds a new widget tree for one quotation: a header card, an items card with the total, and,
// for a pending quotation only, the convert button.
QWidget* QuotationDetailScreen::buildBody(const AppTransaction& q)
{
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);

    auto* head = new Card(body);
    head->setObjectName(QStringLiteral("quotationHeaderCard"));
    auto* headRow = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    QLabel* number = DetailWidgets::text(q.invoiceNumber, int(TextStyle::HeadlineSmall), head, 700);
    number->setObjectName(QStringLiteral("documentNumber"));
    titles->addWidget(number);
    titles->addWidget(DetailWidgets::text(formatDateTime(q.createdAt), int(TextStyle::BodySmall), head));
    headRow->addLayout(titles, 1);
    headRow->addWidget(statusBadge(q.status, head), 0, Qt::AlignTop);
    head->contentLayout()->addLayout(headRow);
    // The divider and the party row appear only when the quotation names a party.
    if (!q.partyName.isEmpty()) {
        head->contentLayout()->addSpacing(4);
        head->contentLayout()->addWidget(new Divider(Qt::Horizontal, head));
        head->contentLayout()->addWidget(DetailWidgets::infoRow(QStringLiteral("person"), q.partyName, head));
    }
    layout->addWidget(head);
    layout->addSpacing(12);

    Card* items = DetailWidgets::titledCard(QStringLiteral("Items"), false, body);
    items->setObjectName(QStringLiteral("itemsCard"));
    for (const TransactionItem& item : q.items) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 6, 0, 6);
        auto* names = new QVBoxLayout();
        names->setSpacing(2);
        names->addWidget(DetailWidgets::text(item.productName, int(TextStyle::BodyLarge), items, 500));
        // Price, quantity and total each go through UnreadableText together with the row's
        // unreadableColumns and that column's name.
        names->addWidget(DetailWidgets::text(UnreadableText::amount(item.price, item.unreadableColumns, QStringLiteral("price")) + QStringLiteral(" × ") + UnreadableText::quantity(item.quantity, item.unreadableColumns, QStringLiteral("quantity")),
                              int(TextStyle::BodySmall), items));
        row->addLayout(names, 1);
        row->addWidget(DetailWidgets::text(UnreadableText::amount(item.total, item.unreadableColumns, QStringLiteral("total")), int(TextStyle::BodyMedium), items, 600));
        items->contentLayout()->addLayout(row);
    }
    items->contentLayout()->addWidget(new Divider(Qt::Horizontal, items));
    auto* totalRow = new QHBoxLayout();
    totalRow->addWidget(DetailWidgets::text(QStringLiteral("Total"), int(TextStyle::TitleMedium), items, 700), 1);
    auto* total = new QLabel(UnreadableText::amount(q.totalAmount, q.unreadableColumns, QStringLiteral("total_amount")), items);
    total->setObjectName(QStringLiteral("quotationTotal"));
    // followSheet rebuilds this style sheet when the theme changes, so the total's colour follows
    // the active theme.
    AppTheme::followSheet(total, [=](const ThemeData& t) { return QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(AppTheme::readableInk(t, AppTheme::active().accents.brand).name()); });
    totalRow->addWidget(total);
    items->contentLayout()->addLayout(totalRow);
    layout->addWidget(items);
    layout->addSpacing(24);

    // Only a pending quotation offers conversion; converted and cancelled ones show no button.
    if (q.status == TransactionStatus::pending) {
        auto* convert = new BusyButton(QStringLiteral("Convert to Invoice"), body);
        convert->setObjectName(QStringLiteral("convertToInvoiceButton"));
        convert->setIcon(InvoiceStyle::icon(QStringLiteral("sync_alt"), AppTheme::active().accents.onAccent, 20));
        convert->setMinimumHeight(52);
        convert->setStyleSheet(QStringLiteral("QPushButton { background: %2; color: %3; border: none;"
                                              " border-radius: 12px; font-weight: 600; }"
                                              " QPushButton:focus { border: 2px solid %1; }"
                                              " QPushButton:disabled { background: %4; }")
                                   .arg(AppTheme::active().focusRing.name(), AppTheme::css(AppTheme::active().accents.settled),
                                        AppTheme::css(AppTheme::active().accents.onAccent), AppTheme::css(AppTheme::active().accents.settledDisabled)));
        // Enabled and busy follow converting_, so a body rebuilt by a reload in the middle of a
        // conversion still shows the button busy and disabled.
        convert->setEnabled(!converting_);
        convert->setBusy(converting_);
        convertButton_ = convert;
        connect(convert, &QPushButton::clicked, this, &QuotationDetailScreen::showConvertDialog);
        layout->addWidget(convert);
    }
    layout->addStretch(1);
    return body;
}

// Returns without a dialog when nothing is loaded, the quotation is not pending, a conversion is
// running or a dialog is already open.
void QuotationDetailScreen::showConvertDialog()
{
    if (!loaded_ || loaded_->status != TransactionStatus::pending || converting_ || dialog_)
        return;
    // The dialog is prefilled with the quotation's total.
    auto* dialog = new ConvertDialog(loaded_->totalAmount, this);
    // Deleted on close, which turns the dialog_ QPointer null so the guard above lets a later
    // click open a new dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    // Centred over the window it would hide the button's label while it is open.
    if (convertButton_) {
        // Sized first so that size() below is the size that gets placed.
        dialog->adjustSize();
        // The button's and the window's rectangles in global coordinates; dialogGeometry places
        // the dialog with both in view, and only its top-left point is used.
        const QRect button(convertButton_->mapToGlobal(QPoint(0, 0)), convertButton_->size());
        const QRect area(window()->mapToGlobal(QPoint(0, 0)), window()->size());
        dialog->move(WindowPlacement::dialogGeometry(area, dialog->size(), button).topLeft());
    }
    // Reads the method and amount when accepted, while the dialog still exists.
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { convert(dialog->paymentMethod(), dialog->amountPaid()); });
    dialog->open();
}

// Ignores a second call while a conversion runs and does nothing before a quotation has loaded.
void QuotationDetailScreen::convert(PaymentMethod method, Money amountPaid)
{
    if (converting_ || !loaded_)
        return;
    // Set before the request so that a click or reload in the meantime sees the conversion
    // running.
    converting_ = true;
    if (convertButton_) {
        convertButton_->setBusy(true);
        convertButton_->setEnabled(false);
    }
    whenReady(
        this, scope.extension<SalesDocuments>().convertQuotation(loaded_->id, method, amountPaid),
        [this](AppTransaction sale) {
            // On success the button is left busy; invoice detail replaces this screen only when it
            // is the top route.
            converting_ = false;
            // Invoice detail of the sale takes this screen's place on the stack; a screen under
            // another shows the quotation converted through the change feed.
            if (navigator_.currentRoute() == this)
                navigator_.replace(new InvoiceDetailScreen(scope, navigator_, sale.id));
        },
        [this](const QString& error) {
            // On failure the button works again and the error is both logged and shown in a
            // message bar.
            converting_ = false;
            if (convertButton_) {
                convertButton_->setBusy(false);
                convertButton_->setEnabled(true);
            }
            qWarning() << "Convert to Invoice failed:" << error;
            MessageBar::show(this, QStringLiteral("Convert to Invoice failed: ") + error);
        });
}
