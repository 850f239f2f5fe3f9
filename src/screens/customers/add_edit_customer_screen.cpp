/*
 * Sets up the shared party editor for customers. The look function picks titles and the save label
 * by whether a customer is being edited. write saves the form's texts as a customer through
 * PartyAccounts, passing the existing customer if there is one, and hands the result to store.
 */
#include "screens/customers/add_edit_customer_screen.h"

#include "providers/party_accounts.h"
#include "providers/provider_scope.h"

namespace {

// Editing shows "Edit Party" and "Update Party". Adding uses "Add Party" for both the title and
// the save button.
PartyEditorPage::Look customerEditorLook(bool editing)
{
    PartyEditorPage::Look look;
    look.title = editing ? QStringLiteral("Edit Party") : QStringLiteral("Add Party");
    look.detailsCaption = QStringLiteral("Basic Info");
    look.nameLabel = QStringLiteral("Name *");
    look.nameIcon = QStringLiteral("person");
    look.phoneLabel = QStringLiteral("Phone");
    look.saveLabel = editing ? QStringLiteral("Update Party") : QStringLiteral("Add Party");
    return look;
}

} // namespace

AddEditCustomerScreen::AddEditCustomerScreen(ProviderScope& scope, Navigator& navigator,
                                             std::optional<Customer> customer, QWidget* parent)
    : PartyEditor(customerEditorLook, scope, navigator, std::move(customer), parent)
{
    setObjectName(QStringLiteral("addEditCustomerScreen"));
}

QFuture<void> AddEditCustomerScreen::write()
{
    const Texts t = texts();
    // The empty braces leave the second and last PartyEntry fields at their defaults. Only name,
    // phone, email, address and GST number come from the form.
    return store(scope.extension<PartyAccounts>().saveCustomer(
        existing_, PartyEntry { t.name, {}, t.phone, t.email, t.address, t.gstNumber, {} }));
}
