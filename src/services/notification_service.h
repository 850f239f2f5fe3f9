#pragma once

#include "core/utils/clock.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class Navigator;

// What a follow-up's reminder needs of the follow-up.
struct FollowupReminder {
    QString id;
    QString title;
    QString customerName;
    QDateTime followupDate; // local
    QString description;
};

// Local notifications over the desktop's notification server (org.freedesktop.Notifications on
// the session bus). The desktop keeps no scheduled notifications, so reminders are kept here:
// each pending one is checked against the wall clock at least once a minute while the program
// runs, and the program arms them again at start-up. Without a server every notice is dropped
// quietly and areNotificationsEnabled() answers false.
class NotificationService {
public:
    NotificationService() = delete;

    static constexpr int reminderCheckMs = 60 * 1000;

    // The root object installs the application's one navigator here, so that handling a
    // notification can open a screen without a screen of its own to start from.
    static Navigator* navigatorKey() { return navigator_; }
    static void setNavigatorKey(Navigator* navigator) { navigator_ = navigator; }
    // Opens a follow-up over the current screen; installed by the follow-up screens.
    static void setFollowupOpener(std::function<void(Navigator&, const QString& followupId)> opener);

    // Where notices go and what "now" is; tests point it at a private bus and a manual clock.
    struct Options {
        std::function<QDBusConnection()> connection = [] { return QDBusConnection::sessionBus(); };
        Clock clock = systemClock();
        int checkIntervalMs = reminderCheckMs;
    };
    // Drops every pending reminder and starts over with these options (not initialised).
    static void reset(Options options);

    // Connects to the notification server once; safe to call any number of times.
    static void initialize();
    static bool isInitialized();
    // Whether a notification server answers on the session bus.
    static bool areNotificationsEnabled();

    // Keeps the reminder for its date unless that has passed; a second one for the same
    // follow-up replaces the first.
    static void scheduleFollowupReminder(const FollowupReminder& followup);
    // Drops the pending reminder of the follow-up and closes its notice if one is shown.
    static void cancelFollowupReminder(const QString& followupId);
    static bool hasPendingReminder(const QString& followupId);
    static int pendingReminderCount();
    // The wait the reminder timer is armed for; -1 while it is stopped.
    static int reminderTimerMs();
    // Fires every pending reminder whose time has come (the timer calls it; so may a test).
    static void checkDueReminders();

    static void showBackupInProgress();
    // `note`, when given, follows the body (where the backup went instead of the chosen folder).
    static void showBackupSuccess(const QString& size, bool uploaded, const QString& note = {});
    static void showBackupFailed(const QString& message);

    // The notification id of a follow-up: Jenkins' one-at-a-time hash of the id, 30 bits, mod 100000.
    static quint32 idFromFollowupId(const QString& followupId);
    // "<title> — <customer>", or the title alone when there is no customer name.
    static QString reminderTitle(const FollowupReminder& followup);

private:
    static inline Navigator* navigator_ = nullptr;
};

// The state behind NotificationService: the bus, the pending reminders and their timer.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    explicit NotificationCenter(NotificationService::Options options);
    ~NotificationCenter() override;

    NotificationService::Options options;
    bool initialized = false;
    std::function<void(Navigator&, const QString&)> followupOpener;

    struct Pending {
        FollowupReminder reminder;
        QDateTime due;
    };
    QHash<QString, Pending> pending;     // by follow-up id: hashed ids can collide
    QHash<quint32, QString> shown;       // server id of a shown reminder -> follow-up id
    // The backup notice shown last in this run, which the next one replaces; 0 asks the server
    // for a new notice (any other id may belong to another program's notice).
    quint32 backupServerId = 0;
    QTimer timer;

    bool serverAnswers();
    // Sends one notice; 0 when no server took it.
    quint32 notify(quint32 replacesId, const QString& summary, const QString& body, const QStringList& actions,
                   const QVariantMap& hints, int expireMs);
    void close(quint32 serverId);
    void rearmTimer();
    void fire(const Pending& due);
    void connectSignals();

public slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    bool signalsConnected = false;
};
