/*
 * Shows and stores the default category as a combo box fed by two providers, the category list and
 * the stored choice. The constructor builds the card, subscribes to both providers and calls
 * refresh once, so the card reflects whatever has already loaded. Each later change of either
 * provider calls refresh again, which rebuilds the combo from scratch. A choice the person makes
 * goes through choose to the default-category provider, and a failed save refreshes back to the
 * stored value.
 */
#include "screens/settings/inventory_defaults_card.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/message_bar.h"
#include "providers/provider_scope.h"
#include "ui/kit/form_field.h"
#include "screens/settings/settings_card.h"

InventoryDefaultsCard::InventoryDefaultsCard(ProviderScope& scope, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Card* card = makeSettingsCard(QStringLiteral("Inventory Defaults"), QStringLiteral("inventoryDefaultsCard"), this);
    layout->addWidget(card);
    card->contentLayout()->addWidget(
        makeSecondaryLine(QStringLiteral("Default category shown when adding a new product"), card));

    combo = new QComboBox;
    combo->setObjectName(QStringLiteral("defaultCategoryCombo"));
    picker = new FormField(QStringLiteral("Default Category"), combo, card);
    card->contentLayout()->addWidget(picker);
    progress = new QProgressBar(card);
    progress->setObjectName(QStringLiteral("defaultCategoryProgress"));
    progress->setAccessibleName(QStringLiteral("Loading categories"));
    // A range of 0 to 0 makes the bar run as a busy indicator with no percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(4);
    card->contentLayout()->addWidget(progress);

    connect(combo, &QComboBox::activated, this, &InventoryDefaultsCard::choose);
    categoriesObserver = scope.categoriesProvider().observe(this, [this] { refresh(); });
    defaultObserver = scope.defaultCategoryProvider().observe(this, [this] { refresh(); });
    refresh();
}

void InventoryDefaultsCard::refresh()
{
    const auto& categories = scope.categoriesProvider().state();
    const auto& stored = scope.defaultCategoryProvider().state();
    // The two load apart; a list shown before the stored choice is read would claim "None".
    const bool choiceKnown = !stored.isLoading();
    // While the categories are there, the bar waits only on the stored choice; without them it
    // shows only while they load, so after a failed category load both the bar and the picker are
    // hidden.
    progress->setVisible(categories.value ? !choiceKnown : categories.isLoading());
    picker->setVisible(categories.value && choiceKnown);
    if (!categories.value || !choiceKnown)
        return;

    const QString chosen = stored.value.value_or(QString());
    // The blocker keeps clear, addItem and setCurrentIndex from emitting the combo's signals while
    // the list is rebuilt.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(QStringLiteral("None"), QString());
    for (const Category& category : *categories.value)
        combo->addItem(category.name, category.id);
    // A stored id missing from the list gives findData -1, which leaves the combo with no
    // selection.
    combo->setCurrentIndex(combo->findData(chosen));
}

void InventoryDefaultsCard::choose(int index)
{
    // An index below zero names no item, so nothing is saved.
    if (index < 0)
        return;
    const QString id = combo->itemData(index).toString();
    whenReady(
        this, scope.defaultCategoryProvider().setDefault(id), [] {},
        [this](const QString& error) {
            refresh();
            MessageBar::show(this, QStringLiteral("Save failed: ") + error);
        });
}
