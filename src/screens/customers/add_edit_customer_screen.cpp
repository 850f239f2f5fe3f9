#include "screens/customers/add_edit_customer_screen.h"

#include "core/ui/navigator.h"
#include "providers/provider_scope.h"

#include <QUuid>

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
    const QDateTime now = scope_.clock()();
    const Texts t = texts();
    saved_ = Customer();
    saved_.id = existing_ ? existing_->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    saved_.name = t.name;
    saved_.phone = t.phone;
    saved_.email = t.email;
    saved_.address = t.address;
    saved_.gstNumber = t.gstNumber;
    saved_.createdAt = existing_ ? existing_->createdAt : now;
    saved_.updatedAt = now;
    CustomersNotifier& customers = scope_.customersProvider();
    return existing_ ? customers.edit(saved_) : customers.add(saved_);
}

void AddEditCustomerScreen::leave(const QVariant& result)
{
    if (navigator_.currentRoute() == this)
        navigator_.pop(result);
}
