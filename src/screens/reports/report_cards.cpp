/*
 * Builds the small widgets shared by the report tabs. StatCard is a card with a tinted icon tile,
 * a bold value and a title, and StatRow lays such cards side by side. Free functions supply the
 * tint, the secondary text colour, section headings and empty states. StatCard keeps its icon
 * name, accent and tile colour, so paintTile can restyle all three labels from the active theme
 * whenever colours are set or the palette or style changes. Text and glyph colours pass through
 * the theme's readability helpers, measured against the card fill and the tint.
 */
#include "screens/reports/report_cards.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
}

StatCard::StatCard(const QString& objectName, const QString& title, const QString& icon, const QColor& accent,
                   const QColor& tile, QWidget* parent)
    : Card(parent)
    , icon(icon)
    , accent_(accent)
    , tile(tile)
{
    setObjectName(objectName);
    // Screen readers get the title as the name and, through setValue, the figure as the
    // description.
    setAccessibleName(title);
    QVBoxLayout* column = contentLayout();
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    tileLabel = new QLabel(this);
    tileLabel->setFixedSize(28, 28);
    tileLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(tileLabel);
    valueLabel = new QLabel(this);
    valueLabel->setObjectName(QStringLiteral("statValue"));
    QFont valueFont = font();
    valueFont.setPixelSize(18);
    valueFont.setWeight(QFont::ExtraBold);
    valueLabel->setFont(valueFont);
    column->addWidget(valueLabel);
    titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("statTitle"));
    column->addWidget(titleLabel);
    // This call must come last, because paintTile styles all three labels and they must exist
    // first.
    setColors(accent, tile);
}

void StatCard::setValue(const QString& value)
{
    valueLabel->setText(value);
    setAccessibleDescription(value);
}

QString StatCard::value() const
{
    return valueLabel->text();
}

void StatCard::setColors(const QColor& accent, const QColor& tileColor)
{
    accent_ = accent;
    tile = tileColor;
    paintTile();
}

void StatCard::changeEvent(QEvent* event)
{
    Card::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        paintTile();
}

void StatCard::paintTile()
{
    // HexArgb keeps the alpha of the dark-theme tint, which the default name format would drop.
    tileLabel->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(reportTint(tile, accent_).name(QColor::HexArgb)));
    // The deep accents sink into the dark cards, and some lighter ones are faint on white.
    valueLabel->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppTheme::readableOn(accent_, AppTheme::active().cardFill).name()));
    titleLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(reportSecondaryText().name()));
    // The accent itself sinks into its own tint on the dark cards and is faint on some light tiles.
    const QColor glyph = AppTheme::readableInk(AppTheme::active(), accent_, reportTint(tile, accent_), 3.0);
    // The pixmap is rendered at the widget's device pixel ratio so the icon stays sharp on
    // high-density screens.
    tileLabel->setPixmap(MaterialIcon::pixmap(icon, MaterialIcon::Variant::Outlined, 16, glyph, devicePixelRatioF()));
}

QColor reportTint(const QColor& fill, const QColor& accent)
{
    // An invalid fill, and any fill in the light theme, is returned unchanged.
    if (!fill.isValid() || !AppTheme::active().dark)
        return fill;
    QColor faint = accent.isValid() ? accent : fill;
    // Example: in the dark theme with an accent, the tint is the accent at 20% opacity. Without an
    // accent, it is the fill itself at 22%.
    faint.setAlphaF(accent.isValid() ? 0.2 : 0.22);
    return faint;
}

QColor reportSecondaryText()
{
    return AppTheme::active().secondaryText;
}

StatRow::StatRow(const QList<StatCard*>& cards, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (StatCard* card : cards)
        row->addWidget(card, 1);
}

QWidget* reportHeading(const QString& objectName, const QString& text, const QString& icon, const QColor& color,
                       QWidget* parent)
{
    auto* heading = new QWidget(parent);
    auto* row = new QHBoxLayout(heading);
    // The 12 pixels above and 4 below set a heading apart from the section before it and keep it
    // close to its own content.
    row->setContentsMargins(0, 12, 0, 4);
    row->setSpacing(6);
    if (!icon.isEmpty()) {
        auto* glyph = new QLabel(heading);
        glyph->setPixmap(MaterialIcon::pixmap(icon, MaterialIcon::Variant::Outlined, 18, color, heading->devicePixelRatioF()));
        row->addWidget(glyph);
    }
    auto* label = new QLabel(text, heading);
    label->setObjectName(objectName);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    // The colour is applied only when an icon is shown. A heading made of text alone keeps the
    // default text colour.
    if (color.isValid() && !icon.isEmpty())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    row->addWidget(label, 1);
    return heading;
}

QWidget* reportEmptyState(const QString& objectName, const QString& icon, const QString& text, QWidget* parent)
{
    auto* empty = new QWidget(parent);
    empty->setObjectName(objectName);
    auto* column = new QVBoxLayout(empty);
    // Equal stretches above and below centre the icon and text vertically.
    column->addStretch(1);
    auto* glyph = new QLabel(empty);
    // The colour is given as a member of the theme data rather than as a fixed colour.
    MaterialIcon::show(glyph, icon, MaterialIcon::Variant::Outlined, 56, &ThemeData::secondaryText);
    glyph->setAlignment(Qt::AlignCenter);
    column->addWidget(glyph);
    auto* label = new QLabel(text, empty);
    // The label's name derives from the empty state's, so "salesEmpty" gives "salesEmptyText".
    label->setObjectName(objectName + QStringLiteral("Text"));
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("role", "secondaryText");
    column->addWidget(label);
    column->addStretch(1);
    return empty;
}
