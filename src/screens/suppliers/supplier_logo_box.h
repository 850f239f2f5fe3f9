#pragma once

#include "ui/kit/picture_load.h"

#include <QAbstractButton>
#include <QImage>

// The supplier editor's logo: a rounded pale-blue square showing the logo picture (cropped to
// cover it) or a shop icon, with a camera badge at its lower right. Clicking it (or Space or
// Return) asks for a new picture.
class SupplierLogoBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit SupplierLogoBox(QWidget* parent = nullptr);

    void setLogoPath(const QString& path);
    // True while a picture is painted (the shop icon is not); the icon stays while it is decoded.
    bool showsLogo() const { return !logo_.isNull(); }
    bool isLoading() const { return loading.isLoading(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage logo_;
    PictureLoad loading;
};
