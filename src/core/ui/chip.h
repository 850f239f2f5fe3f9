#pragma once

#include <QPushButton>

// A checkable button in the chip style (rounded, filled blue while checked). Exclusive choices
// put their chips in a QButtonGroup.
class Chip : public QPushButton {
    Q_OBJECT
public:
    explicit Chip(const QString& text, QWidget* parent = nullptr);
    Chip(const QString& text, const QString& objectName, QWidget* parent = nullptr);

    // Changes the label and the accessible name together.
    void setLabel(const QString& text);
};
