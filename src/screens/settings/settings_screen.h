#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "data/models/business_profile.h"

class AsyncView;
class BusyButton;
class DisplaySettingsCard;
class FormField;
class ImagePicker;
class LinkOpener;
class LogoAvatar;
class Navigator;
class ProviderScope;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QShortcut;

// The settings page of the shell, also pushed over the shell from the counter. It edits the
// business profile (stored by "Save"), and sets the theme, the default category and the tablet
// display options at once; it leads to backup and restore and to the feedback form.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    SettingsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~SettingsScreen() override;

    // Test seams; the screen owns desktop defaults.
    void setImagePicker(ImagePicker* picker);
    void setLinkOpener(LinkOpener* opener);

    bool isLoading() const { return loading; }
    bool isSaving() const { return saving; }
    QString logoPath() const { return logoPath_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildProfileCards(QWidget* parent);
    QWidget* buildDataCard(QWidget* parent);

    void loadProfile();
    void showProfile(const std::optional<BusinessProfile>& profile);
    void pickLogo();
    void save();
    void setSaving(bool value);
    void refreshChrome();
    void openBackup();
    void openFeedback();

    ProviderScope& scope;
    Navigator& navigator;
    std::unique_ptr<ImagePicker> ownPicker;
    std::unique_ptr<LinkOpener> ownOpener;
    ImagePicker* picker = nullptr;
    LinkOpener* opener = nullptr;

    // State. The footer text and image have no field here: they travel in the loaded profile.
    std::optional<BusinessProfile> loaded;
    QString logoPath_;
    bool loading = true;
    bool saving = false;
    int loadGeneration = 0;

    // Layout.
    class TopBar* titleBar = nullptr;
    QPushButton* barSaveButton = nullptr;
    QPushButton* refreshButton = nullptr;
    QShortcut* refreshShortcut = nullptr;
    AsyncView* body = nullptr;
    QScrollArea* scroll = nullptr;
    LogoAvatar* logo = nullptr;
    FormField* nameField = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPlainTextEdit* addressEdit = nullptr;
    QLineEdit* phoneEdit = nullptr;
    QLineEdit* emailEdit = nullptr;
    QLineEdit* websiteEdit = nullptr;
    QLineEdit* gstEdit = nullptr;
    QLineEdit* panEdit = nullptr;
    BusyButton* saveSettingsButton = nullptr;
    DisplaySettingsCard* displayCard = nullptr;
};
