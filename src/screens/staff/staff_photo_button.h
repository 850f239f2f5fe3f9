#pragma once

#include <QAbstractButton>

class StaffAvatar;

// The editor's photo: the member's picture (or a person icon) in a large circle with a camera
// badge at its lower right; clicking it (or Space/Return) asks for a new picture.
class StaffPhotoButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit StaffPhotoButton(QWidget* parent = nullptr);

    void setPhotoPath(const QString& path);
    StaffAvatar* avatar() const { return avatar_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    StaffAvatar* avatar_ = nullptr;
};
