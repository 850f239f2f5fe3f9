#pragma once

#include <QFrame>

class QVBoxLayout;

// A card: rounded, bordered surface with no outer margin. A clickable card takes keyboard focus
// and emits clicked() on a click, Return or Space; it should carry an accessible name (its
// visible title), set with setAccessibleName.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr);

    // The card's own column layout (16 px inner padding).
    QVBoxLayout* contentLayout() const { return column; }

    void setClickable(bool clickable);
    bool isClickable() const { return clickable; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column = nullptr;
    bool clickable = false;
    bool pressed = false;
};

// A one-pixel line in the theme's divider colour.
class Divider : public QFrame {
    Q_OBJECT
public:
    explicit Divider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
};
