#include "ui/kit/async_view.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui/theme/app_theme.h"
#include "ui/kit/tab_order.h"

// Stacks a loading page with a spinner, an error page and an optional content page, and switches
// among them as state_ changes. state_ is kept apart from the shown page: content set later while
// in Content shows at once, and showContent() without content records only the state. The spinner
// animates only while shown, redrawing an arc turned by the animation's angle.
AsyncView::AsyncView(QWidget* parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("asyncView"));

    loadingPage = new QWidget(this);
    loadingPage->setObjectName(QStringLiteral("asyncViewLoading"));
    auto* loadingLayout = new QVBoxLayout(loadingPage);
    spinner = new Spinner(loadingPage);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    addWidget(loadingPage);

    auto* errorPage = new QWidget(this);
    errorPage->setObjectName(QStringLiteral("asyncViewErrorPage"));
    auto* errorLayout = new QVBoxLayout(errorPage);
    errorLabel = new QLabel(errorPage);
    errorLabel->setObjectName(QStringLiteral("asyncViewError"));
    errorLabel->setAlignment(Qt::AlignCenter);
    errorLabel->setWordWrap(true);
    errorLabel->setTextFormat(Qt::PlainText);
    errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorLayout->addWidget(errorLabel, 0, Qt::AlignCenter);
    addWidget(errorPage);

    showLoading();
}

AsyncView::AsyncView(QWidget* content, QWidget* parent)
    : AsyncView(parent)
{
    setContent(content);
}

void AsyncView::setContent(QWidget* content)
{
    // Without this, setting the shown content again would delete the widget about to be added.
    if (content == content_)
        return;
    if (content_) {
        removeWidget(content_);
        delete content_;
    }
    content_ = content;
    if (content_) {
        addWidget(content_);
        // Content set while loading or in error stays hidden until showContent().
        if (state_ == State::Content)
            setCurrentWidget(content_);
    }
}

void AsyncView::showLoading()
{
    state_ = State::Loading;
    setCurrentWidget(loadingPage);
}

void AsyncView::showError(const QString& error)
{
    state_ = State::Error;
    errorLabel->setText(QStringLiteral("Error: ") + error);
    // The accessible name follows the shown text, so a screen reader reads the error.
    errorLabel->setAccessibleName(errorLabel->text());
    // The error page is the label's parent.
    setCurrentWidget(errorLabel->parentWidget());
}

void AsyncView::showContent()
{
    state_ = State::Content;
    if (!content_)
        return;
    // Only a switch onto the content moves focus; showContent() repeated on a reload leaves the
    // focus where the user put it.
    const bool arriving = currentWidget() != content_;
    setCurrentWidget(content_);
    // While the spinner turned the focus had nowhere to go but the page's title bar (Back):
    // the content's first field takes it once there is one.
    QWidget* focused = QApplication::focusWidget();
    if (!arriving || !focused || !TabOrder::inTopBar(focused, nullptr))
        return;
    QWidget* bar = focused;
    // inTopBar having answered true, an ancestor with role "topBar" is taken to exist.
    while (bar->property("role").toString() != QLatin1String("topBar"))
        bar = bar->parentWidget();
    // Focus moves only when the bar's parent contains this view, that is, the bar of this view's
    // own page.
    if (bar->parentWidget() && bar->parentWidget()->isAncestorOf(this))
        if (QWidget* first = TabOrder::firstField(content_))
            first->setFocus(Qt::OtherFocusReason);
}

QString AsyncView::errorText() const
{
    // Empty outside Error, though the label keeps its last text.
    return state_ == State::Error ? errorLabel->text() : QString();
}

Spinner::Spinner(QWidget* parent, int diameter)
    : QWidget(parent)
    , diameter(diameter)
{
    setObjectName(QStringLiteral("spinner"));
    setAccessibleName(QStringLiteral("Loading"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    turn = new QVariantAnimation(this);
    turn->setStartValue(0);
    turn->setEndValue(360);
    turn->setDuration(1000);
    // One turn a second, looping until stopped.
    turn->setLoopCount(-1);
    connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle = v.toInt();
        update();
    });
}

QSize Spinner::sizeHint() const
{
    return QSize(diameter, diameter);
}

bool Spinner::isSpinning() const
{
    return turn->state() == QAbstractAnimation::Running;
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A stroke of at least 3 px, else a tenth of the diameter: 36 gives 3.6.
    const qreal pen = std::max(3.0, diameter / 10.0);
    // Inset by half the stroke so the round caps stay inside the widget.
    const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    QPen arc(AppTheme::active().colors.primary, pen);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    // Qt counts in sixteenths of a degree; the negated angle turns the arc clockwise, and 270°
    // leaves a quarter gap.
    p.drawArc(box, -angle * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Started on show and stopped on hide, so a hidden spinner causes no repaints.
    turn->start();
}

void Spinner::hideEvent(QHideEvent* event)
{
    turn->stop();
    QWidget::hideEvent(event);
}
