/*
 * Counts program launches in QSettings, decides whether the rating prompt may be shown, and stores
 * the person's answer. incrementLaunchAndMaybeReview checks these in order: the never and done
 * flags, then the launch count, then the Later snooze, then the screen and the store. Only when
 * all of them pass does it ask the prompt. A QFutureWatcher follows the prompt's future, and its
 * finished handler calls answer and settles a promise whose future the caller already holds. Each
 * step opens a new QSettings from the factory, and every write is synced and checked, so a failed
 * save becomes an OperationError.
 */
#include "services/review_service.h"

#include <QFutureWatcher>
#include <QPromise>

#include "core/state/operation_error.h"
#include "core/state/when_ready.h"
#include "services/app_store.h"

// An empty factory is replaced by one that makes a default-constructed QSettings, so callers never
// have to supply one.
ReviewService::ReviewService(AppStore& store, ReviewPrompt& prompt, SettingsFactory settingsFactory, Clock clock)
    : store(store)
    , prompt(prompt)
    , settings(settingsFactory ? std::move(settingsFactory) : [] { return std::make_unique<QSettings>(); })
    , clock(std::move(clock))
{
}

void ReviewService::write(QSettings& prefs, const QString& key, const QVariant& value)
{
    prefs.setValue(key, value);
    // sync pushes the value to storage now, so status() reports on this write instead of leaving
    // it pending.
    prefs.sync();
    if (prefs.status() != QSettings::NoError)
        throw OperationError(QStringLiteral("Could not save the preference ") + key);
}

QFuture<void> ReviewService::incrementLaunchAndMaybeReview(QObject* context)
{
    // Held as a QPointer so that isNull() is true once the screen object has been destroyed.
    const QPointer<QObject> screen(context);
    try {
        const std::unique_ptr<QSettings> prefs = settings();
        if (prefs->status() != QSettings::NoError)
            throw OperationError(QStringLiteral("Could not read the preferences"));
        // A person who declined for good or has already rated is no longer counted at all.
        if (prefs->value(neverKey, false).toBool() || prefs->value(doneKey, false).toBool())
            return QtFuture::makeReadyFuture();

        // Example: a stored count of 3 becomes 4 and is written; 4 is below the threshold of 5, so
        // nothing is shown. The next launch writes 5 and goes on to the other checks.
        const int count = prefs->value(launchCountKey, 0).toInt() + 1;
        write(*prefs, launchCountKey, count);
        if (count < promptThreshold)
            return QtFuture::makeReadyFuture();

        const QVariant later = prefs->value(laterKey);
        // Later stores the moment it was chosen. With a stored time t, the prompt stays hidden
        // while now is before t + snoozeMs.
        if (later.isValid() && clock().toMSecsSinceEpoch() < later.toLongLong() + snoozeMs)
            return QtFuture::makeReadyFuture();

        if (screen.isNull() || !prompt.canShowOver(screen) || !store.canRate())
            return QtFuture::makeReadyFuture();

        // The promise is shared with the handler, so the returned future stays pending until the
        // answer is stored or its failure is recorded.
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> result = promise->future();
        promise->start();
        // The watcher has no parent; the deleteLater in its own finished handler frees it. The
        // handler captures this, so the service must outlive the prompt.
        auto* watcher = new QFutureWatcher<ReviewChoice>();
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [this, watcher, promise] {
            watcher->deleteLater();
            FutureOutcome<ReviewChoice> outcome = takeOutcome(watcher->future());
            try {
                // A failed prompt and a throwing write in answer both end up in the promise, and
                // finish runs in either case, so the future always settles.
                if (!outcome.ok())
                    std::rethrow_exception(outcome.error);
                answer(*outcome.value);
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        watcher->setFuture(prompt.ask(screen));
        return result;
    } catch (...) {
        // Any exception thrown above, before the prompt is shown, becomes a failed future instead
        // of escaping to the caller.
        return failedFuture<void>(std::current_exception());
    }
}

void ReviewService::answer(ReviewChoice choice)
{
    const std::unique_ptr<QSettings> prefs = settings();
    switch (choice) {
    case ReviewChoice::Never:
        write(*prefs, neverKey, true);
        break;
    case ReviewChoice::Later:
        write(*prefs, laterKey, clock().toMSecsSinceEpoch());
        break;
    // The done flag is written before the store is called, so a failing store call still leaves
    // the prompt off for good.
    case ReviewChoice::RateNow:
        write(*prefs, doneKey, true);
        if (store.isInAppReviewAvailable())
            store.requestInAppReview();
        else
            store.openStorePage();
        break;
    // Dismissed writes nothing, so the next launch at or past the threshold asks again.
    case ReviewChoice::Dismissed:
        break;
    }
}
