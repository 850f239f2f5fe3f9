/*
 * Builds one cart line of the counter: thumbnail, name and line total above; minus, quantity,
 * plus, unit price and remove below. The row never changes the cart itself. Each control emits a
 * signal carrying the product id, and the sale's state comes back through sync(). A quantity is
 * applied only on Enter and is put back otherwise. A price is sent when editing ends after a
 * keystroke. retire() clears the id and blocks the row's signals, so a row being taken down sends
 * nothing more.
 */
#include "screens/home/dashboard_cart_row.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/elided_label.h"
#include "core/utils/formatters.h"
#include "core/utils/shown_text.h"
#include "screens/home/counter_style.h"
#include "screens/home/counter_widgets.h"
#include "ui/kit/product_thumbnail.h"
#include "ui/kit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Thumbnail side in logical pixels; the label, the canvas and the rounded clip all use it.
constexpr int thumbSize = 40;

// `ready` is called once a photo still being decoded is there.
QPixmap roundedThumb(const QString& path, qreal dpr, QObject* context, const std::function<void()>& ready)
{
    const QSize size(thumbSize, thumbSize);
    QPixmap source = productThumbnail(path, size, dpr, context, ready);
    // A null result, such as for a photo still being decoded, is drawn as the placeholder instead.
    if (source.isNull())
        source = productPlaceholder(size, dpr);
    // The canvas is sized in device pixels and tagged with dpr, so at dpr 2 the 40-pixel thumb is
    // an 80 by 80 pixmap and stays sharp.
    QPixmap result(size * dpr);
    result.setDevicePixelRatio(dpr);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, thumbSize, thumbSize), 6, 6);
    // The 6-pixel rounded clip over a transparent canvas gives the thumb its rounded corners.
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, source);
    return result;
}

}

DashboardCartRow::DashboardCartRow(const HomeCartEntry& entry, QWidget* parent)
    : QWidget(parent)
    , productId_(entry.product.id)
{
    setObjectName(QStringLiteral("cartRow"));
    setAccessibleName(shownLine(entry.product.name));
    const ThemeData& theme = AppTheme::active();

    thumb_ = new QLabel(this);
    thumb_->setFixedSize(thumbSize, thumbSize);
    const QString photo = entry.product.displayImage();
    // thumb_ as context ties the pending decode to the label. The second call passes no context or
    // callback, so it cannot ask to be called again.
    thumb_->setPixmap(roundedThumb(photo, devicePixelRatioF(), thumb_, [this, photo] {
        thumb_->setPixmap(roundedThumb(photo, devicePixelRatioF(), nullptr, {}));
    }));

    name_ = new ElidedLabel(entry.product.name, this);
    name_->setObjectName(QStringLiteral("cartRowName"));
    QFont nameFont = theme.font(TextStyle::BodyMedium);
    nameFont.setBold(true);
    name_->setFont(nameFont);
    // The ignored horizontal size policy lets the name shrink below its text, so ElidedLabel
    // elides it instead of widening the row.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("cartRowTotal"));
    QFont totalFont = theme.font(TextStyle::BodyMedium);
    totalFont.setBold(true);
    total_->setFont(totalFont);
    AppTheme::followSheet(total_, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.primaryInk.name()); });
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    minus_ = new SmallQtyButton(QStringLiteral("remove"), QStringLiteral("Decrease quantity"), this);
    minus_->setObjectName(QStringLiteral("cartRowMinus"));
    plus_ = new SmallQtyButton(QStringLiteral("add"), QStringLiteral("Increase quantity"), this);
    plus_->setObjectName(QStringLiteral("cartRowPlus"));

    quantity_ = new QLineEdit(this);
    quantity_->setObjectName(QStringLiteral("cartRowQuantity"));
    quantity_->setAccessibleName(QStringLiteral("Quantity"));
    // Wide enough for two decimals ("100.5", "2.25") without side padding.
    quantity_->setFixedWidth(46);
    quantity_->setStyleSheet(QStringLiteral("QLineEdit { padding: 4px 0px; } QLineEdit:focus { padding: 3px 0px; }"));
    quantity_->setAlignment(Qt::AlignCenter);
    quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    quantity_->setText(formatQuantity(entry.quantity));

    auto* unitLabel = new QLabel(QStringLiteral("₹/unit"), this);
    unitLabel->setFont(theme.font(TextStyle::LabelSmall));
    unitLabel->setProperty("role", "secondaryText");
    price_ = new QLineEdit(this);
    price_->setObjectName(QStringLiteral("cartRowPrice"));
    price_->setAccessibleName(QStringLiteral("₹/unit"));
    price_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    price_->setMinimumWidth(60);
    price_->setText(cartPriceText(entry.unitPrice));
    unitLabel->setBuddy(price_);

    remove_ = new QToolButton(this);
    remove_->setObjectName(QStringLiteral("cartRowRemove"));
    remove_->setAccessibleName(QStringLiteral("Remove"));
    remove_->setToolTip(QStringLiteral("Remove"));
    remove_->setAutoRaise(true);
    remove_->setIcon(MaterialIcon::icon(QStringLiteral("close"), MaterialIcon::Variant::Outlined, 16, &ThemeData::secondaryText));
    remove_->setIconSize(QSize(16, 16));
    remove_->setCursor(Qt::PointingHandCursor);

    auto* top = new QHBoxLayout();
    top->setSpacing(6);
    top->addWidget(name_, 1);
    top->addWidget(total_);

    auto* controls = new QHBoxLayout();
    controls->setSpacing(4);
    controls->addWidget(minus_);
    controls->addWidget(quantity_);
    controls->addWidget(plus_);
    controls->addSpacing(6);
    controls->addWidget(unitLabel);
    controls->addWidget(price_, 1);
    controls->addWidget(remove_);

    auto* text = new QVBoxLayout();
    text->setSpacing(4);
    text->addLayout(top);
    text->addLayout(controls);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(8);
    layout->addWidget(thumb_, 0, Qt::AlignTop);
    layout->addLayout(text, 1);

    connect(minus_, &QToolButton::clicked, this, [this] { emit decrementRequested(productId_); });
    connect(plus_, &QToolButton::clicked, this, [this] { emit incrementRequested(productId_); });
    connect(remove_, &QToolButton::clicked, this, [this] { emit removeRequested(productId_); });
    // Enter sends the text as typed; the field shows the outcome only when sync() sets it.
    connect(quantity_, &QLineEdit::returnPressed, this, [this] { emit quantityEntered(productId_, quantity_->text()); });
    // Only Enter applies a typed quantity; a field left otherwise goes back to the quantity the
    // sale holds, so what it shows is what is sold.
    connect(quantity_, &QLineEdit::editingFinished, this, [this] {
        // After Enter the field still has focus, so nothing is put back here. Leaving the field
        // with other text restores quantityInForce_.
        if (!quantity_->hasFocus() && quantity_->text() != quantityInForce_)
            quantity_->setText(quantityInForce_);
    });
    // Only typing sets the flag. setText from sync does not emit textEdited, so sync's own updates
    // never commit a price.
    connect(price_, &QLineEdit::textEdited, this, [this] { priceBeingTyped_ = true; });
    connect(price_, &QLineEdit::editingFinished, this, [this] {
        // With no keystroke since the last commit, leaving the field or pressing Enter sends
        // nothing, so tabbing through does not reapply an unchanged price.
        if (!priceBeingTyped_)
            return;
        priceBeingTyped_ = false;
        emit priceCommitted(productId_, price_->text());
    });

    // The row's fields are small: the theme's dense fields instead of the form fields' roomy ones.
    setProperty("density", QStringLiteral("compact"));
    // The first sync records quantityInForce_ and sets the buttons' enabled state and the line
    // total, which the code above leaves unset.
    sync(entry);
}

QList<QWidget*> DashboardCartRow::tabStops() const
{
    // The controls in their left-to-right order along the row.
    return {minus_, quantity_, plus_, price_, remove_};
}

void DashboardCartRow::sync(const HomeCartEntry& entry)
{
    // quantityInForce_ is refreshed on every sync, so the put-back on leaving the field always
    // uses the sale's current quantity.
    quantityInForce_ = formatQuantity(entry.quantity);
    // The text is set only when it differs, so a field that already shows the right value is not
    // reset.
    if (quantity_->text() != quantityInForce_)
        quantity_->setText(quantityInForce_);
    const QString priceText = cartPriceText(entry.unitPrice);
    // While a price is being typed, sync leaves the field alone, so an update caused by another
    // change does not overwrite the typing.
    if (!priceBeingTyped_ && price_->text() != priceText)
        price_->setText(priceText);
    minus_->setEnabled(entry.canDecrement());
    plus_->setEnabled(entry.canIncrement());
    total_->setText(formatCurrency(entry.lineTotal()));
}

void DashboardCartRow::retire()
{
    productId_.clear();
    // Blocking the row's own signals drops any later emission, such as priceCommitted from an
    // editingFinished that fires as the field loses focus while the row goes away.
    blockSignals(true);
}
