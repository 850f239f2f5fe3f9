/*
 * Keeps a label's text in a fixed tone, lightened to 170% in the dark theme, and applies it again
 * on each palette change.
 */
#include "ui/kit/tone_label.h"

#include "ui/theme/app_theme.h"

#include <QEvent>

ToneLabel::ToneLabel(const QColor& tone, QWidget* parent)
    : QLabel(parent)
    , tone(tone)
{
    applyTone();
}

QColor ToneLabel::shown(const QColor& tone)
{
    return AppTheme::active().dark ? tone.lighter(170) : tone;
}

void ToneLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTone();
}

void ToneLabel::applyTone()
{
    const QColor wanted = shown(tone);
    QPalette p = palette();
    // Returning when the colour already matches keeps setPalette from raising another
    // PaletteChange that would come back here.
    if (p.color(QPalette::WindowText) == wanted)
        return;
    p.setColor(QPalette::WindowText, wanted);
    setPalette(p);
}
