/*
 * Lists customers from the shared customers provider and redraws on every change it reports.
 * showRows leaves out rows that could not be read, reporting their count, keeps those that pass
 * the name/phone search, and hands the cards to PartyListPage. In selection mode a chosen row pops
 * this screen with the matching Customer; otherwise it opens the detail page. Adding is refused in
 * selection mode.
 */
#include "screens/customers/customers_screen.h"
#include "core/theme/app_theme.h"

#include "core/ui/party_row_of.h"
#include "core/ui/async_view.h"
#include "core/ui/navigator.h"
#include "rules/party_search.h"
#include "providers/provider_scope.h"
#include "screens/customers/add_edit_customer_screen.h"
#include "screens/customers/customer_detail_screen.h"

#include <QLineEdit>

namespace {

PartyListPage::Look customersLook(bool selectionMode)
{
    PartyListPage::Look look;
    look.title = selectionMode ? QStringLiteral("Select Customer") : QStringLiteral("Parties");
    look.searchHint = QStringLiteral("Search parties...");
    look.emptyIcon = QStringLiteral("people");
    look.noPartiesText = QStringLiteral("No parties yet");
    look.addName = selectionMode ? QString() : QStringLiteral("Add Party");
    look.objectPrefix = QStringLiteral("customer");
    look.tiles = {AppTheme::active().accents.customerTile, AppTheme::active().accents.customerTileTint, selectionMode ? 14 : 20};
    return look;
}

} // namespace

CustomersScreen::CustomersScreen(ProviderScope& scope, Navigator& navigator, bool selectionMode, QWidget* parent)
    : PartyListPage(customersLook(selectionMode), parent)
    , scope(scope)
    , navigator_(navigator)
    , selectionMode_(selectionMode)
{
    setObjectName(QStringLiteral("customersScreen"));
    // The observer is kept in a member so the subscription lasts as long as the screen; the direct
    // call covers a state that is already present.
    customersObserver_ = scope.customersProvider().observe(this, [this] { showRows(); });
    showRows();
}

void CustomersScreen::showRows()
{
    const auto& state = scope.customersProvider().state();
    // While the view reports nothing to show, the current rows are left as they are.
    if (!view()->follow(state))
        return;
    const QString search = searchField()->text();
    // Unreadable rows are only counted for the note, never listed.
    const UnreadableRows::Shown<Customer> readable = UnreadableRows::split(*state.value);
    setLeftOut(readable.leftOut);
    QList<PartyRow> rows;
    for (const Customer& customer : readable.rows) {
        // A customer's card shows the phone alone.
        if (partyPassesSearch(customer.name, customer.phone, search))
            rows.append(partyRowOf(customer, false));
    }
    // "Empty" is judged from the readable rows before the search, so a search with no hits is told
    // apart from having no parties.
    setRows(std::move(rows), readable.rows.isEmpty());
}

void CustomersScreen::refresh()
{
    scope.customersProvider().refresh();
}

void CustomersScreen::openCustomer(const QString& id)
{
    // An empty id opens nothing.
    if (id.isEmpty())
        return;
    if (selectionMode_) {
        // The customer is found again in the provider's current list ({} if none); a chosen id no
        // longer listed pops nothing.
        const QList<Customer> customers = scope.customersProvider().valueOr({});
        const auto chosen = std::find_if(customers.begin(), customers.end(),
                                         [&](const Customer& c) { return c.id == id; });
        // Pops only while this list is the top route, so a second tap after the pop cannot pop the
        // page beneath.
        if (chosen != customers.end() && navigator_.currentRoute() == this)
            navigator_.pop(QVariant::fromValue(*chosen));
        return;
    }
    navigator_.push(new CustomerDetailScreen(scope, navigator_, id));
}

void CustomersScreen::addCustomer()
{
    // The selection look has no add button; this also blocks a direct call.
    if (selectionMode_)
        return;
    navigator_.push(new AddEditCustomerScreen(scope, navigator_, std::nullopt));
}
