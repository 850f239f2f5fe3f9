#pragma once

#include <QList>
#include <QPushButton>
#include <functional>

class QAbstractButton;
class QButtonGroup;

// A checkable button in the chip style (rounded, filled blue while checked). Exclusive choices
// group their chips with exclusiveChips().
class Chip : public QPushButton {
    Q_OBJECT
public:
    explicit Chip(const QString& text, QWidget* parent = nullptr);
    Chip(const QString& text, const QString& objectName, QWidget* parent = nullptr);

    // Changes the label and the accessible name together.
    void setLabel(const QString& text);
};

// Puts chips (any checkable buttons) in one exclusive group, owned by owner, and calls chosen
// with the index of the chip that becomes checked, whatever checked it: a click, Space, a
// setChecked, or an assistive technology's toggle (which never clicks). So the chip shown
// chosen is always the choice the screen holds.
QButtonGroup* exclusiveChips(QObject* owner, const QList<QAbstractButton*>& chips, std::function<void(int)> chosen);
