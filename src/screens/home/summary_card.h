#pragma once

#include "core/utils/money.h"

#include <QColor>
#include <QString>
#include <QWidget>

// One money figure of the dashboard: icon and chevron, the amount in its compact form (smaller
// when narrow, never cut) and the label, in the figure's strong colour on its light colour (on
// the strong colour at 18 % in the dark theme). Takes focus; a click, Return or Space activates.
class SummaryCard : public QWidget {
    Q_OBJECT
public:
    SummaryCard(const QString& label, const QString& icon, const QColor& strong, const QColor& light,
                QWidget* parent = nullptr);

    void setAmount(Money amount);
    QString amountText() const { return amountText_; }
    QString label() const { return label_; }
    // The colour of the figure, its label and icons: the strong colour, lifted in the dark theme
    // where the deep strong colours vanish into the dark card.
    static QColor inkColor(const QColor& strong, bool dark);
    // The card's fill: its light colour, or the strong colour at 18 % in the dark theme.
    static QColor fillColor(const QColor& strong, const QColor& light, bool dark);
    // The font the amount is drawn in: bold title size, smaller where the card is too narrow for
    // the whole figure, and the width the figure has.
    QFont amountFont() const;
    int amountWidth() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString label_;
    QString icon_;
    QColor strong_;
    QColor light_;
    QString amountText_;
    bool pressed_ = false;
};

// Three grey blocks where the cards will be, while the figures load.
class SummaryCardsShimmer : public QWidget {
    Q_OBJECT
public:
    explicit SummaryCardsShimmer(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
