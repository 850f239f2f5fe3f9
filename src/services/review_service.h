#pragma once

#include <QFuture>
#include <QPointer>
#include <QSettings>
#include <functional>
#include <memory>

#include "core/utils/clock.h"

class AppStore;

// The answer to the rating prompt. Dismissed: closed without choosing (Escape); nothing is stored.
enum class ReviewChoice { Never, Later, RateNow, Dismissed };

// Shows the rating prompt over a screen. The widget implementation is ReviewPromptDialog.
class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    // Whether the screen is still there to show the prompt over.
    virtual bool canShowOver(QObject* context) = 0;
    // Settles with the choice once the person answered.
    virtual QFuture<ReviewChoice> ask(QObject* context) = 0;
};

// Counts the program's launches and, from the fifth on, asks once for a rating, unless the person
// declined for good, already rated, chose "Later" less than seven days ago, or the store offers
// no rating.
class ReviewService {
public:
    static constexpr int promptThreshold = 5;
    static constexpr qint64 snoozeMs = 604800LL * 1000;

    static inline const QString launchCountKey = QStringLiteral("app_launch_count");
    static inline const QString doneKey = QStringLiteral("review_done");
    static inline const QString neverKey = QStringLiteral("review_never");
    static inline const QString laterKey = QStringLiteral("review_later_timestamp");

    using SettingsFactory = std::function<std::unique_ptr<QSettings>()>;

    // settings empty: the application's QSettings.
    ReviewService(AppStore& store, ReviewPrompt& prompt, SettingsFactory settings = {}, Clock clock = systemClock());

    // Settles once the launch is counted, or, when the prompt is shown, once it was answered.
    // A preferences or store failure fails the future.
    QFuture<void> incrementLaunchAndMaybeReview(QObject* context);

private:
    void answer(ReviewChoice choice);
    static void write(QSettings& settings, const QString& key, const QVariant& value);

    AppStore& store;
    ReviewPrompt& prompt;
    SettingsFactory settings;
    Clock clock;
};
