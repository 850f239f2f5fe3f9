#pragma once

#include "data/models/product.h"

#include <QList>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

// The counter's code entry: a field a person types a product name into, or a USB scanner
// types a code into followed by Enter. A found product goes to the cart through the operation
// it was given; nothing found is reported on the field's error line.
class DesktopBarcodeEntry : public QWidget {
    Q_OBJECT
public:
    // Answers false when the cart takes nothing now (a sale is being stored): the code stays.
    using AddToCart = std::function<bool(const Product&)>;

    explicit DesktopBarcodeEntry(AddToCart addToCart, QWidget* parent = nullptr);

    // What the product list is doing: the field is shown only once it is loaded.
    void showLoading();
    void showFailed();
    void setProducts(const QList<Product>& products);

    QLineEdit* field() const { return field_; }
    QToolButton* addButton() const { return addButton_; }
    QString errorText() const;

    // Puts the focus into the field, now or as soon as the field shows.
    void focusField();
    // A printable key that reached the counter outside any text field: the start of a code.
    // Moves the focus into the field and types the key there; false when it is not such a key.
    bool takeTypedKey(const QKeyEvent* event);

private:
    void submit();
    void setError(const QString& text);

    AddToCart addToCart_;
    QList<Product> products_;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* field_ = nullptr;
    QToolButton* addButton_ = nullptr;
    QLabel* error_ = nullptr;
    bool focusWanted_ = false;
};
