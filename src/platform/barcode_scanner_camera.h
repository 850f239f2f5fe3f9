#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class QVideoFrame;

// The camera side of barcode scanning: runs one camera into a video sink, hands each frame
// to the view and decodes frames (one at a time, on a worker) until a code is read.
class CameraBarcodeReader : public QObject {
    Q_OBJECT
public:
    explicit CameraBarcodeReader(QObject* parent = nullptr);
    ~CameraBarcodeReader() override;

    // True when the system lists at least one video input.
    static bool cameraAvailable();

    // Starts the default camera; failed() tells when there is none or it cannot start.
    void start();
    void stop();

    bool torchSupported() const;
    bool torchOn() const;
    void setTorchOn(bool on);

    // Moves to the next camera the system lists (wraps around); no-op with one camera.
    void switchCamera();
    int cameraCount() const;

signals:
    void frameReady(const QImage& frame);
    // A non-empty code read from a frame. Emitted for every successful decode; the screen
    // decides which one it keeps.
    void detected(const QString& code);
    void failed(const QString& message);
    void torchChanged(bool on);

private:
    void openCamera(int index);
    void handleFrame(const QVideoFrame& frame);

    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QCamera> camera_;
    QFutureWatcher<QString> decodeWatcher_;
    qint64 lastDecodeStart_ = 0;
    int cameraIndex_ = 0;
};

// A live camera preview that covers the widget, with the aiming frame and the hint.
class BarcodeCameraView : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeCameraView(QWidget* parent = nullptr);

    void setFrame(const QImage& frame);
    // Shown in place of the preview, e.g. when the camera failed.
    void setMessage(const QString& message);
    QString message() const { return message_; }
    // The aiming frame's colour and pen width, and the line shown under it.
    void setFrameStyle(const QColor& color, qreal width);
    void setHint(const QString& hint);
    QString hint() const { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    QString message_;
    QString hint_;
    QColor frameColor_;
    qreal frameWidth_ = 3;
};
