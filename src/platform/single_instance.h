#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class QLocalServer;
class QLockFile;

// One running program per data folder: the first start holds a lock file in the folder and
// listens on a local socket named after the folder; a later start finds the lock held, knocks on
// the socket so that the running program raises its window, and ends. The lock file, not the
// socket, decides: a socket left by a killed program is removed, and a lock whose owner is dead
// is taken over. A program that holds the lock but no longer answers (it is ending, as after
// "Restart Now") is waited for, and the later start then goes on in its place.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        primary,   // this start owns the folder
        secondary, // another program runs on it and was asked to come to the front
        unknown,   // the lock file could not be written: the start goes on as if alone
    };

    struct Waits {
        // For the running program's answer to a knock.
        std::chrono::milliseconds answer{2000};
        // For the lock of a program that did not answer.
        std::chrono::milliseconds lock{15000};
    };

    // dataFolder: where kestova.db lives (made when missing).
    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    SingleInstance(QString dataFolder, Waits waits, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Call once, before anything opens the database.
    Claim claim();
    // Why the claim was unknown.
    QString error() const { return error_; }

    // The lock file's name in the data folder; the background task's lock is another file.
    static QString lockFileName();
    // The socket's name: from a hash of the folder's canonical path, so that one folder reached
    // by two paths (a link) is one name, and two folders never share one.
    static QString serverName(const QString& dataFolder);

signals:
    // A later start on the same folder knocked.
    void raiseRequested();

private:
    bool takeLock(std::chrono::milliseconds wait);
    void listen();
    bool knock();

    QString folder_;
    Waits waits_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QString error_;
};
