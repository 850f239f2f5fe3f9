#pragma once

// Which providers each write reaches. A scope over a file seeded with one record of every kind,
// every provider of every area observed; a write is done through the door screens use, and then
// exactly the providers that show the tables it wrote have changed (reloaded, or patched in
// place), and no other has reloaded. Each area instantiates the one test with its own writes
// (write_routes_<area>_test.cpp): a new provider is watched here, a new write is a row there.

#include "support/scope_fixture.h"

#include <QFuture>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <gtest/gtest.h>

class WriteRoutesTest;

struct WriteRoute {
    std::string name;
    // Does the write through its door; the future settles with its outcome.
    std::function<QFuture<void>(WriteRoutesTest&)> write;
    // The watched providers (by their name in WriteRoutesTest::watchEverything) it must reach.
    std::set<std::string> reaches;
};

inline void PrintTo(const WriteRoute& route, std::ostream* out)
{
    *out << route.name;
}

inline std::string writeRouteName(const testing::TestParamInfo<WriteRoute>& info)
{
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class WriteRoutesTest : public ScopeTest, public testing::WithParamInterface<WriteRoute> {
public:
    WriteRoutesTest();

    // The seeded records' ids.
    QString productId;
    QString customerId;
    QString vendorId;
    QString saleId;
    QString quotationId;
    QString categoryId;
    // Staff: a member with a leave, a task and a holiday.
    QString staffId;
    QString leaveId;
    QString taskId;
    QString holidayId;
    // Expenses, follow-ups, maintenance contracts and invoice templates.
    QString expenseId;
    QString expenseCategoryId;
    QString followupId;
    QString contractId;
    QString templateId;

    ProviderScope& providers() { return scope; }

    // A document of one line of two of the seeded product, at `total`.
    static AppTransaction document(TransactionType type, double total, double paid, const QString& productId);

    // Waits for every queued read and patch, then for every watched provider to hold its value.
    void settle();

    // Names what has changed or reloaded since the last call.
    std::set<std::string> reached();

private:
    struct Watched {
        std::string name;
        std::function<bool()> busy;
        Observer observer;
        QMetaObject::Connection changed;
        QMetaObject::Connection invalidated;
    };

    template <typename Provider>
    void watch(const std::string& name, Provider& provider)
    {
        watched_.push_back(Watched { name, [&provider] {
                                        const auto& state = provider.state();
                                        return state.isLoading() || state.reloading;
                                    },
                                     provider.observe(&context), {}, {} });
        Watched& added = watched_.back();
        added.changed = QObject::connect(&provider, &ProviderBase::changed, &context,
                                         [this, name] { reached_.insert(name); });
        added.invalidated = QObject::connect(&provider, &ProviderBase::invalidated, &context,
                                             [this, name] { reached_.insert(name); });
    }

    void seed();
    void watchEverything();

    std::vector<Watched> watched_;
    std::set<std::string> reached_;
};
