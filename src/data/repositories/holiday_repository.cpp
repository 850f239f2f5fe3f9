/*
 * Reads and writes holiday rows: each public method hands its ...On core to DatabaseHelper::run as
 * a lambda and returns the future that run gives. The ...On cores can also be called directly with
 * an open connection. Reads go through RecordSql::select with unreadable values marked. The
 * per-year read moves yearly holidays of other years onto the asked year in memory only, using
 * inYear. Inserts take their id from RecordSql::newId and their creation time from the injected
 * clock.
 */
#include "data/repositories/holiday_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString holidayTable = QStringLiteral("holidays");

// The same month and day in `year`; a 29 February that year lacks carries to 1 March.
QDate inYear(const QDate& date, int year)
{
    const QDate moved(year, date.month(), date.day());
    // Only 29 February can be missing in a year. Example: 29 February 2024 moved to 2025 is
    // invalid, so 1 February 2025 plus one month gives 1 March 2025.
    return moved.isValid() ? moved : QDate(year, date.month(), 1).addMonths(1);
}

} // namespace

// Keeps a reference to the helper, which must outlive the repository; the clock supplies
// created_at in insertOn.
HolidayRepository::HolidayRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<QList<Holiday>> HolidayRepository::getAllHolidays()
{
    // The lambda captures this, so the repository has to stay alive until run has called it.
    return database.run([this](QSqlDatabase& db) { return getAllHolidaysOn(db); });
}

QList<Holiday> HolidayRepository::getAllHolidaysOn(QSqlDatabase& db) const
{
    // rowid breaks ties, so holidays on the same date keep their stored order.
    return RecordSql::select<Holiday>(db, holidayTable, QStringLiteral("ORDER BY date, rowid"), {}, Unreadable::mark);
}

QFuture<QList<Holiday>> HolidayRepository::getHolidaysForYear(int year)
{
    return database.run([this, year](QSqlDatabase& db) { return getHolidaysForYearOn(db, year); });
}

QList<Holiday> HolidayRepository::getHolidaysForYearOn(QSqlDatabase& db, int year) const
{
    // One condition for both kinds, so a yearly holiday dated in the year comes once.
    QList<Holiday> holidays = RecordSql::select<Holiday>(
        db, holidayTable, QStringLiteral("WHERE (date >= ? AND date < ?) OR is_recurring_yearly = 1 ORDER BY date, rowid"),
        { TimeText::toDateText(QDate(year, 1, 1)), TimeText::toDateText(QDate(year + 1, 1, 1)) }, Unreadable::mark);
    // Example: a yearly holiday stored on 25 December 2020 and asked for 2025 comes back dated 25
    // December 2025. It keeps its place in the list, which is still ordered by the stored date.
    for (Holiday& holiday : holidays) {
        // A holiday whose date could not be read stays as marked and is not moved.
        if (holiday.isRecurringYearly && holiday.date.isValid() && holiday.date.year() != year)
            holiday = holiday.copyWith(std::nullopt, std::nullopt, inYear(holiday.date, year));
    }
    // Only the returned copies are redated; nothing is written back.
    return holidays;
}

QFuture<void> HolidayRepository::insert(Holiday holiday)
{
    // The record that insertOn returns is dropped here, so callers of insert do not get the new
    // id.
    return database.run([this, holiday = std::move(holiday)](QSqlDatabase& db) { insertOn(db, holiday); });
}

Holiday HolidayRepository::insertOn(QSqlDatabase& db, const Holiday& holiday) const
{
    const Holiday stored = holiday.copyWith(RecordSql::newId(), clock());
    // Built on the first insert, from the same column list that valuesOf uses below, so the values
    // line up with the placeholders.
    static const QString statement = RecordSql::insertStatement(holidayTable, Holiday::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), Holiday::columns()));
    return stored;
}

QFuture<void> HolidayRepository::update(Holiday holiday)
{
    return database.run([this, holiday = std::move(holiday)](QSqlDatabase& db) { updateOn(db, holiday); });
}

void HolidayRepository::updateOn(QSqlDatabase& db, const Holiday& holiday) const
{
    static const QString statement = RecordSql::updateStatement(holidayTable, Holiday::columns());
    // No time is stamped here; the record is written with the values it already carries.
    Sql::exec(db, statement, RecordSql::updateValues(holiday.toMap(), Holiday::columns()));
}

QFuture<void> HolidayRepository::remove(QString holidayId)
{
    return database.run([this, holidayId = std::move(holidayId)](QSqlDatabase& db) { removeOn(db, holidayId); });
}

void HolidayRepository::removeOn(QSqlDatabase& db, const QString& holidayId) const
{
    // An id that matches no row deletes nothing.
    Sql::exec(db, QStringLiteral("DELETE FROM holidays WHERE id = ?"), { holidayId });
}
