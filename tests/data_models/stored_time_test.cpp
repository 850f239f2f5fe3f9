#include "core/utils/clock.h"
#include "data/models/row_reader.h"
#include "support/in_zone.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {

QDateTime readStored(const QString& text)
{
    static const QStringList columns { QStringLiteral("created_at") };
    const QVariant value(text);
    return RowReader(&value, columns).time(0);
}

TEST(StoredTime, ReadsAsTheLocalTimeOfThatMomentInZonesWithClockChanges)
{
    for (const char* zone : { "Europe/Berlin", "America/New_York" }) {
        SCOPED_TRACE(zone);
        InZone in(zone);
        // Every quarter hour of a year, both read paths: the list loads' and the full parser.
        int compared = 0;
        for (QDate day(2025, 1, 1); day.year() == 2025; day = day.addDays(1)) {
            for (int minutes = 0; minutes < 24 * 60; minutes += 15) {
                const QString text = QStringLiteral("%1T%2:%3:00.250")
                                         .arg(day.toString(Qt::ISODate))
                                         .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                         .arg(minutes % 60, 2, 10, QLatin1Char('0'));
                const QDateTime full = TimeText::fromIso(text);
                if (!full.isValid())
                    continue; // a local time skipped by the clock change
                ++compared;
                const QDateTime read = readStored(text);
                ASSERT_EQ(read.toMSecsSinceEpoch(), full.toMSecsSinceEpoch()) << text.toStdString();
                ASSERT_EQ(read.timeSpec(), Qt::LocalTime) << text.toStdString();
                ASSERT_EQ(TimeText::toIso(read), text);
            }
        }
        EXPECT_GE(compared, 365 * 96 - 4);

        // A day later is the same wall time across the change, in both directions.
        for (const char* stored : { "2025-03-08T12:00:00.000", "2025-03-29T12:00:00.000", "2025-10-25T12:00:00.000",
                                    "2025-11-01T12:00:00.000" }) {
            const QDateTime next = readStored(QString::fromLatin1(stored)).addDays(1);
            EXPECT_EQ(next.time(), QTime(12, 0)) << stored;
        }
    }
}

} // namespace
