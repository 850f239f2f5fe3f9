/*
 * Holds a plain text field at the height of a given number of lines of its text. A VisibleLines
 * object, parented to the field and so deleted with it, watches the viewport's resize, style and
 * font events and sets the height again on each.
 */
#include "ui/kit/visible_lines.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cmath>

namespace {

class VisibleLines : public QObject {
public:
    VisibleLines(QPlainTextEdit* field, int lines)
        : QObject(field)
        , field_(field)
        , lines_(lines)
    {
        field->viewport()->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
            fit();
        // Returning false lets the viewport handle every event as usual.
        return false;
    }

private:
    void fit()
    {
        // The text height is lines times the line spacing plus the document margin above and
        // below: 3 lines at a spacing of 18 with a margin of 4 give 62.
        const int text = lines_ * field_->fontMetrics().lineSpacing()
                         + 2 * int(std::ceil(field_->document()->documentMargin()));
        // chrome is what the frame, border and padding take outside the viewport; a negative value
        // is skipped.
        const int chrome = field_->height() - field_->viewport()->height();
        // The height is set only when it differs, since setFixedHeight resizes the viewport and
        // sends another Resize back here; the checks end that loop once the height fits.
        if (field_->viewport()->height() != text && chrome >= 0 && field_->maximumHeight() != text + chrome)
            field_->setFixedHeight(text + chrome);
    }

    QPlainTextEdit* field_;
    int lines_;
};

}

void keepVisibleLines(QPlainTextEdit* field, int lines)
{
    new VisibleLines(field, lines);
}
