/*
 * Draws and animates the onboarding wizard's widgets: progress marks that grow and brighten, a
 * gradient header that holds four of them, a round logo button, and a pager that slides pages
 * sideways. WizardHeader::setPage calls each mark's setCurrent, which eases one progress value
 * between 0 and 1; the mark's width and its opacity both come from that value. LogoCircle decodes
 * through its PictureLoad member and repaints when the image arrives, keeping the prompt until
 * then. WizardPager keeps a fractional position, and place() turns it into page geometry on add,
 * on resize, on each animation step and when the animation finishes.
 */
#include "screens/onboarding/onboarding_widgets.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/theme/animation_settings.h"
#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

namespace {

// Brand colours for the header gradient and for the logo circle's prompt and focus ring.
const QColor& wizardBlue = AppTheme::active().accents.brand;
const QColor& gradientEnd = AppTheme::active().accents.brandGradientEnd;
// Base duration before AnimationSettings scaling; a scaled result of zero or less makes the marks
// jump instead of animating.
constexpr int markAnimationMs = 300;

}

// The segment runs from the implicit start (0,0) to (1,1). The pager uses this curve, while the
// marks animate linearly.
QEasingCurve wizardEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// --- WizardProgressMark

WizardProgressMark::WizardProgressMark(QWidget* parent)
    : QWidget(parent)
    , animation(new QVariantAnimation(this))
{
    // Starts at the non-current size; the height stays 8 and only the width follows progress.
    setFixedSize(8, 8);
    animation->setEasingCurve(QEasingCurve::Linear);
    // Each step sets the width to 8 + 16 × progress: 0 gives 8, 0.5 gives 16 and 1 gives 24.
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress = value.toDouble();
        setFixedWidth(qRound(8 + 16 * progress));
        update();
    });
}

void WizardProgressMark::setCurrent(bool value)
{
    // Returns early only when the mark has already settled in the requested state. If an animation
    // is running, or progress sits between the ends, it restarts toward the target.
    if (current == value && animation->state() != QAbstractAnimation::Running
        && progress == (value ? 1.0 : 0.0))
        return;
    current = value;
    // Stopping first keeps progress where the old animation left it, so a reversal mid-way starts
    // from the present width instead of jumping.
    animation->stop();
    const double target = current ? 1.0 : 0.0;
    const int duration = AnimationSettings::scaled(markAnimationMs);
    // When animations are scaled to nothing, the final state is applied at once and no animation
    // starts.
    if (duration <= 0) {
        progress = target;
        setFixedWidth(qRound(8 + 16 * progress));
        update();
        return;
    }
    animation->setDuration(duration);
    animation->setStartValue(progress);
    animation->setEndValue(target);
    animation->start();
}

void WizardProgressMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = AppTheme::active().accents.onAccent;
    // Opacity follows progress: 0.4 when not current, 1.0 when current, 0.7 halfway.
    fill.setAlphaF(0.4 + 0.6 * progress);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A radius of 4 on an 8 px height keeps both ends fully round at every width.
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

// --- WizardHeader

WizardHeader::WizardHeader(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("wizardHeader");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);

    auto* brandRow = new QHBoxLayout;
    brandRow->setSpacing(10);
    auto* brandIcon = new QLabel(this);
    brandIcon->setPixmap(MaterialIcon::pixmap("storefront", MaterialIcon::Variant::Outlined, 28, AppTheme::active().accents.onAccent,
                                              devicePixelRatioF()));
    brandIcon->setFixedSize(28, 28);
    auto* brandName = new QLabel("Kestova", this);
    QFont brandFont = AppTheme::active().font(TextStyle::TitleLarge);
    brandFont.setWeight(QFont::ExtraBold);
    brandName->setFont(brandFont);
    brandName->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::active().accents.onAccent)));
    brandRow->addWidget(brandIcon);
    brandRow->addWidget(brandName);
    brandRow->addStretch(1);
    column->addLayout(brandRow);
    column->addSpacing(20);

    titleLabel = new QLabel(this);
    titleLabel->setObjectName("pageTitleLabel");
    QFont titleFont = AppTheme::active().font(TextStyle::HeadlineSmall);
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    titleLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::active().accents.onAccent)));
    column->addWidget(titleLabel);
    column->addSpacing(4);

    subtitleLabel = new QLabel(this);
    subtitleLabel->setObjectName("pageSubtitleLabel");
    subtitleLabel->setFont(AppTheme::active().font(TextStyle::BodyMedium));
    subtitleLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::active().accents.onAccentCaption)));
    column->addWidget(subtitleLabel);
    column->addSpacing(20);

    auto* markRow = new QHBoxLayout;
    markRow->setSpacing(6);
    // Exactly four marks. setPage marks index page as current and clears the rest, so a page
    // outside 0–3 leaves none current.
    for (int i = 0; i < 4; ++i) {
        auto* mark = new WizardProgressMark(this);
        mark->setObjectName(QString("progressMark%1").arg(i));
        marks_.append(mark);
        markRow->addWidget(mark);
    }
    markRow->addStretch(1);
    column->addLayout(markRow);
}

void WizardHeader::setPage(int page, const QString& title, const QString& subtitle)
{
    titleLabel->setText(title);
    subtitleLabel->setText(subtitle);
    for (int i = 0; i < marks_.size(); ++i)
        marks_[i]->setCurrent(i == page);
}

void WizardHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient runs diagonally, from the brand colour at top-left to the gradient end at
    // bottom-right.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, wizardBlue);
    gradient.setColorAt(1, gradientEnd);
    painter.fillRect(rect(), gradient);
}

// --- LogoCircle

LogoCircle::LogoCircle(QWidget* parent)
    : QAbstractButton(parent)
    , loading([this](const QImage& image) {
        // Runs when PictureLoad delivers the image; a null image puts the prompt and its
        // accessible name back.
        logo = QPixmap::fromImage(image);
        setAccessibleName(logo.isNull() ? "Tap to add logo" : "Business logo");
        update();
    })
{
    setFixedSize(160, 160);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Tap to add logo");
}

void LogoCircle::setLogo(const QString& path)
{
    // Twice the circle, sharp at a pixel ratio of two.
    loading.load(path, QSize(320, 320));
}

void LogoCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The 1 px inset keeps the 2 px ring, stroked on this same ellipse at the end, from being cut
    // at the widget edge.
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath circle;
    circle.addEllipse(outer);
    painter.fillPath(circle, AppTheme::active().accents.fieldTint);

    if (!logo.isNull()) {
        // Crop to fill: scale the shorter side to the circle and centre the rest.
        const QSize target = rect().size() * devicePixelRatioF();
        const QPixmap scaled = logo.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect source((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2,
                           target.width(), target.height());
        painter.save();
        painter.setClipPath(circle);
        // Maps the device-pixel source onto the logical rect, so logo pixels land one to one on
        // screen.
        painter.drawPixmap(QRectF(rect()), scaled, QRectF(source));
        painter.restore();
    } else {
        const QPixmap icon =
            MaterialIcon::pixmap("add_a_photo", MaterialIcon::Variant::Outlined, 40, wizardBlue, devicePixelRatioF());
        QFont captionFont = AppTheme::active().font(TextStyle::BodySmall);
        const QFontMetrics metrics(captionFont);
        // The icon (40 px), a 6 px gap and one caption line form a block centred vertically, which
        // is why the caption starts at top + 46.
        const int blockHeight = 40 + 6 + metrics.height();
        const int top = (height() - blockHeight) / 2;
        painter.drawPixmap((width() - 40) / 2, top, icon);
        painter.setFont(captionFont);
        painter.setPen(wizardBlue);
        painter.drawText(QRect(0, top + 46, width(), metrics.height()), Qt::AlignHCenter, "Tap to add logo");
    }

    // The ring turns brand blue while the button has keyboard focus and is a hairline otherwise.
    painter.setPen(QPen(hasFocus() ? wizardBlue : AppTheme::active().accents.hairline, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(outer);
}

// --- WizardPager

WizardPager::WizardPager(QWidget* parent)
    : QWidget(parent)
    , animation(new QVariantAnimation(this))
{
    animation->setEasingCurve(wizardEasing());
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { place(value.toDouble()); });
    // Snaps to the exact integer index at the end so no fractional offset from the last eased step
    // remains.
    connect(animation, &QVariantAnimation::finished, this, [this] { place(current); });
}

void WizardPager::addPage(QWidget* page)
{
    // Reparenting makes the pager position the page and clip it to its own bounds.
    page->setParent(this);
    pages.append(page);
    place(position);
}

void WizardPager::animateTo(int index, int durationMs)
{
    // An out-of-range or unchanged index is ignored. current is set before the slide, so
    // currentIndex reports the target while the pages are still moving.
    if (index < 0 || index >= pages.size() || index == current)
        return;
    animation->stop();
    current = index;
    if (durationMs <= 0) {
        place(index);
        return;
    }
    animation->setDuration(durationMs);
    // Starts from the present position, so a slide interrupted by a new request continues from
    // where it stopped.
    animation->setStartValue(position);
    animation->setEndValue(double(index));
    animation->start();
}

void WizardPager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Re-placing makes each page take the new width and keeps its offset proportional.
    place(position);
}

void WizardPager::place(double value)
{
    position = value;
    const int w = width();
    for (int i = 0; i < pages.size(); ++i) {
        // With width 400 and position 0.5, page 0 sits at −200 and page 1 at 200, both visible;
        // page 2 at 600 is hidden. At position 1 exactly, page 0's offset of −400 is not above −w,
        // so it hides.
        const double offset = (i - position) * w;
        QWidget* page = pages[i];
        // Only the pages in view take part; the rest stay hidden so focus never lands on them.
        const bool inView = offset > -w && offset < w;
        page->setGeometry(qRound(offset), 0, w, height());
        page->setVisible(inView);
    }
}
