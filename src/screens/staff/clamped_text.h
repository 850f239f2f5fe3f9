#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QFont;

// The lines of text wrapped at width in font, at most maxLines, the last elided when cut.
QStringList clampedLines(const QString& text, const QFont& font, int width, int maxLines);

// Text wrapped over at most a number of lines, the last cut with an ellipsis when more is left;
// the whole text stays reachable as its tooltip.
class ClampedText : public QWidget {
    Q_OBJECT
public:
    ClampedText(const QString& text, int maxLines, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setColor(const QColor& color);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The lines drawn at a width (the last one elided when cut).
    QStringList linesFor(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int maxLines;
    QColor color_;
};
