#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class ProviderScope;
class Navigator;
class ImagePicker;
class LogoCircle;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class SpinnerWidget;
class WizardHeader;
class WizardPager;

// First-run setup: the welcome choice, then a four-step wizard that saves the business
// profile (row 1, onboarding complete) and opens the main shell; or the restore-only
// backup screen.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    // picker: the image picker for the logo; null uses the desktop file dialog.
    OnboardingScreen(ProviderScope& scope, Navigator& navigator, ImagePicker* picker = nullptr,
                     QWidget* parent = nullptr);
    ~OnboardingScreen() override;

    bool isWelcomeShown() const { return welcome; }
    int currentPage() const { return page; }
    bool isSaving() const { return saving; }
    QString logoPath() const { return logoPath_; }

    // The folder the logo is copied into: "images" under the documents directory.
    static QString logoFolder();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildWelcomeChoice();
    QWidget* buildWizard();
    QWidget* buildHeader();
    QWidget* buildStep1();
    QWidget* buildStep2();
    QWidget* buildStep3();
    QWidget* buildStep4();
    QWidget* buildNavButtons();
    QLabel* label(const QString& text, QWidget* parent);
    QLineEdit* field(const QString& objectName, const QString& iconName, const QString& hint,
                     Qt::InputMethodHints hints, QWidget* parent);
    QWidget* scrollingStep(QWidget* content);

    void startFreshSetup();
    void openRestore();
    void nextPage();
    void prevPage();
    void goToPage(int target);
    void pickLogo();
    void finish();
    void setSaving(bool value);
    void refreshForPage();
    QWidget* firstField(int target) const;

    ProviderScope& scope;
    Navigator& navigator;
    ImagePicker* picker;
    std::unique_ptr<ImagePicker> ownPicker;

    bool welcome = true;
    int page = 0;
    QString logoPath_;
    bool saving = false;

    QStackedWidget* modes = nullptr;
    QPushButton* freshButton = nullptr;
    WizardHeader* header = nullptr;
    WizardPager* pager = nullptr;
    QLineEdit* nameField = nullptr;
    QPlainTextEdit* addressField = nullptr;
    QLineEdit* phoneField = nullptr;
    QLineEdit* emailField = nullptr;
    QLineEdit* gstField = nullptr;
    QLineEdit* panField = nullptr;
    QLineEdit* websiteField = nullptr;
    LogoCircle* logoCircle = nullptr;
    QWidget* buttonBar = nullptr; // the messages stand above it
    QPushButton* backButton = nullptr;
    QPushButton* nextButton = nullptr;
    SpinnerWidget* nextSpinner = nullptr;
};
