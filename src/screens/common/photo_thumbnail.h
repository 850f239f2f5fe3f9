#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QFutureWatcher>
#include <QImage>
#include <QString>

// A square picture of a damage photo (cut to cover it, rounded corners), a light grey box while it
// is decoded. A file that is missing or does not read as a picture shows the box with a
// broken-image icon. Clicking, Enter or Space emits clicked().
class PhotoThumbnail : public QAbstractButton {
    Q_OBJECT
public:
    PhotoThumbnail(const QString& path, int size, QWidget* parent = nullptr);

    QString path() const { return path_; }
    // While the picture is decoded neither broken nor shown.
    bool isLoading() const { return loading_; }
    bool isBroken() const { return !loading_ && image_.isNull(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showName();

    QString path_;
    QImage image_;
    int size_;
    bool loading_ = false;
    QFutureWatcher<QImage> decoding;
};

// The whole photo on black, fitted inside the dialog (black alone while it is decoded); a click on
// it, Escape or Enter closes it.
class PhotoViewerDialog : public QDialog {
    Q_OBJECT
public:
    PhotoViewerDialog(const QString& path, QWidget* parent = nullptr);

    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    QFutureWatcher<QImage> decoding;
};
