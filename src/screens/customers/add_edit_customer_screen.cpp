#include "screens/customers/add_edit_customer_screen.h"

#include "core/ui/navigator.h"
#include "core/state/when_ready.h"
#include "providers/party_accounts.h"
#include "providers/provider_scope.h"

namespace {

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
    : PartyEditorPage(customerEditorLook(customer.has_value()), parent)
    , scope_(scope)
    , navigator_(navigator)
    , existing_(std::move(customer))
{
    setObjectName(QStringLiteral("addEditCustomerScreen"));
    if (existing_) {
        setTexts({existing_->name, {}, existing_->phone, existing_->email, existing_->address, existing_->gstNumber});
        markUnreadable(existing_->unreadableColumns);
    }
}

QFuture<void> AddEditCustomerScreen::write()
{
    const Texts t = texts();
    return QFuture<void>(afterSuccess(
        this,
        scope_.extension<PartyAccounts>().saveCustomer(
            existing_, PartyEntry { t.name, {}, t.phone, t.email, t.address, t.gstNumber, {} }),
        [this](const Customer& saved) { saved_ = saved; }));
}

void AddEditCustomerScreen::leave(const QVariant& result)
{
    if (navigator_.currentRoute() == this)
        navigator_.pop(result);
}
