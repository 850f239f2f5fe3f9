#pragma once

#include "ui/kit/card.h"

#include <QColor>
#include <QList>
#include <QString>

class QLabel;

// A figure of a report: a tinted tile with the icon, the value in the accent colour, the title.
class StatCard : public Card {
    Q_OBJECT
public:
    // icon names a Material icon (outlined set); objectName names the card for tests.
    StatCard(const QString& objectName, const QString& title, const QString& icon, const QColor& accent,
             const QColor& tile, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;
    // For cards whose colour follows the figure (a profit or a loss).
    void setColors(const QColor& accent, const QColor& tile);
    QColor accent() const { return accent_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintTile();

    QString icon;
    QColor accent_;
    QColor tile;
    QLabel* tileLabel = nullptr;
    QLabel* valueLabel = nullptr;
    QLabel* titleLabel = nullptr;
};

// A light tint as drawn in the light theme. Over the dark surfaces: a faint wash of the accent
// drawn on it when there is one, else of the tint itself, so that light text stays legible.
QColor reportTint(const QColor& fill, const QColor& accent = {});
// The grey of secondary texts in the active theme.
QColor reportSecondaryText();

// Cards side by side in equal widths.
class StatRow : public QWidget {
    Q_OBJECT
public:
    explicit StatRow(const QList<StatCard*>& cards, QWidget* parent = nullptr);
};

// A bold heading with an optional coloured icon before it.
QWidget* reportHeading(const QString& objectName, const QString& text, const QString& icon = {},
                       const QColor& color = {}, QWidget* parent = nullptr);

// The centred grey icon above a grey line of an empty report.
QWidget* reportEmptyState(const QString& objectName, const QString& icon, const QString& text,
                          QWidget* parent = nullptr);
