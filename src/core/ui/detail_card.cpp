/*
 * Lays out label and value rows in a card. Each label sits in a fixed-width grey column so all
 * values start at the same x, and each row's label is remembered with its value label for lookup.
 */
#include "core/ui/detail_card.h"

#include "core/theme/app_theme.h"
#include "core/utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DetailCard::DetailCard(int labelWidth, QWidget* parent)
    : Card(parent)
    , labelWidth(labelWidth)
{
    contentLayout()->setContentsMargins(12, 12, 12, 12);
    contentLayout()->setSpacing(0);
}

void DetailCard::addRow(const QString& label, const QString& value)
{
    const ThemeData& theme = AppTheme::active();
    const QColor grey = theme.dark ? theme.colors.onSurfaceVariant : theme.accents.captionInk;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(0);
    auto* name = new QLabel(label, this);
    name->setFixedWidth(labelWidth);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 13px; }").arg(grey.name()));
    // Wrapped whole: a stored text of any length is cut to some pages first.
    const QString cut = shownBlock(value);
    auto* shown = new QLabel(cut, this);
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The accessible name pairs the label with the same shortened text that is on screen.
    shown->setAccessibleName(label + QStringLiteral(": ") + cut);
    shown->setStyleSheet(QStringLiteral("QLabel { font-size: 13px; font-weight: 500; }"));
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(shown, 1, Qt::AlignTop);
    contentLayout()->addLayout(row);
    // rows keeps the order in which rows were added; labels() returns them in that order and
    // valueOf finds the first match.
    rows.append({label, shown});
}

// Returns the shown, possibly shortened, text of the first row with this label, or an empty string
// when no row has it.
QString DetailCard::valueOf(const QString& label) const
{
    for (const auto& [name, shown] : rows)
        if (name == label)
            return shown->text();
    return {};
}

QStringList DetailCard::labels() const
{
    QStringList names;
    for (const auto& row : rows)
        names << row.first;
    return names;
}
