/*
 * Shows two switches, tablet mode and landscape lock, that mirror their providers and write each
 * toggle back to them. refresh is the one place the switches are set from stored values. It runs
 * at construction, on every provider change and after a refused or failed write, and it also fades
 * the landscape row between full and inert opacity. Writes go through whenReady, and its failure
 * path calls report, which redraws the stored values and shows the error.
 */
#include "screens/settings/display_settings_card.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/state/when_ready.h"
#include "ui/theme/animation_settings.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/message_bar.h"
#include "providers/provider_scope.h"
#include "screens/settings/settings_card.h"

DisplaySettingsCard::DisplaySettingsCard(ProviderScope& scope, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
{
    setObjectName(QStringLiteral("displaySettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Card* card = makeSettingsCard(QStringLiteral("Display (Tablet)"), QStringLiteral("displaySettingsCard"), this);
    layout->addWidget(card);
    card->contentLayout()->addWidget(
        makeSecondaryLine(QStringLiteral("Customise how the app looks and behaves on this tablet."), card));

    // Created without a parent; switchRow moves it into its row.
    tabletSwitch = new QCheckBox;
    tabletSwitch->setObjectName(QStringLiteral("tabletModeSwitch"));
    card->contentLayout()->addWidget(switchRow(QStringLiteral("Tablet Mode"),
                                               QStringLiteral("Use side navigation and wide layouts"), tabletSwitch, card));
    landscapeSwitch = new QCheckBox;
    landscapeSwitch->setObjectName(QStringLiteral("lockLandscapeSwitch"));
    landscapeRow = switchRow(QStringLiteral("Lock Landscape"), QStringLiteral("Keep screen in landscape orientation"),
                             landscapeSwitch, card);
    landscapeRow->setObjectName(QStringLiteral("lockLandscapeRow"));
    card->contentLayout()->addWidget(landscapeRow);

    landscapeFade = new QGraphicsOpacityEffect(landscapeRow);
    landscapeFade->setOpacity(1.0);
    landscapeRow->setGraphicsEffect(landscapeFade);
    // The animation drives the effect's opacity, so the whole row fades, its labels included.
    fade = new QPropertyAnimation(landscapeFade, "opacity", this);

    // Toggled, not clicked: an assistive technology's toggle never clicks.
    connect(tabletSwitch, &QCheckBox::toggled, this, &DisplaySettingsCard::setTablet);
    connect(landscapeSwitch, &QCheckBox::toggled, this, &DisplaySettingsCard::setLandscape);
    tabletObserver = scope.tabletModeProvider().observe(this, [this] { refresh(); });
    landscapeObserver = scope.landscapePreferenceProvider().observe(this, [this] { refresh(); });
    refresh();
    // The first state is drawn at once; later changes fade.
    fade->stop();
    landscapeFade->setOpacity(tabletSwitch->isChecked() ? 1.0 : inertOpacity);
}

QWidget* DisplaySettingsCard::switchRow(const QString& title, const QString& subtitle, QCheckBox* box, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(title, row);
    titleLabel->setFont(AppTheme::active().font(TextStyle::BodyLarge));
    titleLabel->setBuddy(box);
    texts->addWidget(titleLabel);
    texts->addWidget(makeSecondaryLine(subtitle, row));
    line->addLayout(texts, 1);
    // The box moves into this row and takes its accessible name and description from the texts
    // beside it.
    box->setParent(row);
    box->setAccessibleName(title);
    box->setAccessibleDescription(subtitle);
    line->addWidget(box, 0, Qt::AlignVCenter);
    return row;
}

double DisplaySettingsCard::landscapeOpacity() const
{
    return landscapeFade->opacity();
}

void DisplaySettingsCard::refresh()
{
    // Both providers count as on while they hold no value.
    const bool tablet = scope.tabletModeProvider().valueOr(true);
    {
        // Showing what is stored saves nothing. Comparing with the stored value instead would
        // drop a toggle made back while the toggle before it was still being written.
        const QSignalBlocker quietTablet(tabletSwitch);
        const QSignalBlocker quietLandscape(landscapeSwitch);
        tabletSwitch->setChecked(tablet);
        landscapeSwitch->setChecked(scope.landscapePreferenceProvider().valueOr(true));
    }
    // While tablet mode is off, the landscape switch keeps showing its stored value but takes no
    // input.
    landscapeSwitch->setEnabled(tablet);

    const double target = tablet ? 1.0 : inertOpacity;
    // A fade already running to the same target carries on, so repeated refreshes from both
    // observers do not restart it.
    if (qFuzzyCompare(fade->endValue().toDouble(), target) && fade->state() == QAbstractAnimation::Running)
        return;
    fade->stop();
    // A scaled duration of zero or less jumps straight to the target.
    const int duration = AnimationSettings::scaled(fadeMs);
    if (duration <= 0) {
        landscapeFade->setOpacity(target);
        return;
    }
    fade->setDuration(duration);
    // Starting from the opacity as drawn lets a reversal mid-fade turn back smoothly, for example
    // from 0.7 back to 1.0.
    fade->setStartValue(landscapeFade->opacity());
    fade->setEndValue(target);
    fade->start();
}

void DisplaySettingsCard::setTablet(bool enabled)
{
    whenReady(this, scope.tabletModeProvider().setEnabled(enabled), [] {},
              [this](const QString& error) { report(error); });
}

void DisplaySettingsCard::setLandscape(bool preferred)
{
    // A landscape toggle made while tablet mode is off is not stored; refresh sets the switch back
    // to the stored value.
    if (!scope.tabletModeProvider().valueOr(true)) {
        refresh();
        return;
    }
    whenReady(this, scope.landscapePreferenceProvider().setPreferred(preferred), [] {},
              [this](const QString& error) { report(error); });
}

void DisplaySettingsCard::report(const QString& error)
{
    // Redrawing the stored values undoes the toggle that failed to save.
    refresh();
    MessageBar::show(this, QStringLiteral("Save failed: ") + error);
}
