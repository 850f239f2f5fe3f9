#pragma once

#include "core/state/provider.h"
#include "ui/kit/party_list_page.h"

class Navigator;
class ProviderScope;

// The "Parties" page of the shell: every customer by name, searched by name (any letter case)
// or phone (as typed). A row opens the customer's page; the add button opens the editor (the
// list follows what it stores). In selection mode ("Select Customer", no add button) a row
// pops the list, handing the chosen Customer back.
class CustomersScreen : public PartyListPage {
    Q_OBJECT
public:
    CustomersScreen(ProviderScope& scope, Navigator& navigator, bool selectionMode, QWidget* parent = nullptr);

    bool selectionMode() const { return selectionMode_; }

    void openCustomer(const QString& id);
    void addCustomer();

protected:
    void showRows() override;
    void refresh() override;
    void rowChosen(const QString& id) override { openCustomer(id); }
    void addRequested() override { addCustomer(); }

private:
    ProviderScope& scope;
    Navigator& navigator_;
    bool selectionMode_;
    Observer customersObserver_;
};
