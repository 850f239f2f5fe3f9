#pragma once

#include "screens/home/counter_sale.h"

#include <QWidget>
#include <functional>

class QFocusEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

// The counter's code entry: a field a person types a product name into, or a USB scanner
// types a code into followed by Enter. The code goes to the operation it was given, which looks
// it up and adds the product; nothing found is reported on the field's error line.
class DesktopBarcodeEntry : public QWidget {
    Q_OBJECT
public:
    // Neither added nor an error (a sale is being stored): the code stays as typed.
    using AddCode = std::function<CounterCodeResult(const QString& code)>;

    explicit DesktopBarcodeEntry(AddCode addCode, QWidget* parent = nullptr);

    // What the product list is doing: the field is shown only once it is loaded.
    void showLoading();
    void showFailed();
    void showReady();

    QLineEdit* field() const { return field_; }
    QToolButton* addButton() const { return addButton_; }
    QString errorText() const;

    // Puts the focus into the field, now or as soon as the field shows.
    void focusField();
    // A printable key that reached the counter outside any text field: the start of a code.
    // Moves the focus into the field and types the key there; false when it is not such a key.
    bool takeTypedKey(const QKeyEvent* event);

protected:
    // Focus given to the entry goes to its field.
    void focusInEvent(QFocusEvent* event) override;

private:
    void submit();
    void setError(const QString& text);

    AddCode addCode_;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* field_ = nullptr;
    QToolButton* addButton_ = nullptr;
    QLabel* error_ = nullptr;
    bool focusWanted_ = false;
};
