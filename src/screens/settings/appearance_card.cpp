/*
 * Shows the theme mode as a group of radio buttons kept in step with themeModeProvider, and writes
 * a new choice through setMode. Each button's id is its ThemeMode value. That lets showMode find
 * the button for a mode, and lets the toggle handler turn an id back into a mode.
 */
#include "screens/settings/appearance_card.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/state/when_ready.h"
#include "ui/kit/card.h"
#include "ui/kit/message_bar.h"
#include "providers/provider_scope.h"
#include "screens/settings/settings_card.h"

namespace {

struct Choice {
    ThemeMode mode;
    const char* text;
    const char* objectName;
};

// Order here is the order on screen; each mode's int value becomes its button id.
constexpr Choice choiceRows[] = {
    {ThemeMode::System, "System default", "themeSystemRadio"},
    {ThemeMode::Light, "Light", "themeLightRadio"},
    {ThemeMode::Dark, "Dark", "themeDarkRadio"},
};

} // namespace

AppearanceCard::AppearanceCard(ProviderScope& scope, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Card* card = makeSettingsCard(QStringLiteral("Appearance"), QStringLiteral("appearanceCard"), this);
    layout->addWidget(card);
    choices = new QButtonGroup(this);
    for (const Choice& row : choiceRows) {
        auto* radio = new QRadioButton(QString::fromLatin1(row.text), card);
        radio->setObjectName(QString::fromLatin1(row.objectName));
        choices->addButton(radio, int(row.mode));
        card->contentLayout()->addWidget(radio);
    }
    // From the checked state: an assistive technology's toggle never clicks.
    connect(choices, &QButtonGroup::idToggled, this, [this](int mode, bool on) {
        // Skipped when the toggled mode already is the stored one, so showMode checking a button
        // from the provider does not write that mode back.
        if (on && ThemeMode(mode) != this->scope.themeModeProvider().valueOr(ThemeMode::System))
            choose(mode);
    });
    observer = scope.themeModeProvider().observe(this, [this] { showMode(); });
    showMode();
}

void AppearanceCard::showMode()
{
    const ThemeMode mode = scope.themeModeProvider().valueOr(ThemeMode::System);
    // button() gives null for an id with no button, in which case the current check stays as it
    // is.
    if (QAbstractButton* button = choices->button(int(mode)))
        button->setChecked(true);
}

void AppearanceCard::choose(int mode)
{
    whenReady(
        this, scope.themeModeProvider().setMode(ThemeMode(mode)), [] {},
        [this](const QString& error) {
            // On a failed save, the stored mode is checked again, undoing the person's choice,
            // before the message shows.
            showMode();
            MessageBar::show(this, QStringLiteral("Save failed: ") + error);
        });
}
