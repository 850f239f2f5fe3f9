#pragma once

#include "core/state/provider.h"
#include "ui/kit/party_list_page.h"

class ImagePicker;
class Navigator;
class ProviderScope;

// The "Vendors" page of the shell: every supplier by name, searched by name (any letter case)
// or phone (as typed). A row opens the supplier's page; the add button opens the editor (the
// list follows what it stores).
class SuppliersScreen : public PartyListPage {
    Q_OBJECT
public:
    SuppliersScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

    // The image picker handed to the editors this page opens (not owned); null: their own.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }

    void openSupplier(const QString& id);
    void addSupplier();

protected:
    void showRows() override;
    void refresh() override;
    void rowChosen(const QString& id) override { openSupplier(id); }
    void addRequested() override { addSupplier(); }

private:
    ProviderScope& scope;
    Navigator& navigator_;
    ImagePicker* picker_ = nullptr;
    Observer vendorsObserver_;
};
