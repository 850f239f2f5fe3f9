/*
 * Shows a panel that rises from a window's bottom edge and keeps the rest of that window from
 * taking input until it closes. open() stretches the sheet over the whole window, filters the
 * application's and the window's events, and starts the rise. While it is open, eventFilter drops
 * input, shortcuts and focus aimed outside the sheet. done() undoes this, gives focus back, ends
 * the loop exec() may be waiting in and emits the result.
 */
#include "ui/kit/bottom_sheet.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "ui/theme/animation_settings.h"

namespace {

constexpr int kMaxPanelWidth = 640;
constexpr int kRiseMs = 250;

} // namespace

// Parented to the top-level window, so the window's rect is what the sheet covers; with no widget
// there is no parent and open() does nothing.
BottomSheet::BottomSheet(QWidget* anyWidgetInWindow)
    : QWidget(anyWidgetInWindow ? anyWidgetInWindow->window() : nullptr)
{
    setObjectName(QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    hide();

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("bottomSheetPanel"));
    panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 20, 0, 0);

    rise = new QVariantAnimation(this);
    rise->setEasingCurve(QEasingCurve::OutCubic);
    connect(rise, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        QRect g = restingGeometry();
        g.moveTop(value.toInt());
        panel_->setGeometry(g);
    });
}

BottomSheet::~BottomSheet()
{
    if (open_)
        qApp->removeEventFilter(this);
    if (loop)
        loop->exit(Rejected);
}

void BottomSheet::setContent(QWidget* content)
{
    if (content_ == content)
        return;
    delete content_;
    content_ = content;
    if (content)
        panelLayout->addWidget(content);
    if (open_)
        place(true);
}

void BottomSheet::setMaximumHeightFraction(double fraction)
{
    // Kept between 0.1 and 1.0 of the window's height: 0.05 becomes 0.1, 2.0 becomes 1.0.
    maxHeightFraction = std::clamp(fraction, 0.1, 1.0);
}

void BottomSheet::open()
{
    if (open_ || !parentWidget())
        return;
    open_ = true;
    result_ = Rejected;
    // done() gives focus back here; as a QPointer it is null if that widget was deleted meanwhile.
    previousFocus = QApplication::focusWidget();
    parentWidget()->installEventFilter(this);
    qApp->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    QWidget::show();
    raise();

    const int duration = AnimationSettings::scaled(kRiseMs);
    if (duration > 0) {
        rise->setDuration(duration);
        // Starts with the panel's top on the sheet's bottom edge, out of sight, and ends at its
        // resting top.
        rise->setStartValue(height());
        rise->setEndValue(restingGeometry().top());
        place(false);
        rise->start();
    } else {
        place(true);
    }
    focusInside();
}

void BottomSheet::focusInside()
{
    // The first control of the body that takes keyboard focus, else the sheet itself.
    for (QWidget* w = panel_->nextInFocusChain(); w && w != panel_ && belongsToSheet(w); w = w->nextInFocusChain()) {
        // Walks the focus chain from the panel until it wraps to the panel or leaves the sheet;
        // the first enabled visible widget taking Tab focus gets it.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    setFocus(Qt::PopupFocusReason);
}

int BottomSheet::exec()
{
    open();
    if (!open_)
        return result_;
    QEventLoop localLoop;
    loop = &localLoop;
    // Blocks the caller until done() exits the loop with the result; loop is cleared so nothing
    // exits a finished loop.
    const int code = localLoop.exec(QEventLoop::DialogExec);
    loop = nullptr;
    return code;
}

void BottomSheet::done(int result)
{
    if (!open_)
        return;
    // Cleared first so the queued callbacks and a second done() do nothing; signals come last, so
    // a handler may open the sheet again.
    open_ = false;
    result_ = result;
    rise->stop();
    qApp->removeEventFilter(this);
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    hide();
    if (previousFocus)
        previousFocus->setFocus(Qt::PopupFocusReason);
    if (loop)
        loop->exit(result);
    emit finished(result);
    if (result == Accepted)
        emit accepted();
    else
        emit rejected();
}

QRect BottomSheet::restingGeometry() const
{
    const int width = std::min(kMaxPanelWidth, this->width());
    const int maxHeight = int(this->height() * maxHeightFraction);
    const int wanted = panel_->layout()->hasHeightForWidth() ? panel_->layout()->heightForWidth(width)
                                                            : panel_->sizeHint().height();
    // The lower bound never exceeds the cap, as clamp needs. Example: an 800×900 window at 9/16
    // gives width 640 and cap 506; a body wanting 700 gets 506, at x 80, top 394.
    const int height = std::clamp(wanted, std::min(panel_->minimumSizeHint().height(), maxHeight), maxHeight);
    return QRect((this->width() - width) / 2, this->height() - height, width, height);
}

void BottomSheet::place(bool atRest)
{
    if (atRest) {
        panel_->setGeometry(restingGeometry());
    } else {
        QRect g = restingGeometry();
        g.moveTop(height());
        panel_->setGeometry(g);
    }
}

bool BottomSheet::belongsToSheet(const QObject* object) const
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == this)
            return true;
    }
    return false;
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (!open_)
        return false;
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        // While rising, the animation places the panel on each frame.
        if (rise->state() != QAbstractAnimation::Running)
            place(true);
        return false;
    }
    // Keep the rest of the window out of reach while the sheet is open.
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus that lands outside the sheet in this window is taken back once the current focus
        // change has been handled.
        if (widget && widget->window() == window() && !belongsToSheet(widget)) {
            QMetaObject::invokeMethod(this, [this] {
                if (open_)
                    focusInside();
            }, Qt::QueuedConnection);
        }
        return false;
    case QEvent::Shortcut: {
        // A shortcut's owner is the widget (or action's widget) that declared it.
        const QObject* owner = watched->parent();
        const auto* ownerWidget = qobject_cast<const QWidget*>(owner);
        const bool outside = ownerWidget && ownerWidget->window() == window() && !belongsToSheet(ownerWidget);
        // The screen's own Escape (its way back) takes the key before the sheet sees it: the
        // key still closes the sheet, and only the sheet.
        if (outside && dismissible_ && static_cast<QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape))
            QMetaObject::invokeMethod(this, [this] {
                if (open_)
                    reject();
            }, Qt::QueuedConnection);
        // True stops a shortcut declared in this window outside the sheet.
        return outside;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The sheet itself still gets such input, which is how a click on the scrim reaches
        // mousePressEvent.
        return widget && widget->window() == window() && !belongsToSheet(widget);
    default:
        return false;
    }
}

void BottomSheet::mousePressEvent(QMouseEvent* event)
{
    // Point and panel geometry are both in sheet coordinates; accepting keeps the click from the
    // window behind.
    if (dismissible_ && !panel_->geometry().contains(event->position().toPoint()))
        reject();
    event->accept();
}

void BottomSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && dismissible_) {
        reject();
        return;
    }
    QWidget::keyPressEvent(event);
}
