#pragma once

#include <QColor>
#include <QLabel>

// A label in a colour of meaning (a red expense, a blue total) that stays legible in both
// themes: the colour itself in the light theme, a lighter shade of it in the dark one, chosen
// again whenever the theme changes.
class ToneLabel : public QLabel {
    Q_OBJECT
public:
    ToneLabel(const QColor& tone, QWidget* parent = nullptr);

    // The tone as drawn in the active theme.
    static QColor shown(const QColor& tone);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTone();

    QColor tone;
};
