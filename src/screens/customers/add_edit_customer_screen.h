#pragma once

#include "data/models/customer.h"
#include "ui/kit/party_editor.h"

#include <optional>

class Navigator;
class ProviderScope;

// The customer ("party") editor: a new customer (none given) or a stored one, with the name,
// phone, e-mail, address and GST number. "Save" writes it and pops the editor, handing back the
// saved Customer.
class AddEditCustomerScreen : public PartyEditor<Customer> {
    Q_OBJECT
public:
    AddEditCustomerScreen(ProviderScope& scope, Navigator& navigator, std::optional<Customer> customer,
                          QWidget* parent = nullptr);

protected:
    QFuture<void> write() override;
};
