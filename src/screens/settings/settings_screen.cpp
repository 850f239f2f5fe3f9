/*
 * Edits the business profile and hosts the other settings cards. The constructor builds the bar
 * and the form inside an AsyncView and starts loadProfile, whose reply fills the form through
 * showProfile or shows an error. refreshChrome derives the bar's buttons and the save button from
 * the view's state and the saving flag, and is called after each change of either. save sends the
 * fields together with the last loaded or saved profile to ShopProfile and keeps the returned
 * profile as the base for the next save. The picker and link opener start as owned instances and
 * can be replaced through setters.
 */
#include "screens/settings/settings_screen.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "core/utils/device_utils.h"
#include "core/utils/shown_text.h"
#include "services/picture_store.h"
#include "platform/image_picker.h"
#include "platform/link_opener.h"
#include "providers/provider_scope.h"
#include "screens/backup/backup_screen.h"
#include "ui/kit/busy_button.h"
#include "screens/settings/app_version_tile.h"
#include "screens/settings/appearance_card.h"
#include "screens/settings/display_settings_card.h"
#include "screens/settings/feedback_screen.h"
#include "ui/kit/form_field.h"
#include "screens/settings/inventory_defaults_card.h"
#include "screens/settings/logo_avatar.h"
#include "screens/settings/navigation_row.h"
#include "screens/settings/settings_card.h"
#include "providers/shop_profile.h"
#include "ui/kit/top_bar.h"

namespace {

constexpr int settingsFormMaxWidth = 720;
constexpr int logoPickWidth = 400;
constexpr int logoPickQuality = 70;

} // namespace

SettingsScreen::SettingsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , ownPicker(std::make_unique<FileDialogImagePicker>())
    , ownOpener(std::make_unique<DesktopLinkOpener>())
{
    setObjectName(QStringLiteral("settingsScreen"));
    // picker and opener are what the screen uses; the owned ones are kept as the fallback the
    // setters return to.
    picker = ownPicker.get();
    opener = ownOpener.get();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    titleBar = new TopBar(QStringLiteral("Settings"), this);
    refreshButton = new QPushButton(QStringLiteral("Refresh"));
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    refreshButton->setProperty("variant", "text");
    refreshButton->setToolTip(QStringLiteral("Refresh (F5)"));
    titleBar->addAction(refreshButton);
    barSaveButton = new QPushButton(QStringLiteral("Save"));
    barSaveButton->setObjectName(QStringLiteral("saveButton"));
    barSaveButton->setProperty("variant", "text");
    titleBar->addAction(barSaveButton);
    layout->addWidget(titleBar);

    body = new AsyncView(this);
    body->setContent(buildForm());
    layout->addWidget(body, 1);

    // F5 reaches the screen from anywhere in its window; refreshChrome enables it only after a
    // failed load.
    refreshShortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refreshShortcut->setContext(Qt::WindowShortcut);
    connect(refreshButton, &QPushButton::clicked, this, &SettingsScreen::loadProfile);
    connect(refreshShortcut, &QShortcut::activated, this, &SettingsScreen::loadProfile);
    connect(barSaveButton, &QPushButton::clicked, this, &SettingsScreen::save);

    // The form is built before the first load, so showProfile has fields to fill.
    loadProfile();
}

SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::setImagePicker(ImagePicker* newPicker)
{
    // Passing null restores the file-dialog picker rather than leaving none.
    picker = newPicker ? newPicker : ownPicker.get();
}

void SettingsScreen::setLinkOpener(LinkOpener* newOpener)
{
    // Null restores the desktop opener.
    opener = newOpener ? newOpener : ownOpener.get();
}

void SettingsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every desktop display is tablet-sized; a small one hides the tablet options.
    const QScreen* shown = screen();
    // When there is no screen, the card is hidden as well.
    displayCard->setVisible(shown && DeviceUtils::isTablet(QSizeF(shown->size())));
}

QWidget* SettingsScreen::buildForm()
{
    QVBoxLayout* layout = nullptr;
    // makeCentredScroll hands back the column's layout; its parent widget is the column the
    // controls belong to.
    scroll = makeCentredScroll(QStringLiteral("settingsForm"), settingsFormMaxWidth, &layout);
    layout->setSpacing(16);
    QWidget* column = layout->parentWidget();

    logo = new LogoAvatar(column);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    connect(logo, &QAbstractButton::clicked, this, &SettingsScreen::pickLogo);

    layout->addWidget(buildProfileCards(column));

    saveSettingsButton = new BusyButton(QStringLiteral("Save Settings"), column);
    saveSettingsButton->setObjectName(QStringLiteral("saveSettingsButton"));
    saveSettingsButton->setMinimumHeight(48);
    layout->addWidget(saveSettingsButton);
    connect(saveSettingsButton, &QPushButton::clicked, this, &SettingsScreen::save);

    layout->addWidget(new AppearanceCard(scope, column));
    layout->addWidget(new InventoryDefaultsCard(scope, column));
    layout->addWidget(buildDataCard(column));
    layout->addWidget(new AppVersionTile(column));
    // Kept as a member so showEvent can show or hide it.
    displayCard = new DisplaySettingsCard(scope, column);
    layout->addWidget(displayCard);
    layout->addStretch(1);
    return scroll;
}

QWidget* SettingsScreen::buildProfileCards(QWidget* parent)
{
    auto* cards = new QWidget(parent);
    auto* layout = new QVBoxLayout(cards);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    Card* info = makeSettingsCard(QStringLiteral("Business Info"), QStringLiteral("businessInfoCard"), cards);
    nameEdit = makeFormLineEdit("businessNameField", Qt::ImhNone);
    nameField = new FormField(QStringLiteral("Business Name *"), nameEdit, info);
    info->contentLayout()->addWidget(nameField);
    addressEdit = new QPlainTextEdit;
    addressEdit->setObjectName(QStringLiteral("addressField"));
    // Tab moves the focus on instead of inserting a tab character.
    addressEdit->setTabChangesFocus(true);
    // The height fits two text lines plus a fixed 40 px.
    addressEdit->setFixedHeight(addressEdit->fontMetrics().lineSpacing() * 2 + 40);
    info->contentLayout()->addWidget(new FormField(QStringLiteral("Address"), addressEdit, info));
    layout->addWidget(info);

    Card* contact = makeSettingsCard(QStringLiteral("Contact"), QStringLiteral("contactCard"), cards);
    phoneEdit = makeFormLineEdit("phoneField", Qt::ImhDialableCharactersOnly);
    emailEdit = makeFormLineEdit("emailField", Qt::ImhEmailCharactersOnly);
    websiteEdit = makeFormLineEdit("websiteField", Qt::ImhUrlCharactersOnly);
    contact->contentLayout()->addWidget(new FormField(QStringLiteral("Phone"), phoneEdit, contact));
    contact->contentLayout()->addWidget(new FormField(QStringLiteral("Email"), emailEdit, contact));
    contact->contentLayout()->addWidget(new FormField(QStringLiteral("Website"), websiteEdit, contact));
    layout->addWidget(contact);

    Card* tax = makeSettingsCard(QStringLiteral("Tax Info"), QStringLiteral("taxInfoCard"), cards);
    gstEdit = makeFormLineEdit("gstField", Qt::ImhPreferUppercase);
    panEdit = makeFormLineEdit("panField", Qt::ImhPreferUppercase);
    tax->contentLayout()->addWidget(new FormField(QStringLiteral("GST Number"), gstEdit, tax));
    tax->contentLayout()->addWidget(new FormField(QStringLiteral("PAN Number"), panEdit, tax));
    layout->addWidget(tax);

    return cards;
}

QWidget* SettingsScreen::buildDataCard(QWidget* parent)
{
    Card* card = makeSettingsCard(QStringLiteral("Data & Backup"), QStringLiteral("dataBackupCard"), parent);
    card->contentLayout()->setSpacing(4);
    auto* backup = new NavigationRow(QStringLiteral("backup"), QStringLiteral("Backup & Restore"),
                                     QStringLiteral("Export, import, or sync with Drive"), card);
    backup->setObjectName(QStringLiteral("backupRow"));
    auto* feedback = new NavigationRow(QStringLiteral("feedback"), QStringLiteral("Feedback & Suggestions"),
                                       QStringLiteral("Share ideas or report issues"), card);
    feedback->setObjectName(QStringLiteral("feedbackRow"));
    card->contentLayout()->addWidget(backup);
    card->contentLayout()->addWidget(feedback);
    connect(backup, &QAbstractButton::clicked, this, &SettingsScreen::openBackup);
    connect(feedback, &QAbstractButton::clicked, this, &SettingsScreen::openFeedback);
    return card;
}

void SettingsScreen::refreshChrome()
{
    // The bar's Save shows only with the form. Both save buttons are disabled while a save runs,
    // and the large one shows as busy.
    const bool form = body->state() == AsyncView::State::Content;
    barSaveButton->setVisible(form);
    barSaveButton->setEnabled(!saving);
    saveSettingsButton->setEnabled(!saving);
    saveSettingsButton->setBusy(saving);
    // Reloading would drop what was typed: only offered while there is no form.
    const bool failed = body->state() == AsyncView::State::Error;
    refreshButton->setVisible(failed);
    refreshShortcut->setEnabled(failed);
}

void SettingsScreen::loadProfile()
{
    loading = true;
    // Each load takes a new number, and a reply whose number is no longer the latest is dropped.
    // For example, F5 while load 1 is pending starts load 2, and load 1's reply then returns at
    // the check.
    const int generation = ++loadGeneration;
    body->showLoading();
    refreshChrome();
    whenReady(
        this, scope.extension<ShopProfile>().load(),
        [this, generation](std::optional<BusinessProfile> profile) {
            if (generation != loadGeneration)
                return;
            showProfile(profile);
        },
        [this, generation](const QString& error) {
            if (generation != loadGeneration)
                return;
            // No form on a failed load: saving an empty one would wipe the stored profile.
            qWarning() << "Loading the business profile failed:" << error;
            loading = false;
            // The error view replaces the form; refreshChrome then offers Refresh.
            body->showError(error);
            refreshChrome();
        });
}

void SettingsScreen::showProfile(const std::optional<BusinessProfile>& profile)
{
    // loaded is what save later passes to ShopProfile alongside the edited fields; an empty
    // profile shows as blank fields.
    loaded = profile;
    const BusinessProfile shown = profile.value_or(BusinessProfile{});
    nameEdit->setText(shown.name);
    phoneEdit->setText(shown.phone);
    emailEdit->setText(shown.email);
    // The editor lays out all it holds: a stored address longer than a page holds is cut here,
    // and an unchanged field saves the stored one back (settingsProfileToSave).
    addressEdit->setPlainText(shownBlock(shown.address));
    gstEdit->setText(shown.gstNumber);
    panEdit->setText(shown.panNumber);
    websiteEdit->setText(shown.website);
    logoPath_ = shown.logoPath;
    logo->setLogo(logoPath_);
    // Clears a required-name error left over from before the reload.
    nameField->setError(QString());
    loading = false;
    // showContent switches the view to the form, which refreshChrome then reads.
    body->showContent();
    refreshChrome();
    // The focus is moved only while the screen is shown, so a load finishing out of sight does not
    // take it.
    if (isVisible())
        nameEdit->setFocus();
}

void SettingsScreen::pickLogo()
{
    const QString picked = picker->pickImage(this, ImagePicker::Source::Gallery, logoPickQuality, logoPickWidth);
    // An empty path means no picture was chosen, and the logo stays as it is.
    if (picked.isEmpty())
        return;
    // The picture is copied by PictureStore, and the copy's path is what gets saved.
    const PictureStore::CopyResult copy = PictureStore::copyIntoImages(picked);
    if (!copy.ok()) {
        MessageBar::show(this, QStringLiteral("Logo not changed: ") + copy.error);
        return;
    }
    // Shown now, stored with the next save; an earlier copy stays where it is.
    logoPath_ = copy.path;
    logo->setLogo(logoPath_);
}

void SettingsScreen::save()
{
    // Ignored during a save and while there is no form, so a loading or failed view never saves
    // blank fields.
    if (saving || body->state() != AsyncView::State::Content)
        return;
    if (nameEdit->text().trimmed().isEmpty()) {
        nameField->setError(QStringLiteral("Business name is required"));
        // Scrolls the name field into view before focusing it, since the error may be off screen.
        scroll->ensureWidgetVisible(nameField);
        nameEdit->setFocus();
        return;
    }
    nameField->setError(QString());
    // The saving flag is set before the request, so a second click returns at the guard above.
    setSaving(true);

    SettingsProfileFields fields;
    fields.name = nameEdit->text();
    fields.phone = phoneEdit->text();
    fields.email = emailEdit->text();
    fields.address = addressEdit->toPlainText();
    fields.gstNumber = gstEdit->text();
    fields.panNumber = panEdit->text();
    fields.website = websiteEdit->text();
    fields.logoPath = logoPath_;

    whenReady(
        this, scope.extension<ShopProfile>().save(loaded, fields),
        [this](const BusinessProfile& profile) {
            // The saved profile becomes the base for the next save.
            loaded = profile;
            setSaving(false);
            MessageBar::show(this, QStringLiteral("Settings saved"), 4000);
        },
        [this](const QString& error) {
            qWarning() << "Saving the business profile failed:" << error;
            // On failure loaded is left as it was, and the typed fields stay for another try.
            setSaving(false);
            MessageBar::show(this, QStringLiteral("Save failed: ") + error);
        });
}

void SettingsScreen::setSaving(bool value)
{
    saving = value;
    refreshChrome();
}

void SettingsScreen::openBackup()
{
    // Each open builds a new BackupScreen and gives it to the navigator.
    navigator.push(new BackupScreen(scope, navigator, false));
}

void SettingsScreen::openFeedback()
{
    auto* feedback = new FeedbackScreen(scope);
    // Hands over this screen's opener, so a replaced opener reaches the feedback screen too.
    feedback->setLinkOpener(opener);
    navigator.push(feedback);
}
