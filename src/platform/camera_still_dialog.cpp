/*
 * Modal dialog that shows the first listed camera in a video widget and takes one still on
 * Capture; it is accepted as soon as the image arrives, and capture() runs it and returns the
 * still or a null image. With no camera only a message is shown and Capture stays disabled. Camera
 * and capture errors show their message and re-enable Capture only when the capture object reports
 * itself ready.
 */
#include "platform/camera_still_dialog.h"

#include <QCamera>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

CameraStillDialog::CameraStillDialog(QWidget* parent)
    : QDialog(parent)
    , session_(std::make_unique<QMediaCaptureSession>())
{
    setObjectName(QStringLiteral("cameraStillDialog"));
    setWindowTitle(QStringLiteral("Take a photo"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    viewfinder_ = new QVideoWidget(this);
    viewfinder_->setObjectName(QStringLiteral("cameraViewfinder"));
    viewfinder_->setMinimumSize(320, 240);
    layout->addWidget(viewfinder_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("cameraStatus"));
    status_->setWordWrap(true);
    status_->hide();
    layout->addWidget(status_);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cameraCancelButton"));
    cancel->setProperty("variant", "text");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    captureButton_ = new QPushButton(QStringLiteral("Capture"), this);
    captureButton_->setObjectName(QStringLiteral("cameraCaptureButton"));
    captureButton_->setDefault(true);
    // Disabled until readyForCaptureChanged reports the capture object ready; with no camera
    // nothing ever enables it.
    captureButton_->setEnabled(false);
    buttons->addWidget(captureButton_);
    layout->addLayout(buttons);

    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) {
        status_->setText(QStringLiteral("No camera found on this computer."));
        status_->show();
        // Returning here leaves camera_ and imageCapture_ null, which is why the destructor checks
        // camera_.
        return;
    }
    camera_ = std::make_unique<QCamera>(inputs.first());
    imageCapture_ = std::make_unique<QImageCapture>();
    session_->setCamera(camera_.get());
    session_->setImageCapture(imageCapture_.get());
    session_->setVideoOutput(viewfinder_);
    connect(imageCapture_.get(), &QImageCapture::readyForCaptureChanged, captureButton_, &QPushButton::setEnabled);
    connect(captureButton_, &QPushButton::clicked, this, [this] {
        // Disabled so a second click cannot start another capture while the first is under way.
        captureButton_->setEnabled(false);
        imageCapture_->capture();
    });
    connect(imageCapture_.get(), &QImageCapture::imageCaptured, this, [this](int, const QImage& image) {
        // accept() ends exec() inside capture(), which then returns still_.
        still_ = image;
        accept();
    });
    const auto showError = [this](const QString& message) {
        status_->setText(message);
        status_->show();
        // Capture is offered again only if the capture object can still take a picture.
        captureButton_->setEnabled(imageCapture_->isReadyForCapture());
    };
    connect(imageCapture_.get(), &QImageCapture::errorOccurred, this,
            [showError](int, QImageCapture::Error, const QString& message) { showError(message); });
    connect(camera_.get(), &QCamera::errorOccurred, this,
            [showError](QCamera::Error, const QString& message) { showError(message); });
    camera_->start();
}

CameraStillDialog::~CameraStillDialog()
{
    // A dialog built without a camera has camera_ null, so there is nothing to stop.
    if (camera_)
        camera_->stop();
}

QImage CameraStillDialog::capture(QWidget* parent)
{
    CameraStillDialog dialog(parent);
    // Cancel, Escape or closing the window all reject, giving a null image.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.still();
}
