#pragma once

#include "core/utils/clock.h"
#include "data/models/holiday.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class DatabaseHelper;

// Owns the `holidays` table.
class HolidayRepository {
public:
    explicit HolidayRepository(DatabaseHelper& database, Clock clock = systemClock());

    // By stored date.
    QFuture<QList<Holiday>> getAllHolidays();
    QList<Holiday> getAllHolidaysOn(QSqlDatabase& db) const;

    // The holidays dated in the year and every yearly one, each once, by stored date; a yearly
    // holiday of another year comes dated on its month and day of this year (29 February of a
    // year without one: 1 March). The rows stay as stored.
    QFuture<QList<Holiday>> getHolidaysForYear(int year);
    QList<Holiday> getHolidaysForYearOn(QSqlDatabase& db, int year) const;

    // Always under a fresh id; stamps created_at.
    QFuture<void> insert(Holiday holiday);
    Holiday insertOn(QSqlDatabase& db, const Holiday& holiday) const;

    // Rewrites the row with the record's id.
    QFuture<void> update(Holiday holiday);
    void updateOn(QSqlDatabase& db, const Holiday& holiday) const;

    QFuture<void> remove(QString holidayId);
    void removeOn(QSqlDatabase& db, const QString& holidayId) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
