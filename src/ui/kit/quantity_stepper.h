#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// "−", the quantity, "+". Typing changes nothing until the text is committed (Enter, or the
// field losing the focus); the buttons step by one. The stepper never writes a line itself:
// it reports the new quantity.
class QuantityStepper : public QWidget {
    Q_OBJECT
public:
    explicit QuantityStepper(QWidget* parent = nullptr);

    // maximum <= 0 means no upper limit.
    void setQuantity(double quantity, double maximum);
    double quantity() const { return quantity_; }

signals:
    void quantityChanged(double quantity);
    // A message for the message bar, shown for the given time.
    void notice(const QString& text, int milliseconds);

private:
    void commit();
    void refreshButtons();

    QToolButton* minus_ = nullptr;
    QToolButton* plus_ = nullptr;
    QLineEdit* field_ = nullptr;
    double quantity_ = 1.0;
    double maximum_ = 0.0;
    bool shown_ = false;
};
