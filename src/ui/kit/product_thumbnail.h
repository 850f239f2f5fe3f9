#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

// A product photo scaled to cover `size` (cropped to it), read once per file version and kept in
// the pixmap cache. A null pixmap when the path is empty or the file cannot be read; the caller
// then draws its placeholder. Null too while the file is decoded, off the window's thread: `ready`
// is called on the window's thread once it is in the cache (or found unreadable), unless
// `context` is gone by then.
QPixmap productThumbnail(const QString& path, const QSize& size, qreal devicePixelRatio, QObject* context = nullptr,
                         const std::function<void()>& ready = {});

// The light blue square with the blue inventory icon that stands in for a missing photo.
QPixmap productPlaceholder(const QSize& size, qreal devicePixelRatio);

// A product's photo cropped to a rounded square, or the placeholder: a pale-blue square with an
// inventory box (an orange warning while stock is low). Used by the invoice pickers and lines.
class ProductThumb : public QWidget {
    Q_OBJECT
public:
    ProductThumb(const QString& imagePath, bool lowStock, int size, QWidget* parent = nullptr);

    void setImage(const QString& imagePath, bool lowStock);

    // Paints a thumbnail into square; unreadable or missing images give the placeholder.
    static void paint(QPainter& painter, const QRect& square, const QString& imagePath, bool lowStock);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString imagePath_;
    bool lowStock_ = false;
};
