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
// is taken over. A lock whose owner is alive is never taken: a program that is ending (as after
// "Restart Now") stops listening first, is waited for while it lets go, and a start that outwaits
// the wait says so and ends.
//
// claim() needs no application object, so that a start that only knocks ends before it loads
// the window's platform, fonts and theme; the socket is bound at once and answered once listen()
// runs in the event loop's thread (a knock meanwhile waits in the socket's queue).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        primary,   // this start owns the folder
        secondary, // another program runs on it and was asked to come to the front
        closing,   // another program holds it and is ending, but did not let go within the wait
        unknown,   // the lock file could not be written: the start goes on as if alone
    };

    struct Waits {
        // For a running program to let go of the folder while it ends, and for the answer of one
        // that listens but is busy.
        std::chrono::milliseconds lock{15000};
    };

    // dataFolder: where kestova.db lives (made when missing).
    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    SingleInstance(QString dataFolder, Waits waits, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Call once, before anything opens the database. A stop asked for meanwhile
    // (Termination::requested()) ends the wait as secondary.
    Claim claim();
    // Why the claim was unknown.
    QString error() const { return error_; }

    // For the primary, on the thread whose event loop answers knocks, once the application object
    // exists: knocks are answered from here on, the ones that came meanwhile first.
    void listen();
    // For an end: a later knock is refused at once instead of waiting for an answer that never
    // comes, and a later start waits for the lock instead.
    void stopListening();
    // Stops listening and lets go of the folder.
    void release();

    // What a start that outwaited a closing program tells the person.
    static QString closingMessage();
    // The lock file's name in the data folder; the background task's lock is another file.
    static QString lockFileName();
    // The socket's name: from a hash of the folder's canonical path, so that one folder reached
    // by two paths (a link) is one name, and two folders never share one.
    static QString serverName(const QString& dataFolder);

signals:
    // A later start on the same folder knocked.
    void raiseRequested();

private:
    enum class Knock { answered, unanswered, refused };

    bool takeLock();
    void bindSocket();
    Knock knock(std::chrono::steady_clock::time_point deadline) const;

    QString folder_;
    Waits waits_;
    std::unique_ptr<QLockFile> lock_;
    QString socketPath_;
    int socketFd_ = -1;
    QLocalServer* server_ = nullptr;
    QString error_;
};
