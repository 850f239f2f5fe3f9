#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

// A product's picture cropped to a rounded square, or the placeholder: a pale-blue square with
// an inventory box (an orange warning while stock is low). Used by the pickers and the lines.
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
