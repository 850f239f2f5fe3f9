/*
 * Runs one camera through a capture session into a video sink, forwards every frame as a preview
 * image, and decodes at most one frame at a time on the thread pool, emitting each code read.
 * BarcodeCameraView paints those frames with a centred aiming square and a text label. openCamera
 * builds the session and sink once and replaces only the camera, so switching cameras keeps the
 * single frame connection. The destructor stops the camera and then waits for a running decode, so
 * the watcher is not destroyed while a worker still reports to it.
 */
#include "platform/barcode_scanner_camera.h"
#include "core/theme/app_theme.h"

#include "platform/barcode_scanner.h"

#include <QCamera>
#include <QDateTime>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPainterPath>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent>

namespace {

// Decoding every frame would keep a core busy for nothing; a few tries a second is enough.
constexpr qint64 decodeIntervalMs = 150;

// Bound when this file's statics are initialised, to the object AppTheme::active() returns then;
// it colours the aiming square when setFrameStyle gave no valid colour.
const QColor& frameBlue = AppTheme::active().accents.brand;

} // namespace

CameraBarcodeReader::CameraBarcodeReader(QObject* parent)
    : QObject(parent)
{
    connect(&decodeWatcher_, &QFutureWatcher<QString>::finished, this, [this] {
        // A future without a result falls back to an empty string, which the next check drops, so
        // detected() only ever carries text.
        const QString code = decodeWatcher_.future().resultCount() > 0 ? decodeWatcher_.result() : QString();
        if (!code.isEmpty())
            emit detected(code);
    });
}

CameraBarcodeReader::~CameraBarcodeReader()
{
    stop();
    // After stop() no new frames arrive to start decodes; waiting lets the last worker finish
    // first.
    decodeWatcher_.waitForFinished();
}

bool CameraBarcodeReader::cameraAvailable()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

int CameraBarcodeReader::cameraCount() const
{
    return int(QMediaDevices::videoInputs().size());
}

void CameraBarcodeReader::start()
{
    openCamera(cameraIndex_);
}

void CameraBarcodeReader::stop()
{
    if (camera_)
        camera_->stop();
    if (session_)
        session_->setCamera(nullptr);
    camera_.reset();
}

void CameraBarcodeReader::openCamera(int index)
{
    stop();
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) {
        emit failed(tr("No camera found"));
        return;
    }
    // Wraps any index, negative too, into range: with 3 inputs, index 3 gives 0 and index -1 gives
    // ((-1 % 3) + 3) % 3 = 2.
    cameraIndex_ = ((index % inputs.size()) + inputs.size()) % inputs.size();
    // Session and sink are made once and outlive camera switches; stop() only detaches the camera,
    // so videoFrameChanged is connected just once.
    if (!session_) {
        session_ = std::make_unique<QMediaCaptureSession>();
        sink_ = std::make_unique<QVideoSink>();
        session_->setVideoSink(sink_.get());
        connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &CameraBarcodeReader::handleFrame);
    }
    camera_ = std::make_unique<QCamera>(inputs.at(cameraIndex_));
    // Camera errors arrive later, from the running camera; an empty error text is replaced by a
    // generic message.
    connect(camera_.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error != QCamera::NoError)
            emit failed(text.isEmpty() ? tr("The camera could not be started") : text);
    });
    connect(camera_.get(), &QCamera::torchModeChanged, this, [this] { emit torchChanged(torchOn()); });
    session_->setCamera(camera_.get());
    camera_->start();
}

void CameraBarcodeReader::switchCamera()
{
    if (cameraCount() > 1)
        openCamera(cameraIndex_ + 1);
}

bool CameraBarcodeReader::torchSupported() const
{
    return camera_ && camera_->isTorchModeSupported(QCamera::TorchOn);
}

bool CameraBarcodeReader::torchOn() const
{
    return camera_ && camera_->torchMode() == QCamera::TorchOn;
}

void CameraBarcodeReader::setTorchOn(bool on)
{
    if (!torchSupported())
        return;
    camera_->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

void CameraBarcodeReader::handleFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    const QImage image = frame.toImage();
    if (image.isNull())
        return;
    emit frameReady(image);

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The preview still gets every frame, emitted above; decoding is skipped while one runs or
    // within 150 ms of the last start, so at 30 fps roughly one frame in five can be decoded.
    if (decodeWatcher_.isRunning() || now - lastDecodeStart_ < decodeIntervalMs)
        return;
    lastDecodeStart_ = now;
    // The lambda holds its own QImage, so the worker's frame outlives this call.
    decodeWatcher_.setFuture(QtConcurrent::run([image] { return decodeBarcodeImage(image); }));
}

BarcodeCameraView::BarcodeCameraView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("barcodeCameraView"));
    // paintEvent fills the whole widget black first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(280, 320);
}

void BarcodeCameraView::setFrameStyle(const QColor& color, qreal width)
{
    frameColor_ = color;
    frameWidth_ = width;
    update();
}

void BarcodeCameraView::setHint(const QString& hint)
{
    hint_ = hint;
    update();
}

void BarcodeCameraView::setFrame(const QImage& frame)
{
    frame_ = frame;
    update();
}

void BarcodeCameraView::setMessage(const QString& message)
{
    message_ = message;
    setAccessibleDescription(message);
    update();
}

void BarcodeCameraView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::black);

    if (!frame_.isNull()) {
        // Cover the widget: scale until both sides fill it, then crop the middle.
        const QSizeF scaled = QSizeF(frame_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target((width() - scaled.width()) / 2.0, (height() - scaled.height()) / 2.0, scaled.width(),
                            scaled.height());
        painter.drawImage(target, frame_);
    }

    // The aiming square is a fixed 250×250, centred in the widget whatever the frame size.
    const QRectF aim((width() - 250) / 2.0, (height() - 250) / 2.0, 250, 250);
    painter.setPen(QPen(frameColor_.isValid() ? frameColor_ : frameBlue, frameWidth_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(aim, 12, 12);

    // A message wins over the hint, and the hint over the default prompt.
    const QString hint = !message_.isEmpty() ? message_ : !hint_.isEmpty() ? hint_ : tr("Point at a barcode or QR code");
    QFont font = painter.font();
    font.setPointSizeF(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // The label is the text width plus 32 px of padding, capped at the widget width minus 32,
    // where longer text wraps; it sits 32 px above the bottom, one line plus 16 px high.
    const int textWidth = std::min(width() - 32, metrics.horizontalAdvance(hint) + 32);
    const QRect label((width() - textWidth) / 2, height() - 32 - (metrics.height() + 16), textWidth,
                      metrics.height() + 16);
    QPainterPath path;
    path.addRoundedRect(label, 8, 8);
    painter.fillPath(path, QColor(0, 0, 0, 190));
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter | Qt::TextWordWrap, hint);
}
