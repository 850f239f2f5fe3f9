/*
 * Runs a private dbus-daemon and hosts a fake notification service on it, so tests can watch what
 * the code under test sends. PrivateBus starts the daemon and reads the bus address it prints.
 * FakeNotificationHost moves a FakeNotificationServer to a thread of its own, exports its slots at
 * the standard path and claims the service name. It can also emit ActionInvoked back through the
 * same connection.
 */
#include "support/fake_notification_server.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMutexLocker>

PrivateBus::PrivateBus()
{
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!daemon_.waitForStarted(5000))
        return;
    // Reads until the daemon has printed a whole address line, giving up if no output comes for
    // five seconds; on failure address_ stays empty and started() is false.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    daemon_.kill();
    daemon_.waitForFinished(5000);
}

QDBusConnection PrivateBus::connect(const QString& name) const
{
    return QDBusConnection::connectToBus(address_, name);
}

QList<FakeNotificationServer::Call> FakeNotificationServer::calls() const
{
    QMutexLocker lock(&mutex_);
    return calls_;
}

QList<uint> FakeNotificationServer::closed() const
{
    QMutexLocker lock(&mutex_);
    return closed_;
}

uint FakeNotificationServer::Notify(const QString&, uint replacesId, const QString& icon, const QString& summary,
                                    const QString& body, const QStringList& actions, const QVariantMap& hints, int)
{
    // The lock is needed because the slots run on the host's thread while tests read calls() and
    // closed() from their own.
    QMutexLocker lock(&mutex_);
    // A nonzero replacesId keeps its id; otherwise ids count up from 100, so two new notices get
    // 100 and 101.
    const uint id = replacesId != 0 ? replacesId : next_++;
    calls_.append({replacesId, summary, body, actions, hints, icon, id});
    return id;
}

void FakeNotificationServer::CloseNotification(uint id)
{
    QMutexLocker lock(&mutex_);
    closed_.append(id);
}

QStringList FakeNotificationServer::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

FakeNotificationHost::FakeNotificationHost(const PrivateBus& bus)
    : server_(new FakeNotificationServer)
    , connectionName_(QStringLiteral("fake-notification-server"))
{
    server_->moveToThread(&thread_);
    // Deleting on finished frees the server on its own thread, once the destructor's quit and wait
    // have run.
    QObject::connect(&thread_, &QThread::finished, server_, &QObject::deleteLater);
    thread_.start();
    QDBusConnection connection = bus.connect(connectionName_);
    // Short-circuits: if the connection or the object registration fails, the service name is
    // never claimed and registered() is false.
    registered_ = connection.isConnected()
        && connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), server_,
                                     QDBusConnection::ExportAllSlots)
        && connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

FakeNotificationHost::~FakeNotificationHost()
{
    QDBusConnection::disconnectFromBus(connectionName_);
    thread_.quit();
    thread_.wait();
}

void FakeNotificationHost::invokeAction(uint id, const QString& action)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("ActionInvoked"));
    signal << id << action;
    QDBusConnection(connectionName_).send(signal);
}
