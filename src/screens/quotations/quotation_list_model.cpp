/*
 * Lists the stored quotations a page at a time and paints each one as a card. The model gives
 * TransactionPageModel a fetch function that asks the document reads for pages of quotation-type
 * transactions; data returns the quotation's id under QuotationIdRole and a comma-joined summary
 * for display and accessibility. The delegate takes each row's transaction straight from the model
 * and paints number and party on the left, total, status pill and date on the right, at a fixed
 * height.
 */
#include "screens/quotations/quotation_list_model.h"

#include "core/theme/app_theme.h"
#include "core/ui/card_list.h"
#include "core/utils/formatters.h"
#include "core/utils/shown_text.h"
#include "providers/sales_document_reads.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// rowHeight is the card's height, spacing the gap added under each card, and padding the inset of
// the text from the card's edges.
constexpr int rowHeight = 72;
constexpr int spacing = 8;
constexpr int padding = 14;

// Ink of the status pill; any status not named gets the settled colour, matching statusFill.
QColor statusText(TransactionStatus status)
{
    switch (status) {
    case TransactionStatus::pending: return AppTheme::active().accents.caution;
    case TransactionStatus::converted: return AppTheme::active().accents.brand;
    case TransactionStatus::cancelled: return AppTheme::active().accents.cancelledInk;
    default: return AppTheme::active().accents.settled;
    }
}

QColor statusFill(TransactionStatus status)
{
    switch (status) {
    case TransactionStatus::pending: return AppTheme::active().accents.pendingTint;
    case TransactionStatus::converted: return AppTheme::active().accents.brandTint;
    case TransactionStatus::cancelled: return AppTheme::active().accents.cancelledTint;
    default: return AppTheme::active().accents.settledTint;
    }
}

// A quotation without a party reads "Walk-in" in both the summary text and the painted card.
QString partyText(const AppTransaction& q)
{
    return q.partyName.isEmpty() ? QStringLiteral("Walk-in") : q.partyName;
}

} // namespace

// The lambda holds documents by reference, so the reads object must outlive the model; the query
// fixes only the quotation type and passes the request's start, side and limit through.
QuotationListModel::QuotationListModel(SalesDocumentReads& documents, QObject* parent)
    : TransactionPageModel(
          [&documents](const Request& request) {
              TransactionListQuery query;
              query.type = TransactionType::quotation;
              return documents.page(query, request.from, request.side, request.limit);
          },
          parent)
{
}

QVariant QuotationListModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes and rows past rowCount give an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AppTransaction& q = quotationAt(index.row());
    switch (role) {
    case QuotationIdRole: return q.id;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Number, party, date, total and status joined by ", ", for example a walk-in quotation
        // reads "<number>, Walk-in, <date>, <total>, <status>".
        return QStringList{q.invoiceNumber, partyText(q), formatDate(q.createdAt), formatCurrency(q.totalAmount),
                           toText(q.status)}
            .join(QStringLiteral(", "));
    default: return {};
    }
}

// 72 + 8 = 80 pixels per row.
QSize QuotationRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The view gives every card the viewport's width (the list's own width would count its
    // scroll bar and scroll the list sideways).
    return {0, rowHeight + spacing};
}

void QuotationRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Paints nothing when the index belongs to any model other than QuotationListModel.
    const auto* model = qobject_cast<const QuotationListModel*>(index.model());
    if (!model)
        return;
    const AppTransaction& q = model->quotationAt(index.row());
    const ThemeData& theme = AppTheme::active();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    CardList::paintCard(painter, option, spacing, theme.colors.primary);

    const int left = option.rect.left() + padding;
    const int right = option.rect.right() - padding;
    const int top = option.rect.top() + padding;

    // Right: total over status pill and date.
    QFont totalFont = theme.font(TextStyle::TitleSmall);
    totalFont.setBold(true);
    const QFont smallFont = theme.font(TextStyle::BodySmall);
    const QFontMetrics smallMetrics(smallFont);
    const QString total = formatCurrency(q.totalAmount);
    const QString status = toText(q.status);
    const QString date = formatDate(q.createdAt);
    QFont pillFont = theme.font(TextStyle::LabelSmall);
    pillFont.setWeight(QFont::DemiBold);
    const QFontMetrics pillMetrics(pillFont);
    // The pill is the status text plus 8 pixels on each side.
    const int pillWidth = pillMetrics.horizontalAdvance(status) + 16;
    // The right column is as wide as the wider of its two lines: a total of 90 px against a 60 px
    // pill, an 8 px gap and a 70 px date gives 138.
    const int rightWidth = std::max({QFontMetrics(totalFont).horizontalAdvance(total),
                                     pillWidth + 8 + smallMetrics.horizontalAdvance(date)});
    painter->setFont(totalFont);
    painter->setPen(AppTheme::active().accents.headingInk);
    // In a dark theme the total uses onSurface in place of the heading ink.
    if (theme.dark)
        painter->setPen(theme.colors.onSurface);
    painter->drawText(QRect(right - rightWidth, top, rightWidth, 22), Qt::AlignRight | Qt::AlignVCenter, total);
    // The pill sits at the right edge on the second line, 26 pixels below the top.
    const QRect pill(right - pillWidth, top + 26, pillWidth, 20);
    QPainterPath pillShape;
    pillShape.addRoundedRect(pill, 10, 10);
    painter->fillPath(pillShape, statusFill(q.status));
    painter->setFont(pillFont);
    painter->setPen(statusText(q.status));
    painter->drawText(pill, Qt::AlignCenter, status);
    painter->setFont(smallFont);
    painter->setPen(AppTheme::active().accents.captionInk);
    // The date is right-aligned in what is left of the right column after the pill and its 8 px
    // gap.
    painter->drawText(QRect(right - rightWidth, top + 26, rightWidth - pillWidth - 8, 20),
                      Qt::AlignRight | Qt::AlignVCenter, date);

    // Left: number over party.
    const int textWidth = std::max(0, right - rightWidth - 12 - left);
    QFont numberFont = theme.font(TextStyle::TitleSmall);
    numberFont.setWeight(QFont::DemiBold);
    painter->setFont(numberFont);
    painter->setPen(theme.colors.onSurface);
    // Number and party are elided at the right to fit that width.
    painter->drawText(QRect(left, top, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(numberFont).elidedText(shownLine(q.invoiceNumber), Qt::ElideRight, textWidth));
    painter->setFont(smallFont);
    painter->setPen(AppTheme::active().accents.captionInk);
    painter->drawText(QRect(left, top + 26, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      smallMetrics.elidedText(shownLine(partyText(q)), Qt::ElideRight, textWidth));
    painter->restore();
}
