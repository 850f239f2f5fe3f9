/*
 * Small building blocks for the backup screens: a bold label helper, an upper-case section header,
 * an icon, label and value row whose value can be read and replaced, and a clickable card tile.
 * The tile draws its icon and title in one ink chosen from its destructive flag and enabled state.
 * It redraws that ink whenever the theme changes or the tile is enabled or disabled.
 */
#include "screens/backup/backup_widgets.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Brand and danger accents: the raw blue and red a tile starts from before they are made readable
// on the card fill.
const QColor& tileBlue = AppTheme::active().accents.brand;
const QColor& tileRed = AppTheme::active().accents.danger;

} // namespace

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

SectionHeader::SectionHeader(const QString& title, QWidget* parent)
    : QLabel(title.toUpper(), parent)
{
    QFont font = AppTheme::active().font(TextStyle::LabelMedium);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    setFont(font);
    AppTheme::followSheet(this, [](const ThemeData& theme) {
        return QStringLiteral("color: %1; margin-top: 12px;").arg(theme.secondaryText.name());
    });
    // The shown text is upper-cased, so the accessible name keeps the title as given for screen
    // readers.
    setAccessibleName(title);
}

InfoRow::InfoRow(const QString& icon, const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    auto* iconLabel = new QLabel(this);
    MaterialIcon::show(iconLabel, icon, MaterialIcon::Variant::Outlined, 18, &ThemeData::secondaryText);
    row->addWidget(iconLabel);
    auto* name = new QLabel(label + QStringLiteral(": "), this);
    name->setProperty("role", "secondaryText");
    row->addWidget(name);
    value_ = boldLabel(value, this);
    // The value takes all spare width, and the fixed vertical policy keeps each row at its own
    // height when the column grows.
    row->addWidget(value_, 1);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString InfoRow::value() const
{
    return value_->text();
}

void InfoRow::setValue(const QString& value)
{
    value_->setText(value);
}

ActionTile::ActionTile(const QString& icon, const QString& title, const QString& subtitle, bool destructive,
                       QWidget* parent)
    : Card(parent)
    , iconName(icon)
    , destructive(destructive)
{
    setClickable(true);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    icon_ = new QLabel(this);
    row->addWidget(icon_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new QLabel(title, this);
    QFont bold = AppTheme::active().font(TextStyle::TitleSmall);
    bold.setBold(true);
    title_->setFont(bold);
    texts->addWidget(title_);
    auto* sub = new QLabel(subtitle, this);
    sub->setFont(AppTheme::active().font(TextStyle::BodySmall));
    sub->setWordWrap(true);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(this);
    MaterialIcon::show(chevron, "chevron_right", MaterialIcon::Variant::Outlined, 20, &ThemeData::secondaryText);
    row->addWidget(chevron);
    // The row is built without a parent and is only attached here, to the card's content layout.
    contentLayout()->addLayout(row);
    AppTheme::follow(this, [this] { paintColours(); });
}

void ActionTile::changeEvent(QEvent* event)
{
    // The ink is baked into a pixmap and a style sheet rather than taken from the palette, so it
    // has to be recomputed whenever the enabled state flips.
    Card::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        paintColours();
}

void ActionTile::paintColours()
{
    const ThemeData& theme = AppTheme::active();
    // The fixed blue and red sink into the dark card: lifted there until they read.
    const QColor colour = !isEnabled() ? theme.secondaryText
                                       : AppTheme::readableOn(destructive ? tileRed : tileBlue, theme.cardFill);
    // Disabled wins over destructive: a disabled red tile is drawn in secondary text like any
    // other, while an enabled one gets its red or blue lifted against the card fill.
    icon_->setPixmap(MaterialIcon::pixmap(iconName, MaterialIcon::Variant::Outlined, 24, colour, devicePixelRatioF()));
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}
