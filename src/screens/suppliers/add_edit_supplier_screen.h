#pragma once

#include "data/models/vendor.h"

#include <QWidget>
#include <memory>
#include <optional>

class BusyButton;
class ImagePicker;
class Navigator;
class ProviderScope;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SupplierLogoBox;

// The supplier editor: a new supplier (none given) or a stored one, with its logo, contact
// details, description and GST number. A picked logo is copied into the pictures folder at
// once; the record is written by "Save", after which the editor pops itself handing back the
// saved Vendor.
class AddEditSupplierScreen : public QWidget {
    Q_OBJECT
public:
    AddEditSupplierScreen(ProviderScope& scope, Navigator& navigator, std::optional<Vendor> supplier,
                          QWidget* parent = nullptr);
    ~AddEditSupplierScreen() override;

    // The image picker (not owned); null: the desktop's own, made by the editor.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }

    void pickLogo();
    void save();

    bool isSaving() const { return saving_; }
    QString logoPath() const { return logo_; }

private:
    void setSaving(bool saving);
    ImagePicker& picker();
    Vendor record() const;

    ProviderScope& scope_;
    Navigator& navigator_;
    std::optional<Vendor> existing_;
    QString logo_;
    bool saving_ = false;
    ImagePicker* picker_ = nullptr;
    std::unique_ptr<ImagePicker> ownPicker_;

    QPushButton* saveAction_ = nullptr;
    BusyButton* saveButton_ = nullptr;
    SupplierLogoBox* logoBox_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QLabel* nameError_ = nullptr;
    QPlainTextEdit* descriptionField_ = nullptr;
    QLineEdit* phoneField_ = nullptr;
    QLineEdit* emailField_ = nullptr;
    QPlainTextEdit* addressField_ = nullptr;
    QLineEdit* gstField_ = nullptr;
};
