/*
 * Shows one stored transaction's lines, which can be selected for a refund. Around them are a
 * summary card, an extras area (damage photos, a link to the original transaction, refund history)
 * and a bottom bar with "Repeat Order" and "Refund Selected". TransactionLinesModel holds the
 * selection and the refunded quantities, and selectionChanged mirrors it into the select-all box,
 * the counter, the selected total and the refund button. When the notes carry refund markers, the
 * history loads later and showHistory feeds the model and rebuilds the extras. A refund goes from
 * the dialog through issueRefund to the refund service.
 */
#include "screens/transactions/transaction_items_screen.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/page_bar.h"
#include "core/utils/formatters.h"
#include "core/utils/unreadable_text.h"
#include "core/utils/money.h"
#include "documents/transaction_pdf.h"
#include "rules/refund_markers.h"
#include "rules/refund_messages.h"
#include "rules/refund_records.h"
#include "rules/unreadable_document.h"
#include "platform/image_picker.h"
#include "platform/share_service.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents_reads.h"
#include "ui/kit/busy_button.h"
#include "screens/invoices/create_invoice_screen.h"
#include "ui/kit/invoice_style.h"
#include "ui/kit/material_icon.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/suppliers/create_purchase_screen.h"
#include "screens/common/photo_thumbnail.h"
#include "screens/common/refund_dialog.h"
#include "screens/transactions/transaction_line_delegate.h"
#include "screens/transactions/transaction_lines_model.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same ink colours the section headings, the refund links and every failure bar on this
// screen.
const QColor& refundedInk = AppTheme::active().accents.outgoing;

// A weight of zero or less keeps the style's own weight; a positive one, such as 600 or 700, is
// passed to QFont as it is.
QLabel* textLabel(const QString& text, TextStyle style, QWidget* parent, int weight = -1)
{
    auto* result = new QLabel(text, parent);
    QFont font = AppTheme::active().font(style);
    if (weight > 0)
        font.setWeight(QFont::Weight(weight));
    result->setFont(font);
    return result;
}

QLabel* iconLabel(const QString& name, const ThemeInk& ink, int size, QWidget* parent)
{
    auto* icon = new QLabel(parent);
    MaterialIcon::show(icon, name, MaterialIcon::Variant::Outlined, size, ink);
    icon->setFixedSize(size, size);
    return icon;
}

// A message in a coloured bar (green for a refund, red for a failure).
void showColoured(QWidget* anyWidget, const QString& text, const QColor& fill)
{
    // The colour is applied only when MessageBar::show returned a bar.
    MessageBar* bar = MessageBar::show(anyWidget, text);
    if (bar)
        bar->setStyleSheet(QStringLiteral("MessageBar { background-color: %1; } QLabel { color: %2; }")
                               .arg(fill.name(), AppTheme::css(AppTheme::active().accents.onAccent)));
}

// A tappable row: an icon, a title (over an optional subtitle) and a chevron.
Card* linkRow(const QString& objectName, const QString& icon, const ThemeInk& iconInk, const QString& title,
              const QString& subtitle, QWidget* parent)
{
    auto* row = new Card(parent);
    row->setObjectName(objectName);
    row->setClickable(true);
    // With a subtitle, the accessible name joins the two with a space, for example "Original
    // Transaction" followed by the referenced id.
    row->setAccessibleName(subtitle.isEmpty() ? title : title + QStringLiteral(" ") + subtitle);
    row->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout();
    line->setSpacing(12);
    line->addWidget(iconLabel(icon, iconInk, 20, row));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    QLabel* titleLabel = textLabel(title, TextStyle::BodyMedium, row, 600);
    titleLabel->setObjectName(QStringLiteral("linkTitle"));
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        QLabel* sub = textLabel(subtitle, TextStyle::BodySmall, row);
        sub->setProperty("role", "secondaryText");
        texts->addWidget(sub);
    }
    line->addLayout(texts, 1);
    line->addWidget(iconLabel(QStringLiteral("chevron_right"), &ThemeData::secondaryText, 20, row));
    row->contentLayout()->setContentsMargins(12, 8, 12, 8);
    row->contentLayout()->addLayout(line);
    return row;
}

QLabel* sectionHeading(const QString& text, const QString& objectName, QWidget* parent)
{
    QLabel* heading = textLabel(text, TextStyle::TitleSmall, parent, 700);
    heading->setObjectName(objectName);
    AppTheme::followSheet(heading, [=](const ThemeData& t) { return QStringLiteral("color: %1;").arg(AppTheme::readableInk(t, refundedInk).name()); });
    return heading;
}

// Space and Enter on the lines toggle the current line, as a tap does.
class LineKeys : public QObject {
public:
    // The filter is parented to the list, so it is destroyed with the list and nothing else needs
    // to keep it.
    LineKeys(QListView* list, TransactionLinesModel* model)
        : QObject(list)
        , list(list)
        , model(model)
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Space, Return and Enter are consumed even when there is no current row, so the list's
        // own handling of these keys never runs.
        if (list->currentIndex().isValid())
            model->toggle(list->currentIndex().row());
        return true;
    }

private:
    QListView* list;
    TransactionLinesModel* model;
};

} // namespace

// share_ and picker_ start out pointing at the screen's own desktop service and file-dialog
// picker, and the setters swap them for outside ones.
TransactionItemsScreen::TransactionItemsScreen(ProviderScope& scope, Navigator& navigator, AppTransaction transaction,
                                               std::function<void()> onRefunded, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator_(navigator)
    , transaction_(std::move(transaction))
    , onRefunded_(std::move(onRefunded))
    , ownShare_(std::make_unique<DesktopShareService>())
    , share_(ownShare_.get())
    , ownPicker_(std::make_unique<FileDialogImagePicker>())
    , picker_(ownPicker_.get())
{
    setObjectName(QStringLiteral("transactionItemsScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bar_ = new PageBar(titleFor(transaction_), this);
    connect(bar_, &PageBar::backRequested, this, [this] { navigator_.pop(); });
    auto* pdf = new QToolButton(bar_);
    pdf->setObjectName(QStringLiteral("sharePdfButton"));
    pdf->setToolTip(QStringLiteral("Share as PDF"));
    pdf->setAccessibleName(QStringLiteral("Share as PDF"));
    pdf->setAutoRaise(true);
    pdf->setIcon(MaterialIcon::icon(QStringLiteral("picture_as_pdf"), MaterialIcon::Variant::Outlined, 24, &ThemeData::topBarForeground));
    pdf->setIconSize(QSize(24, 24));
    pdf->setCursor(Qt::PointingHandCursor);
    connect(pdf, &QToolButton::clicked, this, &TransactionItemsScreen::shareAsPdf);
    bar_->addAction(pdf);
    // The top-bar "Repeat" shows only when canRefund holds, while the bottom "Repeat Order"
    // follows canRepeat; both call repeatOrder.
    if (canRefund(transaction_)) {
        auto* repeat = new QToolButton(bar_);
        repeat->setObjectName(QStringLiteral("repeatButton"));
        repeat->setText(QStringLiteral("Repeat"));
        repeat->setAccessibleName(QStringLiteral("Repeat"));
        repeat->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        repeat->setIcon(MaterialIcon::icon(QStringLiteral("replay"), MaterialIcon::Variant::Outlined, 20, &ThemeData::topBarForeground));
        repeat->setAutoRaise(true);
        repeat->setCursor(Qt::PointingHandCursor);
        connect(repeat, &QToolButton::clicked, this, &TransactionItemsScreen::repeatOrder);
        bar_->addAction(repeat);
    }
    layout->addWidget(bar_);

    // An empty transaction gets only a message. model_, list_ and the extras then stay null, which
    // selectionChanged, rebuildExtras, fitExtras and showHistory check before using them.
    if (transaction_.items.isEmpty())
        buildEmpty(layout);
    else
        buildContent(layout);
    // The refund history is requested in both cases, since it depends only on the notes.
    loadRefundData();
}

TransactionItemsScreen::~TransactionItemsScreen() = default;

void TransactionItemsScreen::setShareService(ShareService* share)
{
    // A null argument brings back the screen's own service, so share_ always points at a usable
    // object.
    share_ = share ? share : ownShare_.get();
}

void TransactionItemsScreen::setImagePicker(ImagePicker* picker)
{
    picker_ = picker ? picker : ownPicker_.get();
}

void TransactionItemsScreen::setBarcodeScanner(BarcodeScanner* scanner)
{
    scanner_ = scanner;
}

bool TransactionItemsScreen::canRefund(const AppTransaction& transaction)
{
    // A refund needs a sale or a purchase that also takes payments. canRepeat asks only for the
    // kind, so every refundable transaction can also be repeated.
    return (transaction.type == TransactionType::sale || transaction.type == TransactionType::purchase)
        && UnreadableDocument::takesPayments(transaction);
}

bool TransactionItemsScreen::canRepeat(const AppTransaction& transaction)
{
    return transaction.type == TransactionType::sale || transaction.type == TransactionType::purchase;
}

QString TransactionItemsScreen::titleFor(const AppTransaction& transaction)
{
    // The invoice number is the title when there is one, and the transaction kind's label
    // otherwise.
    return transaction.invoiceNumber.isEmpty() ? label(transaction.type) : transaction.invoiceNumber;
}

void TransactionItemsScreen::buildEmpty(QVBoxLayout* layout)
{
    QLabel* empty = textLabel(QStringLiteral("No items in this transaction."), TextStyle::BodyLarge, this);
    empty->setObjectName(QStringLiteral("noItemsLabel"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setProperty("role", "secondaryText");
    layout->addWidget(empty, 1);
}

void TransactionItemsScreen::buildContent(QVBoxLayout* layout)
{
    summaryHolder_ = new QWidget(this);
    auto* summaryLayout = new QVBoxLayout(summaryHolder_);
    summaryLayout->setContentsMargins(16, 16, 16, 8);
    summaryCard_ = buildSummary();
    summaryLayout->addWidget(summaryCard_);
    layout->addWidget(summaryHolder_);
    layout->addWidget(buildSelectionRow());
    layout->addWidget(new Divider(Qt::Horizontal, this));

    model_ = new TransactionLinesModel(transaction_.items, canRefund(transaction_), this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("transactionLinesList"));
    list_->setAccessibleName(QStringLiteral("Items"));
    list_->setModel(model_);
    list_->setItemDelegate(new TransactionLineDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setUniformItemSizes(true);
    list_->setMouseTracking(true);
    // Every tap counts: the second press of a double-click toggles again.
    connect(list_, &QListView::clicked, model_, [this](const QModelIndex& index) { model_->toggle(index.row()); });
    connect(list_, &QListView::doubleClicked, model_, [this](const QModelIndex& index) { model_->toggle(index.row()); });
    // The key filter owns itself through the list, and no pointer to it is kept.
    new LineKeys(list_, model_);
    connect(model_, &TransactionLinesModel::selectionChanged, this, &TransactionItemsScreen::selectionChanged);
    layout->addWidget(list_, 1);

    auto* extrasScroll = new QScrollArea(this);
    extrasScroll->setObjectName(QStringLiteral("extrasScroller"));
    extrasScroll->setFrameShape(QFrame::NoFrame);
    extrasScroll->setWidgetResizable(true);
    extrasScroll->setFocusPolicy(Qt::NoFocus);
    extrasScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    extrasScroll_ = extrasScroll;
    extras_ = new QWidget(extrasScroll);
    extrasScroll->setWidget(extras_);
    extrasScroll->hide();
    layout->addWidget(extrasScroll);
    rebuildExtras();

    layout->addWidget(buildBottomBar());
    // Runs once by hand so the select-all box, the counter and the button match the model before
    // any selection signal has fired.
    selectionChanged();
    // The first row is made current, so Space or Enter toggles a line without a click first.
    if (model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0));
    setFocusProxy(list_);
}

QWidget* TransactionItemsScreen::buildSummary()
{
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("summaryCard"));
    // The blue veil darkens the page under the secondary lines: their grey is made to read through it.
    AppTheme::followSheet(card, [](const ThemeData& t) {
        QColor tint = t.colors.primary;
        tint.setAlphaF(0.08);
        // The tint's alpha is written with two decimals, so 0.08 goes into the sheet as "0.08".
        return QStringLiteral("QFrame#summaryCard { background-color: rgba(%1, %2, %3, %4); border-radius: 12px; }"
                              " QLabel[role=\"secondaryText\"] { color: %5; }")
            .arg(tint.red())
            .arg(tint.green())
            .arg(tint.blue())
            .arg(tint.alphaF(), 0, 'f', 2)
            .arg(AppTheme::readableInk(t, t.secondaryText, tint).name());
    });
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    auto* left = new QVBoxLayout();
    left->setSpacing(2);
    QLabel* party = textLabel(transaction_.partyName, TextStyle::TitleMedium, card, 700);
    party->setObjectName(QStringLiteral("partyName"));
    left->addWidget(party);
    QLabel* date = textLabel(formatDateForDisplay(transaction_.createdAt, scope.clock()), TextStyle::BodySmall, card);
    date->setObjectName(QStringLiteral("transactionDate"));
    date->setProperty("role", "secondaryText");
    left->addWidget(date);
    row->addLayout(left, 1);

    auto* right = new QVBoxLayout();
    right->setSpacing(2);
    const QStringList& marked = transaction_.unreadableColumns;
    QLabel* total = textLabel(UnreadableText::amount(transaction_.totalAmount, marked, QStringLiteral("total_amount")),
                              TextStyle::TitleMedium, card, 700);
    total->setObjectName(QStringLiteral("transactionTotal"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AppTheme::followSheet(total, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.primaryInk.name()); });
    right->addWidget(total);
    const bool paidUnreadable = marked.contains(QLatin1String("paid_amount"));
    // The paid line shows when the paid amount is unreadable, or when the transaction enters the
    // figures and is part-paid. For example, 300 paid of 1000 shows "Paid: …", while 0 or 1000
    // paid shows nothing.
    if (paidUnreadable
        || (transaction_.entersFigures() && transaction_.paidAmount > Money()
            && transaction_.paidAmount < transaction_.totalAmount)) {
        QLabel* paid = textLabel(QStringLiteral("Paid: ") + UnreadableText::amount(transaction_.paidAmount, marked, QStringLiteral("paid_amount")),
                                 TextStyle::BodySmall, card);
        paid->setObjectName(QStringLiteral("paidAmount"));
        paid->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        paid->setProperty("role", "secondaryText");
        right->addWidget(paid);
    }
    row->addLayout(right);
    return card;
}

QWidget* TransactionItemsScreen::buildSelectionRow()
{
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(12, 4, 16, 4);
    row->setSpacing(8);
    selectAll_ = new QCheckBox(holder);
    selectAll_->setObjectName(QStringLiteral("selectAllBox"));
    selectAll_->setAccessibleName(QStringLiteral("Select all"));
    // The box is tristate so that a partial selection can show as partly checked.
    selectAll_->setTristate(true);
    selectAll_->setEnabled(canRefund(transaction_));
    // The box's own cycle is not a select-all: the state follows the selection instead.
    connect(selectAll_, &QCheckBox::clicked, this, [this] {
        // selectionChanged runs straight after, overwriting the state the box's click cycle gave
        // it with the state the model reports.
        model_->toggleAll();
        selectionChanged();
    });
    row->addWidget(selectAll_);
    selectAllLabel_ = textLabel(QString(), TextStyle::BodyMedium, holder);
    selectAllLabel_->setObjectName(QStringLiteral("selectAllLabel"));
    row->addWidget(selectAllLabel_);
    selectedTotal_ = textLabel(QString(), TextStyle::BodyMedium, holder, 700);
    selectedTotal_->setObjectName(QStringLiteral("selectedTotalLabel"));
    AppTheme::followSheet(selectedTotal_, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.primaryInk.name()); });
    row->addWidget(selectedTotal_);
    row->addStretch(1);
    return holder;
}

QWidget* TransactionItemsScreen::buildBottomBar()
{
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("itemsBottomBar"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 10, 16, 14);
    row->setSpacing(12);
    if (canRepeat(transaction_)) {
        repeatOrder_ = new QPushButton(QStringLiteral("Repeat Order"), holder);
        repeatOrder_->setObjectName(QStringLiteral("repeatOrderButton"));
        repeatOrder_->setProperty("variant", "outlined");
        repeatOrder_->setIcon(InvoiceStyle::icon(QStringLiteral("replay"), &ThemeData::primaryInk, 18));
        repeatOrder_->setMinimumHeight(44);
        connect(repeatOrder_, &QPushButton::clicked, this, &TransactionItemsScreen::repeatOrder);
        row->addWidget(repeatOrder_, 1);
    }
    if (canRefund(transaction_)) {
        refundSelected_ = new BusyButton(QStringLiteral("Refund Selected"), holder);
        refundSelected_->setObjectName(QStringLiteral("refundSelectedButton"));
        refundSelected_->setAccessibleName(QStringLiteral("Refund Selected"));
        refundSelected_->setIcon(InvoiceStyle::icon(QStringLiteral("undo"), AppTheme::active().accents.onAccent, 18));
        refundSelected_->setMinimumHeight(44);
        connect(refundSelected_, &QPushButton::clicked, this, &TransactionItemsScreen::showRefundDialog);
        row->addWidget(refundSelected_, 1);
    }
    // canRefund implies canRepeat, so a hidden bar never hides a refund button.
    if (!canRepeat(transaction_)) {
        // Nothing to repeat and nothing to refund on returns, quotations and payments.
        holder->hide();
    }
    return holder;
}

void TransactionItemsScreen::selectionChanged()
{
    if (!model_)
        return;
    // For example, 2 of 5 lines chosen shows "Select all  (2/5)" and "= " followed by their total;
    // with none chosen, the total label is hidden.
    const int chosen = int(model_->selection().size());
    selectAll_->setCheckState(model_->selectAllState());
    selectAllLabel_->setText(QStringLiteral("Select all  (%1/%2)").arg(chosen).arg(model_->rowCount()));
    selectedTotal_->setText(chosen > 0 ? QStringLiteral("= ") + formatCurrency(model_->selectedTotal()) : QString());
    selectedTotal_->setVisible(chosen > 0);
    if (refundSelected_) {
        // The button is off while a refund is running or nothing is chosen, and it takes its red
        // fill only while it is on.
        const bool on = chosen > 0 && !refunding_;
        refundSelected_->setEnabled(on);
        refundSelected_->setStyleSheet(on ? QStringLiteral("QPushButton { background-color: %1; color: %2; }").arg(AppTheme::css(AppTheme::active().accents.outgoing), AppTheme::css(AppTheme::active().accents.onAccent))
                                          : QString());
    }
}

void TransactionItemsScreen::rebuildExtras()
{
    if (!extras_)
        return;
    QScrollArea* scroller = extrasScroll_;
    // Each rebuild makes a fresh widget; the old one is taken out of the scroller and deleted
    // later, so the signals running at the time still find it alive.
    QWidget* fresh = new QWidget();
    fresh->setObjectName(QStringLiteral("transactionExtras"));
    auto* column = new QVBoxLayout(fresh);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    addDamagePhotos(column);
    addOriginalTransaction(column);
    addRefundHistory(column);
    // Each section that applies adds to the column; with none added, the scroller is hidden.
    const bool any = column->count() > 0;
    if (scroller) {
        QWidget* old = scroller->takeWidget();
        if (old)
            old->deleteLater();
        scroller->setWidget(fresh);
        // The size is adjusted first so that fitExtras reads an up-to-date size hint.
        fresh->adjustSize();
        scroller->setVisible(any);
    }
    extras_ = fresh;
    fitExtras();
}

void TransactionItemsScreen::fitExtras()
{
    if (!extrasScroll_ || !extrasScroll_->widget() || !list_ || !model_)
        return;
    // Example: a height of 800 with the list at 500 and the extras at 100 gives others = 200. Four
    // rows of 56 keep 224, so room = 800 − 200 − 224 − 2 = 374. A wanted height of 150 then caps
    // the extras at 150, as long as minExtrasHeight stays below 374.
    const int wanted = extrasScroll_->widget()->sizeHint().height() + 2;
    // The items keep four rows (all of them when fewer) in view; the extras get the rest, and
    // at least a heading and a row, scrolling within it.
    const int rowHeight = model_->rowCount() > 0 ? list_->sizeHintForRow(0) : 0;
    const int keptRows = std::min(keptItemRows, model_->rowCount());
    const int extrasNow = extrasScroll_->isVisible() ? extrasScroll_->height() : 0;
    // others is the height taken by everything except the list and the extras: the bar, the
    // summary, the selection row and the bottom bar.
    const int others = height() - list_->height() - extrasNow;
    const int room = height() - others - keptRows * rowHeight - 2;
    extrasScroll_->setMaximumHeight(std::min(wanted, std::max(minExtrasHeight, room)));
}

void TransactionItemsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitExtras();
}

void TransactionItemsScreen::addDamagePhotos(QVBoxLayout* layout)
{
    // Damage photos belong only to returns, and their paths come from the photo markers in the
    // notes.
    if (transaction_.type != TransactionType::returnTx)
        return;
    const QStringList paths = photoMarkerPaths(transaction_.notes);
    if (paths.isEmpty())
        return;
    QWidget* parent = layout->parentWidget();
    layout->addWidget(new Divider(Qt::Horizontal, parent));
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("damagePhotos"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    column->addWidget(sectionHeading(QStringLiteral("Damage Photos"), QStringLiteral("damagePhotosHeading"), section));
    auto* photos = new QWidget(section);
    auto* flow = new FlowLayout(photos, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& path : paths) {
        auto* thumb = new PhotoThumbnail(path, 80, photos);
        // The path is captured by value, and the viewer deletes itself when closed, so each click
        // opens a fresh one.
        connect(thumb, &PhotoThumbnail::clicked, this, [this, path] {
            auto* viewer = new PhotoViewerDialog(path, this);
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            viewer->open();
        });
        flow->addWidget(thumb);
    }
    column->addWidget(photos);
    layout->addWidget(section);
}

void TransactionItemsScreen::addOriginalTransaction(QVBoxLayout* layout)
{
    // The link appears only on a return that names the transaction it came from.
    if (transaction_.type != TransactionType::returnTx || transaction_.referenceId.isEmpty())
        return;
    QWidget* parent = layout->parentWidget();
    layout->addWidget(new Divider(Qt::Horizontal, parent));
    Card* row = linkRow(QStringLiteral("originalTransactionRow"), QStringLiteral("receipt"),
                        ThemeInk::readableOver(refundedInk, AppTheme::active().accents.refundVeil, 3.0),
                        QStringLiteral("Original Transaction"), transaction_.referenceId, parent);
    row->setStyleSheet(QStringLiteral("Card#originalTransactionRow { background-color: %1;"
                                      " border: none; border-radius: 0px; }"));
    // The id is copied into the lambda, so the row does not depend on transaction_, which
    // reloadTransaction replaces.
    const QString reference = transaction_.referenceId;
    connect(row, &Card::clicked, this, [this, reference] { openTransaction(reference); });
    layout->addWidget(row);
}

void TransactionItemsScreen::addRefundHistory(QVBoxLayout* layout)
{
    const QStringList ids = refundMarkerIds(transaction_.notes);
    if (ids.isEmpty())
        return;
    QWidget* parent = layout->parentWidget();
    layout->addWidget(new Divider(Qt::Horizontal, parent));
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("refundHistory"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(16, 12, 16, 8);
    column->setSpacing(6);
    column->addWidget(sectionHeading(QStringLiteral("Refund History"), QStringLiteral("refundHistoryHeading"), section));
    for (int i = 0; i < ids.size(); ++i) {
        std::optional<AppTransaction> record;
        // A stored record is used only once the history has loaded and the link at the same index
        // carries the same id. Otherwise the label is built from the id alone; for example,
        // markers A, B against links B, A give both rows no record.
        if (historyLoaded_ && i < history_.links.size() && history_.links[i].first == ids[i])
            record = history_.links[i].second;
        Card* row = linkRow(QStringLiteral("refundHistoryRow"), QStringLiteral("undo"), ThemeInk::readable(refundedInk, 3.0),
                            refundHistoryLabel(ids[i], record), QString(), section);
        const QString id = ids[i];
        connect(row, &Card::clicked, this, [this, id] { openTransaction(id); });
        column->addWidget(row);
    }
    layout->addWidget(section);
}

void TransactionItemsScreen::loadRefundData()
{
    // Without refund markers, no read is made and the history stays unloaded.
    if (refundMarkerIds(transaction_.notes).isEmpty())
        return;
    whenReady(
        this, scope.extension<SalesDocuments::Refunds>().loadHistory(transaction_),
        [this](RefundHistory history) { showHistory(std::move(history)); },
        [](const QString& error) { qWarning().noquote() << "Reading refunds failed:" << error; });
}

void TransactionItemsScreen::showHistory(RefundHistory history)
{
    history_ = std::move(history);
    historyLoaded_ = true;
    // The model gets the refunded quantities before the extras are rebuilt, so the lines and the
    // history rows show the same load.
    if (model_)
        model_->setRefunded(history_.refunded);
    rebuildExtras();
    emit historyLoaded();
}

void TransactionItemsScreen::openTransaction(const QString& id)
{
    whenReady(
        this, scope.extension<SalesDocuments::Reads>().load(id),
        [this](std::optional<AppTransaction> found) {
            if (!found)
                return; // gone: the row does nothing
            // A screen opened from a link gets this screen's outside services through push.
            push(new TransactionItemsScreen(scope, navigator_, *found));
        },
        [](const QString& error) { qWarning().noquote() << "Reading transaction failed:" << error; });
}

void TransactionItemsScreen::push(TransactionItemsScreen* screen)
{
    // The screen's own services are not passed on; the child then makes its own instead of
    // pointing at objects this screen owns.
    screen->setShareService(share_ == ownShare_.get() ? nullptr : share_);
    screen->setImagePicker(picker_ == ownPicker_.get() ? nullptr : picker_);
    screen->setBarcodeScanner(scanner_);
    navigator_.push(screen, this);
}

void TransactionItemsScreen::repeatOrder()
{
    if (transaction_.type == TransactionType::sale) {
        CreateInvoiceScreen::Options options;
        // A sale repeats as an invoice, never a quotation, and the customer is preselected only
        // when the party id is not empty.
        options.quotation = false;
        if (!transaction_.partyId.isEmpty())
            options.customerId = transaction_.partyId;
        options.prefilledItems = transaction_.items;
        auto* editor = new CreateInvoiceScreen(scope, navigator_, options);
        if (scanner_)
            editor->setBarcodeScanner(scanner_);
        navigator_.push(editor, this);
    } else if (transaction_.type == TransactionType::purchase) {
        CreatePurchaseScreen::Options options;
        // A purchase hands on its party id as it is, together with its lines.
        options.supplierId = transaction_.partyId;
        options.items = transaction_.items;
        auto* entry = new CreatePurchaseScreen(scope, navigator_, options);
        if (scanner_)
            entry->setBarcodeScanner(scanner_);
        navigator_.push(entry, this);
    }
}

void TransactionItemsScreen::shareAsPdf()
{
    std::optional<BusinessProfile> profile;
    const auto& state = scope.businessProfileProvider().state();
    // When no business profile has loaded, the PDF is made without one.
    if (state.value)
        profile = *state.value;
    try {
        const ShareOutcome outcome = TransactionPdf::share(*share_, this, transaction_, profile);
        // Failure can come two ways, as a failed outcome or as an exception; both end in the same
        // red bar.
        if (outcome.failed())
            showColoured(this, QStringLiteral("PDF error: ") + outcome.error, refundedInk);
    } catch (...) {
        const QString error = errorMessage(std::current_exception());
        qWarning().noquote() << "PDF error:" << error;
        showColoured(this, QStringLiteral("PDF error: ") + error, refundedInk);
    }
}

void TransactionItemsScreen::showRefundDialog()
{
    // Only one dialog at a time, none while a refund is running, and only with a non-empty
    // selection.
    if (!model_ || !canRefund(transaction_) || model_->selection().isEmpty() || refunding_ || dialog_)
        return;
    QList<double> refundable;
    // The refundable quantity of every row is collected in model order, so the dialog can index it
    // by row.
    for (int row = 0; row < model_->rowCount(); ++row)
        refundable.append(model_->refundableAt(row));
    auto* dialog = new RefundDialog(transaction_, model_->selection(), refundable, *picker_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    connect(dialog, &QDialog::accepted, this, &TransactionItemsScreen::issueRefund);
    dialog->open();
}

void TransactionItemsScreen::issueRefund()
{
    if (!dialog_ || refunding_)
        return;
    // Text that does not parse counts as zero, and zero or less ends the attempt with refundEnded
    // and no request.
    const Money amount = Money::fromText(dialog_->amountText()).value_or(Money());
    if (!(amount > Money())) {
        emit refundEnded();
        return;
    }
    // The flag is set before selectionChanged, so the button turns off and shows busy for the
    // whole request.
    refunding_ = true;
    refundSelected_->setBusy(true);
    selectionChanged();
    whenReady(
        this, scope.extension<SalesDocuments::Refunds>().issueRefund(
                  transaction_, dialog_->choices(), amount, dialog_->reason(), dialog_->photos()),
        [this](std::optional<AppTransaction> stored) {
            // No stored record means nothing was left to refund; the transaction is reloaded to
            // show why, then the screen is unlocked.
            if (!stored) {
                showColoured(this, QStringLiteral("Nothing left to refund"), refundedInk);
                reloadTransaction([this] { finishRefund(); });
                return;
            }
            // The success path does not call finishRefund: it reports, runs onRefunded_ and pops
            // this screen only when it is still the current route.
            showColoured(this, refundIssuedMessage(stored->totalAmount, stored->paidAmount), InvoiceStyle::paidMark());
            if (onRefunded_)
                onRefunded_();
            if (navigator_.currentRoute() == this)
                navigator_.pop();
        },
        [this](const QString& error) { refundFailed(error); });
}

void TransactionItemsScreen::refundFailed(const QString& error)
{
    // The error is both logged and shown, then the screen reloads before it unlocks.
    qWarning().noquote() << "Refund failed:" << error;
    showColoured(this, QStringLiteral("Refund failed: ") + error, refundedInk);
    // The refusal may come from a refund made meanwhile elsewhere: show the transaction as stored.
    reloadTransaction([this] { finishRefund(); });
}

void TransactionItemsScreen::finishRefund()
{
    // The flag is cleared before selectionChanged, so the button comes back on when lines are
    // still chosen.
    refunding_ = false;
    refundSelected_->setBusy(false);
    selectionChanged();
    emit refundEnded();
}

void TransactionItemsScreen::reloadTransaction(std::function<void()> done)
{
    whenReady(
        this, scope.extension<SalesDocuments::Reads>().load(transaction_.id),
        [this, done](std::optional<AppTransaction> stored) {
            if (!stored) {
                // A transaction that can no longer be read leaves the screen as it was, and the
                // caller's done still runs.
                done();
                return;
            }
            // Refunds leave the lines as they are; the amounts and the links change.
            const QList<TransactionItem> lines = transaction_.items;
            transaction_ = std::move(*stored);
            transaction_.items = lines;
            if (summaryCard_) {
                QWidget* fresh = buildSummary();
                // replaceWidget hands back the layout item, which is deleted, and the old card is
                // deleted at once.
                delete summaryHolder_->layout()->replaceWidget(summaryCard_, fresh);
                delete summaryCard_;
                summaryCard_ = fresh;
            }
            // Without refund markers, there is no history to read, so done runs straight away.
            if (refundMarkerIds(transaction_.notes).isEmpty()) {
                done();
                return;
            }
            whenReady(
                this, scope.extension<SalesDocuments::Refunds>().loadHistory(transaction_),
                [this, done](RefundHistory history) {
                    showHistory(std::move(history));
                    done();
                },
                [done](const QString& error) {
                    qWarning().noquote() << "Reading refunds failed:" << error;
                    done();
                });
        },
        [done](const QString& error) {
            qWarning().noquote() << "Reading transaction failed:" << error;
            done();
        });
}
