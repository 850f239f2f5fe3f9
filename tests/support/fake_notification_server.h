#pragma once

#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

// A dbus-daemon of the test's own, so nothing reaches the desktop's session bus.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    bool started() const { return !address_.isEmpty(); }
    QString address() const { return address_; }
    // A new connection to the bus under its own name.
    QDBusConnection connect(const QString& name) const;

private:
    QProcess daemon_;
    QString address_;
};

// Answers as org.freedesktop.Notifications and records every call.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        quint32 replacesId;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        QString icon;
        uint id; // the id answered
    };

    QList<Call> calls() const;
    QList<uint> closed() const;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();

private:
    mutable QMutex mutex_;
    QList<Call> calls_;
    QList<uint> closed_;
    uint next_ = 100;
};

// The server on a thread of its own (the code under test calls it synchronously), registered
// on the private bus.
class FakeNotificationHost {
public:
    explicit FakeNotificationHost(const PrivateBus& bus);
    ~FakeNotificationHost();
    bool registered() const { return registered_; }
    FakeNotificationServer& server() { return *server_; }
    // Sends ActionInvoked as the server would when the person clicks a notice.
    void invokeAction(uint id, const QString& action);

private:
    QThread thread_;
    FakeNotificationServer* server_;
    QString connectionName_;
    bool registered_ = false;
};
