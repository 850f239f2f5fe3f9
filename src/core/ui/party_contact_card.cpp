/*
 * Shows contact rows, each a small icon beside selectable wrapped text. setRows rebuilds every row
 * widget and keeps the given rows, and texts() returns their full text rather than the shortened
 * text on screen.
 */
#include "core/ui/party_contact_card.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "core/utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PartyContactCard::PartyContactCard(QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("contactCard"));
    setAccessibleName(QStringLiteral("Contact"));
    contentLayout()->setSpacing(6);
}

void PartyContactCard::setRows(const QList<Row>& rows)
{
    rows_ = rows;
    // The old row widgets are deleted first, so repeated calls don't stack rows.
    while (QLayoutItem* item = contentLayout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QColor iconColor = AppTheme::active().accents.captionInk;
    for (const Row& row : rows) {
        auto* line = new QWidget(this);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* icon = new QLabel(line);
        MaterialIcon::show(icon, row.icon, MaterialIcon::Variant::Outlined, 16, ThemeInk::readable(iconColor, 3.0));
        // The label is fixed to the icon's 16 px so every text starts at the same x.
        icon->setFixedSize(16, 16);
        // Wrapped whole: a stored address of any length is cut to some pages first.
        auto* text = new QLabel(shownBlock(row.text), line);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; }"));
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addWidget(text, 1);
        contentLayout()->addWidget(line);
    }
}

QStringList PartyContactCard::texts() const
{
    QStringList texts;
    for (const Row& row : rows_)
        texts << row.text;
    return texts;
}
