#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Manual barcode entry: a field a person types into or a USB scanner "types" into, ending
// with Enter. Also the fallback when the machine has no camera.
class ManualBarcodeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ManualBarcodeDialog(const QString& notice = {}, QWidget* parent = nullptr);

    QString code() const;

private:
    QLabel* notice_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* addButton_ = nullptr;
};
