#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

// One barcode scan, whatever reads it: the camera, a USB scanner typing into a field, or a
// script in tests. The caller is told once, with the code that was read, or with an empty
// text when the person gave up.
class BarcodeScanner {
public:
    using Done = std::function<void(const QString& code)>;

    virtual ~BarcodeScanner() = default;

    // Starts one scan over host. done may be called after host is gone only if the scanner
    // keeps its own guard; callers still check that their screen is alive.
    virtual void scan(QWidget* host, Done done) = 0;
};

// The text of the first barcode or QR code found in image, or "" when none can be read.
QString decodeBarcodeImage(const QImage& image);
