/*
 * Shows desktop notices through D-Bus method calls on the freedesktop notification service, and
 * keeps follow-up reminders itself. Every static NotificationService call works on one
 * NotificationCenter, which center() creates lazily and reset() replaces whole. Scheduling stores
 * a reminder in pending and rearms a single-shot timer whose timeout runs checkDueReminders. A
 * fired reminder's server id stays in shown until the server reports a click or a close; a click
 * opens the follow-up through the installed opener. Backup notices reuse one server id, so each
 * one replaces the last.
 */
#include "services/notification_service.h"

#include "core/utils/app_assets.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDebug>
#include <QFileInfo>
#include <QUrl>
#include <QList>
#include <algorithm>

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");
constexpr int callTimeoutMs = 3000;

// Holds the one center; center() fills it on first use with default options, and reset() swaps it
// for a new one.
std::unique_ptr<NotificationCenter>& centerSlot()
{
    static std::unique_ptr<NotificationCenter> center;
    return center;
}

NotificationCenter& center()
{
    auto& slot = centerSlot();
    if (!slot)
        slot = std::make_unique<NotificationCenter>(NotificationService::Options{});
    return *slot;
}

// The application icon as a file address, which every server can show whether or not the icon
// was installed into a theme; none when the file is missing.
QString noticeIcon()
{
    const QString path = AppAssets::filePath(QStringLiteral("images/app_icon.png"));
    return QFileInfo::exists(path) ? QUrl::fromLocalFile(path).toString() : QString();
}

QVariantMap urgency(uchar level)
{
    // A uchar goes out as a D-Bus byte, the type the specification gives the urgency hint: 0 is
    // low, 1 normal, 2 critical.
    return {{QStringLiteral("urgency"), QVariant::fromValue(level)}};
}

} // namespace

NotificationCenter::NotificationCenter(NotificationService::Options opts)
    : options(std::move(opts))
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [] { NotificationService::checkDueReminders(); });
}

NotificationCenter::~NotificationCenter() = default;

bool NotificationCenter::serverAnswers()
{
    QDBusConnection bus = options.connection();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(serviceName);
    if (registered.isValid() && registered.value())
        return true;
    // Servers that start on demand are not registered until the first call.
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName,
                                                       QStringLiteral("GetCapabilities"));
    // Blocks for up to callTimeoutMs; any reply that is not an error counts as a server answering.
    return bus.call(call, QDBus::Block, callTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void NotificationCenter::connectSignals()
{
    if (signalsConnected)
        return;
    QDBusConnection bus = options.connection();
    if (!bus.isConnected())
        return;
    // The flag is set only when both signals connect; if the first connection fails, the second is
    // not attempted.
    signalsConnected = bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("ActionInvoked"), this,
                                   SLOT(onActionInvoked(uint, QString)))
        && bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("NotificationClosed"), this,
                       SLOT(onClosed(uint, uint)));
}

quint32 NotificationCenter::notify(quint32 replacesId, const QString& summary, const QString& body,
                                   const QStringList& actions, const QVariantMap& hints, int expireMs)
{
    QDBusConnection bus = options.connection();
    if (!bus.isConnected())
        return 0;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Notify"));
    // The arguments follow the specification's Notify order: application name, the id to replace
    // (0 for a new notice), icon, summary, body, action pairs, hints, and expiry in ms (0 never
    // expires, -1 is the server default).
    call << QStringLiteral("Kestova") << replacesId << noticeIcon() << summary << body << actions << hints << expireMs;
    const QDBusMessage reply = bus.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qInfo() << "Notification not shown:" << reply.errorMessage();
        return 0;
    }
    return reply.arguments().constFirst().toUInt();
}

void NotificationCenter::close(quint32 serverId)
{
    QDBusConnection bus = options.connection();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName,
                                                       QStringLiteral("CloseNotification"));
    call << serverId;
    bus.call(call, QDBus::Block, callTimeoutMs);
}

void NotificationCenter::rearmTimer()
{
    if (pending.isEmpty()) {
        timer.stop();
        return;
    }
    // At least once a minute against the wall clock: a suspended machine or a clock change
    // moves the due moment, a monotonic timer would not notice.
    const QDateTime now = options.clock();
    qint64 wait = options.checkIntervalMs;
    // For example, an interval of 60000 with reminders due in 15 s and 5 min arms 15000; an
    // overdue reminder gives max(0, negative) = 0 and fires on the next event-loop pass.
    for (const Pending& p : std::as_const(pending))
        wait = std::min(wait, std::max<qint64>(0, now.msecsTo(p.due)));
    timer.start(static_cast<int>(wait));
}

void NotificationCenter::fire(const Pending& due)
{
    // "default" is the action key invoked when the notice itself is clicked, labelled "Open" here;
    // expiry 0 keeps the notice until it is dismissed. Without a server id a click could not be
    // traced back, so nothing is recorded.
    const quint32 id = notify(0, NotificationService::reminderTitle(due.reminder), due.reminder.description,
                              {QStringLiteral("default"), QStringLiteral("Open")}, urgency(2), 0);
    if (id != 0)
        shown.insert(id, due.reminder.id);
}

void NotificationCenter::onActionInvoked(uint id, const QString& action)
{
    // The signals arrive for every program's notices; ids not in shown and actions other than
    // "default" are ignored.
    const auto found = shown.constFind(id);
    if (found == shown.constEnd() || action != QStringLiteral("default"))
        return;
    const QString followupId = found.value();
    // The entry is removed before the follow-up opens, so a repeated signal for the same notice
    // opens nothing.
    shown.remove(id);
    if (Navigator* navigator = NotificationService::navigatorKey(); navigator && followupOpener)
        followupOpener(*navigator, followupId);
}

void NotificationCenter::onClosed(uint id, uint)
{
    shown.remove(id);
}

void NotificationService::setFollowupOpener(std::function<void(Navigator&, const QString&)> opener)
{
    center().followupOpener = std::move(opener);
}

void NotificationService::reset(Options options)
{
    // Only the opener survives the reset; pending reminders, shown notices and the backup id do
    // not, and the old timer goes away with the old center.
    auto opener = centerSlot() ? centerSlot()->followupOpener : nullptr;
    centerSlot() = std::make_unique<NotificationCenter>(std::move(options));
    centerSlot()->followupOpener = std::move(opener);
}

void NotificationService::initialize()
{
    NotificationCenter& c = center();
    if (c.initialized)
        return;
    c.connectSignals();
    // Set even when connectSignals failed, so later calls do not try the signals again.
    c.initialized = true;
}

bool NotificationService::isInitialized()
{
    return center().initialized;
}

bool NotificationService::areNotificationsEnabled()
{
    return center().serverAnswers();
}

void NotificationService::scheduleFollowupReminder(const FollowupReminder& followup)
{
    initialize();
    NotificationCenter& c = center();
    // A date that has already passed is dropped silently, and any earlier pending reminder for the
    // same id is then left as it is; otherwise insert replaces that reminder.
    if (!followup.followupDate.isValid() || followup.followupDate < c.options.clock())
        return;
    c.pending.insert(followup.id, {followup, followup.followupDate});
    c.rearmTimer();
}

void NotificationService::cancelFollowupReminder(const QString& followupId)
{
    initialize();
    NotificationCenter& c = center();
    c.pending.remove(followupId);
    // erase returns the next entry, so removing entries while walking the hash skips nothing;
    // every shown notice of the follow-up is closed on the server.
    for (auto it = c.shown.begin(); it != c.shown.end();) {
        if (it.value() == followupId) {
            c.close(it.key());
            it = c.shown.erase(it);
        } else {
            ++it;
        }
    }
    c.rearmTimer();
}

bool NotificationService::hasPendingReminder(const QString& followupId)
{
    return center().pending.contains(followupId);
}

int NotificationService::pendingReminderCount()
{
    return int(center().pending.size());
}

int NotificationService::reminderTimerMs()
{
    const QTimer& timer = center().timer;
    return timer.isActive() ? timer.interval() : -1;
}

void NotificationService::checkDueReminders()
{
    NotificationCenter& c = center();
    const QDateTime now = c.options.clock();
    QList<NotificationCenter::Pending> due;
    // Each due reminder is taken out of pending before it fires, so it fires at most once; a
    // notice the server refused is not retried.
    for (auto it = c.pending.begin(); it != c.pending.end();) {
        if (it->due <= now) {
            due.append(*it);
            it = c.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& one : due)
        c.fire(one);
    c.rearmTimer();
}

void NotificationService::showBackupInProgress()
{
    initialize();
    NotificationCenter& c = center();
    QVariantMap hints = urgency(0);
    // Low urgency, resident and silent: the notice stays up while the backup runs, and it replaces
    // this run's last backup notice.
    hints.insert(QStringLiteral("resident"), true);
    hints.insert(QStringLiteral("suppress-sound"), true);
    // The id changes only when the server answered; on failure the previous id is kept for the
    // next notice to replace.
    if (const quint32 id = c.notify(c.backupServerId, QStringLiteral("Kestova Backup"),
                                    QStringLiteral("Backup in progress…"), {}, hints, 0))
        c.backupServerId = id;
}

void NotificationService::showBackupSuccess(const QString& size, bool uploaded, const QString& note)
{
    initialize();
    NotificationCenter& c = center();
    QString body = uploaded ? QStringLiteral("Saved locally (%1) & uploaded to Google Drive ✓").arg(size)
                            : QStringLiteral("Kestova backup saved (%1). Last 3 backups kept.").arg(size);
    if (!note.isEmpty())
        body += QLatin1Char('\n') + note;
    if (const quint32 id = c.notify(c.backupServerId, QStringLiteral("Backup Complete ✓"), body, {}, urgency(1), -1))
        c.backupServerId = id;
}

void NotificationService::showBackupFailed(const QString& message)
{
    initialize();
    NotificationCenter& c = center();
    if (const quint32 id = c.notify(c.backupServerId, QStringLiteral("Backup Failed"),
                                    QStringLiteral("Kestova auto-backup failed: %1").arg(message), {}, urgency(2), -1))
        c.backupServerId = id;
}

quint32 NotificationService::idFromFollowupId(const QString& followupId)
{
    quint32 h = 0;
    for (const QChar unit : followupId) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // Keeps 30 bits. The zero check comes before the modulo, so the result lies in 0 to 99999, and
    // distinct ids can share it.
    h &= 0x3FFFFFFF;
    if (h == 0)
        h = 1;
    return h % 100000;
}

QString NotificationService::reminderTitle(const FollowupReminder& followup)
{
    if (followup.customerName.isEmpty())
        return followup.title;
    return followup.title + QStringLiteral(" — ") + followup.customerName;
}
