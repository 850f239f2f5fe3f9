/*
 * Draws a button as an input field showing the current customer and opens a customer picker over
 * it when activated. setCustomers supplies the list the picker offers, and setCustomer sets the
 * shown name and accessible name. A pick is not applied here; it is emitted through chosen(), so
 * the owner has to call setCustomer to change what is shown. A QPointer to the open picker keeps a
 * second activation from stacking another one.
 */
#include "ui/kit/customer_choice_field.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/material_icon.h"
#include "core/utils/shown_text.h"
#include "ui/kit/customer_pick_dialog.h"

#include <QKeyEvent>
#include <QPainter>

CustomerChoiceField::CustomerChoiceField(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("customerField"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &CustomerChoiceField::openDialog);
    // Starting as the walk-in customer sets the text and accessible name before the first paint.
    setCustomer(std::nullopt);
}

void CustomerChoiceField::setCustomers(const QList<Customer>& customers)
{
    customers_ = customers;
}

void CustomerChoiceField::setCustomer(const std::optional<Customer>& customer)
{
    customer_ = customer;
    // A button's text is read out as well as painted: no more of the name than a line shows.
    setText(shownLine(customer_ ? customer_->name : QStringLiteral("Walk-in Customer")));
    setAccessibleName(QStringLiteral("Customer: ") + text());
    update();
}

void CustomerChoiceField::openDialog()
{
    // A picker is already open, so this activation is ignored.
    if (dialog_)
        return;
    // The dialog deletes itself on close, which nulls dialog_ and lets the next click open a new
    // one. Passing no id while the walk-in customer is shown makes the picker mark its walk-in row
    // as chosen.
    dialog_ = CustomerPickDialog::pick(this, CustomerPickConfig::customerOrWalkIn(), customers_,
                                       customer_ ? std::optional<QString>(customer_->id) : std::nullopt,
                                       [this](const CustomerPick& pick) { emit chosen(pick.customer); });
}

QSize CustomerChoiceField::sizeHint() const
{
    return {200, 44};
}

void CustomerChoiceField::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1px border on whole pixels under antialiasing, so the
    // stroke is not cut off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? theme.colors.primary : theme.fieldBorder, hasFocus() ? 2.0 : 1.0));
    painter.setBrush(isDown() ? theme.fieldFill.darker(104) : theme.fieldFill);
    painter.drawRoundedRect(frame, 8, 8);

    const qreal dpr = devicePixelRatioF();
    const int icon = 20;
    painter.drawPixmap(12, (height() - icon) / 2,
                       MaterialIcon::pixmap(QStringLiteral("person"), MaterialIcon::Variant::Outlined, icon,
                                            theme.colors.onSurfaceVariant, dpr));
    painter.drawPixmap(width() - 10 - icon, (height() - icon) / 2,
                       MaterialIcon::pixmap(QStringLiteral("arrow_drop_down"), MaterialIcon::Variant::Outlined, icon,
                                            theme.colors.onSurfaceVariant, dpr));
    // Text runs from after the left icon (12 margin + 20 icon + 10 gap = 42) to before the arrow
    // (10 + 20 + 6 = 36). At the hinted width of 200, that leaves 122 pixels for the name.
    const QRect textRect(12 + icon + 10, 0, width() - (12 + icon + 10) - (10 + icon + 6), height());
    painter.setFont(theme.font(TextStyle::BodyLarge));
    painter.setPen(customer_ ? theme.colors.onSurface : theme.fieldHint);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(shownLine(text()), Qt::ElideRight, textRect.width()));
}

void CustomerChoiceField::keyPressEvent(QKeyEvent* event)
{
    // The base class handles Space. Return and Enter are turned into click() here so they open the
    // picker too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
