#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

class QCamera;
class QImageCapture;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QVideoWidget;

// The first camera's picture with "Capture" and "Cancel": one still, taken through
// QImageCapture. A camera that fails shows its error in the dialog.
class CameraStillDialog : public QDialog {
    Q_OBJECT
public:
    explicit CameraStillDialog(QWidget* parent = nullptr);
    ~CameraStillDialog() override;

    // Runs the dialog; the still, or a null image when cancelled or the camera failed.
    static QImage capture(QWidget* parent);

    const QImage& still() const { return still_; }

private:
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QImageCapture> imageCapture_;
    QVideoWidget* viewfinder_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* captureButton_ = nullptr;
    QImage still_;
};
