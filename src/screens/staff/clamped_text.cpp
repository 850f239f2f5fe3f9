/*
 * Wraps a text into at most a set number of lines for a widget whose height follows its width.
 * clampedLines does the wrapping with QTextLayout. The widget calls it again for each height query
 * and each paint instead of keeping the lines.
 */
#include "screens/staff/clamped_text.h"

#include "core/utils/shown_text.h"

#include <QPainter>
#include <QTextLayout>

ClampedText::ClampedText(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent)
    , text_(shownBlock(text))
    , maxLines(maxLines)
{
    // The tooltip holds the whole text, so whatever gets elided can still be read.
    setToolTip(text_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedText::setColor(const QColor& color)
{
    color_ = color;
    update();
}

QStringList ClampedText::linesFor(int width) const
{
    return clampedLines(text_, font(), width, maxLines);
}

QStringList clampedLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    // A zero width or an empty text gives no lines; heightForWidth still keeps room for one line.
    if (width <= 0 || text.isEmpty())
        return lines;
    const QFontMetrics metrics(font);
    // Wrapped whole to find the lines: never more than some pages of it.
    QString flat = shownBlock(text);
    // Newlines become spaces, so the text flows as one paragraph and its own line breaks are not
    // kept.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            lines << metrics.elidedText(flat.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int ClampedText::heightForWidth(int width) const
{
    // At least one line high even when there are no lines to draw.
    return std::max(1, int(linesFor(width).size())) * fontMetrics().lineSpacing();
}

QSize ClampedText::sizeHint() const
{
    return { 200, heightForWidth(200) };
}

QSize ClampedText::minimumSizeHint() const
{
    return { 40, fontMetrics().lineSpacing() };
}

void ClampedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_.isValid() ? color_ : palette().color(QPalette::WindowText));
    const int spacing = fontMetrics().lineSpacing();
    int y = 0;
    for (const QString& line : linesFor(width())) {
        painter.drawText(QRect(0, y, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += spacing;
    }
}
