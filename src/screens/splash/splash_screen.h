#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QWidget>
#include <functional>

class ProviderScope;
class QLabel;
class QPushButton;
class Navigator;
class ProgressPanel;

// The first screen after the window opens: the brand for at least the minimum delay while
// the business profile loads (which opens the database), then the main shell when the
// first-run setup is complete, else onboarding. A profile that cannot be read (a file locked
// past the busy timeout, an unreadable file) shows its error with "Retry" instead, and a damaged
// file "Restore from a backup" beside it. On the way to the shell it then runs the
// update check and, while it still exists, the launch counter with its rating prompt.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int minimumDelayMs = 2500;
        // The fade to the next screen; below 0 the standard 300 ms, scaled by AnimationSettings.
        int fadeMs = -1;
        QString iconPath;  // empty: assets/images/app_icon.png beside the program
        // The start-up services; empty ones use UpdateService and ReviewService.
        std::function<QFuture<void>()> checkForUpdate;
        std::function<QFuture<void>(QWidget* context)> incrementLaunchAndMaybeReview;
    };

    SplashScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    SplashScreen(ProviderScope& scope, Navigator& navigator, Options options, QWidget* parent = nullptr);
    ~SplashScreen() override;

    static QString defaultIconPath();
    bool usesIconFallback() const { return iconFallback; }

private:
    void build();
    void init();
    void loadProfile();
    void showProfileError(const QString& error);
    void retryProfile();
    void profileSettled(bool toShell);
    void navigate();
    void runShellStartup();
    void showPreparing(bool preparing);

    ProviderScope& scope;
    Navigator& navigator;
    Options options;
    QElapsedTimer stopwatch;
    bool started = false;
    bool delayDone = false;
    bool profileDone = false;
    bool toShell = false;
    bool iconFallback = false;
    QWidget* spinner = nullptr;
    QLabel* preparingNote = nullptr;
    ProgressPanel* preparingProgress = nullptr;
    QLabel* profileError = nullptr;
    QPushButton* retryButton = nullptr;
    QPushButton* restoreButton = nullptr;
};
