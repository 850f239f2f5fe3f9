#pragma once

#include "data/models/vendor.h"
#include "core/ui/party_editor_page.h"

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
class AddEditSupplierScreen : public PartyEditorPage {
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
    QVariant written() const override { return QVariant::fromValue(saved_); }
    void leave(const QVariant& result) override;

private:
    ImagePicker& picker();

    ProviderScope& scope_;
    Navigator& navigator_;
    std::optional<Vendor> existing_;
    Vendor saved_;
    QString logo_;
    ImagePicker* picker_ = nullptr;
    std::unique_ptr<ImagePicker> ownPicker_;
    SupplierLogoBox* logoBox_ = nullptr;
};
