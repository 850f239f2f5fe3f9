#pragma once

#include <QColor>
#include <QString>
#include <QPushButton>
#include <QToolButton>

class QTimer;

class QWidget;

// A spinner centred in a page of its own.
QWidget* makeCentredSpinner(QWidget* parent);
// One line of text centred in a page of its own; the label carries objectName.
QWidget* makeCentredMessage(const QString& text, const QString& objectName, const QColor& color, QWidget* parent);

// The cart row's 26 x 26 minus and plus buttons: light blue with a blue icon when enabled,
// light grey with a grey icon when disabled.
class SmallQtyButton : public QToolButton {
    Q_OBJECT
public:
    SmallQtyButton(const QString& iconName, const QString& accessibleName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
};

// The full-width "Create Invoice · <total>" button. While busy it shows a turning white arc
// instead of its label and refuses clicks.
class CreateInvoiceButton : public QPushButton {
    Q_OBJECT
public:
    explicit CreateInvoiceButton(QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* turn_ = nullptr;
    int angle_ = 0;
    bool busy_ = false;
};
