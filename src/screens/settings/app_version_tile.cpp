/*
 * Shows a row with an info icon, the words "App Version" and the version that QCoreApplication
 * holds. The version is read again on every show, so one set after construction still appears.
 */
#include "screens/settings/app_version_tile.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/theme/app_theme.h"
#include "ui/kit/material_icon.h"

AppVersionTile::AppVersionTile(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appVersionTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(16);
    auto* icon = new QLabel(this);
    MaterialIcon::show(icon, QStringLiteral("info"), MaterialIcon::Variant::Outlined, 24, &ColorScheme::onSurfaceVariant);
    row->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("App Version"), this);
    title->setFont(AppTheme::active().font(TextStyle::BodyLarge));
    row->addWidget(title, 1);
    version = new QLabel(this);
    version->setObjectName(QStringLiteral("appVersionText"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Selectable so it can be copied, and drawn in the placeholder colour so it reads as secondary
    // text.
    version->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(version);
    refresh();
}

QString AppVersionTile::versionText() const
{
    return version->text();
}

void AppVersionTile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void AppVersionTile::refresh()
{
    const QString known = QCoreApplication::applicationVersion();
    // An unset version shows "…" instead of an empty label. The accessible name is built from
    // whatever the label then shows.
    version->setText(known.isEmpty() ? QStringLiteral("…") : known);
    version->setAccessibleName(QStringLiteral("App Version ") + version->text());
}
