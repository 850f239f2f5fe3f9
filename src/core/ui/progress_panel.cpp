/*
 * Shows a long job's progress as a thin bar, a step label and an estimated time left, all styled
 * from the active theme and restyled when the theme changes. setProgress takes each report:
 * nullopt puts the bar into its running mode with no fill, and a report sets the fill in
 * thousandths and the step text. Between reports, a one-second timer calls showTimeLeft. It counts
 * the estimate down from the last report's msLeft by the time elapsed_ has measured since
 * reportedAtMs_. The step and time-left texts are also joined into the bar's accessible
 * description.
 */
#include "core/ui/progress_panel.h"

#include "core/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The bar's range once a fraction is known, so filledPermille reads the fill in thousandths: a
// fraction of 0.4567 becomes lround(456.7) = 457.
constexpr int barSteps = 1000;

} // namespace

ProgressPanel::ProgressPanel(bool onBrand, QWidget* parent)
    : QWidget(parent)
    , onBrand_(onBrand)
{
    setObjectName("progressPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("progressBar");
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    // A 0..0 range makes the bar run with no fill until the first report; filledPermille reads a
    // maximum of 0 as -1.
    bar_->setRange(0, 0);
    bar_->setAccessibleName("Working");
    column->addWidget(bar_);
    auto* texts = new QHBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    step_ = new QLabel(this);
    step_->setObjectName("progressStep");
    step_->setTextFormat(Qt::PlainText);
    texts->addWidget(step_, 1);
    timeLeft_ = new QLabel(this);
    timeLeft_->setObjectName("progressTimeLeft");
    timeLeft_->setTextFormat(Qt::PlainText);
    timeLeft_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    texts->addWidget(timeLeft_);
    column->addLayout(texts);
    clock_.start();
    // elapsed_ reads the panel's own clock by default; setElapsed can swap in another source, so
    // all time arithmetic goes through elapsed_ rather than clock_.
    elapsed_ = [this] { return clock_.elapsed(); };
    refresh_ = new QTimer(this);
    refresh_->setObjectName("progressRefresh");
    // Ticks once a second, and only while an estimate is being counted down between reports.
    refresh_->setInterval(1000);
    connect(refresh_, &QTimer::timeout, this, &ProgressPanel::showTimeLeft);
    // Restyles the bar and both labels whenever the app theme changes.
    AppTheme::follow(this, [this] { restyle(); });
    // Starts in the no-report state, which clears both labels, resets toldSeconds_ and leaves the
    // refresh timer stopped.
    setProgress(std::nullopt);
}

void ProgressPanel::restyle()
{
    const ThemeData& theme = AppTheme::active();
    QColor track, fill, ink;
    // On the brand background, track, fill and label ink come from the accents' on-accent colours;
    // elsewhere they come from the theme's divider, primary ink and secondary text.
    if (onBrand_) {
        const AccentColors& accents = theme.accents;
        track = accents.onAccentTrack;
        fill = accents.onAccent;
        ink = accents.onAccentMuted;
    } else {
        track = theme.divider;
        fill = theme.primaryInk;
        ink = theme.secondaryText;
    }
    // HexArgb keeps the alpha channel in the colour names, so translucent theme colours stay
    // translucent in the style sheets.
    bar_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                       "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                            .arg(track.name(QColor::HexArgb), fill.name(QColor::HexArgb)));
    const QString label = QStringLiteral("color: %1; background: transparent;").arg(ink.name(QColor::HexArgb));
    step_->setStyleSheet(label);
    timeLeft_->setStyleSheet(label);
    const QFont font = theme.font(TextStyle::BodySmall);
    step_->setFont(font);
    timeLeft_->setFont(font);
}

void ProgressPanel::setProgress(const std::optional<WorkProgress>& progress)
{
    if (!progress) {
        bar_->setRange(0, 0);
        step_->clear();
    } else {
        bar_->setRange(0, barSteps);
        // Fractions outside 0..1 are clamped before scaling: 1.3 fills the bar to 1000, and -0.2
        // leaves it at 0.
        bar_->setValue(int(std::lround(std::clamp(progress->fraction, 0.0, 1.0) * barSteps)));
        step_->setText(progress->step);
    }
    // The same report shown again (a screen refreshed) is no news: its silence goes on.
    const bool same = progress && shown_ && progress->step == shown_->step && progress->fraction == shown_->fraction
        && progress->msLeft == shown_->msLeft && progress->msElapsed == shown_->msElapsed;
    // Another piece of work, or none: what the last one told is forgotten.
    if (!progress || (shown_ && progress->msElapsed < shown_->msElapsed))
        toldSeconds_ = false;
    // shown_ is replaced only after the comparisons above, which read the previous report.
    shown_ = progress;
    // reportedAtMs_ restarts only on a new report, so a repeated one keeps counting down from the
    // earlier moment instead of jumping back to the full msLeft.
    if (!same)
        reportedAtMs_ = elapsed_();
    showTimeLeft();
    // The countdown runs only while there is an estimate and the work is unfinished; the isActive
    // check keeps a running timer's phase rather than restarting it on every report.
    if (shown_ && shown_->msLeft && shown_->fraction < 1.0) {
        if (!refresh_->isActive())
            refresh_->start();
    } else {
        refresh_->stop();
    }
    // The spoken text joins the step and time left with a comma, reading the step label even when
    // it is hidden; with no report it is empty.
    const QString spoken = progress ? QStringList{step_->text(), timeLeft_->text()}.join(QStringLiteral(", ")) : QString();
    bar_->setAccessibleDescription(spoken);
}

void ProgressPanel::showTimeLeft()
{
    // Nothing to count: no report, no estimate, or a fraction of 1 or more.
    if (!shown_ || !shown_->msLeft || shown_->fraction >= 1.0) {
        timeLeft_->clear();
        return;
    }
    WorkProgress now = *shown_;
    // msLeftAfter is given the milliseconds since the last report; the change goes into a copy, so
    // the next tick starts again from the report itself.
    now.msLeft = shown_->msLeftAfter(elapsed_() - reportedAtMs_);
    // "About 55 s left" then "About 1 min left" reads as a leap where the estimate grew a little.
    const QString text = now.timeLeftText(toldSeconds_ ? 120 : 60);
    // Seconds are recognised by the " s left" ending; the flag stays set until setProgress sees no
    // report or an elapsed time smaller than the last.
    toldSeconds_ = toldSeconds_ || text.endsWith(QLatin1String(" s left"));
    timeLeft_->setText(text);
}

void ProgressPanel::setElapsed(std::function<qint64()> elapsedMs)
{
    elapsed_ = std::move(elapsedMs);
    // Takes the report moment from the new clock, since a reading from the old clock cannot be
    // subtracted from it.
    reportedAtMs_ = elapsed_();
}

void ProgressPanel::setStepShown(bool shown)
{
    stepShown_ = shown;
    step_->setVisible(shown);
}

QString ProgressPanel::stepText() const
{
    return step_->text();
}

QString ProgressPanel::timeLeftText() const
{
    return timeLeft_->text();
}

int ProgressPanel::filledPermille() const
{
    // A maximum of 0 is the running mode set when there is no report.
    return bar_->maximum() == 0 ? -1 : bar_->value();
}
