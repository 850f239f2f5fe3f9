#pragma once

#include "data/models/vendor.h"
#include "ui/kit/party_editor.h"

#include <memory>
#include <optional>

class ImagePicker;
class Navigator;
class ProviderScope;
class SupplierLogoBox;

// The supplier editor: a new supplier (none given) or a stored one, with its logo, contact
// details, description and GST number. A picked logo is copied into the pictures folder at
// once; the record is written by "Save", after which the editor pops itself handing back the
// saved Vendor.
class AddEditSupplierScreen : public PartyEditor<Vendor> {
    Q_OBJECT
public:
    AddEditSupplierScreen(ProviderScope& scope, Navigator& navigator, std::optional<Vendor> supplier,
                          QWidget* parent = nullptr);
    ~AddEditSupplierScreen() override;

    // The image picker (not owned); null: the desktop's own, made by the editor.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }

    void pickLogo();
    QString logoPath() const { return logo_; }

protected:
    QFuture<void> write() override;

private:
    ImagePicker& picker();

    QString logo_;
    ImagePicker* picker_ = nullptr;
    std::unique_ptr<ImagePicker> ownPicker_;
    SupplierLogoBox* logoBox_ = nullptr;
};
