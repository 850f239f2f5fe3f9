#pragma once

#include "ui/kit/picture_load.h"

#include <QImage>
#include <QString>
#include <QWidget>

// A round avatar on the light tint: the picture at a path, scaled to fill the circle, or, when
// there is none or it cannot be read, a fallback (a letter or an icon).
class StaffAvatar : public QWidget {
    Q_OBJECT
public:
    explicit StaffAvatar(int radius, QWidget* parent = nullptr);

    // The picture file to show; "" for none.
    void setPhotoPath(const QString& path);
    // Shown without a readable picture: the text (bold), else the icon.
    void setFallbackText(const QString& text);
    void setFallbackIcon(const QString& iconName);

    // True while a picture is painted (the fallback is not). The fallback stays while the picture
    // is decoded.
    bool showsPhoto() const { return !photo.isNull(); }
    bool isLoading() const { return loading.isLoading(); }
    QString fallbackText() const { return text; }

    // The letter a member's avatar shows: the name's first character in upper case, "?" for
    // an empty name.
    static QString initialOf(const QString& name);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int radius;
    QImage photo;
    QString text;
    QString icon;
    PictureLoad loading;
};
