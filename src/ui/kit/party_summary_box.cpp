/*
 * Draws a rounded panel with a diagonal gradient, holding a caption above a row of pills, each a
 * compact currency figure over its label. setPills rebuilds the row from scratch on each call, and
 * valueTexts reads back what the value labels show. Text colours pass through readableOnBox: the
 * backdrop is the gradient end with lower contrast to the on-accent colour, with the pill shade
 * laid over it for text on a pill. laidOver flattens translucent colours before they are compared.
 */
#include "ui/kit/party_summary_box.h"

#include "ui/theme/app_theme.h"
#include "core/utils/formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Style sheets take rgba with 0–255 channels and the alpha as a fraction; the alpha is printed
// with two decimals, so half-transparent red gives "rgba(255, 0, 0, 0.50)".
QString colorCss(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 2);
}

// The pills darken the gradient: white ones lightened it so far that not even white text read on them.
const QColor& pillShade = AppTheme::active().accents.pillShade;

// top as it shows laid over the opaque colour below.
QColor laidOver(const QColor& top, const QColor& below)
{
    // Alpha blending over an opaque colour; the result is opaque. Example: white at alpha 0.25
    // over black gives 0.25 in each channel.
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

// A pill: a shade behind the figure over its label.
class PillBox : public QWidget {
public:
    explicit PillBox(QWidget* parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        // Fills the pill's whole rect in the theme's pill shade with 10-pixel corners; the labels
        // inside draw with transparent backgrounds over it.
        painter.fillPath(shape, pillShade);
    }
};

} // namespace

PartySummaryBox::PartySummaryBox(const QString& caption, QColor gradientFrom, QColor gradientTo, QWidget* parent)
    : QWidget(parent)
    , from_(std::move(gradientFrom))
    , to_(std::move(gradientTo))
{
    setObjectName(QStringLiteral("partySummaryBox"));
    setAccessibleName(caption);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("summaryCaption"));
    // The caption colour is worked out once here from the gradient colours given to the
    // constructor, with onPill false because the caption sits on the box itself.
    title->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 13px; font-weight: 500; background: transparent; }")
                             .arg(readableOnBox(AppTheme::active().accents.onAccentCaption, false).name()));
    column->addWidget(title);
    row_ = new QHBoxLayout();
    row_->setSpacing(8);
    column->addLayout(row_);
}

void PartySummaryBox::setPills(const QList<Pill>& pills)
{
    // takeAt(0) until it returns null empties the row; each old pill widget is deleted along with
    // its layout item, so repeated calls do not pile up pills.
    while (QLayoutItem* item = row_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // values_ is cleared with the row, so it lists only the current pills' figure labels, left to
    // right.
    values_.clear();
    for (const Pill& pill : pills) {
        auto* box = new PillBox(this);
        box->setObjectName(QStringLiteral("statPill"));
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(10, 8, 10, 8);
        layout->setSpacing(2);
        auto* value = new QLabel(formatCurrencyCompact(pill.amount), box);
        value->setObjectName(QStringLiteral("statPillValue"));
        value->setAlignment(pill.alignment);
        value->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 16px; font-weight: 800; background: transparent; }")
                                 .arg(colorCss(readableOnBox(pill.valueColor, true))));
        auto* label = new QLabel(pill.label, box);
        label->setAlignment(pill.alignment);
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 11px; font-weight: 500; background: transparent; }")
                                 .arg(colorCss(readableOnBox(pill.labelColor, true))));
        layout->addWidget(value);
        layout->addWidget(label);
        // The accessible name is the label, ": " and the figure as shown, so a screen reader hears
        // the pill as one phrase.
        box->setAccessibleName(pill.label + QStringLiteral(": ") + value->text());
        // A stretch of 1 on every pill splits the row's width equally.
        row_->addWidget(box, 1);
        values_.append(value);
    }
}

QColor PartySummaryBox::readableOnBox(const QColor& ink, bool onPill) const
{
    // The gradient's lighter end is where a text reads worst.
    const QColor lighter = AppTheme::contrastRatio(from_, AppTheme::active().accents.onAccent) < AppTheme::contrastRatio(to_, AppTheme::active().accents.onAccent) ? from_ : to_;
    const QColor back = onPill ? laidOver(pillShade, lighter) : lighter;
    // The ink is flattened onto the backdrop first, so a translucent ink is judged as it shows,
    // and readableOn then adjusts that result against the backdrop.
    return AppTheme::readableOn(laidOver(ink, back), back);
}

QStringList PartySummaryBox::valueTexts() const
{
    QStringList texts;
    for (const QLabel* value : values_)
        texts << value->text();
    return texts;
}

void PartySummaryBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from from_ at the top-left corner to to_ at the bottom-right and is
    // rebuilt on each paint, so it follows resizes.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, from_);
    gradient.setColorAt(1, to_);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(shape, gradient);
}
