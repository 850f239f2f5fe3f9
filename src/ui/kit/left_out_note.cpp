/*
 * A hidden label in the error ink. setCount fills it with UnreadableText::leftOut's sentence for
 * the count and shows it only while that count is above zero.
 */
#include "ui/kit/left_out_note.h"

#include "ui/theme/app_theme.h"
#include "core/utils/unreadable_text.h"

LeftOutNote::LeftOutNote(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("leftOutNote"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    AppTheme::followSheet(this, [](const ThemeData& t) {
        return QStringLiteral("QLabel { color: %1; font-size: 12px; padding: 4px 16px; }").arg(t.errorInk.name());
    });
    hide();
}

LeftOutNote::LeftOutNote(QString one, QString many, QWidget* parent)
    : LeftOutNote(parent)
{
    one_ = std::move(one);
    many_ = std::move(many);
}

void LeftOutNote::setCount(int count)
{
    // A negative count reads as zero and so hides the note. The sentence also becomes the label's
    // accessible name.
    count_ = std::max(0, count);
    setText(UnreadableText::leftOut(count_, one_, many_));
    setAccessibleName(text());
    setVisible(count_ > 0);
}
