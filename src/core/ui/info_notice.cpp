/*
 * A framed notice row with an icon and wrapping text in the theme's notice colours; the text is
 * also the frame's accessible name.
 */
#include "core/ui/info_notice.h"

#include <QHBoxLayout>
#include <QLabel>

InfoNotice::InfoNotice(const QString& text, const QPixmap& icon, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("infoNotice"));
    setAccessibleName(text);
    const AccentColors& accents = AppTheme::active().accents;
    // Labels are made transparent and borderless so the frame's background and border are not
    // repeated on them.
    setStyleSheet(QStringLiteral("InfoNotice { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                 " QLabel { color: %3; background: transparent; border: none; }")
                      .arg(AppTheme::css(accents.noticeTint), AppTheme::css(accents.noticeEdge), AppTheme::css(accents.noticeInk)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    auto* glyph = new QLabel(this);
    glyph->setObjectName(QStringLiteral("infoNoticeIcon"));
    glyph->setPixmap(icon);
    // Aligned to the top so the icon stays level with the first line when the text wraps.
    row->addWidget(glyph, 0, Qt::AlignTop);
    text_ = new QLabel(text, this);
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
}

QString InfoNotice::text() const
{
    return text_->text();
}
