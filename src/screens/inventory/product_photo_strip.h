#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The editor's row of photos: a 100 x 100 thumbnail per photo, each with a "×" that asks for
// its removal, then the "Add Photo" tile. A photo that cannot be read shows a broken-image
// placeholder and stays in the list.
class ProductPhotoStrip : public QWidget {
    Q_OBJECT
public:
    explicit ProductPhotoStrip(QWidget* parent = nullptr);

    void setPhotos(const QStringList& paths);
    QStringList photos() const { return photos_; }

signals:
    void addRequested();
    void removeRequested(int index);

private:
    QStringList photos_;
    QHBoxLayout* row = nullptr;
    QLabel* caption = nullptr;
};
