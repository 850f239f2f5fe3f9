#pragma once

#include "ui/kit/picture_load.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

// The business logo as a 100 x 100 circle (light blue fill, blue border): the picture cut to
// the circle, or the business icon when there is none or it cannot be read, with a camera
// badge at the lower right. Clicking (or Return or Space) asks for another logo.
class LogoAvatar : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int diameter = 100;

    explicit LogoAvatar(QWidget* parent = nullptr);

    void setLogo(const QString& path);
    // Whether a picture is drawn (not the icon); the icon stays while a logo is decoded.
    bool showsPicture() const { return !picture.isNull(); }
    bool isLoading() const { return loading.isLoading(); }
    QSize sizeHint() const override { return {diameter, diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap picture;
    PictureLoad loading;
};
