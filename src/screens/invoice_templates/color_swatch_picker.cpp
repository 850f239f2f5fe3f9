/*
 * Builds the invoice template colour picker: one round ColorSwatch button for each of
 * InvoiceTemplate's primary colour choices, placed in a FlowLayout with 10 px spacing. A click on
 * a swatch only emits picked with that swatch's colour text. The picker does not mark the swatch
 * itself, so its owner calls setSelected, which marks every swatch whose text matches and clears
 * the rest. Each swatch fills through InvoicePreview::parseColor, so a text that isn't "#" plus
 * six hex digits paints in the brand colour.
 */
#include "screens/invoice_templates/color_swatch_picker.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/flow_layout.h"
#include "screens/invoice_templates/invoice_preview.h"

#include <QPainter>

ColorSwatch::ColorSwatch(const QString& colorText, const QString& name, QWidget* parent)
    : QAbstractButton(parent)
    , colorText_(colorText)
{
    setObjectName(QStringLiteral("colorSwatch"));
    setAccessibleName(name);
    setToolTip(name);
    setCheckable(false);
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ColorSwatch::setChosen(bool chosen)
{
    // Returning early when nothing changed avoids a repaint. The "selected" accessible description
    // lets screen readers tell which swatch is chosen, since the button is not checkable.
    if (chosen_ == chosen)
        return;
    chosen_ = chosen;
    setAccessibleDescription(chosen ? QStringLiteral("selected") : QString());
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = AppTheme::active();
    // The fill is inset 1 px. The chosen ring is inset another 1.5 px, so its 3 px pen ends
    // exactly at the fill's edge.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(InvoicePreview::parseColor(colorText_));
    painter.drawEllipse(area);
    if (chosen_) {
        painter.setPen(QPen(theme.colors.onSurface, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(area.adjusted(1.5, 1.5, -1.5, -1.5));
        QPen tick(AppTheme::active().accents.onAccent, 2.4);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter.setPen(tick);
        const QPointF c = area.center();
        // The check is three points around the centre: a short stroke down and right, then a
        // longer one up and right.
        const QPointF points[] = { c + QPointF(-6, 0), c + QPointF(-2, 4.5), c + QPointF(6.5, -4.5) };
        painter.drawPolyline(points, 3);
    }
    if (hasFocus()) {
        painter.setPen(QPen(theme.focusRing, 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The dotted focus ring uses the full button rect, so it lies outside the 1 px-inset fill.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

const QList<ColorSwatchPicker::Swatch>& ColorSwatchPicker::swatches()
{
    return InvoiceTemplate::primaryColourChoices();
}

ColorSwatchPicker::ColorSwatchPicker(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("colorPicker"));
    auto* flow = new FlowLayout(this, 10, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Swatch& swatch : swatches()) {
        auto* button = new ColorSwatch(QString::fromLatin1(swatch.text), QString::fromLatin1(swatch.name), this);
        // The colour text is captured once when the connection is made, and each click emits that
        // stored text.
        connect(button, &QAbstractButton::clicked, this, [this, text = button->colorText()] { emit picked(text); });
        flow->addWidget(button);
        buttons_.append(button);
    }
}

void ColorSwatchPicker::setSelected(const QString& colorText)
{
    for (ColorSwatch* button : std::as_const(buttons_))
        button->setChosen(button->colorText() == colorText);
}
