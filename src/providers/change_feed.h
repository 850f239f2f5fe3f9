#pragma once

// The one road from a committed write to what shows it. The database helper tells, after each
// commit, which tables (and which rows of them) the commit wrote; each provider says once, where
// it is made, which tables it reads, and reloads or patches itself when a commit wrote one of
// them. A write therefore reaches every reader without knowing them, and a new reader needs no
// write to know of it.

#include "data/database/database_changes.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class DatabaseHelper;

class ChangeFeed : public QObject {
    Q_OBJECT
public:
    using Reaction = std::function<void(const DatabaseChanges&)>;

    explicit ChangeFeed(DatabaseHelper& database, QObject* parent = nullptr);

    // onChange runs on this thread after every commit that wrote one of tables (or replaced the
    // file), for as long as owner lives. A table the program does not have is a fault of the
    // caller and throws std::logic_error at once.
    void follow(QObject* owner, const QStringList& tables, Reaction onChange);

    // The usual reader: reads again after such a commit (reloads while observed, else forgets).
    template <typename Provider>
    void reloads(Provider& provider, const QStringList& tables)
    {
        follow(&provider, tables, [&provider](const DatabaseChanges&) { provider.invalidate(); });
    }

    // Hands changes to the readers as a commit would: for a write the database did not see (a
    // file replaced from outside), and for tests.
    void deliver(const DatabaseChanges& changes);

signals:
    // After every reader of a commit has been told.
    void delivered(const DatabaseChanges& changes);

private:
    struct Route {
        QPointer<QObject> owner;
        QStringList tables;
        Reaction react;
    };
    std::vector<Route> routes_;
};
