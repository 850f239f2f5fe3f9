/*
 * Subscribes to the database helper's commit reports and fans each out to routes added by follow,
 * each holding a table list and a reaction tied to a QPointer owner. follow rejects unknown table
 * names when it is called. deliver skips empty changes and owners that are gone, runs the
 * reactions whose tables were touched, or all of them when everything changed, then emits
 * delivered.
 */
#include "providers/change_feed.h"

#include "data/database/database_helper.h"
#include "data/database/database_schema.h"

#include <QSet>
#include <stdexcept>

ChangeFeed::ChangeFeed(DatabaseHelper& database, QObject* parent)
    : QObject(parent)
{
    database.onCommitted(this, [this](const DatabaseChanges& changes) { deliver(changes); });
}

void ChangeFeed::follow(QObject* owner, const QStringList& tables, Reaction onChange)
{
    // The schema's table names are read once, on the first follow.
    static const QStringList known = DatabaseSchema::tableNames();
    for (const QString& table : tables) {
        if (!known.contains(table))
            throw std::logic_error("a reader follows a table the file does not have: " + table.toStdString());
    }
    routes_.push_back(Route { owner, tables, std::move(onChange) });
}

void ChangeFeed::deliver(const DatabaseChanges& changes)
{
    if (changes.isEmpty())
        return;
    // A reaction may make a provider group, which follows further tables: those come next time.
    const size_t count = routes_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied: a reaction may add routes, which moves the vector.
        const Route route = routes_[i];
        if (!route.owner)
            continue;
        // A change of everything, such as a replaced file, reaches every live route whatever
        // tables it names.
        bool touched = changes.isEverything();
        for (const QString& table : route.tables)
            touched = touched || changes.touches(table);
        if (touched)
            route.react(changes);
    }
    emit delivered(changes);
}
