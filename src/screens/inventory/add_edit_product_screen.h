#pragma once

#include "core/state/provider.h"
#include "data/models/product.h"
#include "providers/product_form.h"

#include <QWidget>
#include <memory>
#include <optional>

class AffixLineEdit;
class BarcodeScanner;
class BusyButton;
class ImagePicker;
class Navigator;
class ProductCodeCard;
class ProductPhotoStrip;
class ProviderScope;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class ShareService;
class TopBar;

// The product editor: a new product (no product given) or a stored one, with its photos,
// codes, unit, category and stock alerts. Saving checks the name, SKU and barcode against the
// other products, generates a SKU and a barcode where they are empty, stores the product and
// closes the editor. A stored product also gets its code card and "Delete / Disable".
class AddEditProductScreen : public QWidget {
    Q_OBJECT
public:
    AddEditProductScreen(ProviderScope& scope, Navigator& navigator, std::optional<Product> product,
                         QWidget* parent = nullptr);
    ~AddEditProductScreen() override;

    // Platform layers (not owned); null: the desktop's own, made by the editor.
    void setShareService(ShareService* share);
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }
    void setBarcodeScanner(BarcodeScanner* scanner) { scanner_ = scanner; }

    void save();
    void deleteOrDisable();
    // Offers "Choose from Gallery", then copies the picked picture into the images folder.
    void pickImage();
    void removeImage(int index);
    // Fills field with the scanned code; a closed scanner leaves it alone.
    void scanBarcode(QLineEdit* field);

    bool isSaving() const { return saving_; }
    bool isDeleting() const { return deleting_; }
    // The fields as they read now.
    ProductForm form() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildDetailsCard();
    QWidget* buildIdentificationCard();
    QWidget* buildAlertsCard();
    void fillFields();
    void markUnreadableFields();
    void showCategories();
    void setUnitEntry(const QString& entry);
    void setSaving(bool saving);
    void setDeleting(bool deleting);
    bool checkFields();
    void failSave(const QString& message);
    void saveCheckSku(QString name);
    void saveCheckBarcode(QString sku);
    void saveStore(QString sku, QString barcode);
    void close();

    ProviderScope& scope;
    Navigator& navigator;
    std::optional<Product> existing;
    ProductForm values;
    bool saving_ = false;
    bool deleting_ = false;
    bool categoryTouched = false;
    bool shownOnce = false;

    ShareService* share_ = nullptr;
    ImagePicker* picker_ = nullptr;
    BarcodeScanner* scanner_ = nullptr;
    std::unique_ptr<ImagePicker> ownPicker_;
    std::unique_ptr<BarcodeScanner> ownScanner_;

    TopBar* bar = nullptr;
    QToolButton* deleteButton = nullptr;
    QPushButton* saveAction = nullptr;
    BusyButton* saveButton = nullptr;
    ProductPhotoStrip* photoStrip = nullptr;
    QLineEdit* nameField = nullptr;
    AffixLineEdit* priceField = nullptr;
    AffixLineEdit* buyPriceField = nullptr;
    QLineEdit* stockField = nullptr;
    QLineEdit* dimensionsField = nullptr;
    AffixLineEdit* gstField = nullptr;
    QPlainTextEdit* descriptionField = nullptr;
    QLineEdit* warrantyField = nullptr;
    QComboBox* unitBox = nullptr;
    QLineEdit* customUnitField = nullptr;
    QStackedWidget* categoryPlace = nullptr;
    QComboBox* categoryBox = nullptr;
    QLineEdit* skuField = nullptr;
    QLineEdit* barcodeField = nullptr;
    QLineEdit* minStockField = nullptr;
    QLineEdit* maxStockField = nullptr;
    QLabel* nameError = nullptr;
    QLabel* priceError = nullptr;
    QLabel* buyPriceError = nullptr;
    QLabel* stockError = nullptr;
    QLabel* gstError = nullptr;
    ProductCodeCard* codeCard = nullptr;

    Observer categoriesObserver;
};
