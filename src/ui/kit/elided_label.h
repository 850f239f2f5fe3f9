#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "ui/theme/theme_ink.h"

// A one-line label that cuts its text with an ellipsis to the width it is given; the whole
// text stays reachable as its tooltip and accessible name (a stored text of any length is first
// cut to what a line can show).
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The text's colour, resolved at each paint so that it follows a switch of theme (without
    // one: the palette's window text).
    void setInk(const ThemeInk& ink);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::optional<ThemeInk> ink_;
};
