#pragma once

#include "core/state/provider.h"
#include "documents/label_sheet.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class AsyncView;
class BarcodeProductModel;
class Navigator;
class PrintPreview;
class ProviderScope;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;

// Sticker labels for products: search, choose products and how many labels each, pick a page
// size, and hand the sheet to the print dialog ("PDF (N)" or "Generate PDF (...)"), which lays
// it out again for whatever page size is in force there and prints it or saves a PDF.
class PrintBarcodeScreen : public QWidget {
    Q_OBJECT
public:
    PrintBarcodeScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~PrintBarcodeScreen() override;

    // The print dialog used (not owned); by default Qt's print preview.
    void setPrintPreview(PrintPreview* preview);

    BarcodeProductModel* model() const { return model_; }
    void toggleProduct(const QString& productId);
    // The chosen page size in points (a custom one from its two fields).
    QSizeF effectivePageSize() const;
    // The chosen products still listed, by name, with their copies as they are now.
    QList<LabelProduct> labelProducts() const;
    void generateAndPrint();
    // Names the chosen products whose bar codes would print too fine to scan on the chosen
    // page size (their QR codes still carry the code); hidden when there are none.
    QLabel* barsWarning() const { return barsWarning_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProducts();
    void selectionChanged();
    void syncCopiesEditors();
    void updateBarsWarning();
    QWidget* copiesEditor(const QModelIndex& index);

    ProviderScope& scope;
    Navigator& navigator_;
    std::unique_ptr<PrintPreview> ownPreview_;
    PrintPreview* preview_ = nullptr;
    Observer productsObserver_;

    AsyncView* area_ = nullptr;
    BarcodeProductModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* pageSize_ = nullptr;
    QWidget* customRow_ = nullptr;
    QLineEdit* customWidth_ = nullptr;
    QLineEdit* customHeight_ = nullptr;
    QWidget* selectedRow_ = nullptr;
    QLabel* selectedCount_ = nullptr;
    QPushButton* clearAll_ = nullptr;
    QLabel* barsWarning_ = nullptr;
    QPushButton* barAction_ = nullptr;
    QPushButton* generate_ = nullptr;
    // The copies field of each chosen product, while it is chosen.
    QHash<QString, QString> copiesTexts_;
};
