#include "screens/splash/splash_screen.h"

#include "core/utils/stored_picture.h"

#include <QDebug>
#include <QEvent>
#include <QFutureWatcher>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/state/when_ready.h"
#include "core/theme/animation_settings.h"
#include "core/theme/app_theme.h"
#include "core/ui/navigator.h"
#include "core/ui/progress_panel.h"
#include "core/utils/app_assets.h"
#include "data/database/database_helper.h"
#include "services/review_service.h"
#include "services/termination.h"
#include "services/update_service.h"
#include "platform/linux_app_store.h"
#include "platform/review_prompt_dialog.h"
#include "providers/provider_scope.h"
#include "screens/backup/backup_screen.h"
#include "screens/main_shell/main_shell.h"
#include "core/ui/material_icon.h"
#include "screens/onboarding/onboarding_screen.h"
#include "core/ui/spinner_widget.h"

namespace {

const QColor& brandBlue = AppTheme::active().accents.brand;
constexpr int iconSide = 110;
constexpr int iconRadius = 24;

QPixmap roundedIcon(const QPixmap& source, qreal ratio)
{
    const int pixels = qRound(iconSide * ratio);
    QPixmap result(pixels, pixels);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, pixels, pixels), iconRadius * ratio, iconRadius * ratio);
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(0, 0, pixels, pixels),
                       source.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    painter.end();
    result.setDevicePixelRatio(ratio);
    return result;
}

QPixmap fallbackIcon(qreal ratio)
{
    const int pixels = qRound(iconSide * ratio);
    QPixmap result(pixels, pixels);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor box = AppTheme::active().accents.onAccent;
    box.setAlphaF(0.24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(box);
    painter.drawRoundedRect(QRectF(0, 0, pixels, pixels), iconRadius * ratio, iconRadius * ratio);
    const QPixmap shop = MaterialIcon::pixmap("store", MaterialIcon::Variant::Outlined, 60, AppTheme::active().accents.onAccent, ratio);
    const int offset = qRound((iconSide - 60) / 2.0 * ratio);
    painter.drawPixmap(offset, offset, shop);
    painter.end();
    result.setDevicePixelRatio(ratio);
    return result;
}

// Lies over the navigator during the fade: a picture of the splash screen that fades out
// while the next screen shows beneath it. It stands for the splash screen until the
// transition is over: start-up steps that need the splash "still there" use it as context.
class SplashFade : public QWidget {
public:
    SplashFade(Navigator* navigator, QPixmap picture, int durationMs)
        : QWidget(navigator)
        , picture(std::move(picture))
    {
        setObjectName("splashFade");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(navigator->rect());
        navigator->installEventFilter(this);
        auto* animation = new QVariantAnimation(this);
        animation->setDuration(durationMs);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            opacity = value.toDouble();
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
        show();
        raise();
        animation->start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(opacity);
        painter.drawPixmap(rect(), picture);
    }

private:
    QPixmap picture;
    double opacity = 1.0;
};

// The program's own store and rating prompt. Shared by the two start-up steps and kept alive
// by every continuation that still needs them (the prompt may outlive the splash screen).
struct StartupServices {
    LinuxAppStore store;
    UpdateService update{store};
    DialogReviewPrompt prompt;
    ReviewService review{store, prompt};
};

}

SplashScreen::SplashScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : SplashScreen(scope, navigator, Options{}, parent)
{
}

SplashScreen::SplashScreen(ProviderScope& scope, Navigator& navigator, Options options, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , options(std::move(options))
{
    setObjectName("splashScreen");
    if (this->options.iconPath.isEmpty())
        this->options.iconPath = defaultIconPath();
    if (!this->options.checkForUpdate || !this->options.incrementLaunchAndMaybeReview) {
        auto services = std::make_shared<StartupServices>();
        if (!this->options.checkForUpdate)
            this->options.checkForUpdate = [services] { return services->update.checkForUpdate(); };
        if (!this->options.incrementLaunchAndMaybeReview)
            this->options.incrementLaunchAndMaybeReview = [services](QWidget* context) {
                QFuture<void> done = services->review.incrementLaunchAndMaybeReview(context);
                // The service finishes its work after the prompt is answered: keep it until then.
                auto* keeper = new QFutureWatcher<void>();
                QObject::connect(keeper, &QFutureWatcherBase::finished, keeper,
                                 [keeper, services] { keeper->deleteLater(); });
                keeper->setFuture(done);
                return done;
            };
    }
    build();
    // Connected before the first query opens the file; the state read covers a start that
    // came earlier.
    scope.database().onPreparingReports(this, [this](bool preparing) { showPreparing(preparing); });
    scope.database().onPreparingReportsProgress(this, [this](const WorkProgress& progress) {
        if (preparingProgress->isVisibleTo(this))
            preparingProgress->setProgress(progress);
    });
    showPreparing(scope.database().preparingReports());
    qDebug().noquote() << "[SPLASH] initState called";
    // Starts once the screen is in place, as the first step of the event loop; nobody waits for it.
    QTimer::singleShot(0, this, &SplashScreen::init);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::showPreparing(bool preparing)
{
    preparingNote->setVisible(preparing);
    // A filled bar from the start, on the step the file is at: never one that runs without a fill.
    if (preparing && !preparingProgress->isVisibleTo(this))
        preparingProgress->setProgress(scope.database().preparingReportsProgress());
    preparingProgress->setVisible(preparing);
    spinner->setVisible(!preparing && !profileError->isVisibleTo(this));
}

QString SplashScreen::defaultIconPath()
{
    return AppAssets::filePath(QStringLiteral("images/app_icon.png"));
}

void SplashScreen::build()
{
    qDebug().noquote() << "[SPLASH] build called";
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, brandBlue);
    setPalette(pal);
    setStyleSheet(QStringLiteral("QWidget#splashScreen { background: %1; }").arg(brandBlue.name()));
    setAttribute(Qt::WA_StyledBackground);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);

    auto* icon = new QLabel(this);
    icon->setObjectName("splashIcon");
    icon->setFixedSize(iconSide, iconSide);
    const QPixmap source = QPixmap::fromImage(StoredPicture::read(options.iconPath));
    if (source.isNull()) {
        qDebug().noquote() << "[SPLASH] image load failed, using icon fallback";
        iconFallback = true;
        icon->setPixmap(fallbackIcon(devicePixelRatioF()));
    } else {
        icon->setPixmap(roundedIcon(source, devicePixelRatioF()));
    }
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    auto* title = new QLabel("Kestova", this);
    title->setObjectName("splashTitle");
    QFont titleFont = AppTheme::active().font(TextStyle::HeadlineMedium);
    titleFont.setPixelSize(28);
    titleFont.setWeight(QFont::ExtraBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::active().accents.onAccent)));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    auto* subtitle = new QLabel("Business Management", this);
    subtitle->setObjectName("splashSubtitle");
    QFont subtitleFont = AppTheme::active().font(TextStyle::BodyMedium);
    subtitleFont.setPixelSize(14);
    subtitle->setFont(subtitleFont);
    subtitle->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::active().accents.onAccentCaption)));
    subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitle, 0, Qt::AlignHCenter);
    column->addSpacing(56);

    QColor spinnerColor = AppTheme::active().accents.onAccent;
    spinnerColor.setAlphaF(0.54);
    spinner = new SpinnerWidget(22, 2.5, spinnerColor, this);
    column->addWidget(spinner, 0, Qt::AlignHCenter);

    // Beneath the spinner while the database fills its kept report sums: a large file made
    // before they were kept takes about a minute, which a spinner alone does not explain.
    preparingNote = new QLabel(QStringLiteral("Preparing reports for a large file…"), this);
    preparingNote->setObjectName("splashPreparing");
    preparingNote->setTextFormat(Qt::PlainText);
    preparingNote->setFont(subtitleFont);
    preparingNote->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::active().accents.onAccentCaption)));
    preparingNote->setAlignment(Qt::AlignCenter);
    preparingNote->setContentsMargins(0, 16, 0, 0);
    preparingNote->hide();
    column->addWidget(preparingNote, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    // How far that filling has come, in place of the spinner, with the step it is on.
    preparingProgress = new ProgressPanel(true, this);
    preparingProgress->setObjectName("splashPreparingProgress");
    preparingProgress->setFixedWidth(320);
    preparingProgress->hide();
    column->addWidget(preparingProgress, 0, Qt::AlignHCenter);

    // Shown instead of the spinner when the profile cannot be read: a failed read is not a
    // missing profile, so it never leads to the first-run setup.
    profileError = new QLabel(this);
    profileError->setObjectName("splashProfileError");
    profileError->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::active().accents.onAccent)));
    profileError->setAlignment(Qt::AlignCenter);
    profileError->setTextFormat(Qt::PlainText);
    profileError->setWordWrap(true);
    // A wrapped label centred in a column is given its one-line hint: a fixed width lets its
    // height follow every line of the text.
    profileError->setFixedWidth(420);
    profileError->hide();
    column->addWidget(profileError, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    retryButton = new QPushButton("Retry", this);
    retryButton->setObjectName("splashRetryButton");
    retryButton->setAccessibleName("Retry");
    retryButton->hide();
    connect(retryButton, &QPushButton::clicked, this, &SplashScreen::retryProfile);
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    // For a damaged file: the backup screen's restore, the one way on.
    restoreButton = new QPushButton("Restore from a backup", this);
    restoreButton->setObjectName("splashRestoreButton");
    restoreButton->setAccessibleName("Restore from a backup");
    restoreButton->hide();
    connect(restoreButton, &QPushButton::clicked, this,
            [this] { navigator.push(new BackupScreen(scope, navigator, true)); });
    column->addWidget(restoreButton, 0, Qt::AlignHCenter);

    outer->addLayout(column);
    outer->addStretch(1);
}

void SplashScreen::init()
{
    qDebug().noquote() << "[SPLASH] _init started";
    stopwatch.start();

    // The profile read and the minimum delay run side by side. A coarse timer may fire 5 % early
    // (2375 ms for 2.5 s): the minimum needs a precise one.
    QTimer::singleShot(std::max(0, options.minimumDelayMs), Qt::PreciseTimer, this, [this] {
        delayDone = true;
        if (profileDone)
            navigate();
    });
    loadProfile();
}

void SplashScreen::loadProfile()
{
    whenReady(
        this, scope.businessProfileProvider().future(),
        [this](const std::optional<BusinessProfile>& profile) {
            const QString flag = !profile ? QStringLiteral("null")
                                          : (profile->onboardingComplete ? QStringLiteral("true")
                                                                         : QStringLiteral("false"));
            qDebug().noquote() << QStringLiteral("[SPLASH] profile loaded in %1ms — onboardingComplete=%2")
                                      .arg(stopwatch.elapsed())
                                      .arg(flag);
            if (profile && profile->onboardingComplete) {
                profileSettled(true);
                return;
            }
            // A file that lost its profile row (or never finished the setup) but holds a shop opens
            // as that shop: the setup would start it afresh over what it holds.
            whenReady(this, scope.fileHoldsShop(), [this](bool holdsShop) { profileSettled(holdsShop); },
                      [this](const QString& error) { showProfileError(error); });
        },
        [this](const QString& error) { showProfileError(error); });
}

void SplashScreen::showProfileError(const QString& error)
{
    qDebug().noquote() << "[SPLASH] profile error:" << error;
    spinner->hide();
    // A full disk while the first open prepares the reports, a read-only or damaged file:
    // the file's own fault, said in the owner's words, not the profile's.
    profileError->setText(error == DatabaseHelper::preparingReportsDiskFullMessage()
                                  || DatabaseError::isOwnerMessage(error)
                              ? error
                              : QStringLiteral("Could not read the shop's profile: %1").arg(error));
    profileError->setMinimumHeight(profileError->heightForWidth(profileError->width()));
    profileError->show();
    retryButton->show();
    const bool damaged = scope.database().fileDamaged();
    restoreButton->setVisible(damaged);
    (damaged ? restoreButton : retryButton)->setFocus();
}

void SplashScreen::retryProfile()
{
    profileError->hide();
    retryButton->hide();
    restoreButton->hide();
    spinner->show();
    scope.businessProfileProvider().refresh();
    loadProfile();
}

void SplashScreen::profileSettled(bool shell)
{
    toShell = shell;
    profileDone = true;
    if (delayDone)
        navigate();
}

void SplashScreen::navigate()
{
    qDebug().noquote() << QStringLiteral("[SPLASH] delay done at %1ms — navigating").arg(stopwatch.elapsed());
    // The program is ending: the next screen would only hold its end up.
    if (Termination::requested())
        return;
    QWidget* target = toShell ? static_cast<QWidget*>(new MainShell(scope, navigator))
                              : static_cast<QWidget*>(new OnboardingScreen(scope, navigator));
    // A stop that came while it was built: showing it would only hold the end up.
    if (Termination::requested()) {
        delete target;
        return;
    }

    QPointer<QObject> stillThere;
    const int fadeMs = options.fadeMs >= 0 ? options.fadeMs : AnimationSettings::scaled(300);
    if (fadeMs > 0 && isVisible()) {
        QPixmap picture(size() * devicePixelRatioF());
        picture.setDevicePixelRatio(devicePixelRatioF());
        render(&picture);
        stillThere = new SplashFade(&navigator, picture, fadeMs);
    }
    const auto checkForUpdate = options.checkForUpdate;
    const auto review = options.incrementLaunchAndMaybeReview;

    // This screen is gone after the replacement; the fade stands for it from here on.
    navigator.replace(target);

    if (!toShell)
        return;
    QFuture<void> updateCheck;
    try {
        updateCheck = checkForUpdate();
    } catch (...) {
        qWarning() << "Update check failed:" << errorMessage(std::current_exception());
        return;
    }
    // The rating prompt only runs while the splash is still fading out.
    if (!stillThere)
        return;
    QPointer<QWidget> shell = target;
    whenReady(stillThere.data(), updateCheck, [review, shell] {
        if (!shell)
            return;
        whenReady(shell.data(), review(shell.data()), [] {});
    });
}
