#pragma once

#include "ui/kit/card.h"

#include <QLabel>
#include <QString>

// A label in the bold weight of its own font.
QLabel* boldLabel(const QString& text, QWidget* parent);

// A section title in small, bold, spaced capitals.
class SectionHeader : public QLabel {
    Q_OBJECT
public:
    explicit SectionHeader(const QString& title, QWidget* parent = nullptr);
};

// "<label>: " in grey, then the value in bold, after an icon.
class InfoRow : public QWidget {
    Q_OBJECT
public:
    InfoRow(const QString& icon, const QString& label, const QString& value, QWidget* parent = nullptr);
    QString value() const;
    void setValue(const QString& value);

private:
    QLabel* value_ = nullptr;
};

// A card that runs an action: icon, bold title, subtitle, chevron. Red when destructive, blue
// otherwise, grey while it has no action (disabled).
class ActionTile : public Card {
    Q_OBJECT
public:
    ActionTile(const QString& icon, const QString& title, const QString& subtitle, bool destructive,
               QWidget* parent = nullptr);
    QString title() const { return title_->text(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintColours();

    QString iconName;
    bool destructive;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
};
