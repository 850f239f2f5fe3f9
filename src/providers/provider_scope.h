#pragma once

// The one object that holds the application's shared state. The entry point makes it over the
// database helper and hands it to screens by reference; tests make their own over a temporary
// database. Every provider lives as long as the scope (see core/state/provider.h for the rules)
// and follows the change feed for the tables it reads.

#include "core/state/loaded_provider.h"
#include "core/state/plain_provider.h"
#include "core/utils/clock.h"
#include "data/models/app_transaction.h"
#include "data/models/business_profile.h"
#include "data/models/category.h"
#include "data/models/home_stats.h"
#include "data/models/period_filter.h"
#include "providers/change_feed.h"
#include "providers/commerce_notifiers.h"
#include "providers/settings_providers.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

class BusinessProfileRepository;
class CustomerRepository;
class DatabaseHelper;
class ProductRepository;
class TransactionRepository;
class VendorRepository;

struct ProviderScopeOptions {
    // Where the preference-backed settings live; empty: the application's QSettings.
    PreferencesStore::SettingsFactory settings;
    // "Now" for the repositories and the dashboard's periods.
    Clock clock = systemClock();
};

class ProviderScope : public QObject {
    Q_OBJECT
public:
    explicit ProviderScope(DatabaseHelper& database, ProviderScopeOptions options = {}, QObject* parent = nullptr);
    ~ProviderScope() override;

    // dbProvider and the repository providers: made once over the one database helper.
    DatabaseHelper& database() { return db; }
    TransactionRepository& transactionRepository();
    ProductRepository& productRepository();
    CustomerRepository& customerRepository();
    VendorRepository& vendorRepository();
    BusinessProfileRepository& businessProfileRepository();
    const Clock& clock() const { return clock_; }
    // Every committed write, for the providers that show what it wrote (see change_feed.h).
    ChangeFeed& changes() { return feed; }

    // The dashboard's period, today at first.
    SelectionProvider<PeriodFilter>& periodFilterProvider() { return periodFilter; }

    ProductsNotifier& productsProvider() { return products; }
    CustomersNotifier& customersProvider() { return customers; }
    VendorsNotifier& vendorsProvider() { return vendors; }
    TransactionsNotifier& transactionsProvider() { return transactions; }

    LoadedProvider<std::optional<BusinessProfile>>& businessProfileProvider() { return businessProfile; }
    LoadedProvider<QList<Category>>& categoriesProvider() { return categories; }
    LoadedProvider<int>& lowStockCountProvider() { return lowStockCount; }
    // The stored products the product list leaves out because their id cannot be read.
    LoadedProvider<int>& leftOutProductsProvider() { return leftOutProducts; }
    // For the period of periodFilterProvider; follows it as well as the stored transactions.
    LoadedProvider<HomeStats>& homeStatsProvider() { return homeStats; }
    // The number of stored quotations; the quotations page follows it.
    LoadedProvider<qint64>& quotationsProvider() { return quotations; }

    ThemeModeNotifier& themeModeProvider() { return themeMode; }
    TabletModeNotifier& tabletModeProvider() { return tabletMode; }
    LandscapePreferenceNotifier& landscapePreferenceProvider() { return landscapePreference; }
    DefaultCategoryNotifier& defaultCategoryProvider() { return defaultCategory; }
    // The preferences store behind the settings, for provider groups that keep further keys.
    PreferencesStore& preferencesStore() { return preferences; }

    // Stores a sale and lowers the stock of each (product id, quantity) pair, not below 0, in one
    // database transaction: on any failure nothing is stored and the error reaches the caller.
    // What shows it follows through the change feed. Gives back the stored record (id and number
    // assigned).
    QFuture<AppTransaction> recordSale(AppTransaction sale, QList<QPair<QString, double>> stockDecreases);

    // Whether the file holds a shop's records (products, parties, documents...), whatever its
    // profile: such a file opens as that shop, never on the first-run setup.
    QFuture<bool> fileHoldsShop();

    // A group of providers declared elsewhere (beside their screens, reports, staff), or a
    // repository or service of which the program keeps one: T is made once on first use and
    // lives as long as the scope. Provider groups are made from the scope (T(ProviderScope&));
    // what sits below the providers is handed only what it needs, the database and the clock
    // (T(DatabaseHelper&, Clock)) or the database alone.
    template <typename T>
    T& extension()
    {
        auto found = extensions.find(std::type_index(typeid(T)));
        if (found == extensions.end())
            found = extensions.emplace(std::type_index(typeid(T)), makeExtension<T>()).first;
        return *static_cast<T*>(found->second.get());
    }

private:
    template <typename T>
    std::shared_ptr<T> makeExtension()
    {
        if constexpr (std::is_constructible_v<T, ProviderScope&>)
            return std::make_shared<T>(*this);
        else if constexpr (std::is_constructible_v<T, DatabaseHelper&, const Clock&>)
            return std::make_shared<T>(db, clock_);
        else
            return std::make_shared<T>(db);
    }

    DatabaseHelper& db;
    Clock clock_;
    PreferencesStore preferences;
    ChangeFeed feed;

    PlainProvider<TransactionRepository> transactionRepositoryProvider;
    PlainProvider<ProductRepository> productRepositoryProvider;
    PlainProvider<CustomerRepository> customerRepositoryProvider;
    PlainProvider<VendorRepository> vendorRepositoryProvider;
    PlainProvider<BusinessProfileRepository> businessProfileRepositoryProvider;

    SelectionProvider<PeriodFilter> periodFilter;
    LoadedProvider<HomeStats> homeStats;
    ProductsNotifier products;
    CustomersNotifier customers;
    VendorsNotifier vendors;
    TransactionsNotifier transactions;
    LoadedProvider<std::optional<BusinessProfile>> businessProfile;
    LoadedProvider<QList<Category>> categories;
    LoadedProvider<int> lowStockCount;
    LoadedProvider<int> leftOutProducts;
    LoadedProvider<qint64> quotations;

    ThemeModeNotifier themeMode;
    TabletModeNotifier tabletMode;
    LandscapePreferenceNotifier landscapePreference;
    DefaultCategoryNotifier defaultCategory;

    std::map<std::type_index, std::shared_ptr<void>> extensions; // destroyed first
};
