#pragma once

#include "platform/barcode_scanner.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class BarcodeCameraView;
class CameraBarcodeReader;
class Navigator;
class QToolButton;

// How a scanner screen presents itself to the screen that opens it.
struct ScannerLook {
    QString title;
    QColor frameColor;
    qreal frameWidth = 2;
    QString hint; // the line under the aiming frame
};

// The shared scanner screen: the live camera with the aiming frame, under the opener's title.
// The first code read closes the screen and hands the code back; later reads are ignored, and
// leaving with Back hands back nothing. "Type code" opens the manual entry for a USB scanner
// or a code that the camera cannot read. The preview is never turned: a desktop webcam faces
// the person, whatever the window's size.
class BarcodeScannerScreen : public QWidget {
    Q_OBJECT
public:
    BarcodeScannerScreen(Navigator& navigator, ScannerLook look, QWidget* parent = nullptr);
    ~BarcodeScannerScreen() override;

    // Takes a read code as if the camera had seen it (the camera reader calls it too).
    void handleDetection(const QString& code);
    bool isDone() const { return done_; }
    QString title() const { return look_.title; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void finish(const QString& code);
    void openManualEntry();
    void refreshTorch();

    Navigator& navigator_;
    ScannerLook look_;
    CameraBarcodeReader* reader_ = nullptr;
    BarcodeCameraView* view_ = nullptr;
    QToolButton* torch_ = nullptr;
    QToolButton* switchCamera_ = nullptr;
    bool done_ = false;
    bool started_ = false;
};

// A scanner over the shared screen: the camera screen when the machine has a camera, else the
// manual entry with a note that no camera was found. Answers "" when the person gives up.
class ScreenBarcodeScanner : public BarcodeScanner {
public:
    ScreenBarcodeScanner(Navigator& navigator, ScannerLook look);
    void scan(QWidget* host, Done done) override;

    // Shown in the manual entry when no camera exists.
    static QString noCameraText();

private:
    Navigator& navigator_;
    ScannerLook look_;
};
