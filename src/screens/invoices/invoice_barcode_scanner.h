#pragma once

#include "platform/barcode_scanner.h"

#include <QPointer>
#include <QWidget>

class BarcodeCameraView;
class CameraBarcodeReader;
class Navigator;
class QToolButton;

// "Scan to Add Product": the live camera with the aiming frame. The first code read closes the
// screen and hands the code back to its opener; later reads are ignored. "Type code" opens the
// manual entry for a USB scanner or a code that the camera cannot read.
class InvoiceBarcodeScanner : public QWidget {
    Q_OBJECT
public:
    InvoiceBarcodeScanner(Navigator& navigator, QWidget* parent = nullptr);
    ~InvoiceBarcodeScanner() override;

    // Takes a read code as if the camera had seen it (the camera reader calls it too).
    void handleDetection(const QString& code);
    bool isDone() const { return done_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void finish(const QString& code);
    void openManualEntry();
    void refreshTorch();

    Navigator& navigator_;
    CameraBarcodeReader* reader_ = nullptr;
    BarcodeCameraView* view_ = nullptr;
    QToolButton* torch_ = nullptr;
    QToolButton* switchCamera_ = nullptr;
    bool done_ = false;
    bool started_ = false;
};

// The scanner the invoice editor uses: the camera screen when the machine has a camera, else
// the manual entry with a note that no camera was found.
class InvoiceScanner : public BarcodeScanner {
public:
    explicit InvoiceScanner(Navigator& navigator);
    void scan(QWidget* host, Done done) override;

    // Shown in the manual entry when no camera exists.
    static QString noCameraText();

private:
    Navigator& navigator_;
};
