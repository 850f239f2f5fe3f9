// CustomerRepository and VendorRepository share one behaviour; the business profile is one row.
#include "data/database/database_error.h"
#include "data/database/sql.h"
#include "data/repositories/business_profile_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/vendor_repository.h"
#include "support/manual_clock.h"
#include "support/temp_database.h"

#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Adapter that maps the generic calls of the typed tests onto the customer repository, plus the
// table names the raw SQL checks read.
struct CustomerSide {
    using Record = Customer;
    using Repository = CustomerRepository;
    static QFuture<QList<Record>> all(Repository& r) { return r.getAllCustomers(); }
    static QFuture<std::optional<Record>> get(Repository& r, const QString& id) { return r.getCustomer(id); }
    static QFuture<Record> insert(Repository& r, const Record& x) { return r.insertCustomer(x); }
    static QFuture<void> update(Repository& r, const Record& x) { return r.updateCustomer(x); }
    // A customer has no fields beyond the shared ones, so there is nothing extra to fill.
    static void fillOwnFields(Record&) {}
    static constexpr const char* table = "customers";
    // The table whose row of the same id must stay untouched while this side writes its own.
    static constexpr const char* otherTable = "vendors";
};

// Adapter for the vendor repository, used in the same way as CustomerSide.
struct VendorSide {
    using Record = Vendor;
    using Repository = VendorRepository;
    static QFuture<QList<Record>> all(Repository& r) { return r.getAllVendors(); }
    static QFuture<std::optional<Record>> get(Repository& r, const QString& id) { return r.getVendor(id); }
    static QFuture<Record> insert(Repository& r, const Record& x) { return r.insertVendor(x); }
    static QFuture<void> update(Repository& r, const Record& x) { return r.updateVendor(x); }
    // Vendor-only fields are set so the round-trip and column checks also cover them.
    static void fillOwnFields(Record& v)
    {
        v.logoPath = "/logos/mill.png";
        v.description = "Flour and grain";
    }
    static constexpr const char* table = "vendors";
    static constexpr const char* otherTable = "customers";
};

// Typed fixture: every TYPED_TEST below runs once with CustomerSide and once with VendorSide,
// against a fresh temporary database.
template <typename Side>
class PartyRepositoryTest : public TempDatabaseTest {
protected:
    using Record = typename Side::Record;

    // An empty id asks insert to generate one; every shared field is filled so that equality
    // checks cover each column.
    static Record make(const QString& name, const QString& id = {})
    {
        Record r;
        r.id = id;
        r.name = name;
        r.phone = "98450 12345";
        r.email = "shop@example.com";
        r.address = "12 MG Road";
        r.gstNumber = "29ABCDE1234F1Z5";
        Side::fillOwnFields(r);
        return r;
    }

    // The stored row of this id in a table, as text by column name; empty when there is none.
    QVariantMap storedRow(const char* table, const QString& id)
    {
        // SELECT * returns every column of the row, so a column the record does not map would
        // still appear and make a comparison with toMap() fail.
        return db().runSync([&](QSqlDatabase& d) {
            QSqlQuery q = Sql::exec(d, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
            QVariantMap row;
            if (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    row.insert(q.record().fieldName(i), q.value(i));
            return row;
        });
    }

    // Declared before repo because members are built in declaration order and repo's initializer
    // calls time.clock().
    ManualClock time;
    typename Side::Repository repo {db(), time.clock()};
};

using Sides = ::testing::Types<CustomerSide, VendorSide>;
// Runs each typed test for both sides.
TYPED_TEST_SUITE(PartyRepositoryTest, Sides);

TYPED_TEST(PartyRepositoryTest, InsertKeepsOrMakesTheIdAndReadsBack)
{
    auto& repo = this->repo;
    const auto made = TypeParam::insert(repo, this->make("Asha")).result();
    // A generated id parses as a version 4, random, UUID.
    EXPECT_EQ(QUuid::fromString(made.id).version(), QUuid::Random);
    EXPECT_EQ(made.createdAt, this->time.now());
    EXPECT_EQ(made.updatedAt, this->time.now());
    // Reading back by id gives a record equal to the one insert returned, timestamps included.
    EXPECT_EQ(TypeParam::get(repo, made.id).result(), made);

    const auto kept = TypeParam::insert(repo, this->make("Ravi", "party-7")).result();
    EXPECT_EQ(kept.id, "party-7");
    EXPECT_EQ(TypeParam::get(repo, "party-7").result()->name, "Ravi");
    // A second insert with an id already stored fails with DatabaseError.
    EXPECT_THROW(TypeParam::insert(repo, this->make("Again", "party-7")).waitForFinished(), DatabaseError);

    // An unknown id gives an empty optional, not an error.
    EXPECT_FALSE(TypeParam::get(repo, "unknown").result().has_value());
}

TYPED_TEST(PartyRepositoryTest, UpdateKeepsCreatedAtAndMovesUpdatedAt)
{
    auto& repo = this->repo;
    const auto original = TypeParam::insert(repo, this->make("Asha")).result();
    // Moves the clock forward so updatedAt can be told apart from createdAt.
    this->time.advance(3'600'000);
    auto changed = original;
    changed.name = "Asha Traders";
    // An empty phone must be stored as empty rather than keeping the old value.
    changed.phone = "";
    TypeParam::update(repo, changed).waitForFinished();

    const auto after = TypeParam::get(repo, original.id).result().value();
    EXPECT_EQ(after.name, "Asha Traders");
    EXPECT_EQ(after.phone, "");
    EXPECT_EQ(after.createdAt, original.createdAt);
    EXPECT_EQ(after.updatedAt, this->time.now());

    auto ghost = this->make("Ghost", "unknown");
    // Updating an id that has no row writes nothing and does not throw; the count below stays at
    // 1.
    EXPECT_NO_THROW(TypeParam::update(repo, ghost).waitForFinished());
    EXPECT_EQ(TypeParam::all(repo).result().size(), 1);
}

TYPED_TEST(PartyRepositoryTest, ListsByNameUpperCaseFirst)
{
    auto& repo = this->repo;
    for (const char* name : {"alice", "Zara", "bob", "Amit"})
        TypeParam::insert(repo, this->make(name)).waitForFinished();
    QStringList names;
    for (const auto& r : TypeParam::all(repo).result())
        names << r.name;
    // Byte order of the names: the upper-case "Amit" and "Zara" come before the lower-case "alice"
    // and "bob".
    EXPECT_EQ(names, (QStringList{"Amit", "Zara", "alice", "bob"}));
}

// Both tables are written by one implementation: each repository reads and writes its own table,
// every column of its record, and leaves a row of the same id in the other table alone.
TYPED_TEST(PartyRepositoryTest, WritesItsOwnTableAndColumnsOnly)
{
    auto& repo = this->repo;
    // Seeds the other table with a row that has the same id, filling only the columns this insert
    // names.
    this->db().runSync([](QSqlDatabase& d) {
        Sql::exec(d, QStringLiteral("INSERT INTO %1 (id, name, created_at, updated_at) "
                                    "VALUES ('party-1', 'Other', '2025-01-01T09:00:00.000', '2025-01-01T09:00:00.000')")
                         .arg(TypeParam::otherTable));
    });
    // Snapshot taken before any write, compared at the end to show the other table was not
    // touched.
    const QVariantMap other = this->storedRow(TypeParam::otherTable, "party-1");

    auto made = TypeParam::insert(repo, this->make("Asha", "party-1")).result();
    // The stored row must equal toMap() column for column, so toMap's keys are the table's column
    // names.
    QVariantMap expected = made.toMap();
    EXPECT_EQ(this->storedRow(TypeParam::table, "party-1"), expected);

    this->time.advance(1000);
    made.name = "Asha Traders";
    TypeParam::update(repo, made).waitForFinished();
    expected.insert("name", "Asha Traders");
    // updated_at is stored as the text TimeText::toIso gives for the clock's time.
    expected.insert("updated_at", TimeText::toIso(this->time.now()));
    EXPECT_EQ(this->storedRow(TypeParam::table, "party-1"), expected);

    EXPECT_EQ(this->storedRow(TypeParam::otherTable, "party-1"), other);
    ASSERT_EQ(TypeParam::all(repo).result().size(), 1);
    EXPECT_EQ(TypeParam::all(repo).result().first().name, "Asha Traders");
}

class BusinessProfileRepositoryTest : public TempDatabaseTest {
protected:
    // Defaults to id 1, the only row the repository keeps.
    static BusinessProfile make(const QString& name, int id = 1)
    {
        BusinessProfile p;
        p.id = id;
        p.name = name;
        p.gstNumber = "29ABCDE1234F1Z5";
        p.onboardingComplete = true;
        return p;
    }
    int rowCount()
    {
        // Counts every stored profile row, whatever its id.
        return db().runSync([](QSqlDatabase& db) {
            QSqlQuery q = Sql::exec(db, "SELECT COUNT(*) FROM business_profile");
            q.next();
            return q.value(0).toInt();
        });
    }

    ManualClock time;
    BusinessProfileRepository repo {db(), time.clock()};
};

TEST_F(BusinessProfileRepositoryTest, EmptyTableHasNoProfile)
{
    EXPECT_FALSE(repo.getProfile().result().has_value());
}

TEST_F(BusinessProfileRepositoryTest, FirstSaveCreatesRowOneAndLaterSavesRewriteIt)
{
    const QDateTime created = time.now();
    // The record asks for id 7, yet the test expects the stored row to be id 1.
    repo.saveProfile(make("Kestova Stores", 7)).waitForFinished();
    BusinessProfile loaded = repo.getProfile().result().value();
    EXPECT_EQ(loaded.id, 1);
    EXPECT_EQ(loaded.name, "Kestova Stores");
    EXPECT_TRUE(loaded.onboardingComplete);
    EXPECT_EQ(loaded.createdAt, created);
    // On the first save both timestamps are the clock's time at that save.
    EXPECT_EQ(loaded.updatedAt, created);

    time.advance(86'400'000);
    loaded.name = "Kestova Mart";
    loaded.pdfFooterText = "Thank you!";
    repo.saveProfile(loaded).waitForFinished();
    // a record with another id or without a creation time still updates row 1 and keeps it
    time.advance(1000);
    BusinessProfile fresh = make("Kestova Mart Two", 2);
    // fresh has id 2, no creation time and no footer text.
    repo.saveProfile(fresh).waitForFinished();

    EXPECT_EQ(rowCount(), 1);
    const BusinessProfile last = repo.getProfile().result().value();
    EXPECT_EQ(last.id, 1);
    EXPECT_EQ(last.name, "Kestova Mart Two");
    // The last save replaces every column, so the footer set by the earlier save is cleared.
    EXPECT_EQ(last.pdfFooterText, "");
    // createdAt stays at the time of the first save, although fresh carries none.
    EXPECT_EQ(last.createdAt, created);
    EXPECT_EQ(last.updatedAt, time.now());
}

TEST_F(BusinessProfileRepositoryTest, ASaveThatStoresNothingFails)
{
    // A file whose only profile row is not row 1: the update would change no row.
    db().runSync([](QSqlDatabase& d) {
        Sql::exec(d, "INSERT INTO business_profile (id, name, onboarding_complete, created_at, updated_at) "
                     "VALUES (5, 'Old Shop', 1, '2025-01-01T09:00:00.000', '2025-01-01T09:00:00.000')");
    });
    // The save targets row 1, which is absent, so no row changes and DatabaseError is raised; the
    // row with id 5 keeps its old name.
    EXPECT_THROW(repo.saveProfile(make("New Shop")).waitForFinished(), DatabaseError);
    EXPECT_EQ(repo.getProfile().result()->name, "Old Shop");
}

TEST_F(BusinessProfileRepositoryTest, TheFirstRunSetupNeverOverwritesACompletedProfile)
{
    BusinessProfile incomplete = make("Draft Shop");
    incomplete.onboardingComplete = false;
    repo.saveProfile(incomplete).waitForFinished();
    // completeOnboarding overwrites a stored profile whose onboardingComplete is false.
    repo.completeOnboarding(make("Kestova Stores")).waitForFinished(); // an unfinished setup is finished
    EXPECT_EQ(repo.getProfile().result()->name, "Kestova Stores");

    // Once onboarding is complete, a further completeOnboarding throws and leaves the stored
    // profile and the row count as they were.
    EXPECT_THROW(repo.completeOnboarding(make("Blank")).waitForFinished(), DatabaseError);
    EXPECT_EQ(repo.getProfile().result()->name, "Kestova Stores");
    EXPECT_EQ(rowCount(), 1);
}

} // namespace
