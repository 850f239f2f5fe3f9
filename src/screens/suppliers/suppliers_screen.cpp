/*
 * Fills the shared party list page from the vendors provider. The observer reruns showRows on
 * every change of the provider, and the constructor runs it once so the page starts from the
 * current state. Choosing a row pushes the supplier's detail page, and the add button pushes an
 * empty editor; both are handed picker_.
 */
#include "screens/suppliers/suppliers_screen.h"
#include "core/theme/app_theme.h"

#include "core/ui/party_row_of.h"
#include "core/ui/async_view.h"
#include "core/ui/navigator.h"
#include "rules/party_search.h"
#include "providers/provider_scope.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"

#include <QLineEdit>

namespace {

PartyListPage::Look suppliersLook()
{
    PartyListPage::Look look;
    look.title = QStringLiteral("Suppliers");
    look.searchHint = QStringLiteral("Search suppliers...");
    look.emptyIcon = QStringLiteral("store");
    look.noPartiesText = QStringLiteral("No suppliers yet");
    look.addName = QStringLiteral("Add Supplier");
    look.objectPrefix = QStringLiteral("supplier");
    look.tiles = {AppTheme::active().accents.settled, AppTheme::active().accents.settledTint};
    return look;
}

} // namespace

SuppliersScreen::SuppliersScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PartyListPage(suppliersLook(), parent)
    , scope(scope)
    , navigator_(navigator)
{
    setObjectName(QStringLiteral("suppliersScreen"));
    vendorsObserver_ = scope.vendorsProvider().observe(this, [this] { showRows(); });
    showRows();
}

void SuppliersScreen::showRows()
{
    const auto& state = scope.vendorsProvider().state();
    // When the view does not take the state as one to list, nothing below runs, so state.value is
    // read only after follow has accepted it.
    if (!view()->follow(state))
        return;
    const QString search = searchField()->text();
    // Unreadable suppliers are split off and only their count goes to setLeftOut; they are never
    // matched against the search or listed.
    const UnreadableRows::Shown<Vendor> readable = UnreadableRows::split(*state.value);
    setLeftOut(readable.leftOut);
    QList<PartyRow> rows;
    for (const Vendor& vendor : readable.rows) {
        if (partyPassesSearch(vendor.name, vendor.phone, search))
            rows.append(partyRowOf(vendor, true));
    }
    // The second argument tells "no readable suppliers at all" apart from "none match the search".
    // For example, three suppliers with none matching give an empty list with false.
    setRows(std::move(rows), readable.rows.isEmpty());
}

void SuppliersScreen::refresh()
{
    scope.vendorsProvider().refresh();
}

void SuppliersScreen::openSupplier(const QString& id)
{
    // An empty id opens nothing.
    if (id.isEmpty())
        return;
    auto* page = new SupplierDetailScreen(scope, navigator_, id);
    page->setImagePicker(picker_);
    navigator_.push(page);
}

void SuppliersScreen::addSupplier()
{
    auto* editor = new AddEditSupplierScreen(scope, navigator_, std::nullopt);
    editor->setImagePicker(picker_);
    navigator_.push(editor);
}
